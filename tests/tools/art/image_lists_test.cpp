// Reads the built image lists through `dxg info` and checks that each picture the
// screens and sprites look up is there, cut into the patterns they use, and sized
// so that the fixed places and hot zones of the screens fit it.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct ItemInfo {
  int pictureWidth = 0;
  int pictureHeight = 0;
  int width = 0;  // pattern size
  int height = 0;
  int patterns = 0;
};

fs::path BuildDir() {
  const char* dir = std::getenv("REEDWATER_BUILD_DIR");
  return dir && *dir ? fs::path(dir) : fs::path(REEDWATER_ART_BUILD_DIR);
}

bool ReadSize(const std::string& field, const std::string& key, int& w, int& h) {
  if (field.rfind(key + "=", 0) != 0) return false;
  return std::sscanf(field.c_str() + key.size() + 1, "%dx%d", &w, &h) == 2;
}

// Parses lines such as
//   "5 name=Start picture=280x42 pattern=280x42 skip=0x0 patterns=1 transparent=1 ..."
std::map<std::string, ItemInfo> ParseInfo(const std::string& text) {
  std::map<std::string, ItemInfo> items;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    std::string field;
    std::string name;
    ItemInfo info;
    while (fields >> field) {
      if (field.rfind("name=", 0) == 0) name = field.substr(5);
      ReadSize(field, "picture", info.pictureWidth, info.pictureHeight);
      ReadSize(field, "pattern", info.width, info.height);
      if (field.rfind("patterns=", 0) == 0) info.patterns = std::atoi(field.c_str() + 9);
    }
    if (!name.empty()) items[name] = info;
  }
  return items;
}

std::optional<std::map<std::string, ItemInfo>> Info(const fs::path& file) {
  const std::string command = (BuildDir() / "dxg").string() + " info '" + file.string() + "'";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return std::nullopt;
  std::string out;
  char buffer[4096];
  size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
    out.append(buffer, n);
  if (pclose(pipe) != 0) return std::nullopt;
  return ParseInfo(out);
}

// What the game needs of one picture. Limits of 0 are not checked.
struct Need {
  std::string name;
  int minPatterns = 1;
  int maxPatterns = 0;
  int exactWidth = 0;
  int exactHeight = 0;
  int maxWidth = 0;
  int maxHeight = 0;
};

void CheckNeeds(const std::map<std::string, ItemInfo>& items, const std::vector<Need>& needs) {
  for (const Need& need : needs) {
    SCOPED_TRACE(need.name);
    auto it = items.find(need.name);
    ASSERT_NE(it, items.end()) << "picture missing";
    const ItemInfo& item = it->second;
    EXPECT_GE(item.patterns, need.minPatterns);
    if (need.maxPatterns) EXPECT_LE(item.patterns, need.maxPatterns);
    if (need.exactWidth) EXPECT_EQ(item.width, need.exactWidth);
    if (need.exactHeight) EXPECT_EQ(item.height, need.exactHeight);
    if (need.maxWidth) EXPECT_LE(item.width, need.maxWidth);
    if (need.maxHeight) EXPECT_LE(item.height, need.maxHeight);
  }
}

TEST(MenuImageList, HoldsEveryPictureOfTheScreens) {
  const fs::path file = BuildDir() / "Data" / "MenuImgs.dxg";
  ASSERT_TRUE(fs::exists(file)) << file;
  auto items = Info(file);
  ASSERT_TRUE(items.has_value()) << "dxg info failed on " << file;
  const std::vector<Need> needs = {
      // Backgrounds cover the screen; the backdrops start at the top-left corner.
      {.name = "FonMenu", .exactWidth = 800, .exactHeight = 600},
      {.name = "FonGame", .exactWidth = 800, .exactHeight = 600},
      {.name = "FonOpt", .maxWidth = 800, .maxHeight = 600},
      {.name = "FonHScr", .maxWidth = 800, .maxHeight = 599},  // drawn at Y 1
      {.name = "FonHelp", .maxWidth = 800, .maxHeight = 600},
      // Title screen signs at X 260, 50 pixels apart: each under 50 high.
      {.name = "Start", .maxWidth = 540, .maxHeight = 49},
      {.name = "Opt", .maxWidth = 540, .maxHeight = 49},
      {.name = "HScores", .maxWidth = 540, .maxHeight = 49},
      {.name = "Help", .maxWidth = 540, .maxHeight = 49},
      {.name = "Visit", .maxWidth = 540, .maxHeight = 49},
      {.name = "Exit", .maxWidth = 540, .maxHeight = 49},
      // Options: Win (350) ends before Full (540), On (350) before Off (447); the
      // rows end above the selection lines at Y 140, 200 and 260.
      {.name = "Win", .maxWidth = 189, .maxHeight = 29},
      {.name = "Full", .maxWidth = 260, .maxHeight = 29},
      {.name = "On", .maxWidth = 96, .maxHeight = 29},
      {.name = "Off", .maxWidth = 353, .maxHeight = 29},
      // The back plank's fixed Options hot zone is 0-152 by 519-556.
      {.name = "OptBack", .maxWidth = 152, .maxHeight = 37},
      // High Scores planks at Y 437, 477, 520; Help planks at Y 450 above Back at 519.
      {.name = "Clear", .maxWidth = 374, .maxHeight = 40},
      {.name = "World", .maxWidth = 374, .maxHeight = 43},
      {.name = "Previos", .maxWidth = 374, .maxHeight = 69},
      {.name = "Next", .maxWidth = 425, .maxHeight = 69},
      // The question box at (165,59) stays on the screen.
      {.name = "Qtns", .maxWidth = 635, .maxHeight = 541},
      // Help pages at (0,84), above the planks at Y 450.
      {.name = "Hlp1", .maxWidth = 800, .maxHeight = 366},
      {.name = "Hlp2", .maxWidth = 800, .maxHeight = 366},
      {.name = "Hlp3", .maxWidth = 800, .maxHeight = 366},
      {.name = "Hlp4", .maxWidth = 800, .maxHeight = 366},
      // The check box at (290,260): empty and ticked, inside its hot zone 270-330 x 255-315.
      {.name = "Chk", .minPatterns = 2, .maxPatterns = 2, .maxWidth = 39, .maxHeight = 54},
  };
  CheckNeeds(*items, needs);
}

