// Drawing on a canvas; text goes through the real font renderer (it needs no display).
#include "engine/canvas.h"

#include <gtest/gtest.h>

#include "platform/sdl/sdl_text.h"

namespace {

using engine::RGB;
using engine::Surface;
using engine::TBrushStyle;
using engine::TCanvas;

constexpr uint32_t kGreen = 0x00FF00;  // RGB(0, 255, 0) as a pixel

// The pixels of a row between x0 and x1 (exclusive) that equal pixel.
int CountInRow(const Surface& s, int y, int x0, int x1, uint32_t pixel) {
  int n = 0;
  for (int x = x0; x < x1; ++x)
    n += s.Pixel(x, y) == pixel;
  return n;
}

TEST(Canvas, AThinLineLeavesOutItsEndPoint) {
  Surface s(20, 10);
  TCanvas c(s, nullptr);
  c.Pen.Color = RGB(0, 255, 0);
  c.MoveTo(2, 5);
  c.LineTo(12, 5);
  EXPECT_EQ(CountInRow(s, 5, 0, 20, kGreen), 10);
  EXPECT_EQ(s.Pixel(2, 5), kGreen);
  EXPECT_EQ(s.Pixel(12, 5), 0u);
  EXPECT_EQ(c.PenPos, (engine::TPoint{12, 5}));
}

TEST(Canvas, AWidePenDrawsABandCentredOnTheLine) {
  Surface s(40, 20);
  TCanvas c(s, nullptr);
  c.Pen.Color = RGB(0, 255, 0);
  c.Pen.Width = 3;
  c.MoveTo(5, 10);
  c.LineTo(30, 10);
  for (int y : {9, 10, 11})
    EXPECT_EQ(s.Pixel(15, y), kGreen) << y;
  EXPECT_EQ(s.Pixel(15, 8), 0u);
  EXPECT_EQ(s.Pixel(15, 12), 0u);
  // A line running off the surface is cut at its edge.
  c.MoveTo(-10, 1);
  c.LineTo(100, 1);
  EXPECT_EQ(CountInRow(s, 0, 0, 40, kGreen), 40);
}

TEST(Canvas, AnUnfilledRectangleDrawsOnlyItsOutline) {
  Surface s(30, 30);
  s.Fill(0x111111);
  TCanvas c(s, nullptr);
  c.Pen.Color = RGB(0, 255, 0);
  c.Brush.Style = TBrushStyle::bsClear;
  c.Rectangle(5, 5, 25, 20);
  EXPECT_EQ(s.Pixel(5, 5), kGreen);
  EXPECT_EQ(s.Pixel(24, 19), kGreen);
  EXPECT_EQ(s.Pixel(25, 20), 0x111111u);  // right and bottom lie just inside
  EXPECT_EQ(s.Pixel(15, 12), 0x111111u);
  c.Brush.Style = TBrushStyle::bsSolid;
  c.Brush.Color = RGB(0, 0, 255);
  c.Rectangle(5, 5, 25, 20);
  EXPECT_EQ(s.Pixel(15, 12), 0x0000FFu);
}

TEST(Canvas, TextWithAClearBrushInksOnlyInsideItsCell) {
  platform::sdl::SdlTextRenderer text;
  Surface s(200, 60);
  s.Fill(0x202020);
  TCanvas c(s, &text);
  c.Brush.Style = TBrushStyle::bsClear;
  c.Font.Name = "Comic Sans MS";
  c.Font.Size = 25;
  c.Font.Style = engine::fsBold;
  c.Font.Color = RGB(0, 255, 0);
  int width = c.TextWidth("YES");
  int height = c.TextHeight("YES");
  ASSERT_GT(width, 20);
  ASSERT_GE(height, 33);
  c.TextOut(10, 5, "YES");
  int inked = 0;
  for (int y = 0; y < s.Height(); ++y)
    for (int x = 0; x < s.Width(); ++x) {
      if (s.Pixel(x, y) == 0x202020u) continue;
      EXPECT_TRUE(x >= 10 && x < 10 + width && y >= 5 && y < 5 + height) << x << "," << y;
      inked += s.Pixel(x, y) == kGreen;
    }
  EXPECT_GT(inked, 30);
  // Partly off the surface: drawn where it can be, nothing written outside.
  c.TextOut(180, 40, "YES");
  c.TextOut(-15, -20, "YES");
}

TEST(Canvas, TextWithASolidBrushFillsItsCell) {
  platform::sdl::SdlTextRenderer text;
  Surface s(120, 40);
  TCanvas c(s, &text);
  c.Brush.Color = RGB(255, 255, 255);
  c.Font.Name = "Arial";
  c.Font.Size = 12;
  c.TextOut(0, 0, "i");
  int w = c.TextWidth("i");
  EXPECT_EQ(s.Pixel(w - 1, 0), 0xFFFFFFu);
  EXPECT_EQ(s.Pixel(w + 1, 0), 0u);
}

TEST(Canvas, WithoutATextRendererTextIsSilentlySkipped) {
  Surface s(10, 10);
  TCanvas c(s, nullptr);
  c.TextOut(0, 0, "Pause");
  EXPECT_EQ(c.TextWidth("Pause"), 0);
  EXPECT_EQ(s.Pixel(0, 0), 0u);
}

}  // namespace
