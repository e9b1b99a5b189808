// Checks the drawings of the built game image list against the places the sprite
// code puts them: the rod's tip over the float, the line leaving the float and
// entering the hook at their left two columns, the angler's hat under the spot where
// a dropping sticks, the task-panel fish hanging from the top above their counts,
// swimmers on the canal floor, a time bar that stretches without smearing, and an
// overlay that leaves the scene visible. Reads the file with the engine's own reader.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/image_list.h"
#include "engine/surface.h"
#include "engine/system_colors.h"

namespace {

namespace fs = std::filesystem;

fs::path DataFile() {
  const char* dir = std::getenv("REEDWATER_BUILD_DIR");
  const fs::path data = dir && *dir ? fs::path(dir) / "Data" : fs::path(REEDWATER_ARTGAME_DATA);
  return data / "GameImgs.dxg";
}

struct Box {
  int x0, y0, x1, y1;  // inclusive, in pattern coordinates
};

class GamePictures : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    list_ = std::make_unique<engine::TPictureCollection>();
    list_->LoadFromFile(DataFile().string());
  }
  static void TearDownTestSuite() { list_.reset(); }

  static const engine::TPictureCollectionItem& Item(const std::string& name) {
    return list_->Find(name);
  }

  // Pixel of one pattern; patterns are cut left to right, then top to bottom.
  static uint32_t Pixel(const engine::TPictureCollectionItem& item, int pattern, int x, int y) {
    const engine::TDib& dib = *item.Picture();
    const int across = dib.Width() / item.Width();
    const int px = (pattern % across) * item.Width(), py = (pattern / across) * item.Height();
    return dib.Pixels.Pixel(px + x, py + y);
  }
  static uint32_t Key(const engine::TPictureCollectionItem& item) {
    return engine::ColorToPixel(engine::ColorToRGB(item.TransparentColor));
  }
  static bool Opaque(const engine::TPictureCollectionItem& item, int pattern, int x, int y) {
    return !item.Transparent || Pixel(item, pattern, x, y) != Key(item);
  }
  static bool AnyOpaque(const std::string& name, int pattern, Box box) {
    const auto& item = Item(name);
    for (int y = std::max(box.y0, 0); y <= std::min(box.y1, item.Height() - 1); ++y)
      for (int x = std::max(box.x0, 0); x <= std::min(box.x1, item.Width() - 1); ++x)
        if (Opaque(item, pattern, x, y)) return true;
    return false;
  }
  // The lowest row with a drawn pixel, or -1 for an empty pattern.
  static int LowestOpaqueRow(const std::string& name, int pattern) {
    const auto& item = Item(name);
    for (int y = item.Height() - 1; y >= 0; --y)
      if (AnyOpaque(name, pattern, {0, y, item.Width() - 1, y})) return y;
    return -1;
  }
  static int OpaqueCount(const std::string& name, int pattern) {
    const auto& item = Item(name);
    int count = 0;
    for (int y = 0; y < item.Height(); ++y)
      for (int x = 0; x < item.Width(); ++x)
        count += Opaque(item, pattern, x, y);
    return count;
  }

  static std::unique_ptr<engine::TPictureCollection> list_;
};

std::unique_ptr<engine::TPictureCollection> GamePictures::list_;

TEST_F(GamePictures, RodTipMeetsTheFloatTopInEachPattern) {
  // The float hangs at the angler's X + 47 with its top at Y 251, 245 or 235 for rod
  // patterns 0, 1, 2; the rod is drawn at (X + 52, 233). So the tip is at the rod's
  // left edge, 18, 12 and 2 pixels down.
  const int tipY[] = {18, 12, 2};
  for (int pattern = 0; pattern < 3; ++pattern) {
    SCOPED_TRACE(pattern);
    EXPECT_TRUE(AnyOpaque("Udochka", pattern, {0, tipY[pattern] - 1, 2, tipY[pattern] + 1}));
    // and nothing of the rod hangs below the float's top there
    EXPECT_FALSE(
        AnyOpaque("Udochka", pattern, {0, tipY[pattern] + 3, 1, Item("Udochka").Height()}));
  }
  // The float's own top reaches its first row, under the tip.
  EXPECT_TRUE(AnyOpaque("Poplavok", 0, {2, 0, Item("Poplavok").Width() - 1, 0}));
}

