/*
 * Tests the picture list, which loads DXG data built by WriteDxg and cuts each picture into
 * patterns. It uploads those patterns to surfaces of a test display and draws them with clipping
 * and a colour key. Numbered pictures encode each pixel's own coordinates, so a drawn pixel proves
 * which source pixel it came from. Uploads follow the display: Initialize makes the surfaces, and
 * Finalize drops them. The remaining tests cover name lookup, the colour table and file loading.
 */
#include "engine/image_list.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/dxg_writer.h"
#include "engine/errors.h"
#include "test_display.h"

namespace {

using engine::Surface;
using engine::TDxgItem;
using engine::TPictureCollectionItem;
using engine::TRect;

// A picture whose every pixel tells where it is: 0x00XXXYYY (x and y, 12 bits each).
Surface Numbered(int width, int height) {
  Surface s(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      s.SetPixel(x, y, uint32_t(x << 12 | y) + 1);
  return s;
}

// Zero pattern sizes make the whole picture one pattern: a 64x48 picture gives a total of 1, 64
// wide.
TDxgItem Item(const std::string& name, const Surface& picture, int pw = 0, int ph = 0, int sw = 0,
              int sh = 0) {
  TDxgItem item;
  item.Name = name;
  item.PatternWidth = pw;
  item.PatternHeight = ph;
  item.SkipWidth = sw;
  item.SkipHeight = sh;
  item.PictureData = engine::DibPictureData(picture);
  return item;
}

class ImageList : public ::testing::Test {
 protected:
  ImageList() { images.SetDXDraw(&display); }
  // Passing initialize = false leaves the display down, so the loaded items stay unuploaded. Tests
  // that call Load in a loop rely on each load replacing the list's items, because Only() always
  // reads item 0.
  void Load(const std::vector<TDxgItem>& items, bool initialize = true) {
    if (initialize && !display.Initialized()) display.Initialize();
    images.Items().LoadFromStream(engine::WriteDxg(items));
  }
  TPictureCollectionItem& Only() { return images.Items()[0]; }

  testing_display::TestDisplay display;
  engine::TDXImageList images;
};

TEST_F(ImageList, PatternsAreCutLeftToRightThenTopToBottom) {
  struct Case {
    int pictureWidth, pictureHeight, patternWidth, patternHeight, skipWidth, skipHeight;
    int total;
    std::vector<std::pair<int, int>> origins;  // picture coordinates of patterns 0, 1, ...
  };
  // Each step is a pattern plus its skip, and only whole patterns count. 310 wide with 100 + 5
  // puts patterns at 0, 105 and 210, and 210 + 100 = 310 just fits. 40x30 with rows of 10 + 5 puts
  // rows at 0 and 15; a third row at 30 does not fit.
  const std::vector<Case> cases = {
      {300, 100, 100, 100, 0, 0, 3, {{0, 0}, {100, 0}, {200, 0}}},
      {310, 100, 100, 100, 5, 0, 3, {{0, 0}, {105, 0}, {210, 0}}},
      {64, 48, 0, 0, 0, 0, 1, {{0, 0}}},
      {40, 30, 20, 10, 0, 5, 4, {{0, 0}, {20, 0}, {0, 15}, {20, 15}}},
      {50, 10, 20, 10, 0, 0, 2, {{0, 0}, {20, 0}}},  // the 10 pixels left over are no pattern
  };
  for (const Case& c : cases) {
    Load({Item("P", Numbered(c.pictureWidth, c.pictureHeight), c.patternWidth, c.patternHeight,
               c.skipWidth, c.skipHeight)});
    const TPictureCollectionItem& item = Only();
    SCOPED_TRACE(std::to_string(c.pictureWidth) + "x" + std::to_string(c.pictureHeight));
    EXPECT_EQ(item.PatternTotal(), c.total);
    EXPECT_EQ(item.Width(), c.patternWidth ? c.patternWidth : c.pictureWidth);
    EXPECT_EQ(item.Height(), c.patternHeight ? c.patternHeight : c.pictureHeight);
    for (size_t k = 0; k < c.origins.size(); ++k) {
      const Surface* surface = item.PatternSurface(int(k));
      ASSERT_NE(surface, nullptr);
      const TRect r = item.PatternRect(int(k));
      EXPECT_EQ(r.Width(), item.Width());
      EXPECT_EQ(r.Height(), item.Height());
      const auto [x, y] = c.origins[k];
      // The corner pixels decode to the pattern's origin and to origin + size - 1 in the picture,
      // which proves the rectangle maps to the right region.
      EXPECT_EQ(surface->Pixel(r.Left, r.Top), uint32_t(x << 12 | y) + 1) << "pattern " << k;
      EXPECT_EQ(surface->Pixel(r.Right - 1, r.Bottom - 1),
                uint32_t((x + item.Width() - 1) << 12 | (y + item.Height() - 1)) + 1);
    }
    // Index total is one past the last pattern, and a negative index gives an empty rectangle.
    EXPECT_EQ(item.PatternSurface(c.total), nullptr);
    EXPECT_EQ(item.PatternRect(-1), (TRect{}));
  }
}

TEST_F(ImageList, WidePicturesAreUploadedInBlocksOfWholePatternSteps) {
  Load({Item("Wide", Numbered(1000, 100), 100, 100)});
  const TPictureCollectionItem& item = Only();
  // The 1000-wide strip of 100-wide patterns is split into blocks of whole patterns, 600 and 400
  // wide. Patterns 0–5 live in the first block and 6–9 in the second, so pattern 6 starts at the
  // second block's (0, 0).
  ASSERT_EQ(item.SurfaceCount(), 2);
  EXPECT_EQ(item.SurfaceAt(0).Width(), 600);
  EXPECT_EQ(item.SurfaceAt(1).Width(), 400);
  EXPECT_EQ(item.SurfaceAt(1).Height(), 100);
  EXPECT_EQ(item.PatternTotal(), 10);
  EXPECT_EQ(item.PatternSurface(5), &item.SurfaceAt(0));
  EXPECT_EQ(item.PatternSurface(6), &item.SurfaceAt(1));
  EXPECT_EQ(item.PatternRect(6), (TRect{0, 0, 100, 100}));
  EXPECT_EQ(item.SurfaceAt(1).Pixel(0, 0), uint32_t(600 << 12) + 1);

  // Blocks go row by row; a 700x700 picture of 70x70 cells has 2x2 blocks of 560.
  Load({Item("Square", Numbered(700, 700), 70, 70)});
  const TPictureCollectionItem& square = Only();
  ASSERT_EQ(square.SurfaceCount(), 4);
  EXPECT_EQ(square.SurfaceAt(1).Width(), 140);
  EXPECT_EQ(square.SurfaceAt(2).Height(), 140);
  EXPECT_EQ(square.PatternSurface(99), &square.SurfaceAt(3));
  EXPECT_EQ(square.PatternRect(99), (TRect{70, 70, 140, 140}));
}

TEST_F(ImageList, SystemMemoryKeepsThePictureInOneSurface) {
  TDxgItem item = Item("Sys", Numbered(1000, 100), 100, 100);
  item.SystemMemory = true;
  Load({item});
  ASSERT_EQ(Only().SurfaceCount(), 1);
  EXPECT_EQ(Only().PatternTotal(), 10);
  // With one surface, pattern rectangles stay in picture coordinates: pattern 6 starts at 6 * 100.
  EXPECT_EQ(Only().PatternRect(6), (TRect{600, 0, 700, 100}));
}

TEST_F(ImageList, PatternTotalIsCountedFromTheFileValuesBeforeUpload) {
  struct Case {
    int pictureWidth, patternWidth, skipWidth, total;
  };
  // The total comes from the file's sizes alone. 309 with 100 + 5 fits patterns at 0 and 105, but
  // the one at 210 would need 310, so the total is 2.
  const std::vector<Case> cases = {
      {300, 100, 0, 3}, {310, 100, 5, 3}, {309, 100, 5, 2}, {64, 0, 0, 1}, {50, 20, 0, 2},
  };
  for (const Case& c : cases) {
    Load({Item("P", Numbered(c.pictureWidth, 10), c.patternWidth, 0, c.skipWidth)}, false);
    EXPECT_FALSE(Only().Uploaded());
    EXPECT_EQ(Only().SurfaceCount(), 0);
    EXPECT_EQ(Only().PatternTotal(), c.total) << c.pictureWidth << " " << c.skipWidth;
  }
}

TEST_F(ImageList, FindIgnoresCaseAndTheLastOfEqualNamesWins) {
  Load({Item("FonMenu", Numbered(4, 4)), Item("Kruk", Numbered(3, 3)),
        Item("KRUK", Numbered(5, 5))});
  auto& items = images.Items();
  EXPECT_EQ(&items.Find("fonmenu"), &items[0]);
  EXPECT_EQ(&items.Find("kruk"), &items[2]);
  // Find and IndexOfName share the rule that the later of two equal names wins; a missing name
  // gives -1 here, and Find throws instead.
  EXPECT_EQ(items.IndexOfName("Kruk"), 2);
  EXPECT_EQ(items.IndexOfName("Leska"), -1);
  try {
    items.Find("Leska");
    FAIL() << "no error for a missing picture";
  } catch (const engine::EPictureCollectionError& e) {
    EXPECT_STREQ(e.what(), "Image 'Leska' not found");
  }
}

TEST_F(ImageList, DrawClipsOnEverySideAndSkipsTheKey) {
  // A 4x4 pattern; its top-left pixel is the key (black, the default colour).
  Surface picture = Numbered(4, 4);
  picture.SetPixel(0, 0, 0);
  Load({Item("P", picture)});
  struct Case {
    int x, y;
    int visibleLeft, visibleTop, visibleRight, visibleBottom;  // on the 800x600 surface
  };
  // Each case draws the 4x4 pattern at (x, y), and the visible box is its overlap with the 800x600
  // surface. At (-3, -3) only source pixel (3, 3) lands on screen, at (0, 0). Fully outside
  // positions leave an empty box and draw nothing.
  const std::vector<Case> cases = {
      {10, 10, 10, 10, 14, 14}, {-2, 10, 0, 10, 2, 14},      {798, 10, 798, 10, 800, 14},
      {10, -3, 10, 0, 14, 1},   {10, 597, 10, 597, 14, 600}, {-20, 10, 0, 0, 0, 0},
      {800, 10, 0, 0, 0, 0},    {10, 600, 0, 0, 0, 0},       {-3, -3, 0, 0, 1, 1},
  };
  const uint32_t background = 0x00ABCDEF;
  for (const Case& c : cases) {
    display.surface.Fill(background);
    Only().Draw(display.surface, c.x, c.y, 0);
    int drawn = 0;
    for (int y = 0; y < 600; ++y)
      for (int x = 0; x < 800; ++x) {
        const uint32_t p = display.surface.Pixel(x, y);
        if (p == background) continue;
        ++drawn;
        // Each drawn pixel must decode to its offset from the drawing position, so clipping must
        // not shift the source.
        EXPECT_EQ(p, uint32_t((x - c.x) << 12 | (y - c.y)) + 1) << x << "," << y;
        EXPECT_TRUE(x >= c.visibleLeft && x < c.visibleRight && y >= c.visibleTop &&
                    y < c.visibleBottom);
      }
    int expected = (c.visibleRight - c.visibleLeft) * (c.visibleBottom - c.visibleTop);
    // The key pixel sits at (x, y) itself, so it reduces the count only when that point is inside
    // the visible box.
    if (c.x >= c.visibleLeft && c.y >= c.visibleTop && c.x < c.visibleRight &&
        c.y < c.visibleBottom)
      --expected;  // the key pixel
    EXPECT_EQ(drawn, expected) << "at " << c.x << "," << c.y;
  }
}

TEST_F(ImageList, APatternAtMinusTwentyShowsOnlyItsRightPart) {
  Surface picture(100, 100);
  picture.Fill(0x00FF0000);
  Load({Item("P", picture, 50, 100)});
  display.surface.Fill(0);
  // The 100x100 picture cut 50 wide gives pattern 1 as its right half. Drawn at -20, its columns
  // 20–49 land at 0–29, and 30 is untouched.
  Only().Draw(display.surface, -20, 0, 1);
  EXPECT_EQ(display.surface.Pixel(0, 0), 0x00FF0000u);
  EXPECT_EQ(display.surface.Pixel(29, 99), 0x00FF0000u);
  EXPECT_EQ(display.surface.Pixel(30, 0), 0u);
}

TEST_F(ImageList, DrawWithoutTransparencyOrOutsideThePatternsOrBeforeUpload) {
  Surface picture(2, 1);
  picture.SetPixel(0, 0, 0x00FF00FF);
  picture.SetPixel(1, 0, 0x00112233);
  TDxgItem item = Item("P", picture, 1, 1);
  item.TransparentColor = 0x00FF00FF;  // clFuchsia (0x00BBGGRR)
  item.Transparent = false;
  Load({item});
  display.surface.Fill(7);
  Only().Draw(display.surface, 0, 0, 0);
  // With Transparent off, the key colour is copied like any other pixel.
  EXPECT_EQ(display.surface.Pixel(0, 0), 0x00FF00FFu);
  Only().Transparent = true;
  display.surface.Fill(7);
  Only().Draw(display.surface, 0, 0, 0);
  EXPECT_EQ(display.surface.Pixel(0, 0), 7u);
  // Only patterns 0 and 1 exist, so -1 and 2 draw nothing in either draw call.
  for (int index : {-1, 2}) {
    Only().Draw(display.surface, 0, 0, index);
    Only().DrawStretched(display.surface, {0, 0, 10, 10}, index);
    EXPECT_EQ(display.surface.Pixel(0, 0), 7u);
  }
  // Finalize drops the surfaces, and drawing without them leaves the target as it was.
  display.Finalize();
  EXPECT_FALSE(Only().Uploaded());
  EXPECT_EQ(Only().SurfaceCount(), 0);
  Only().Draw(display.surface, 0, 0, 1);
  EXPECT_EQ(display.surface.Pixel(0, 0), 7u);
}

TEST_F(ImageList, SystemColoursAreResolvedForTheKey) {
  Surface picture(2, 1);
  picture.SetPixel(0, 0, 0x00D4D0C8);  // the button face of the classic scheme
  picture.SetPixel(1, 0, 0x00000001);
  TDxgItem item = Item("P", picture);
  item.TransparentColorIdent = "clBtnFace";
  Load({item});
  // The item keeps the system-colour value it was given, while its surface's key holds the
  // resolved colour, and that colour is what Draw skips.
  EXPECT_EQ(Only().TransparentColor, 0xFF00000Fu);
  EXPECT_EQ(Only().SurfaceAt(0).ColorKey(), 0x00D4D0C8u);
  display.surface.Fill(9);
  Only().Draw(display.surface, 0, 0, 0);
  EXPECT_EQ(display.surface.Pixel(0, 0), 9u);
  EXPECT_EQ(display.surface.Pixel(1, 0), 1u);
}

TEST_F(ImageList, DrawStretchedScalesAPatternToTheRectangle) {
  Surface picture(4, 2);
  picture.FillRect({0, 0, 2, 2}, 0x00FF0000);
  picture.FillRect({2, 0, 4, 2}, 0x0000FF00);
  Load({Item("P", picture, 2, 2)});
  display.surface.Fill(0x00111111);
  // Pattern 1 is the second colour, stretched over 10x10 at x = -4. It is clipped at the left
  // edge, and its right edge at 6 is exclusive.
  Only().DrawStretched(display.surface, {-4, 10, 6, 20}, 1);
  EXPECT_EQ(display.surface.Pixel(0, 10), 0x0000FF00u);
  EXPECT_EQ(display.surface.Pixel(5, 19), 0x0000FF00u);
  EXPECT_EQ(display.surface.Pixel(6, 19), 0x00111111u);
  // A zero-width rectangle draws nothing.
  Only().DrawStretched(display.surface, {30, 30, 30, 40}, 0);  // empty: nothing
  EXPECT_EQ(display.surface.Pixel(30, 30), 0x00111111u);
}

TEST_F(ImageList, TheDisplaysNotificationsDriveTheUploads) {
  Load({Item("P", Numbered(300, 100), 100, 100)}, false);
  auto& item = Only();
  EXPECT_FALSE(item.Uploaded());
  display.Initialize();
  EXPECT_TRUE(item.Uploaded());
  EXPECT_EQ(item.SurfaceCount(), 1);
  // Restore keeps the uploaded patterns usable.
  display.Restore();
  EXPECT_EQ(item.PatternTotal(), 3);
  EXPECT_NE(item.PatternSurface(0), nullptr);
  // DropSurfaces releases the surfaces but keeps the item, so Upload can rebuild them while the
  // display is initialized.
  images.Items().DropSurfaces();
  EXPECT_EQ(item.SurfaceCount(), 0);
  item.Upload();
  EXPECT_EQ(item.SurfaceCount(), 1);
  display.Finalize();
  EXPECT_EQ(item.SurfaceCount(), 0);
  item.Upload();  // not bound to an initialized display: nothing
  EXPECT_EQ(item.SurfaceCount(), 0);
  display.Destroy();
  // Destroying the display unbinds the list from it.
  EXPECT_EQ(images.DXDraw(), nullptr);
}

TEST_F(ImageList, BindingToADisplayThatIsNotInitializedFails) {
  try {
    images.Items().Initialize(&display);
    FAIL() << "no error";
  } catch (const engine::EPictureCollectionError& e) {
    // Binding needs an initialized display; this fixture never initialized it.
    EXPECT_STREQ(e.what(), "TPictureCollection cannot be initialized");
  }
}

TEST_F(ImageList, BuildColorTableAddsPaletteColoursAfterTheFixedOnes) {
  auto& items = images.Items();
  // The marker fill shows that BuildColorTable rewrites every entry, including the free ones it
  // sets to 0.
  items.ColorTable.fill(0xDEADBEEF);
  items.BuildColorTable();
  EXPECT_EQ(items.ColorTable[1], 0x00800000u);  // (128, 0, 0) as blue, green, red, 0
  EXPECT_EQ(items.ColorTable[7], 0x00C0C0C0u);
  EXPECT_EQ(items.ColorTable[8], 0u);
  EXPECT_EQ(items.ColorTable[252], 0x000000FFu);
  EXPECT_EQ(items.ColorTable[255], 0x00FFFFFFu);

  Surface small(3, 1);  // stored with 8 bits: palette red, a new colour, white
  small.SetPixel(0, 0, 0x00FF0000);
  small.SetPixel(1, 0, 0x00123456);
  small.SetPixel(2, 0, 0x00FFFFFF);
  Surface rich(300, 1);  // more than 256 colours: 24 bits, no palette
  for (int x = 0; x < 300; ++x)
    rich.SetPixel(x, 0, uint32_t(x) * 3 + 0x00400000);
  Surface other(2, 1);
  other.SetPixel(0, 0, 0x00123456);
  other.SetPixel(1, 0, 0x00654321);
  Load({Item("A", small), Item("B", rich), Item("C", other)}, false);
  // Only pictures stored with 8 bits add colours, and only colours not already in the table. A:
  // red and white are fixed, so 0x00123456 goes to 8. B: no palette, nothing added. C: 0x00123456
  // is a repeat, so 0x00654321 goes to 9.
  items.BuildColorTable();
  EXPECT_EQ(items.ColorTable[8], 0x00123456u);
  EXPECT_EQ(items.ColorTable[9], 0x00654321u);
  EXPECT_EQ(items.ColorTable[10], 0u);
}

TEST_F(ImageList, AFileThatCannotBeOpenedLeavesTheListAsItWas) {
  Load({Item("Kept", Numbered(2, 2))});
  const std::string missing = ::testing::TempDir() + "no-such-file.dxg";
  try {
    images.Items().LoadFromFile(missing);
    FAIL() << "no error";
  } catch (const engine::EStreamError& e) {
    EXPECT_EQ(std::string(e.what()),
              "Cannot open file \"" + missing + "\". No such file or directory");
  }
  // The error is thrown before anything is replaced, so the old item and its uploaded surface
  // survive.
  EXPECT_EQ(images.Items().Count(), 1);
  EXPECT_EQ(images.Items().Find("Kept").SurfaceCount(), 1);
}

TEST_F(ImageList, LoadFromFileReadsAndUploads) {
  const std::string path = ::testing::TempDir() + "image_list_test.dxg";
  const std::vector<TDxgItem> items = {Item("One", Numbered(8, 8), 4, 4)};
  const std::vector<uint8_t> bytes = engine::WriteDxg(items);
  std::FILE* f = std::fopen(path.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
  // The display is initialized before loading, so the file's items are uploaded as they load; 8x8
  // cut into 4x4 gives 4 patterns.
  display.Initialize();
  images.Items().LoadFromFile(path);
  std::remove(path.c_str());
  EXPECT_EQ(images.Items().Find("one").PatternTotal(), 4);
  EXPECT_TRUE(images.Items().Find("one").Uploaded());
}

}  // namespace
