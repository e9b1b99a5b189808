// The XM writer: every field of a small module read back, modules the format
// cannot hold refused, and sample tuning.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <stdexcept>

#include "tests/tools/xm/xm_probe.h"
#include "tools/xmcompose/xm_module.h"

namespace {

// Every field is set to a value other than its default, so the round trip can check each one.
tools::XmModule SmallModule() {
  tools::XmModule m;
  m.name = "Fixture";
  m.channels = 2;
  m.speed = 5;
  m.bpm = 100;
  tools::XmPattern p(4, 2);
  p.At(0, 0) = {tools::XmNoteFromMidi(60), 1, 0x10 + 40, 0, 0};
  p.At(2, 1).note = tools::kXmKeyOff;
  p.At(3, 0).effect = 0x0C;
  p.At(3, 0).param = 0x20;
  m.patterns.push_back(p);
  m.patterns.push_back(tools::XmPattern(1, 2));
  // Pattern 0 plays twice, and play resumes at position 1 after the end.
  m.order = {0, 1, 0};
  m.restartPosition = 1;
  tools::XmInstrument ins;
  ins.name = "Beep";
  tools::XmSample s;
  s.name = "beep";
  // The extreme values force large deltas that must wrap when coded.
  s.data = {0, 1000, -1000, 32767, -32767, 5};
  s.loop = tools::XmSample::Loop::kForward;
  // The loop is given in samples; at 2 bytes each it appears as 2 and 6 bytes on disk.
  s.loopStart = 1;
  s.loopLength = 3;
  s.volume = 50;
  s.finetune = -20;
  s.relativeNote = 12;
  s.panning = 100;
  ins.samples.push_back(s);
  ins.volumeEnvelope.points = {{0, 64}, {10, 0}};
  ins.volumeEnvelope.sustain = 0;
  ins.vibratoSweep = 40;
  ins.vibratoDepth = 3;
  ins.vibratoRate = 14;
  ins.fadeout = 0x200;
  m.instruments.push_back(ins);
  return m;
}

TEST(WriteXm, WritesEveryFieldWhereAPlayerLooksForIt) {
  const std::vector<uint8_t> bytes = tools::WriteXm(SmallModule());
  const xmprobe::Module m = xmprobe::Parse(bytes);
  EXPECT_EQ(m.id, "Extended Module: ");
  // The 20-byte name field is padded with zeros.
  EXPECT_EQ(m.name.substr(0, 8), std::string("Fixture\0", 8));
  EXPECT_EQ(m.marker, 0x1A);
  EXPECT_EQ(m.version, 0x0104);
  EXPECT_EQ(m.headerSize, 276u);
  EXPECT_EQ(m.songLength, 3);
  EXPECT_EQ(m.restart, 1);
  EXPECT_EQ(m.channels, 2);
  EXPECT_EQ(m.flags, 1);  // linear frequency table
  EXPECT_EQ(m.speed, 5);
  EXPECT_EQ(m.bpm, 100);
  EXPECT_EQ(m.order, (std::vector<int>{0, 1, 0}));

  ASSERT_EQ(m.patterns.size(), 2u);
  ASSERT_EQ(m.patterns[0].rows, 4);
  const auto& cells = m.patterns[0].cells;
  // MIDI 60 becomes XM note 60 − 11 = 49.
  EXPECT_EQ(cells[0][0].note, 49);  // C-4
  EXPECT_EQ(cells[0][0].instrument, 1);
  EXPECT_EQ(cells[0][0].volume, 0x10 + 40);
  EXPECT_EQ(cells[2][1].note, 97);
  EXPECT_EQ(cells[3][0].effect, 0x0C);
  EXPECT_EQ(cells[3][0].param, 0x20);
  EXPECT_EQ(cells[1][1].note, 0);
  EXPECT_EQ(m.patterns[1].rows, 1);

  ASSERT_EQ(m.instruments.size(), 1u);
  const xmprobe::Instrument& ins = m.instruments[0];
  // The 241 bytes of fields the probe reads are followed by 22 more to make up the full header.
  EXPECT_EQ(ins.headerSize, 263u);
  EXPECT_EQ(ins.name.substr(0, 4), "Beep");
  EXPECT_EQ(ins.volumePoints, (std::vector<std::pair<int, int>>{{0, 64}, {10, 0}}));
  EXPECT_EQ(ins.volumeSustain, 0);
  EXPECT_EQ(ins.volumeType, 3);  // on, with a sustain point
  EXPECT_EQ(ins.vibratoSweep, 40);
  EXPECT_EQ(ins.vibratoDepth, 3);
  EXPECT_EQ(ins.vibratoRate, 14);
  EXPECT_EQ(ins.fadeout, 0x200);
  ASSERT_EQ(ins.samples.size(), 1u);
  const xmprobe::Sample& s = ins.samples[0];
  // 6 samples × 2 bytes = 12 bytes.
  EXPECT_EQ(s.lengthBytes, 12u);
  EXPECT_EQ(s.loopStartBytes, 2u);
  EXPECT_EQ(s.loopLengthBytes, 6u);
  EXPECT_EQ(s.volume, 50);
  EXPECT_EQ(s.finetune, -20);
  // 0x10 marks 16-bit data and 1 marks a forward loop.
  EXPECT_EQ(s.type, 0x11);  // 16-bit, forward loop
  EXPECT_EQ(s.panning, 100);
  EXPECT_EQ(s.relativeNote, 12);
  EXPECT_EQ(s.data, (std::vector<int16_t>{0, 1000, -1000, 32767, -32767, 5}));
}

// Each case breaks one limit of the small module. Restart 3 equals the 3-entry order length.
// Pattern 2 does not exist. 33 channels exceeds 32. Width 3 differs from 2 channels. 300 rows
// exceeds 256. 13 points exceeds 12. Loop 1 + 6 = 7 exceeds 6 samples. Keymap entry 1 names a
// second sample that does not exist.
TEST(WriteXm, RefusesWhatTheFormatCannotHold) {
  const struct {
    const char* what;
    std::function<void(tools::XmModule&)> spoil;
  } cases[] = {
      {"restart past the end", [](auto& m) { m.restartPosition = 3; }},
      {"no orders", [](auto& m) { m.order.clear(); }},
      {"order of a missing pattern", [](auto& m) { m.order[1] = 2; }},
      {"33 channels", [](auto& m) { m.channels = 33; }},
      {"pattern of another width", [](auto& m) { m.patterns[1] = tools::XmPattern(1, 3); }},
      {"300 rows", [](auto& m) { m.patterns[1] = tools::XmPattern(300, 2); }},
      {"13 envelope points",
       [](auto& m) {
         m.instruments[0].volumeEnvelope.points.resize(13, {0, 0});
       }},
      {"loop past the sample", [](auto& m) { m.instruments[0].samples[0].loopLength = 6; }},
      {"keymap to a missing sample", [](auto& m) { m.instruments[0].keymap[40] = 1; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    tools::XmModule m = SmallModule();
    // Each case spoils a fresh module, so exactly one limit is broken per check.
    c.spoil(m);
    EXPECT_THROW(tools::WriteXm(m), std::invalid_argument);
  }
}

TEST(TuneSample, MakesMiddleCSoundAtTheSamplesPitch) {
  const struct {
    double rate, hz;
  } cases[] = {
      {44100, 261.6255653}, {44100, 525.0}, {22050, 65.43}, {8363, 261.6255653}, {44100, 260.18}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.hz);
    tools::XmSample s;
    tools::TuneSample(s, c.rate, c.hz);
    EXPECT_GE(s.finetune, -64);
    EXPECT_LE(s.finetune, 63);
    // The rate a player uses for C-4, and the pitch that gives.
    const double playRate = 8363.0 * std::pow(2.0, (s.relativeNote + s.finetune / 128.0) / 12.0);
    const double heard = c.hz * playRate / c.rate;
    // A finetune step is 1/128 semitone, about 0.78 cents, so the nearest step lands within 0.5
    // cents.
    EXPECT_NEAR(1200.0 * std::log2(heard / 261.6255653), 0.0, 0.5);  // cents
  }
}

TEST(ToPcm16, RoundsAndHoldsTheLimits) {
  // 0.5 × 32768 rounds to 16384, and values beyond ±1 clamp to ±32767.
  EXPECT_EQ(tools::ToPcm16({0.0f, 0.5f, -0.5f, 1.5f, -1.5f}),
            (std::vector<int16_t>{0, 16384, -16384, 32767, -32767}));
}

}  // namespace