TEST_F(GamePictures, LineLeavesTheFloatAndEntersTheHookAtTheirLeftColumns) {
  // The line is stretched from (float X, float bottom) to the hook's top, at the
  // float's X, which is also the hook's X.
  const auto& line = Item("Leska");
  EXPECT_GE(line.Width(), 1);
  EXPECT_LE(line.Width(), 2);
  EXPECT_FALSE(line.Transparent) << "a stretched line must not be keyed away";
  const int floatBottom = Item("Poplavok").Height() - 1;
  EXPECT_TRUE(AnyOpaque("Poplavok", 0, {0, floatBottom, line.Width(), floatBottom}));
  EXPECT_TRUE(AnyOpaque("Kruk", 0, {0, 0, line.Width(), 2}));
}

TEST_F(GamePictures, DroppingLandsOnTheAnglersHatAndHeStandsOnTheQuay) {
  // A dropping that hits sticks with its top-left at (X + 51, Y - 2): the hat must be
  // under it. The head is where the hit test looks: X + 40 .. X + 65, Y - 3 .. Y + 20.
  EXPECT_TRUE(AnyOpaque("Player", 0, {51, 0, 51 + Item("Kakashka").Width() - 1, 5}));
  EXPECT_FALSE(AnyOpaque("Player", 0, {0, 0, 38, 4})) << "the hat is centred on the head";
  // His boots end on the quay, whose top runs from Y 246 to 254; he is drawn at Y 185.
  const int feet = 185 + LowestOpaqueRow("Player", 0);
  EXPECT_GE(feet, 246);
  EXPECT_LE(feet, 254);
  // The splat lies flat: its bottom row is drawn.
  EXPECT_EQ(LowestOpaqueRow("Kakashka", 1), Item("Kakashka").Height() - 1);
}

TEST_F(GamePictures, TaskPanelFishHangFromTheTopAboveTheirCounts) {
  struct Place {
    int kind, y;
  };
  // Panel places from the game code; the white counts start at Y 96.
  for (Place p : {Place{1, 6}, {2, -1}, {3, -19}, {4, -10}, {5, 2}, {6, 2}}) {
    const std::string name = "Fish" + std::to_string(p.kind);
    SCOPED_TRACE(name);
    const int bottom = p.y + LowestOpaqueRow(name, 0);
    EXPECT_GE(bottom, 84);
    EXPECT_LE(bottom, 95);
    // the string is visible from the top of the screen down
    const int topRow = std::max(0, -p.y);
    EXPECT_TRUE(AnyOpaque(name, 0, {0, topRow, Item(name).Width() - 1, topRow}));
  }
}

TEST_F(GamePictures, SwimmersWalkTheCanalFloorInEveryPattern) {
  // Fish, cats and dogs are placed with their picture's bottom on Y 542.
  std::vector<std::string> names = {"KotikL", "KotikR", "SobakaL", "SobakaR"};
  for (int kind = 1; kind <= 6; ++kind)
    for (const char* side : {"L", "R"})
      names.push_back("Fish" + std::to_string(kind) + side);
  for (const std::string& name : names) {
    for (int pattern = 0; pattern < Item(name).PatternTotal(); ++pattern) {
      SCOPED_TRACE(name + " pattern " + std::to_string(pattern));
      EXPECT_GE(LowestOpaqueRow(name, pattern), Item(name).Height() - 4);
    }
  }
}

TEST_F(GamePictures, MirroredPicturesShareTheirSize) {
  const std::vector<std::pair<std::string, std::string>> pairs = {
      {"PtcL", "PtcR"},       {"KotikL", "KotikR"},   {"SobakaL", "SobakaR"},
      {"DressL1", "DressR1"}, {"DressL2", "DressR2"}, {"DressL3", "DressR3"},
      {"DressL4", "DressR4"}, {"DressL5", "DressR5"}, {"DressL6", "DressR6"}};
  for (const auto& [left, right] : pairs) {
    SCOPED_TRACE(left);
    EXPECT_EQ(Item(left).Width(), Item(right).Width());
    EXPECT_EQ(Item(left).Height(), Item(right).Height());
    EXPECT_EQ(Item(left).PatternTotal(), Item(right).PatternTotal());
  }
}

