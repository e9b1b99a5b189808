#include "records/config_rec.h"

#include <algorithm>

#include "core/le_bytes.h"

namespace records {
namespace {

// A short text: one length byte, then capacity character bytes. Bytes past the
// length carry nothing. A length the field has no room for is taken as the
// whole field, so a damaged record never reads into the next field.
std::string ReadShortText(core::ByteReader& r, size_t capacity) {
  size_t length = std::min<size_t>(r.U8(), capacity);
  std::string text = r.String(capacity);
  text.resize(length);
  return text;
}

void WriteShortText(core::ByteWriter& w, const std::string& text, size_t capacity) {
  size_t length = std::min(text.size(), capacity);
  w.U8(uint8_t(length));
  std::string field = text.substr(0, length);
  field.resize(capacity, '\0');
  w.String(field);
}

uint8_t ReadFlag(core::ByteReader& r) {
  return r.U8() != 0 ? 1 : 0;
}

void ShiftNames(TConfigRec& rec, int direction) {
  for (size_t i = 0; i < kScoreCount; ++i) {
    int shift = direction * int(i + 1);
    for (char& c : rec.Scores[i].Name)
      c = char(uint8_t(uint8_t(c) + shift));
  }
}

}  // namespace

void ResetScoreTable(TScoreTable& table, uint32_t step) {
  for (size_t i = 0; i < kScoreCount; ++i) {
    uint32_t n = uint32_t(i + 1);
    table[i].Name = "Anonymous";
    table[i].Score = MaskedScore((11 - n) * step);
  }
}

void SetConfigDefaults(TConfigRec& rec) {
  rec.MusicOn = 1;
  rec.SoundOn = 1;
  rec.Windowed = 0;
  rec.AddText.clear();
  rec.SpareText1 = "GAME";
  rec.SpareText2 = "ANONIM";
  rec.SpareText3 = "5";
  ResetScoreTable(rec.Scores, 100);
  rec.SpareByte = 5;
}

// Offset Size Field
//      0    1 MusicOn            (flag)
//      1    1 SoundOn            (flag)
//      2    1 Windowed           (flag: 1 = window, 0 = full screen)
//      3    1 SendScore          (flag)
//      4   11 AddText            (length byte, 10 characters)
//     15    9 SpareText1         (length byte, 8 characters)
//     24    9 SpareText2         (length byte, 8 characters)
//     33    3 SpareText3         (length byte, 2 characters)
//     36  200 Scores, 10 x 20:   +0 Name (length byte, 15 characters)
//                                +16 Score (u32, masked)
//    236    1 SpareByte
//    237    3 padding            (ignored, written as zero)
TConfigRec DecodeConfigRec(std::span<const uint8_t, kConfigRecSize> bytes) {
  core::ByteReader r(bytes);
  TConfigRec rec;
  rec.MusicOn = ReadFlag(r);
  rec.SoundOn = ReadFlag(r);
  rec.Windowed = ReadFlag(r);
  rec.SendScore = ReadFlag(r);
  rec.AddText = ReadShortText(r, kAddTextCapacity);
  rec.SpareText1 = ReadShortText(r, kSpareText1Capacity);
  rec.SpareText2 = ReadShortText(r, kSpareText2Capacity);
  rec.SpareText3 = ReadShortText(r, kSpareText3Capacity);
  for (TScoreEntry& entry : rec.Scores) {
    entry.Name = ReadShortText(r, kNameCapacity);
    entry.Score = r.U32();
  }
  rec.SpareByte = r.U8();
  return rec;
}

std::array<uint8_t, kConfigRecSize> EncodeConfigRec(const TConfigRec& rec) {
  core::ByteWriter w;
  w.U8(rec.MusicOn != 0 ? 1 : 0);
  w.U8(rec.SoundOn != 0 ? 1 : 0);
  w.U8(rec.Windowed != 0 ? 1 : 0);
  w.U8(rec.SendScore != 0 ? 1 : 0);
  WriteShortText(w, rec.AddText, kAddTextCapacity);
  WriteShortText(w, rec.SpareText1, kSpareText1Capacity);
  WriteShortText(w, rec.SpareText2, kSpareText2Capacity);
  WriteShortText(w, rec.SpareText3, kSpareText3Capacity);
  for (const TScoreEntry& entry : rec.Scores) {
    WriteShortText(w, entry.Name, kNameCapacity);
    w.U32(entry.Score);
  }
  w.U8(rec.SpareByte);
  for (int i = 0; i < 3; ++i)
    w.U8(0);

  std::array<uint8_t, kConfigRecSize> bytes{};
  std::copy(w.Data().begin(), w.Data().end(), bytes.begin());
  return bytes;
}

void ScrambleNames(TConfigRec& rec) {
  ShiftNames(rec, +1);
}
void UnscrambleNames(TConfigRec& rec) {
  ShiftNames(rec, -1);
}

}  // namespace records
