#include "engine/surface.h"

#include <gtest/gtest.h>

namespace {

using engine::Surface;
using engine::TRect;

// A 4x2 picture: row 0 = 1 2 3 4, row 1 = 5 6 7 8, with pixel value 3 as its key.
Surface Picture() {
  Surface s(4, 2);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 4; ++x)
      s.SetPixel(x, y, uint32_t(1 + x + 4 * y));
  s.SetColorKey(3);
  return s;
}

TEST(Surface, ColorConversionSwapsRedAndBlue) {
  EXPECT_EQ(engine::ColorToPixel(0x0000FF), 0xFF0000u);  // clRed
  EXPECT_EQ(engine::ColorToPixel(engine::RGB(0, 255, 0)), 0x00FF00u);
  EXPECT_EQ(engine::ColorToPixel(0xF0CAA6), 0xA6CAF0u);
}

TEST(Surface, KeyedCopySkipsTheKeyAndClipsOnEverySide) {
  struct Case {
    int x, y;
    std::vector<uint32_t> row0;  // destination row 0 afterwards (width 4)
  };
  const std::vector<Case> cases = {
      {0, 0, {1, 2, 0, 4}},   // key pixel keeps the background
      {-2, 0, {0, 4, 0, 0}},  // left part cut off: columns 2..3 land at 0..1
      {2, 0, {0, 0, 1, 2}},   // right part cut off
      {0, -1, {5, 6, 7, 8}},  // top row cut off
      {4, 0, {0, 0, 0, 0}},   // entirely right of the surface
  };
  for (const Case& c : cases) {
    Surface dest(4, 2);
    Picture().DrawTo(dest, c.x, c.y, {0, 0, 4, 2}, true);
    for (int x = 0; x < 4; ++x)
      EXPECT_EQ(dest.Pixel(x, 0), c.row0[size_t(x)]) << c.x << "," << c.y;
  }
}

TEST(Surface, UnkeyedCopyDrawsEveryPixel) {
  Surface dest(4, 2);
  Picture().DrawTo(dest, 0, 0, {1, 0, 3, 1}, false);
  EXPECT_EQ(dest.Pixel(0, 0), 2u);
  EXPECT_EQ(dest.Pixel(1, 0), 3u);
  EXPECT_EQ(dest.Pixel(2, 0), 0u);
}

TEST(Surface, StretchedCopyScalesAndClips) {
  Surface src(2, 1);
  src.SetPixel(0, 0, 10);
  src.SetPixel(1, 0, 20);
  Surface dest(3, 1);
  src.DrawStretchedTo(dest, {-1, 0, 3, 1}, {0, 0, 2, 1}, false);  // 2 -> 4 wide, one cut off
  EXPECT_EQ(dest.Pixel(0, 0), 10u);
  EXPECT_EQ(dest.Pixel(1, 0), 20u);
  EXPECT_EQ(dest.Pixel(2, 0), 20u);

  Surface untouched(3, 1);
  src.DrawStretchedTo(untouched, {0, 0, 0, 1}, {0, 0, 2, 1}, false);  // empty target
  EXPECT_EQ(untouched.Pixel(0, 0), 0u);
}

TEST(Surface, KeyedRowsOfEveryLengthSkipOnlyTheKey) {
  // Rows are copied several pixels at a time with the rest one by one; every
  // length up to a few groups, with keys (ignoring the top byte) in every place.
  for (int width = 1; width <= 13; ++width) {
    Surface src(width, 1);
    for (int x = 0; x < width; ++x)
      src.SetPixel(x, 0, x % 3 == 1 ? 0xAB00FF00 : uint32_t(100 + x));
    src.SetColorKey(0x0000FF00);
    Surface dest(width + 2, 1);
    dest.Fill(7);
    src.DrawTo(dest, 1, 0, {0, 0, width, 1}, true);
    EXPECT_EQ(dest.Pixel(0, 0), 7u);
    EXPECT_EQ(dest.Pixel(width + 1, 0), 7u);
    for (int x = 0; x < width; ++x)
      EXPECT_EQ(dest.Pixel(x + 1, 0), x % 3 == 1 ? 7u : uint32_t(100 + x)) << width << " " << x;
  }
}

TEST(Surface, FillRectStaysOnTheSurface) {
  Surface s(3, 3);
  s.FillRect({-5, 1, 2, 10}, 9);
  s.FillRect({5, 0, 9, 3}, 7);    // wholly right of the surface
  s.FillRect({0, -4, 3, -1}, 7);  // wholly above it
  EXPECT_EQ(s.Pixel(0, 0), 0u);
  EXPECT_EQ(s.Pixel(1, 2), 9u);
  EXPECT_EQ(s.Pixel(2, 2), 0u);
}

}  // namespace
