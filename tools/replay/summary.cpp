/*
 * Turns a Summary into the text a recording is checked against, compares two such texts line by
 * line, and hashes presented pictures. FormatResults and FormatRunFacts write "key: value" lines,
 * LineDiff compares them position by position, and PictureHash folds a staggered sparse grid of
 * pixels into one FNV-1a value.
 */
#include "tools/replay/summary.h"

#include <cstdio>
#include <sstream>

namespace tools {

std::string FormatResults(const Summary& s) {
  std::ostringstream out;
  out << "screen: " << s.screen << "\n";
  if (s.played) {
    out << "level: " << s.level << "\n";
    out << "score: " << s.score << "\n";
  } else {
    out << "level: none\n";
    out << "score: none\n";
  }
  out << "table:\n";
  for (size_t i = 0; i < s.table.size(); ++i) {
    char line[64];
    // Rank padded to 3 places, name left-aligned in 12 columns, score right-aligned in 10;
    // snprintf cuts anything beyond the 64-byte buffer.
    std::snprintf(line, sizeof line, "%3zu. %-12s %10u\n", i + 1, s.table[i].name.c_str(),
                  s.table[i].score);
    out << line;
  }
  return out.str();
}

std::string FormatRunFacts(const Summary& s) {
  std::ostringstream out;
  char hash[32];
  // Always 16 hex digits, zero-padded, so equal hashes give equal lines.
  std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(s.pictureHash));
  out << "frames: " << s.frames << "\n";
  out << "pictures: " << hash << "\n";
  out << "clock: " << s.endUs << "\n";
  out << "ended: " << s.ending << "\n";
  return out.str();
}

namespace {
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    lines.push_back(line);
  return lines;
}
}  // namespace

std::string LineDiff(const std::string& expected, const std::string& actual) {
  const std::vector<std::string> a = Lines(expected), b = Lines(actual);
  std::ostringstream out;
  // Lines are compared by position, not aligned: expected a,b against actual a,c,b gives -b, +c
  // and then +b alone, because the longer side's extra lines appear without a partner.
  for (size_t i = 0; i < a.size() || i < b.size(); ++i) {
    const bool hasA = i < a.size(), hasB = i < b.size();
    if (hasA && hasB && a[i] == b[i]) continue;
    if (hasA) out << "-" << a[i] << "\n";
    if (hasB) out << "+" << b[i] << "\n";
  }
  return out.str();
}

void PictureHash::Add(const uint32_t* pixels, int width, int height, int pitchPixels) {
  // Every 3rd row and every 5th column, shifted from row to row: a sprite or a
  // text that moves by a pixel changes some of these, at a fifteenth of the work.
  for (int y = 0; y < height; y += 3) {
    // pitchPixels is the row stride, which can be wider than width.
    const uint32_t* row = pixels + size_t(y) * size_t(pitchPixels);
    // The start column moves with the row, e.g. row 0 from 0, row 3 from 3, row 6 from 1, so the
    // grid is staggered and sampled columns change from row to row.
    for (int x = y % 5; x < width; x += 5) {
      // An FNV-1a step taken on a whole 32-bit pixel at a time rather than on single bytes.
      hash_ ^= row[x];
      hash_ *= 1099511628211ull;
    }
  }
  ++pictures_;
}

}  // namespace tools
