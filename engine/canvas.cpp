/*
 * Draws onto a Surface it does not own, using the public Pen, Brush and Font as they are at each
 * call. Fills are clipped to the surface, lines are stepped with Bresenham's method, and text is
 * blended in from the coverage image the TextRenderer returns. Every drawing call sets drawing_,
 * even one that ends up drawing nothing, and only Release clears it.
 */
#include "engine/canvas.h"

#include <algorithm>
#include <cstdlib>

namespace engine {

TCanvas::TCanvas(Surface& surface, platform::TextRenderer* text) : surface_(surface), text_(text) {}

namespace {

// Fills the part of rect that lies on the surface (nothing when none does).
void FillClipped(Surface& surface, TRect rect, uint32_t pixel) {
  // Clips rect to the surface, e.g. {-5, 2, 10, 8} on an 8x8 surface becomes {0, 2, 8, 8}.
  rect.Left = std::max(rect.Left, 0);
  rect.Top = std::max(rect.Top, 0);
  rect.Right = std::min(rect.Right, surface.Width());
  rect.Bottom = std::min(rect.Bottom, surface.Height());
  if (rect.Left < rect.Right && rect.Top < rect.Bottom) surface.FillRect(rect, pixel);
}

}  // namespace

platform::FontSpec TCanvas::Spec() const {
  return {Font.Name, Font.Size, (Font.Style & fsBold) != 0};
}

void TCanvas::Plot(int x, int y, uint32_t pixel) {
  if (x >= 0 && y >= 0 && x < surface_.Width() && y < surface_.Height())
    surface_.SetPixel(x, y, pixel);
}

void TCanvas::Dot(int x, int y, uint32_t pixel) {
  int w = std::max(Pen.Width, 1);
  // A square of side w. For w = 3, from is -1 and the square covers x-1..x+1. For w = 4, from is
  // still -1, so the extra column and row fall right and below.
  int from = -(w - 1) / 2;
  FillClipped(surface_, Bounds(x + from, y + from, w, w), pixel);
}

void TCanvas::Line(int x0, int y0, int x1, int y1, bool withEnd) {
  // Set before the clear-pen return, so a call that draws nothing still counts as a drawing pass.
  drawing_ = true;
  if (Pen.Style == TPenStyle::psClear) return;
  const uint32_t pixel = ColorToPixel(Pen.Color);
  const bool wide = Pen.Width > 1;
  // dy is kept negative so that a single error term err can decide whether to step x, y or both.
  int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
  int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
  int err = dx + dy;
  for (;;) {
    bool atEnd = x0 == x1 && y0 == y1;
    if (atEnd && !withEnd) break;
    if (wide)
      Dot(x0, y0, pixel);
    else
      Plot(x0, y0, pixel);
    if (atEnd) break;
    int e2 = 2 * err;
    if (e2 >= dy) err += dy, x0 += sx;
    if (e2 <= dx) err += dx, y0 += sy;
  }
}

void TCanvas::MoveTo(int x, int y) {
  PenPos = {x, y};
}

void TCanvas::LineTo(int x, int y) {
  // A thin line leaves out its end point; a wide one has round ends that cover it.
  Line(PenPos.X, PenPos.Y, x, y, Pen.Width > 1);
  PenPos = {x, y};
}

void TCanvas::Rectangle(int x1, int y1, int x2, int y2) {
  drawing_ = true;
  if (x2 < x1) std::swap(x1, x2);
  if (y2 < y1) std::swap(y1, y2);
  if (Brush.Style == TBrushStyle::bsSolid)
    FillClipped(surface_, {x1, y1, x2, y2}, ColorToPixel(Brush.Color));
  // A rectangle with zero width or height gets only its fill, no outline.
  if (x2 - x1 < 1 || y2 - y1 < 1) return;
  // The outline runs one pixel inside the right and bottom edges. For example, Rectangle(0, 0, 4,
  // 3) outlines columns 0..3 and rows 0..2.
  int r = x2 - 1, b = y2 - 1;
  Line(x1, y1, r, y1, true);
  Line(r, y1, r, b, true);
  Line(r, b, x1, b, true);
  Line(x1, b, x1, y1, true);
}

void TCanvas::FillRect(const TRect& rect) {
  drawing_ = true;
  if (Brush.Style == TBrushStyle::bsSolid) FillClipped(surface_, rect, ColorToPixel(Brush.Color));
}

int TCanvas::TextWidth(const std::string& text) {
  return text_ ? text_->TextWidth(Spec(), text) : 0;
}

int TCanvas::TextHeight(const std::string& text) {
  if (!text_) return 0;
  // The cell height does not depend on the characters; a space measures it.
  platform::TextImage image = text_->Render(Spec(), text.empty() ? std::string(" ") : text);
  return image.height;
}

void TCanvas::TextOut(int x, int y, const std::string& text) {
  drawing_ = true;
  if (!text_ || text.empty()) return;
  platform::TextImage image = text_->Render(Spec(), text);
  if (image.width <= 0 || image.height <= 0) return;
  if (Brush.Style == TBrushStyle::bsSolid)
    FillClipped(surface_, Bounds(x, y, image.width, image.height), ColorToPixel(Brush.Color));
  const uint32_t ink = ColorToPixel(Font.Color);
  const uint32_t inkR = (ink >> 16) & 0xFF, inkG = (ink >> 8) & 0xFF, inkB = ink & 0xFF;
  // These limits keep only the image columns and rows that fall on the surface when x or y is
  // negative or the text runs past the edge.
  int left = std::max(0, -x), top = std::max(0, -y);
  int right = std::min(image.width, surface_.Width() - x);
  int bottom = std::min(image.height, surface_.Height() - y);
  for (int row = top; row < bottom; ++row) {
    const uint8_t* coverage = image.coverage.data() + size_t(row) * size_t(image.width);
    uint32_t* d = surface_.Row(y + row) + x;
    for (int col = left; col < right; ++col) {
      uint32_t a = coverage[col];
      if (a == 0) continue;
      if (a == 255) {
        d[col] = ink;
        continue;
      }
      uint32_t p = d[col];
      // Blends with rounding. For example, coverage 128 with ink channel 255 over 0 gives (32640 +
      // 127) / 255 = 128.
      uint32_t r = (inkR * a + ((p >> 16) & 0xFF) * (255 - a) + 127) / 255;
      uint32_t g = (inkG * a + ((p >> 8) & 0xFF) * (255 - a) + 127) / 255;
      uint32_t b = (inkB * a + (p & 0xFF) * (255 - a) + 127) / 255;
      d[col] = (r << 16) | (g << 8) | b;
    }
  }
}

}  // namespace engine
