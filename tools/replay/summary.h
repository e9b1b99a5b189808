// What a played or recorded game ended in: the results a recorded game is
// checked against (screen, level, score, high-score table), and facts of the run
// that only a playback of the same build can match (frames, a hash of every
// picture, the clock).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tools {

struct TableEntry {
  std::string name;
  uint32_t score = 0;
};

struct Summary {
  std::string screen;
  bool played = false;  // an angler was seen at all
  uint16_t level = 0;   // of the last game played
  int32_t score = 0;    // the last game's score as it last stood
  std::vector<TableEntry> table;
  // Facts of the run.
  uint64_t frames = 0;
  uint64_t pictureHash = 0;
  uint64_t endUs = 0;
  std::string ending;  // who ended the run
};

// The results, one "key: value" line each, then the table, one line an entry.
std::string FormatResults(const Summary& summary);
std::string FormatRunFacts(const Summary& summary);

// The lines of expected and actual that differ, as "-expected" / "+actual"
// pairs in order; empty when they are the same.
std::string LineDiff(const std::string& expected, const std::string& actual);

// Sums up every presented picture (a sparse grid of pixels, so that the sum
// costs little next to the frame itself).
class PictureHash {
 public:
  void Add(const uint32_t* pixels, int width, int height, int pitchPixels);
  uint64_t Value() const { return hash_; }
  uint64_t Pictures() const { return pictures_; }

 private:
  uint64_t hash_ = 14695981039346656037ull;  // FNV-1a
  uint64_t pictures_ = 0;
};

}  // namespace tools
