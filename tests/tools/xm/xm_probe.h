// Reads an XM file back for the music tests, independently of the writer.
#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/le_bytes.h"

namespace xmprobe {

// Raw XM values: 0 means no note, 1–96 are notes, 97 is key-off, and instruments count from 1.
struct Cell {
  int note = 0, instrument = 0, volume = 0, effect = 0, param = 0;
};

struct Pattern {
  int rows = 0;
  std::vector<std::vector<Cell>> cells;  // [row][channel]
};

// The lengths and loop bounds are byte counts as stored in the file, while data holds the decoded
// 16-bit values.
struct Sample {
  uint32_t lengthBytes = 0, loopStartBytes = 0, loopLengthBytes = 0;
  int volume = 0, finetune = 0, type = 0, panning = 0, relativeNote = 0;
  std::vector<int16_t> data;
};

struct Instrument {
  uint32_t headerSize = 0;
  std::string name;
  std::vector<uint8_t> keymap;
  std::vector<std::pair<int, int>> volumePoints;
  int volumeSustain = 0, volumeType = 0;
  int vibratoType = 0, vibratoSweep = 0, vibratoDepth = 0, vibratoRate = 0, fadeout = 0;
  std::vector<Sample> samples;
};

// order keeps only the first songLength entries of the 256-entry table.
struct Module {
  std::string id, name, tracker;
  int marker = 0, version = 0;
  uint32_t headerSize = 0;
  int songLength = 0, restart = 0, channels = 0, flags = 0, speed = 0, bpm = 0;
  std::vector<int> order;
  std::vector<Pattern> patterns;
  std::vector<Instrument> instruments;
};

// Bytes read: the 60-byte preamble (id text, name, 0x1A, tracker, version,
// header size), the header fields and order table, each pattern (header,
// packed cells), each instrument (header, sample headers, delta-coded 16-bit
// sample data).
inline Module Parse(std::span<const uint8_t> bytes) {
  core::ByteReader r(bytes);
  Module m;
  m.id = r.String(17);
  m.name = r.String(20);
  m.marker = r.U8();
  m.tracker = r.String(20);
  m.version = r.U16();
  // The header size counts from its own field, so the later seek skips any header bytes these
  // fields do not cover. For the small test module this is 4 + 16 + 256 = 276.
  const size_t headerStart = r.Position();
  m.headerSize = r.U32();
  m.songLength = r.U16();
  m.restart = r.U16();
  m.channels = r.U16();
  const int patternCount = r.U16();
  const int instrumentCount = r.U16();
  m.flags = r.U16();
  m.speed = r.U16();
  m.bpm = r.U16();
  // The full 256-byte order table is always consumed.
  for (int i = 0; i < 256; ++i) {
    const int o = r.U8();
    if (i < m.songLength) m.order.push_back(o);
  }
  r.Seek(headerStart + m.headerSize);
  for (int p = 0; p < patternCount; ++p) {
    const size_t start = r.Position();
    const uint32_t length = r.U32();
    // Only packing type 0 is understood.
    if (r.U8() != 0) throw std::runtime_error("unknown packing");
    Pattern pat;
    pat.rows = r.U16();
    const uint16_t packed = r.U16();
    // The pattern header length also counts from its own start, so any extra header bytes are
    // skipped before the packed data.
    r.Seek(start + length);
    // Cells decode from a reader over exactly the packed bytes, so a cell cannot run into the next
    // pattern.
    core::ByteReader d(r.Bytes(packed));
    pat.cells.assign(size_t(pat.rows), std::vector<Cell>(size_t(m.channels)));
    for (int row = 0; row < pat.rows; ++row)
      for (int ch = 0; ch < m.channels; ++ch) {
        Cell& c = pat.cells[size_t(row)][size_t(ch)];
        const uint8_t first = d.U8();
        // With the high bit set, bits 0–4 say which of note, instrument, volume, effect and param
        // follow; for example, 0x83 carries only a note and an instrument. Without it, the byte is
        // the note itself and all four other fields follow.
        if (first & 0x80) {
          if (first & 1) c.note = d.U8();
          if (first & 2) c.instrument = d.U8();
          if (first & 4) c.volume = d.U8();
          if (first & 8) c.effect = d.U8();
          if (first & 16) c.param = d.U8();
        } else {
          c.note = first;
          c.instrument = d.U8();
          c.volume = d.U8();
          c.effect = d.U8();
          c.param = d.U8();
        }
      }
    // The packed size must match the cells exactly, with nothing left over.
    if (!d.AtEnd()) throw std::runtime_error("pattern data longer than its cells");
    m.patterns.push_back(std::move(pat));
  }
  for (int i = 0; i < instrumentCount; ++i) {
    const size_t start = r.Position();
    Instrument ins;
    ins.headerSize = r.U32();
    ins.name = r.String(22);
    // The instrument type byte is read and ignored.
    r.U8();
    const int sampleCount = r.U16();
    // An instrument with no samples has a short header, and its size alone is used to skip it.
    if (sampleCount > 0) {
      const uint32_t sampleHeaderSize = r.U32();
      const auto keymap = r.Bytes(96);
      ins.keymap.assign(keymap.begin(), keymap.end());
      std::vector<std::pair<int, int>> points;
      // All 12 envelope points are read, and volumeCount later trims them.
      for (int k = 0; k < 12; ++k) {
        const int x = r.U16();
        const int y = r.U16();
        points.emplace_back(x, y);
      }
      // 12 panning points of two 16-bit values each make 48 bytes.
      r.Skip(48);  // panning envelope
      const int volumeCount = r.U8();
      // The panning point count is skipped.
      r.U8();
      ins.volumeSustain = r.U8();
      // These 5 bytes are the volume loop start and end and the panning sustain, loop start and
      // loop end.
      r.Skip(5);
      ins.volumeType = r.U8();
      r.U8();
      ins.vibratoType = r.U8();
      ins.vibratoSweep = r.U8();
      ins.vibratoDepth = r.U8();
      ins.vibratoRate = r.U8();
      ins.fadeout = r.U16();
      // The point count is capped at the 12 stored points.
      ins.volumePoints.assign(points.begin(), points.begin() + std::min(volumeCount, 12));
      r.Seek(start + ins.headerSize);
      for (int s = 0; s < sampleCount; ++s) {
        const size_t sampleStart = r.Position();
        Sample smp;
        smp.lengthBytes = r.U32();
        smp.loopStartBytes = r.U32();
        smp.loopLengthBytes = r.U32();
        smp.volume = r.U8();
        smp.finetune = r.I8();
        smp.type = r.U8();
        smp.panning = r.U8();
        smp.relativeNote = r.I8();
        // Each sample header is skipped by the size given in the instrument header, not by the
        // fields read.
        r.Seek(sampleStart + sampleHeaderSize);
        ins.samples.push_back(smp);
      }
      // Sample data comes after all of the instrument's sample headers, in the same order.
      for (Sample& smp : ins.samples) {
        int16_t value = 0;
        for (uint32_t b = 0; b < smp.lengthBytes / 2; ++b) {
          // Each 16-bit word is a delta added to the previous value, with unsigned wrap-around.
          // For example, deltas 1000 and 0xF830 after 0 give 1000 and then −1000.
          value = int16_t(uint16_t(value) + r.U16());
          smp.data.push_back(value);
        }
      }
    } else {
      r.Seek(start + ins.headerSize);
    }
    m.instruments.push_back(std::move(ins));
  }
  // Any bytes left after the last instrument are rejected.
  if (!r.AtEnd()) throw std::runtime_error("bytes after the last instrument");
  return m;
}

// Seconds the song plays from order position 'from' to its end, for modules
// that keep their speed and tempo.
inline double PlaySeconds(const Module& m, int from = 0) {
  // A tick lasts 2.5 / bpm seconds and a row lasts speed ticks. For example, speed 5 at 100 bpm
  // gives 0.125 s per row, so a 64-row pattern plays for 8 s.
  const double rowSeconds = m.speed * 2.5 / m.bpm;
  double total = 0.0;
  // at() throws if an order entry names a pattern that does not exist.
  for (size_t i = size_t(from); i < m.order.size(); ++i)
    total += m.patterns.at(size_t(m.order[i])).rows * rowSeconds;
  return total;
}

}  // namespace xmprobe
