// The start counter in Ver.ini: section "Version Info", keys "MinorVer",
// "Release" and "Build". Nothing in the game reads the counts; they are kept
// for whoever looks at the file.
#pragma once

#include <cstdint>
#include <string>

namespace records {

struct TStartCount {
  uint8_t MinorVer = 0;
  uint8_t Release = 0;
  uint8_t Build = 0;

  bool operator==(const TStartCount&) const = default;
};

// Where "Ver.ini" is: beside the program, or in the user's state folder for an
// installed game (core::UserFile).
std::string StartCountFilePath();

// One more start: Build counts 0 to 9, then Release 0 to 9, then MinorVer 0 to
// 255 and round. Only the low 8 bits of the stored numbers count.
TStartCount NextStartCount(TStartCount count);

// Counts one start in the file at path (created when missing) and returns the
// new counts. A file that can't be read counts from 0; one that can't be
// written, or that exists but can't be read, is left as it is.
TStartCount CountStart(const std::string& path);

}  // namespace records
