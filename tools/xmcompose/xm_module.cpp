#include "tools/xmcompose/xm_module.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "core/le_bytes.h"

namespace tools {

namespace {

void FixedString(core::ByteWriter& w, const std::string& s, size_t size) {
  for (size_t i = 0; i < size; ++i)
    w.U8(i < s.size() ? uint8_t(s[i]) : 0);
}

// Pattern header: u32 header size (9), u8 packing (0), u16 rows, u16 data size,
// then per row and channel a packed cell: a byte 0x80|flags (bit 0 note,
// 1 instrument, 2 volume, 3 effect, 4 parameter) followed by the present fields.
void WritePattern(core::ByteWriter& w, const XmPattern& p) {
  core::ByteWriter data;
  for (int row = 0; row < p.rows; ++row)
    for (int ch = 0; ch < p.channels; ++ch) {
      const XmCell& c = p.At(row, ch);
      const uint8_t flags = uint8_t((c.note ? 1 : 0) | (c.instrument ? 2 : 0) | (c.volume ? 4 : 0) |
                                    (c.effect ? 8 : 0) | (c.param ? 16 : 0));
      data.U8(uint8_t(0x80 | flags));
      if (c.note) data.U8(c.note);
      if (c.instrument) data.U8(c.instrument);
      if (c.volume) data.U8(c.volume);
      if (c.effect) data.U8(c.effect);
      if (c.param) data.U8(c.param);
    }
  if (data.Size() > 0xFFFF) throw std::invalid_argument("pattern data too large");
  w.U32(9);
  w.U8(0);
  w.U16(uint16_t(p.rows));
  w.U16(uint16_t(data.Size()));
  w.Bytes(data.Data());
}

void WriteEnvelopePoints(core::ByteWriter& w, const XmEnvelope& e) {
  if (e.points.size() > 12) throw std::invalid_argument("envelope with more than 12 points");
  for (size_t i = 0; i < 12; ++i) {
    w.U16(i < e.points.size() ? e.points[i].tick : 0);
    w.U16(i < e.points.size() ? e.points[i].value : 0);
  }
}

uint8_t EnvelopeType(const XmEnvelope& e) {
  if (e.points.empty()) return 0;
  return uint8_t(1 | (e.sustain >= 0 ? 2 : 0));
}

// Instrument header (263 bytes): u32 size, name[22], u8 type, u16 samples,
// u32 sample header size (40), keymap[96], volume and panning envelopes
// (12 x u16 tick, u16 value each), point counts, sustain / loop points, envelope
// types, vibrato type / sweep / depth / rate, u16 fadeout, 22 reserved bytes.
// Then 40-byte sample headers: u32 length, loop start, loop length (bytes),
// u8 volume, i8 finetune, u8 type (loop bits, 0x10 = 16-bit), u8 panning,
// i8 relative note, u8 reserved, name[22]; then each sample's deltas.
void WriteInstrument(core::ByteWriter& w, const XmInstrument& ins) {
  w.U32(263);
  FixedString(w, ins.name, 22);
  w.U8(0);
  w.U16(uint16_t(ins.samples.size()));
  w.U32(40);
  for (uint8_t k : ins.keymap) {
    if (k >= std::max<size_t>(ins.samples.size(), 1)) throw std::invalid_argument("bad keymap");
    w.U8(k);
  }
  WriteEnvelopePoints(w, ins.volumeEnvelope);
  WriteEnvelopePoints(w, ins.panningEnvelope);
  w.U8(uint8_t(ins.volumeEnvelope.points.size()));
  w.U8(uint8_t(ins.panningEnvelope.points.size()));
  w.U8(uint8_t(std::max(ins.volumeEnvelope.sustain, 0)));
  w.U8(0);  // volume loop start
  w.U8(0);  // volume loop end
  w.U8(uint8_t(std::max(ins.panningEnvelope.sustain, 0)));
  w.U8(0);
  w.U8(0);
  w.U8(EnvelopeType(ins.volumeEnvelope));
  w.U8(EnvelopeType(ins.panningEnvelope));
  w.U8(ins.vibratoType);
  w.U8(ins.vibratoSweep);
  w.U8(ins.vibratoDepth);
  w.U8(ins.vibratoRate);
  w.U16(ins.fadeout);
  for (int i = 0; i < 22; ++i)
    w.U8(0);

  for (const XmSample& s : ins.samples) {
    if (s.loop != XmSample::Loop::kNone &&
        (s.loopLength == 0 || s.loopStart + s.loopLength > s.data.size()))
      throw std::invalid_argument("sample loop outside the sample");
    const bool looped = s.loop != XmSample::Loop::kNone;
    w.U32(uint32_t(s.data.size() * 2));
    w.U32(looped ? s.loopStart * 2 : 0);
    w.U32(looped ? s.loopLength * 2 : 0);
    w.U8(std::min<uint8_t>(s.volume, 64));
    w.U8(uint8_t(s.finetune));
    w.U8(uint8_t(uint8_t(s.loop) | 0x10));
    w.U8(s.panning);
    w.U8(uint8_t(s.relativeNote));
    w.U8(0);
    FixedString(w, s.name, 22);
  }
  for (const XmSample& s : ins.samples) {
    int16_t previous = 0;
    for (int16_t v : s.data) {
      w.U16(uint16_t(uint16_t(v) - uint16_t(previous)));
      previous = v;
    }
  }
}

}  // namespace

void TuneSample(XmSample& sample, double sampleRate, double hz) {
  // C-4 plays a sample at 8363 Hz times 2^((relative note + finetune/128) / 12).
  const double semitones = 12.0 * std::log2(sampleRate * 261.6255653 / (hz * 8363.0));
  const long steps = std::lround(semitones * 128.0);
  long note = steps / 128;
  long fine = steps - note * 128;
  if (fine > 63) {
    ++note;
    fine -= 128;
  } else if (fine < -64) {
    --note;
    fine += 128;
  }
  sample.relativeNote = int8_t(note);
  sample.finetune = int8_t(fine);
}

std::vector<int16_t> ToPcm16(const std::vector<float>& samples, double gain) {
  std::vector<int16_t> out(samples.size());
  for (size_t i = 0; i < samples.size(); ++i)
    out[i] = int16_t(std::clamp(std::lround(samples[i] * gain * 32767.0), -32767L, 32767L));
  return out;
}

// File header: "Extended Module: ", name[20], 0x1A, tracker name[20],
// u16 version 0x0104, u32 header size (276), u16 song length, u16 restart
// position, u16 channels, u16 patterns, u16 instruments, u16 flags (1 = linear
// frequencies), u16 speed, u16 BPM, order table[256]; then the patterns and
// the instruments.
std::vector<uint8_t> WriteXm(const XmModule& m) {
  if (m.channels < 1 || m.channels > 32) throw std::invalid_argument("1 to 32 channels");
  if (m.order.empty() || m.order.size() > 256) throw std::invalid_argument("1 to 256 orders");
  if (m.restartPosition < 0 || size_t(m.restartPosition) >= m.order.size())
    throw std::invalid_argument("restart position outside the order list");
  if (m.patterns.empty() || m.patterns.size() > 256) throw std::invalid_argument("patterns");
  if (m.instruments.size() > 128) throw std::invalid_argument("at most 128 instruments");
  for (uint8_t o : m.order)
    if (o >= m.patterns.size()) throw std::invalid_argument("order names a missing pattern");
  for (const XmPattern& p : m.patterns)
    if (p.rows < 1 || p.rows > 256 || p.channels != m.channels)
      throw std::invalid_argument("pattern shape");

  core::ByteWriter w;
  w.String("Extended Module: ");
  FixedString(w, m.name, 20);
  w.U8(0x1A);
  FixedString(w, "xmcompose", 20);
  w.U16(0x0104);
  w.U32(276);
  w.U16(uint16_t(m.order.size()));
  w.U16(uint16_t(m.restartPosition));
  w.U16(uint16_t(m.channels));
  w.U16(uint16_t(m.patterns.size()));
  w.U16(uint16_t(m.instruments.size()));
  w.U16(1);
  w.U16(uint16_t(m.speed));
  w.U16(uint16_t(m.bpm));
  for (size_t i = 0; i < 256; ++i)
    w.U8(i < m.order.size() ? m.order[i] : 0);
  for (const XmPattern& p : m.patterns)
    WritePattern(w, p);
  for (const XmInstrument& ins : m.instruments)
    WriteInstrument(w, ins);
  return w.Take();
}

}  // namespace tools
