/*
 * Tests the SDL text renderer. PointsToPixels turns point sizes into pixel heights. MatchFontFile
 * finds a font file for each family the game asks for, with a separate file for bold. TextWidth
 * measures a string in a given font, and Render returns a coverage image of exactly that width,
 * one byte per pixel.
 */
#include "platform/sdl/sdl_text.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using platform::FontSpec;
using platform::sdl::PointsToPixels;
using platform::sdl::SdlTextRenderer;

// At 96 dpi a point is 4/3 of a pixel, and the result is rounded to the nearest pixel. For
// example, 13 pt gives 17.33, which becomes 17, and 14 pt gives 18.67, which becomes 19.
TEST(SdlText, WindowsPointSizesAt96Dpi) {
  struct Case {
    int points, pixels;
  };
  const Case cases[] = {{12, 16}, {13, 17}, {14, 19}, {16, 21},
                        {20, 27}, {25, 33}, {28, 37}, {0, 0}};
  for (const Case& c : cases)
    EXPECT_EQ(PointsToPixels(c.points), c.pixels) << c.points << " pt";
}

// Arial and Courier New must resolve to Liberation Sans and Liberation Mono files, so those fonts
// have to be installed wherever the test runs.
TEST(SdlText, TheGamesFontFamiliesAreFound) {
  for (const char* family : {"Comic Sans MS", "Arial", "Courier New"}) {
    std::string regular = SdlTextRenderer::MatchFontFile(family, false);
    std::string bold = SdlTextRenderer::MatchFontFile(family, true);
    EXPECT_FALSE(regular.empty()) << family;
    // The real bold face, not a smeared regular one.
    EXPECT_NE(regular, bold) << family;
  }
  EXPECT_NE(SdlTextRenderer::MatchFontFile("Arial", false).find("LiberationSans"),
            std::string::npos);
  EXPECT_NE(SdlTextRenderer::MatchFontFile("Courier New", false).find("LiberationMono"),
            std::string::npos);
}

// Empty text measures 0. Two W's must come within a pixel of twice one W, allowing for rounding.
// Doubling the size from 12 to 24 points must widen a word by more than half.
TEST(SdlText, WidthsFollowTextFontAndSize) {
  SdlTextRenderer text;
  FontSpec arial{"Arial", 12, false};
  EXPECT_EQ(text.TextWidth(arial, ""), 0);
  int one = text.TextWidth(arial, "W");
  int two = text.TextWidth(arial, "WW");
  EXPECT_GT(one, 5);
  EXPECT_NEAR(two, 2 * one, 1);
  EXPECT_GT(text.TextWidth({"Arial", 24, false}, "Reedwater"),
            text.TextWidth(arial, "Reedwater") * 3 / 2);
  // A monospaced face gives every character the same advance.
  FontSpec courier{"Courier New", 25, true};
  EXPECT_EQ(text.TextWidth(courier, "iiii"), text.TextWidth(courier, "MMMM"));
}

// The image's width must equal TextWidth for the same string and font, and its height must be at
// least the font's pixel size. Coverage holds width × height bytes, and at least one pixel must be
// fully covered (255). Empty text gives empty coverage.
TEST(SdlText, RenderedCoverageMatchesTheWidthAndHasInk) {
  SdlTextRenderer text;
  FontSpec font{"Comic Sans MS", 16, true};
  platform::TextImage image = text.Render(font, "GAME OVER");
  EXPECT_EQ(image.width, text.TextWidth(font, "GAME OVER"));
  EXPECT_GE(image.height, PointsToPixels(16));
  ASSERT_EQ(image.coverage.size(), size_t(image.width) * size_t(image.height));
  EXPECT_EQ(*std::max_element(image.coverage.begin(), image.coverage.end()), 255);
  EXPECT_TRUE(text.Render(font, "").coverage.empty());
  // UTF-8 text is drawn as such, not as bytes.
  platform::TextImage russian = text.Render({"Arial", 12, false}, "Не могу");
  EXPECT_GT(russian.width, 0);
}

}  // namespace
