/*
 * Tests the dxg tool from manifest text to packed file and back. Manifest lines are parsed into
 * entries and bad lines are reported as "file:line: ..." messages. RGBA pixels are prepared
 * against the key colour and an optional matte. PackCommand turns a manifest and its PNGs into a
 * .dxg file that the engine's own TPictureCollection reads back. InfoCommand lists the items,
 * ExtractCommand writes them out as PNGs, and RunDxg shows the usage for a wrong command line. The
 * DxgTool fixture gives each test a private folder; its Pack helper always writes the manifest to
 * list.manifest and the output to out.dxg, and Loaded reads that output.
 */
#include "tools/dxg/dxg_tool.h"

#include <gtest/gtest.h>
#include <png.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/dxg_writer.h"
#include "engine/errors.h"
#include "engine/image_list.h"

namespace {

namespace fs = std::filesystem;
using tools::ManifestEntry;
using tools::RgbaImage;

// A fresh folder per test.
class DxgTool : public ::testing::Test {
 protected:
  // The folder is named after the running test, so tests never share files, and it is emptied
  // first so files left by an earlier run cannot satisfy a check.
  DxgTool() {
    dir = fs::path(::testing::TempDir()) /
          ("dxg_tool_" +
           std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  ~DxgTool() override { fs::remove_all(dir); }

  // Writes an RGBA PNG (pixels 0xAARRGGBB).
  void WriteRgbaPng(const fs::path& path, const RgbaImage& image) {
    // Each 0xAARRGGBB pixel is split into R, G, B, A bytes, which is the byte order
    // PNG_FORMAT_RGBA expects. For example, 0x80FF1020 becomes FF, 10, 20, 80.
    std::vector<uint8_t> bytes;
    for (uint32_t p : image.Pixels)
      for (int shift : {16, 8, 0, 24})
        bytes.push_back(uint8_t(p >> shift));
    // libpng's simplified API wants the png_image zeroed, with only its version, size and format
    // set before writing.
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = png_uint_32(image.Width);
    png.height = png_uint_32(image.Height);
    png.format = PNG_FORMAT_RGBA;
    // A row stride of 0 lets libpng work out the row length from the width. If the write fails,
    // the PNG error text is attached to the failure.
    ASSERT_TRUE(png_image_write_to_file(&png, path.c_str(), 0, bytes.data(), 0, nullptr))
        << png.message;
  }
  void WriteText(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
  }
  // The error stream is cleared before every run, so a test sees only this run's messages. An
  // empty images folder means image paths are taken relative to the manifest's folder. The result
  // is the command's exit code: the tests expect 0 on success and 1 on failure.
  int Pack(const std::string& manifestText, const std::string& images = "") {
    WriteText(dir / "list.manifest", manifestText);
    errors.str("");
    return tools::PackCommand((dir / "list.manifest").string(), images, (dir / "out.dxg").string(),
                              errors);
  }
  // The file is reloaded into the same collection on every call, so the result always reflects the
  // latest Pack.
  engine::TPictureCollection& Loaded() {
    list.LoadFromFile((dir / "out.dxg").string());
    return list;
  }

  fs::path dir;
  std::ostringstream errors;
  engine::TPictureCollection list;
};

// Builds a row-major image whose alpha is forced to 0xFF; the callback gives only the RGB part for
// each (x, y).
RgbaImage Opaque(int width, int height, uint32_t (*color)(int x, int y)) {
  RgbaImage image{width, height, {}};
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      image.Pixels.push_back(0xFF000000 | color(x, y));
  return image;
}

// The text covers a byte-order mark, CRLF and LF endings, a comment, a blank line, tab separators,
// leading spaces and a last line with no newline. Comment and blank lines still count toward line
// numbers.
TEST(Manifest, ReadsEveryFieldAndItsDefaults) {
  const std::string text =
      "\xEF\xBB\xBF# the menu pictures\r\n"
      "\n"
      "FonMenu fon_menu.png\r\n"
      "  Kruk\tkruk.png pattern=20x30 skip=2x3 transparent=0 color=#FF8000 system=1 "
      "matte=#102030\n"
      "Kot kot.png color=clFuchsia\n"
      "Sys sys.png color=clBtnFace";
  std::string error;
  auto entries = tools::ParseManifest(text, "m.manifest", &error);
  ASSERT_TRUE(entries) << error;
  ASSERT_EQ(entries->size(), 4u);
  const ManifestEntry& fon = (*entries)[0];
  EXPECT_EQ(fon.Line, 3);
  EXPECT_EQ(fon.Name, "FonMenu");
  EXPECT_EQ(fon.Image, "fon_menu.png");
  // These are the defaults for an entry with no fields: no pattern or skip size, transparent, not
  // in system memory, colour 0 and no matte.
  EXPECT_EQ(fon.PatternWidth, 0);
  EXPECT_EQ(fon.SkipHeight, 0);
  EXPECT_TRUE(fon.Transparent);
  EXPECT_FALSE(fon.SystemMemory);
  EXPECT_EQ(fon.TransparentColor, 0u);
  EXPECT_FALSE(fon.Matte);
  const ManifestEntry& kruk = (*entries)[1];
  EXPECT_EQ(kruk.PatternWidth, 20);
  EXPECT_EQ(kruk.PatternHeight, 30);
  EXPECT_EQ(kruk.SkipWidth, 2);
  EXPECT_EQ(kruk.SkipHeight, 3);
  EXPECT_FALSE(kruk.Transparent);
  EXPECT_TRUE(kruk.SystemMemory);
  EXPECT_EQ(kruk.TransparentColor, 0x000080FFu);  // web order in, 0x00BBGGRR stored
  EXPECT_EQ(kruk.Matte, 0x102030u);
  EXPECT_EQ((*entries)[2].TransparentColor, 0x00FF00FFu);
  // A named colour keeps its name as well as its value.
  EXPECT_EQ((*entries)[2].TransparentColorIdent, "clFuchsia");
  EXPECT_EQ((*entries)[3].TransparentColor, 0xFF00000Fu);
}

TEST(Manifest, BadLinesAreReportedWithFileAndLine) {
  struct Case {
    std::string line;
    std::string error;
  };
  const std::vector<Case> cases = {
      {"Lonely", "m:2: expected a name and an image file"},
      {"A a.png pattern=20", "m:2: bad value '20' for pattern (want WxH)"},
      {"A a.png skip=-1x2", "m:2: bad value '-1x2' for skip (want WxH)"},
      {"A a.png transparent=yes", "m:2: bad value 'yes' for transparent (want 0 or 1)"},
      {"A a.png system=2", "m:2: bad value '2' for system (want 0 or 1)"},
      {"A a.png color=#12345",
       "m:2: bad value '#12345' for color (want #RRGGBB or a colour name "
       "such as clFuchsia)"},
      {"A a.png color=clPink",
       "m:2: bad value 'clPink' for color (want #RRGGBB or a colour name "
       "such as clFuchsia)"},
      {"A a.png matte=red", "m:2: bad value 'red' for matte (want #RRGGBB)"},
      {"A a.png size=2", "m:2: unknown field 'size'"},
      {"A a.png pattern", "m:2: expected key=value, got 'pattern'"},
      {"A a.png skip=1x1 skip=2x2", "m:2: 'skip' is given twice"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(tools::ParseManifest("Good good.png\n" + c.line + "\n", "m", &error)) << c.line;
    EXPECT_EQ(error, c.error);
  }
}

// With a matte, pixels under half alpha become the key colour. Others are blended over the matte;
// for example, white at alpha 0x80 over #000080 gives 0x80 red and green and about (255·128 +
// 128·127)/255 ≈ 0xC0 blue. An opaque pixel that equals the key is moved one step in blue so it is
// not read as a hole.
TEST(PreparePixels, AlphaIsIgnoredWithoutAMatteAndDecidesWithOne) {
  struct Case {
    uint32_t in;  // 0xAARRGGBB
    bool matte;
    bool transparent;
    uint32_t out;  // 0x00RRGGBB
  };
  // Key colour #FF00FF; matte #000080.
  const std::vector<Case> cases = {
      {0x00123456, false, true, 0x123456},  // alpha ignored
      {0xFFFF00FF, false, true, 0xFF00FF},  // the key stays the key: it marks holes
      {0x7F123456, true, true, 0xFF00FF},   // under half alpha: a hole
      {0x80FFFFFF, true, true, 0x8080C0},   // blended over the matte
      {0xFF123456, true, true, 0x123456},   // opaque: unchanged
      {0xFFFF00FF, true, true, 0xFF00FE},   // opaque key colour: nudged in blue
      {0xFFFF00FF, true, false, 0xFF00FF},  // not transparent: nothing to avoid
  };
  for (const Case& c : cases) {
    // Transparent and Matte are set for each case. Because the key is fixed at #FF00FF, only the
    // alpha, matte and transparency choices vary between cases.
    ManifestEntry e;
    e.TransparentColor = 0x00FF00FF;
    e.Transparent = c.transparent;
    if (c.matte) e.Matte = 0x000080;
    const engine::Surface s = tools::PreparePixels(RgbaImage{1, 1, {c.in}}, e);
    EXPECT_EQ(s.Pixel(0, 0), c.out) << std::hex << c.in;
  }
  ManifestEntry e;
  e.TransparentColor = 0x00FFFFFF;  // white key: its blue cannot go up
  // Setting Matte, even to black, turns on the alpha handling, so the opaque white pixel is nudged
  // off the white key to 0xFFFFFE.
  e.Matte = 0;
  EXPECT_EQ(tools::PreparePixels(RgbaImage{1, 1, {0xFFFFFFFF}}, e).Pixel(0, 0), 0xFFFFFEu);
}

// few.png has two colours and is stored with 8 bits. many.png holds 800 distinct values (x·1000 +
// y), too many for a palette, so it is stored with 24 bits and every pixel must come back exactly.
TEST_F(DxgTool, PackedPicturesReadBackWithTheirValues) {
  // A few colours (stored with 8 bits) and a gradient (stored with 24 bits).
  WriteRgbaPng(dir / "few.png",
               Opaque(30, 10, [](int x, int) { return x < 10 ? 0xFF00FFu : 0x2040u; }));
  WriteRgbaPng(dir / "many.png",
               Opaque(40, 20, [](int x, int y) { return uint32_t(x * 1000 + y); }));
  ASSERT_EQ(Pack("Few few.png pattern=10x10 color=#FF00FF\n"
                 "# a comment\n"
                 "Many many.png pattern=18x20 skip=4x0 transparent=0 system=1 color=clSilver\n"),
            0)
      << errors.str();
  auto& items = Loaded();
  ASSERT_EQ(items.Count(), 2);
  // The item was packed as "Few" and is found as "few", so names are matched without regard to
  // case.
  const auto& few = items.Find("few");
  EXPECT_EQ(few.Picture()->BitCount, 8);
  EXPECT_EQ(few.Picture()->Pixels.Pixel(0, 0), 0xFF00FFu);
  EXPECT_EQ(few.Picture()->Pixels.Pixel(29, 9), 0x2040u);
  // A 30-pixel-wide picture with 10x10 patterns and no skip holds 3 patterns.
  EXPECT_EQ(few.PatternTotal(), 3);
  EXPECT_EQ(few.TransparentColor, 0x00FF00FFu);
  EXPECT_TRUE(few.Transparent);
  const auto& many = items.Find("Many");
  EXPECT_EQ(many.Picture()->BitCount, 24);
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 40; ++x)
      ASSERT_EQ(many.Picture()->Pixels.Pixel(x, y), uint32_t(x * 1000 + y));
  EXPECT_EQ(many.PatternWidth, 18);
  EXPECT_EQ(many.SkipWidth, 4);
  // With 18-pixel patterns and 4-pixel skips, 18 + 4 + 18 = 40 fills the width exactly, giving 2
  // patterns.
  EXPECT_EQ(many.PatternTotal(), 2);
  EXPECT_FALSE(many.Transparent);
  EXPECT_TRUE(many.SystemMemory);
  // clSilver resolves to the stored value 0x00C0C0C0.
  EXPECT_EQ(many.TransparentColor, 0x00C0C0C0u);
}

// The same bare name is found in the images folder when one is given. Without an images folder, a
// path relative to the manifest's folder works.
TEST_F(DxgTool, ImagesAreFoundInTheImagesFolderOrBesideTheManifest) {
  fs::create_directories(dir / "png");
  WriteRgbaPng(dir / "png" / "a.png", Opaque(2, 2, [](int, int) { return 0x010203u; }));
  EXPECT_EQ(Pack("A a.png\n", (dir / "png").string()), 0) << errors.str();
  EXPECT_EQ(Loaded().Find("A").Picture()->Pixels.Pixel(1, 1), 0x010203u);
  EXPECT_EQ(Pack("A png/a.png\n"), 0) << errors.str();
}

TEST_F(DxgTool, PackFailuresNameTheManifestLineAndWriteNothing) {
  WriteRgbaPng(dir / "a.png", Opaque(2, 2, [](int, int) { return 0u; }));
  WriteText(dir / "broken.png", "not a png");
  const std::string manifest = (dir / "list.manifest").string();
  EXPECT_EQ(Pack("A a.png\n\nB missing.png\n"), 1);
  EXPECT_EQ(errors.str(), manifest + ":3: Cannot open \"" + (dir / "missing.png").string() +
                              "\": No such file or directory\n");
  EXPECT_EQ(Pack("A a.png\nB broken.png\n"), 1);
  EXPECT_TRUE(errors.str().starts_with(manifest + ":2: \"" + (dir / "broken.png").string() +
                                       "\" is not a readable PNG file"))
      << errors.str();
  EXPECT_EQ(Pack("A a.png pattern=1\n"), 1);
  EXPECT_EQ(errors.str(), manifest + ":1: bad value '1' for pattern (want WxH)\n");
  EXPECT_FALSE(fs::exists(dir / "out.dxg"));
}

// Each item becomes one line with its index, name, picture size, pattern size, skip, pattern
// count, transparency and colour in eight hex digits. Strip fits 100 + 5 + 100 + 5 + 100 = 310,
// giving 3 patterns, and Wide fits 1000 / 100 = 10.
TEST_F(DxgTool, InfoListsEveryItemInOrder) {
  WriteRgbaPng(dir / "strip.png", Opaque(310, 100, [](int, int) { return 0x808080u; }));
  WriteRgbaPng(dir / "wide.png", Opaque(1000, 50, [](int x, int) { return uint32_t(x); }));
  ASSERT_EQ(Pack("Strip strip.png pattern=100x100 skip=5x0 color=#FF00FF\n"
                 "Wide wide.png pattern=100x50 transparent=0 color=clBtnFace\n"),
            0);
  std::ostringstream out, err;
  EXPECT_EQ(tools::InfoCommand((dir / "out.dxg").string(), out, err), 0);
  EXPECT_EQ(out.str(),
            "0 name=Strip picture=310x100 pattern=100x100 skip=5x0 patterns=3 transparent=1 "
            "color=00FF00FF\n"
            "1 name=Wide picture=1000x50 pattern=100x50 skip=0x0 patterns=10 transparent=0 "
            "color=FF00000F\n");
  EXPECT_EQ(err.str(), "");
}

// An item written with no picture shows a 0x0 picture, 0 patterns and the unset pattern height as
// 0. A file that is garbage or missing gives exit code 1, puts its error on the error stream only,
// and prints nothing.
TEST_F(DxgTool, InfoShowsItemsWithoutAPictureAndLoadErrorsAlone) {
  engine::TDxgItem empty;
  empty.Name = "Nothing";
  empty.PatternWidth = 7;
  const std::vector<uint8_t> bytes = engine::WriteDxg(std::span(&empty, 1));
  std::ofstream(dir / "empty.dxg", std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  std::ostringstream out, err;
  EXPECT_EQ(tools::InfoCommand((dir / "empty.dxg").string(), out, err), 0);
  EXPECT_EQ(out.str(),
            "0 name=Nothing picture=0x0 pattern=7x0 skip=0x0 patterns=0 transparent=1 "
            "color=00000000\n");

  WriteText(dir / "bad.dxg", "garbage!");
  std::ostringstream out2, err2;
  EXPECT_EQ(tools::InfoCommand((dir / "bad.dxg").string(), out2, err2), 1);
  EXPECT_EQ(err2.str(), "Invalid stream format\n");
  EXPECT_EQ(out2.str(), "");
  std::ostringstream out3, err3;
  EXPECT_EQ(tools::InfoCommand((dir / "none.dxg").string(), out3, err3), 1);
  EXPECT_EQ(err3.str(), "Cannot open file \"" + (dir / "none.dxg").string() +
                            "\". No such file or directory\n");
}

// The transparent first pixel is turned into the key colour by the matte, and it comes back fully
// opaque. Pixel 5 is at x 2, y 1 in a 3-wide image and held 2·40 + 1 = 81, which is 0x51.
TEST_F(DxgTool, ExtractWritesEachPictureOpaque) {
  RgbaImage soft = Opaque(3, 2, [](int x, int y) { return uint32_t(x * 40 + y); });
  soft.Pixels[0] = 0x00FF00FF;  // a transparent pixel: with a matte it becomes the key
  WriteRgbaPng(dir / "soft.png", soft);
  ASSERT_EQ(Pack("Soft/One soft.png color=#FF00FF matte=#000000\n"), 0) << errors.str();
  std::ostringstream out, err;
  EXPECT_EQ(tools::ExtractCommand((dir / "out.dxg").string(), (dir / "x").string(), out, err), 0)
      << err.str();
  // The output name is the item's index followed by its name, with the slash replaced by an
  // underscore. Each written path is printed on its own line.
  const fs::path written = dir / "x" / "0_Soft_One.png";
  EXPECT_EQ(out.str(), written.string() + "\n");
  std::string error;
  std::optional<RgbaImage> back = tools::ReadPng(written.string(), &error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(back->Width, 3);
  EXPECT_EQ(back->Pixels[0], 0xFFFF00FFu);
  EXPECT_EQ(back->Pixels[5], 0xFF000051u);  // x 2, y 1
}

// Every argument list shown here is rejected with exit code 2, and the usage is printed on the
// error stream.
TEST(DxgCommandLine, AWrongCommandLineShowsTheUsage) {
  for (const std::vector<std::string>& args : {std::vector<std::string>{},
                                               {"info"},
                                               {"pack", "a"},
                                               {"pack", "--img", "d", "m", "o"},
                                               {"frobnicate", "x"}}) {
    std::ostringstream out, err;
    EXPECT_EQ(tools::RunDxg(args, out, err), 2);
    EXPECT_TRUE(err.str().starts_with("usage: dxg pack")) << err.str();
  }
}

}  // namespace
