/*
 * Tests the preview tool, which paints the game's menu scenes onto an offscreen surface and writes
 * each scene as a PNG. MenuList builds an in-memory menu list in which every picture is a solid
 * block of a colour derived from its name. A pixel read from a painted screen therefore tells
 * which picture covers that spot. BlockText draws every character as a solid 10x20 block, so text
 * positions can be checked by single pixels too. Scenes come from PreviewScenes, are found by
 * their output file name and are painted through ScreenPainter. RunPreview is driven separately to
 * check its exit codes, error messages and written files.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/dxg_writer.h"
#include "engine/image_list.h"
#include "engine/surface.h"
#include "tools/dxg/dxg_tool.h"
#include "tools/dxg/png_io.h"
#include "tools/preview/scenes.h"
#include "tools/preview/screen_painter.h"

namespace {

namespace fs = std::filesystem;

// Every menu picture the menu scenes draw, each a plain block of its own colour.
const std::map<std::string, std::pair<int, int>> kMenuPictures = {
    {"FonMenu", {800, 600}}, {"FonOpt", {800, 600}}, {"FonHScr", {800, 599}},
    {"FonHelp", {800, 600}}, {"Start", {280, 42}},   {"Opt", {280, 42}},
    {"HScores", {280, 42}},  {"Help", {280, 42}},    {"Visit", {280, 42}},
    {"Exit", {280, 42}},     {"Win", {180, 28}},     {"Full", {200, 28}},
    {"On", {90, 28}},        {"Off", {90, 28}},      {"OptBack", {152, 37}},
    {"Clear", {160, 36}},    {"World", {160, 36}},   {"Previos", {160, 36}},
    {"Next", {160, 36}},     {"Qtns", {470, 272}},   {"Hlp1", {800, 366}},
    {"Hlp2", {800, 366}},    {"Hlp3", {800, 366}},   {"Hlp4", {800, 366}},
};

// Each byte of the name is mixed in by xor and multiply. The OR with 0x101010 keeps every channel
// at 0x10 or above, so no picture colour can equal the black 0x000000 or green 0x00FF00 that the
// tests read as text and selection marks.
uint32_t ColourOf(const std::string& name) {
  uint32_t h = 2166136261u;
  for (char c : name)
    h = (h ^ uint8_t(c)) * 16777619u;
  return (h & 0x00FFFFFF) | 0x00101010;
}

// Every picture is stored non-transparent so its whole block is drawn. Pictures are stored in the
// map's name order, minus the one left out.
std::vector<uint8_t> MenuList(const std::string& leaveOut = "") {
  std::vector<engine::TDxgItem> items;
  for (const auto& [name, size] : kMenuPictures) {
    if (name == leaveOut) continue;
    engine::Surface pixels(size.first, size.second);
    pixels.Fill(ColourOf(name));
    engine::TDxgItem item;
    item.Name = name;
    item.Transparent = false;
    item.PictureData = engine::DibPictureData(pixels);
    items.push_back(std::move(item));
  }
  return engine::WriteDxg(items);
}

// A text renderer whose every character is a solid 10x20 block.
class BlockText : public platform::TextRenderer {
 public:
  // Width is 10 per byte, so "1" is 10 wide and, centred on X 100, starts at 95.
  int TextWidth(const platform::FontSpec&, const std::string& text) override {
    return int(text.size()) * 10;
  }
  platform::TextImage Render(const platform::FontSpec& font, const std::string& text) override {
    platform::TextImage image;
    image.width = TextWidth(font, text);
    image.height = 20;
    // Full coverage on every pixel makes the whole block take the text colour.
    image.coverage.assign(size_t(image.width * image.height), 255);
    return image;
  }
};

class PreviewTest : public ::testing::Test {
 protected:
  // The folder is named after the test and starts empty. Data is created for WriteMenuFile, and
  // the image list is tied to the offscreen display before anything is loaded.
  PreviewTest() {
    dir =
        fs::path(::testing::TempDir()) /
        ("preview_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir);
    fs::create_directories(dir / "Data");
    menu.SetDXDraw(&display);
  }
  ~PreviewTest() override { fs::remove_all(dir); }

  void LoadMenu(const std::string& leaveOut = "") {
    // The bytes are loaded straight into the list without touching the disk.
    menu.Items().LoadFromStream(MenuList(leaveOut));
  }
  // Only MenuImgs.dxg is written and no GameImgs.dxg, so RunPreview on this folder also reports
  // the game list as missing.
  void WriteMenuFile(const std::string& leaveOut = "") {
    const std::vector<uint8_t> bytes = MenuList(leaveOut);
    std::ofstream(dir / "Data" / "MenuImgs.dxg", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  }
  // The scene list is rebuilt on each call, and the returned reference points into it. It stays
  // valid only until the next call. An unknown name throws.
  const tools::Scene& SceneNamed(const std::string& file) {
    scenes = tools::PreviewScenes();
    for (const tools::Scene& s : scenes)
      if (s.File == file) return s;
    throw std::runtime_error("no scene " + file);
  }

  fs::path dir;
  tools::OffscreenDisplay display;
  engine::TDXImageList menu;
  std::vector<tools::Scene> scenes;
  BlockText text;
};

// The 280x42 HScores sign is drawn with its top-left at (260, 370), so it covers up to (539, 411)
// and column 540 is backdrop. The Start and Help places show only the backdrop.
TEST_F(PreviewTest, TitleScreenShowsOnlyTheSelectedSignAtItsPlace) {
  LoadMenu();
  tools::ScreenPainter painter(menu.Items(), nullptr, &text);
  SceneNamed("menu_3_HScores.png").Paint(painter);
  const engine::Surface& s = painter.Surface();
  EXPECT_EQ(s.Pixel(260, 370), ColourOf("HScores"));
  EXPECT_EQ(s.Pixel(539, 411), ColourOf("HScores"));
  EXPECT_EQ(s.Pixel(540, 411), ColourOf("FonMenu"));
  EXPECT_EQ(s.Pixel(260, 270), ColourOf("FonMenu"));  // "Start" is not selected
  EXPECT_EQ(s.Pixel(260, 420), ColourOf("FonMenu"));
}

TEST_F(PreviewTest, HighScoreBackdropSitsOnePixelDownAndBackAtY520) {
  LoadMenu();
  tools::ScreenPainter painter(menu.Items(), nullptr, &text);
  // FonHScr is 599 rows tall and drawn from Y 1, so row 0 still shows FonMenu. OptBack begins at Y
  // 520.
  SceneNamed("hiscores_3.png").Paint(painter);
  const engine::Surface& s = painter.Surface();
  EXPECT_EQ(s.Pixel(790, 0), ColourOf("FonMenu"));
  EXPECT_EQ(s.Pixel(790, 1), ColourOf("FonHScr"));
  EXPECT_EQ(s.Pixel(5, 519), ColourOf("FonHScr"));
  EXPECT_EQ(s.Pixel(5, 520), ColourOf("OptBack"));
  // Rank 1 is centred on X 100 at Y 130: "1" is 10 wide, so it starts at 95.
  EXPECT_EQ(s.Pixel(95, 130), 0xFFFFFFu);
  EXPECT_NE(s.Pixel(94, 130), 0xFFFFFFu);
}

TEST_F(PreviewTest, OptionsDrawTheSelectionMarkOfTheRow) {
  LoadMenu();
  tools::ScreenPainter painter(menu.Items(), nullptr, &text);
  // The selection mark is a green line on the selected row.
  SceneNamed("options.png").Paint(painter);  // row 2 selected
  const engine::Surface& s = painter.Surface();
  EXPECT_EQ(s.Pixel(440, 200), 0x00FF00u);
  EXPECT_NE(s.Pixel(600, 200), 0x00FF00u);  // the row 2 line ends at X 530
  EXPECT_NE(s.Pixel(440, 140), 0x00FF00u);
}

TEST_F(PreviewTest, QuestionBoxTextsTakeTheSelectionColourOfTheAnswer) {
  LoadMenu();
  tools::ScreenPainter painter(menu.Items(), nullptr, &text);
  SceneNamed("exit.png").Paint(painter);  // YES selected
  const engine::Surface& s = painter.Surface();
  // The question box picture covers (165, 59). Only the selected answer's text is green; the rest
  // of the line stays black.
  EXPECT_EQ(s.Pixel(165, 59), ColourOf("Qtns"));
  EXPECT_EQ(s.Pixel(321, 261), 0x00FF00u);  // "YES" over the black line
  EXPECT_EQ(s.Pixel(399, 261), 0x000000u);  // "/ NO" stays black
}

// A data folder that does not exist gives exit code 1, names the missing MenuImgs.dxg and writes
// nothing to out.
TEST_F(PreviewTest, MissingDataFolderIsReportedNotCrashed) {
  std::ostringstream out, err;
  EXPECT_EQ(tools::RunPreview({"--data", (dir / "nowhere").string(), (dir / "out").string()}, ".",
                              text, out, err),
            1);
  EXPECT_NE(err.str().find("MenuImgs.dxg"), std::string::npos) << err.str();
  EXPECT_TRUE(out.str().empty());
}

// The missing Qtns picture fails only the scene that draws it. Every other scene is still written
// at the full 800x600, yet the run as a whole returns 1.
TEST_F(PreviewTest, MissingPictureFailsItsScenesAndTheOthersAreStillWritten) {
  WriteMenuFile("Qtns");
  std::ostringstream out, err;
  EXPECT_EQ(tools::RunPreview({"--data", (dir / "Data").string(), (dir / "out").string()}, ".",
                              text, out, err),
            1);
  EXPECT_NE(err.str().find("exit.png: Image 'Qtns' not found"), std::string::npos) << err.str();
  EXPECT_NE(err.str().find("GameImgs.dxg"), std::string::npos) << err.str();
  EXPECT_TRUE(fs::exists(dir / "out" / "menu_1_Start.png"));
  EXPECT_TRUE(fs::exists(dir / "out" / "help_4.png"));
  EXPECT_FALSE(fs::exists(dir / "out" / "exit.png"));
  std::string error;
  auto written = tools::ReadPng((dir / "out" / "help_4.png").string(), &error);
  ASSERT_TRUE(written.has_value()) << error;
  EXPECT_EQ(written->Width, 800);
  EXPECT_EQ(written->Height, 600);
}

// Both no arguments and --data without a value return 2 and print the usage.
TEST_F(PreviewTest, WrongCommandLineShowsUsage) {
  std::ostringstream out, err;
  EXPECT_EQ(tools::RunPreview({}, ".", text, out, err), 2);
  EXPECT_EQ(tools::RunPreview({"--data"}, ".", text, out, err), 2);
  EXPECT_NE(err.str().find("usage: preview"), std::string::npos);
}

}  // namespace