TEST(GameImageList, HoldsEverySpriteOfThePlayScreen) {
  const fs::path file = BuildDir() / "Data" / "GameImgs.dxg";
  if (!fs::exists(file)) GTEST_SKIP() << "the game image list is not built yet";
  auto items = Info(file);
  ASSERT_TRUE(items.has_value()) << "dxg info failed on " << file;
  std::vector<Need> needs;
  for (int kind = 1; kind <= 6; ++kind) {
    const std::string k = std::to_string(kind);
    // Task panel pictures stand left of their counts, 70 pixels apart.
    needs.push_back({.name = "Fish" + k, .maxWidth = 50});
    for (const char* side : {"L", "R"}) {
      needs.push_back({.name = "Fish" + k + side, .minPatterns = 2});
      needs.push_back({.name = "FishG" + k + side, .minPatterns = 2});
      needs.push_back({.name = std::string("Dress") + side + k});
    }
  }
  for (const char* name : {"Player", "Poplavok", "Leska", "Kruk", "Obj2", "Obj3", "Obj4", "Obj5",
                           "KotVOkne", "Time1"}) {
    needs.push_back({.name = name});
  }
  needs.push_back({.name = "Udochka", .minPatterns = 3});
  needs.push_back({.name = "Obj1", .minPatterns = 4});
  for (const char* name : {"KotikL", "KotikR", "SobakaL", "SobakaR", "PtcL", "PtcR"}) {
    needs.push_back({.name = name, .minPatterns = 2});
  }
  needs.push_back({.name = "Kakashka", .minPatterns = 2});
  needs.push_back({.name = "Time2", .minPatterns = 2});
  needs.push_back({.name = "Volna", .exactWidth = 800, .exactHeight = 600});
  CheckNeeds(*items, needs);
}

TEST(GameImageList, DressedAndUndressedFishShareTheirSize) {
  const fs::path file = BuildDir() / "Data" / "GameImgs.dxg";
  if (!fs::exists(file)) GTEST_SKIP() << "the game image list is not built yet";
  auto items = Info(file);
  ASSERT_TRUE(items.has_value());
  // A hooked fish swaps its picture in place and keeps the start Y of its "R" picture.
  for (int kind = 1; kind <= 6; ++kind) {
    const std::string k = std::to_string(kind);
    for (const char* name : {"L", "GL", "GR"}) {
      const std::string other = (name[0] == 'G' ? "FishG" + k + (name + 1) : "Fish" + k + name);
      SCOPED_TRACE(other);
      ASSERT_TRUE(items->count(other) && items->count("Fish" + k + "R"));
      EXPECT_EQ(items->at(other).width, items->at("Fish" + k + "R").width);
      EXPECT_EQ(items->at(other).height, items->at("Fish" + k + "R").height);
    }
  }
}

TEST(ImageLists, TogetherStayUnderTwelveMegabytes) {
  const fs::path data = BuildDir() / "Data";
  ASSERT_TRUE(fs::exists(data / "MenuImgs.dxg"));
  uintmax_t total = fs::file_size(data / "MenuImgs.dxg");
  if (fs::exists(data / "GameImgs.dxg")) total += fs::file_size(data / "GameImgs.dxg");
  EXPECT_LT(total, 12u * 1024u * 1024u);
}

}  // namespace
