// Text rasterising with the game's fonts ("Comic Sans MS", "Arial", "Courier New"
// or their metric-compatible stand-ins). Sizes are Windows points at 96 DPI.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

struct FontSpec {
  std::string family;
  int pointSize = 10;
  bool bold = false;
  bool operator==(const FontSpec&) const = default;
};

// Coverage of a rendered text line: 0 = background, 255 = fully inked. The image's
// top is the top of the font's line cell, as a text drawn at Y starts at Y.
struct TextImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> coverage;  // width * height, row by row
};

class TextRenderer {
 public:
  virtual ~TextRenderer() = default;
  // Width in pixels of text (UTF-8) in the font; 0 for an empty text.
  virtual int TextWidth(const FontSpec& font, const std::string& text) = 0;
  virtual TextImage Render(const FontSpec& font, const std::string& text) = 0;
};

}  // namespace platform