TEST_F(GamePictures, DressesHangFromTheLineAtTheirMiddle) {
  // A dress is drawn at hook X - width div 2, 20 pixels above the hook's top, so the
  // line comes down into the middle of its top edge.
  for (int kind = 1; kind <= 6; ++kind) {
    for (const char* side : {"L", "R"}) {
      const std::string name = std::string("Dress") + side + std::to_string(kind);
      SCOPED_TRACE(name);
      const int middle = Item(name).Width() / 2;
      EXPECT_TRUE(AnyOpaque(name, 0, {middle - 1, 0, middle + 2, 1}));
    }
  }
}

TEST_F(GamePictures, FishGrowWithTheirPoints) {
  int lastArea = 0;
  for (int kind = 1; kind <= 6; ++kind) {
    const auto& fish = Item("Fish" + std::to_string(kind) + "L");
    SCOPED_TRACE(kind);
    EXPECT_GT(fish.Width() * fish.Height(), lastArea);
    lastArea = fish.Width() * fish.Height();
  }
}

TEST_F(GamePictures, TimeBarStretchesCleanlyInsideItsFrame) {
  const auto& bar = Item("Time2");
  ASSERT_EQ(bar.PatternTotal(), 2);
  // Stretched sideways up to 429 pixels: a pattern must not change along a row.
  for (int pattern = 0; pattern < 2; ++pattern)
    for (int y = 0; y < bar.Height(); ++y)
      for (int x = 1; x < bar.Width(); ++x)
        EXPECT_EQ(Pixel(bar, pattern, x, y), Pixel(bar, pattern, 0, y))
            << "pattern " << pattern << " row " << y;
  EXPECT_NE(Pixel(bar, 0, 0, bar.Height() / 2), Pixel(bar, 1, 0, bar.Height() / 2))
      << "the alarm pattern must look different";
  // The bar fills Y 578 .. 581 + height under the frame at Y 576; the frame is open
  // where the bar shows, from X 187 to 616.
  const auto& frame = Item("Time1");
  EXPECT_LE(581 + bar.Height(), 576 + frame.Height());
  EXPECT_FALSE(AnyOpaque("Time1", 0, {187 - 183 + 1, 5, 615 - 183 - 1, 13}));
  EXPECT_TRUE(AnyOpaque("Time1", 0, {0, frame.Height() / 2, 2, frame.Height() / 2}));
}

TEST_F(GamePictures, OverlayLeavesTheSceneVisible) {
  const auto& wave = Item("Volna");
  const int total = wave.Width() * wave.Height();
  EXPECT_LT(OpaqueCount("Volna", 0), total / 10) << "mostly key colour";
  // The middle of the canal, where the hook works, stays clear.
  EXPECT_FALSE(AnyOpaque("Volna", 0, {80, 280, 720, 500}));
  // A full-screen picture with a palette keeps the data files small.
  EXPECT_EQ(wave.Picture()->BitCount, 8);
}

TEST_F(GamePictures, TreasureChestOpensAndIsGoneByItsLastPattern) {
  const auto& chest = Item("Obj1");
  const int last = chest.PatternTotal() - 1;
  ASSERT_GE(last, 3);
  for (int pattern = 1; pattern <= last; ++pattern) {
    bool changed = false;
    for (int y = 0; y < chest.Height() && !changed; ++y)
      for (int x = 0; x < chest.Width() && !changed; ++x)
        changed = Pixel(chest, pattern, x, y) != Pixel(chest, pattern - 1, x, y);
    EXPECT_TRUE(changed) << "pattern " << pattern << " repeats the one before";
  }
  EXPECT_LT(OpaqueCount("Obj1", last) * 3, OpaqueCount("Obj1", 0));
}

TEST_F(GamePictures, KeyedSpritesAreNotBoxes) {
  // Every keyed picture leaves its corners to the scene behind it.
  for (int i = 0; i < list_->Count(); ++i) {
    const auto& item = (*list_)[i];
    if (!item.Transparent) continue;
    SCOPED_TRACE(item.Name());
    const int w = item.Width() - 1, h = item.Height() - 1;
    for (int pattern = 0; pattern < item.PatternTotal(); ++pattern) {
      EXPECT_FALSE(Opaque(item, pattern, 0, 0) && Opaque(item, pattern, w, 0) &&
                   Opaque(item, pattern, 0, h) && Opaque(item, pattern, w, h))
          << "pattern " << pattern;
    }
  }
}

}  // namespace
