// A 2D canvas over a drawing surface: pen, brush and font, lines, rectangles and
// text, in the manner of the window system's device contexts (a line leaves out
// its end point, a rectangle's right and bottom edges lie just inside).
#pragma once

#include <cstdint>
#include <string>

#include "engine/geometry.h"
#include "engine/surface.h"
#include "platform/text.h"

namespace engine {

// Colours are 0x00BBGGRR, as RGB() makes them.
using TColor = uint32_t;

enum class TPenStyle : uint8_t { psSolid, psClear };
enum class TBrushStyle : uint8_t { bsSolid, bsClear };
enum TFontStyle : uint8_t { fsBold = 1 << 0 };

struct TPen {
  TColor Color = 0;
  int Width = 1;
  TPenStyle Style = TPenStyle::psSolid;
};

struct TBrush {
  TColor Color = 0xFFFFFF;
  TBrushStyle Style = TBrushStyle::bsSolid;
};

struct TFont {
  std::string Name = "Arial";
  int Size = 8;  // points
  uint8_t Style = 0;
  TColor Color = 0;
};

struct TPoint {
  int X = 0;
  int Y = 0;
  bool operator==(const TPoint&) const = default;
};

class TCanvas {
 public:
  // text may be null: then nothing is written and every text is 0 wide.
  TCanvas(Surface& surface, platform::TextRenderer* text);

  TPen Pen;
  TBrush Brush;
  TFont Font;
  TPoint PenPos;

  void MoveTo(int x, int y);
  // A line from PenPos to (x, y); the end point becomes PenPos.
  void LineTo(int x, int y);
  // The outline with the pen, the inside with the brush (unless it is clear).
  void Rectangle(int x1, int y1, int x2, int y2);
  void FillRect(const TRect& rect);
  // Text with its cell's top-left corner at (x, y); the brush fills the cell
  // behind it unless the brush is clear.
  void TextOut(int x, int y, const std::string& text);
  int TextWidth(const std::string& text);
  int TextHeight(const std::string& text);
  // Ends a drawing pass; the surface may be shown afterwards.
  void Release() { drawing_ = false; }
  bool Drawing() const { return drawing_; }

 private:
  platform::FontSpec Spec() const;
  void Plot(int x, int y, uint32_t pixel);
  // A pen dot of the pen's width centred on (x, y).
  void Dot(int x, int y, uint32_t pixel);
  void Line(int x0, int y0, int x1, int y1, bool withEnd);

  Surface& surface_;
  platform::TextRenderer* text_;
  bool drawing_ = false;
};

}  // namespace engine
