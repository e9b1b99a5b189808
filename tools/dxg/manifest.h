// The pack manifest: one picture item per line, in list order.
//
//   <Name> <image.png> [pattern=WxH] [skip=WxH] [transparent=0|1]
//          [color=#RRGGBB|clName] [system=0|1] [matte=#RRGGBB]
//
// Fields are separated by spaces; blank lines and lines starting with '#' are
// ignored. Defaults: pattern=0x0 (the whole picture), skip=0x0, transparent=1,
// color=#000000, system=0, no matte.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tools {

struct ManifestEntry {
  int Line = 0;
  std::string Name;
  std::string Image;
  int32_t PatternWidth = 0;
  int32_t PatternHeight = 0;
  int32_t SkipWidth = 0;
  int32_t SkipHeight = 0;
  bool Transparent = true;
  uint32_t TransparentColor = 0;      // 0x00BBGGRR, or the identifier's value
  std::string TransparentColorIdent;  // set when the colour was named
  bool SystemMemory = false;
  std::optional<uint32_t> Matte;  // 0x00RRGGBB
};

// The entries of a manifest's text; on a bad line nothing, with
// "<fileName>:<line>: <reason>" in *error.
std::optional<std::vector<ManifestEntry>> ParseManifest(std::string_view text,
                                                        const std::string& fileName,
                                                        std::string* error);

}  // namespace tools
