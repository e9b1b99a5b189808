// The settings and local high-score record as it is laid out in Config.cfg:
// 240 bytes, little-endian, no header. This unit only turns the bytes into the
// record and back; loading, saving and the table operations are in config.h.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace records {

// Every score, the angler's and the table's, is held XOR this mask.
constexpr uint32_t ScoreMask = 27183;

constexpr uint32_t MaskedScore(uint32_t plain) {
  return plain ^ ScoreMask;
}
constexpr uint32_t PlainScore(uint32_t masked) {
  return masked ^ ScoreMask;
}

constexpr size_t kConfigRecSize = 240;
constexpr size_t kScoreCount = 10;

// Room for the characters of each short text (the length byte comes first).
constexpr size_t kNameCapacity = 15;
constexpr size_t kAddTextCapacity = 10;
constexpr size_t kSpareText1Capacity = 8;
constexpr size_t kSpareText2Capacity = 8;
constexpr size_t kSpareText3Capacity = 2;
// Entered names are cut to this many characters.
constexpr size_t kEnteredNameLength = 12;

struct TScoreEntry {
  std::string Name;    // plain in memory, at most kNameCapacity characters
  uint32_t Score = 0;  // masked with ScoreMask

  bool operator==(const TScoreEntry&) const = default;
};

using TScoreTable = std::array<TScoreEntry, kScoreCount>;

// Flags hold 0 or 1. Texts hold single-byte characters, at most their capacity.
struct TConfigRec {
  uint8_t MusicOn = 1;
  uint8_t SoundOn = 1;
  uint8_t Windowed = 0;  // 1 = 800x600 window, 0 = full screen
  uint8_t SendScore = 0;
  std::string AddText;
  std::string SpareText1 = "GAME";
  std::string SpareText2 = "ANONIM";
  std::string SpareText3 = "5";
  TScoreTable Scores;  // Scores[0] is entry 1, the best
  uint8_t SpareByte = 5;

  bool operator==(const TConfigRec&) const = default;
};

// Names "Anonymous", scores (11 - n) * step for entry n, masked.
void ResetScoreTable(TScoreTable& table, uint32_t step);

// The record a first run starts with: music and sound on, full screen, empty
// text, the default table with step 100. SendScore is left as it is.
void SetConfigDefaults(TConfigRec& rec);

// The record exactly as stored (names still shifted). Flags read as 1 when
// non-zero; a text length larger than its field reads as the field's full length.
TConfigRec DecodeConfigRec(std::span<const uint8_t, kConfigRecSize> bytes);

// The 240 bytes of rec as stored. Texts longer than their field are cut.
std::array<uint8_t, kConfigRecSize> EncodeConfigRec(const TConfigRec& rec);

// On disk, character k of entry n's name is stored as (character + n) mod 256.
void ScrambleNames(TConfigRec& rec);
void UnscrambleNames(TConfigRec& rec);

}  // namespace records
