// Any 240 bytes must load as a record without a fault, and what is written back
// from it must read as the same record.
#include <cstddef>
#include <cstdint>
#include <span>

#include "records/config.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < records::kConfigRecSize) return 0;
  std::span<const uint8_t, records::kConfigRecSize> bytes(data, records::kConfigRecSize);

  records::TConfigRec rec = records::DecodeConfigRec(bytes);
  records::UnscrambleNames(rec);
  if (rec.AddText.size() > records::kAddTextCapacity) __builtin_trap();
  for (const records::TScoreEntry& entry : rec.Scores) {
    if (entry.Name.size() > records::kNameCapacity) __builtin_trap();
  }

  records::TConfigRec stored = rec;
  records::ScrambleNames(stored);
  records::TConfigRec again = records::DecodeConfigRec(records::EncodeConfigRec(stored));
  records::UnscrambleNames(again);
  if (!(again == rec)) __builtin_trap();

  // The table operations on whatever the record holds.
  records::Cfg = rec;
  records::SortScores();
  for (size_t i = 0; i + 1 < records::kScoreCount; ++i) {
    if (records::PlainScore(records::Cfg.Scores[i].Score) <
        records::PlainScore(records::Cfg.Scores[i + 1].Score)) {
      __builtin_trap();
    }
  }
  if (records::ScoreQualifies(records::Cfg.Scores[9].Score)) __builtin_trap();
  records::InsertScore("FuzzPlayer12345", records::Cfg.Scores[0].Score ^ 1u);
  return 0;
}
