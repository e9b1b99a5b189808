// What the frame loop draws, checked on the drawn surface with the game's own
// pictures and fonts: buttons, the YES/NO line, the high-score rows, the time
// bar, the Options marks and the play texts. Places come from the pictures'
// sizes and the fonts' widths, compared against the same screen without its
// texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "form_fixture.h"
#include "game/level.h"
#include "game/player.h"
#include "platform/keys.h"

namespace {

using apptest::FormTest;
using game::CurItem;
using game::CurScreen;

// A bounding box of changed pixels. It starts inverted, with left 800 and right -1, so the first
// pixel Diff finds sets all four sides at once.
struct Box {
  int left = 800, top = 600, right = -1, bottom = -1;  // inclusive; empty while right < left
  bool Empty() const { return right < left; }
};

class FrameTest : public FormTest {
 protected:
  // Loads the built pictures and saved settings of windowed with music off, then makes the form.
  // The scores are reset with 100 only after Start, so the table the tests read is this one.
  app::TForm1& StartWithPictures() {
    UseBuiltData();
    WriteSettings(1, 0);
    app::TForm1& form = Start();
    records::ResetScores(100);
    return form;
  }
  // A frame drawn for screen, then the same sprites drawn with no texts (the
  // frame counter kept, so blinking sprites look the same).
  engine::Surface Render() {
    // Returned by value, so the shot stays as it is while later frames draw on the screen.
    Frame();
    return Screen();
  }
  engine::Surface RenderWithoutTexts() {
    const std::string screen = CurScreen;
    CurScreen = "NoTexts";
    --game::FrameCount;
    form->DXSpriteEngine1.Draw();
    engine::Surface surface = Screen();
    form->DXDraw1.DrawSurface()->Fill(0);
    CurScreen = screen;
    return surface;
  }
  // The pixels of a that differ from b inside the rectangle.
  static Box Diff(const engine::Surface& a, const engine::Surface& b, engine::TRect r) {
    Box box;
    // The rectangle is clamped to the 800 by 600 screen, with right and bottom exclusive: {-5, 0,
    // 10, 10} scans x 0 to 9 and y 0 to 9.
    for (int y = std::max(r.Top, 0); y < std::min(r.Bottom, 600); ++y)
      for (int x = std::max(r.Left, 0); x < std::min(r.Right, 800); ++x)
        if (a.Pixel(x, y) != b.Pixel(x, y)) {
          box.left = std::min(box.left, x);
          box.right = std::max(box.right, x);
          box.top = std::min(box.top, y);
          box.bottom = std::max(box.bottom, y);
        }
    return box;
  }
  static std::vector<std::pair<int, int>> DiffPixels(const engine::Surface& a,
                                                     const engine::Surface& b, engine::TRect r) {
    std::vector<std::pair<int, int>> pixels;
    // Unlike Diff, this does not clamp. It lists pixels row by row in scan order, so two lists are
    // equal only when exactly the same pixels differ.
    for (int y = r.Top; y < r.Bottom; ++y)
      for (int x = r.Left; x < r.Right; ++x)
        if (a.Pixel(x, y) != b.Pixel(x, y)) pixels.emplace_back(x, y);
    return pixels;
  }
  static bool Greenish(uint32_t pixel) {
    // Channels are read as 0xRRGGBB. 0x00FF00 gives g 255 with r and b at 0, so it counts as
    // green; a grey of 0xA0A0A0 fails on r.
    const int r = int(pixel >> 16) & 0xFF, g = int(pixel >> 8) & 0xFF, b = int(pixel) & 0xFF;
    return g > 150 && r < 100 && b < 100;
  }
  int TextWidth(const char* font, int size, bool bold, const std::string& text) {
    // The font stays set on the shared canvas. Each helper sets name, size and style, so a call
    // never measures with a font left by another call.
    engine::TCanvas& canvas = *form->DXDraw1.Canvas();
    canvas.Font.Name = font;
    canvas.Font.Size = size;
    canvas.Font.Style = bold ? engine::fsBold : 0;
    return canvas.TextWidth(text);
  }
  int TextHeight(const char* font, int size, bool bold) {
    engine::TCanvas& canvas = *form->DXDraw1.Canvas();
    canvas.Font.Name = font;
    canvas.Font.Size = size;
    canvas.Font.Style = bold ? engine::fsBold : 0;
    return canvas.TextHeight("0");
  }
  // A pixel of a picture's pattern; none where the picture is transparent.
  static std::optional<uint32_t> PicturePixel(const engine::TPictureCollectionItem& picture, int x,
                                              int y) {
    const engine::Surface* surface = picture.PatternSurface(0);
    const engine::TRect rect = picture.PatternRect(0);
    const uint32_t pixel = surface->Pixel(rect.Left + x, rect.Top + y);
    if (surface->HasColorKey() && pixel == surface->ColorKey()) return std::nullopt;
    return pixel;
  }
};

TEST_F(FrameTest, ALitButtonShowsItsPictureAndAnUnlitOneTheBackground) {
  app::TForm1& form = StartWithPictures();
  const engine::Surface shot = Render();
  const auto& fon = form.DXImageList1.Items().Find("FonMenu");
  struct Case {
    size_t entry;
    bool lit;
  };
  // Entry 1 is expected lit and entries 2 and 6 unlit, checked first so the pixel comparison below
  // applies the right rule.
  for (const Case& c : {Case{1, true}, Case{2, false}, Case{6, false}}) {
    game::TMenuB& button = *game::Buttons[c.entry].get();
    ASSERT_EQ(button.Lit, c.lit);
    int opaque = 0;
    for (int y = 0; y < button.Height; ++y)
      for (int x = 0; x < button.Width; ++x) {
        std::optional<uint32_t> own = PicturePixel(*button.Image, x, y);
        // The menu background is read at the screen position under the button and must be opaque
        // there. It is the expected value wherever the button is unlit or its own picture is
        // transparent.
        std::optional<uint32_t> back = PicturePixel(fon, button.X + x, button.Y + y);
        ASSERT_TRUE(back.has_value());
        const uint32_t expected = c.lit && own ? *own : *back;
        ASSERT_EQ(shot.Pixel(button.X + x, button.Y + y), expected)
            << c.entry << " at " << x << "," << y;
        opaque += own.has_value();
      }
    // More than half the button's pixels must be opaque, so the lit case really compares against
    // the button's own picture rather than mostly background.
    EXPECT_GT(opaque, button.Width * button.Height / 2);
  }
}

TEST_F(FrameTest, TheYesNoLineLightsExactlyTheSelectedWordOverTheBlackOne) {
  app::TForm1& form = StartWithPictures();
  form.AskExit();
  const int height = TextHeight("Comic Sans MS", 25, true);
  const int width = TextWidth("Comic Sans MS", 25, true, "YES / NO");
  // The line starts at x 320. The "/" begins after the width of "YES " and NO after "YES / ", so
  // green left of slashX belongs to YES and green from noX on belongs to NO.
  const int slashX = 320 + TextWidth("Comic Sans MS", 25, true, "YES ");
  const int noX = 320 + TextWidth("Comic Sans MS", 25, true, "YES / ");
  const engine::TRect band{300, 260, 340 + width, 260 + height};
  std::vector<std::vector<std::pair<int, int>>> footprints;
  // Item 1 lights YES, item 2 lights NO and item 3 lights neither, as the expectations below
  // require. Item 3's footprint is the reference for the other two.
  for (uint8_t item : {1, 2, 3}) {
    CurItem = item;
    const engine::Surface shot = Render();
    const engine::Surface plain = RenderWithoutTexts();
    footprints.push_back(DiffPixels(shot, plain, band));
    int greenYes = 0, greenNo = 0, greenElsewhere = 0;
    for (const auto& [x, y] : footprints.back()) {
      if (!Greenish(shot.Pixel(x, y))) continue;
      if (x < slashX)
        ++greenYes;
      else if (x >= noX)
        ++greenNo;
      else
        ++greenElsewhere;
    }
    EXPECT_EQ(greenYes > 0, item == 1) << +item;
    EXPECT_EQ(greenNo > 0, item == 2) << +item;
    EXPECT_EQ(greenElsewhere, 0) << +item;
    const Box ink = Diff(shot, plain, band);
    EXPECT_GE(ink.left, 320);
    EXPECT_LE(ink.right, 320 + width);
  }
  // The lit word covers its black self exactly: the same pixels carry ink
  // whichever word is lit, so no letter stands doubled beside its shadow.
  EXPECT_EQ(footprints[0], footprints[2]);
  EXPECT_EQ(footprints[1], footprints[2]);
}

TEST_F(FrameTest, HighScoreRowsAreCentredInTheirColumnsWithUnsignedScores) {
  app::TForm1& form = StartWithPictures();
  // The largest 32-bit score checks that it is printed unsigned as 4294967295, not as a negative
  // number.
  records::Cfg.Scores[3].Score = records::MaskedScore(4294967295u);
  records::Cfg.Scores[3].Name = "Wide";
  form.BuildHiScores();
  const engine::Surface shot = Render();
  const engine::Surface plain = RenderWithoutTexts();
  // The table is masked again after drawing.
  EXPECT_EQ(records::Cfg.Scores[3].Score, records::MaskedScore(4294967295u));
  auto width = [&](const std::string& text) { return TextWidth("Courier New", 25, true, text); };
  for (int i = 1; i <= 10; ++i) {
    // Row 1 sits at 130 and row i from 2 on at 118 + 27 * i: row 2 at 172 and row 3 at 199, which
    // is why the first gap is 42.
    const int y = i == 1 ? 130 : 118 + 27 * i;
    const records::TScoreEntry& entry = records::Cfg.Scores[size_t(i - 1)];
    const std::string score = std::to_string(records::PlainScore(entry.Score));
    struct Column {
      int centre;
      std::string text;
    };
    for (const Column& column :
         {Column{100, std::to_string(i)}, Column{365, entry.Name}, Column{610, score}}) {
      const int w = width(column.text);
      // A centred text starts half its width left of the centre: 75 pixels wide at centre 100
      // starts at 63. One pixel to the left of that is tolerated.
      const int left = column.centre - w / 2;
      // The rows' cells overlap; this band holds ink of row i only.
      const Box ink = Diff(shot, plain, {column.centre - 130, y + 12, column.centre + 130, y + 27});
      ASSERT_FALSE(ink.Empty()) << i << " " << column.text;
      EXPECT_GE(ink.left, left - 1) << i << " " << column.text;
      EXPECT_LE(ink.right, left + w) << i << " " << column.text;
    }
  }
  // The first row stands 42 pixels above the second, the others 27 apart.
  const int height = TextHeight("Courier New", 25, true);
  ASSERT_LT(height, 42);
  // Nothing is drawn between the bottom of row 1's text and row 2 at 172, nor anywhere above row
  // 1.
  EXPECT_TRUE(Diff(shot, plain, {0, 130 + height, 800, 172}).Empty());
  EXPECT_TRUE(Diff(shot, plain, {0, 0, 800, 130}).Empty());
}

TEST_F(FrameTest, TheTimeBarShrinksFromTheRightAndBlinksBelowThirtyPercent) {
  app::TForm1& form = StartWithPictures();
  form.StartPlay();
  form.Timer2.SetEnabled(false);  // no intro: the clock is stopped by hand
  const int barHeight = form.GameImgs.Items().Find("Time2").Height();
  const engine::TRect barArea{187, 578, 187 + 429, 581 + barHeight};
  auto shotAt = [&](int32_t left, uint8_t frame) {
    game::TimeLeft = left;
    // Render's Frame advances the counter first, so frame - 1 here makes the drawn frame the one
    // asked for.
    game::FrameCount = uint8_t(frame - 1);
    return Render();
  };
  // Level 1: a limit of 11 units, 1100 ticks.
  const engine::Surface full = shotAt(1100, 5);
  const engine::Surface half = shotAt(550, 5);  // 214.5 rounds to 214
  const Box shorter = Diff(full, half, {0, 0, 800, 600});
  ASSERT_FALSE(shorter.Empty());
  EXPECT_EQ(shorter.left, 187 + 214);
  EXPECT_LE(shorter.right, 187 + 428);
  EXPECT_GE(shorter.top, barArea.Top);
  EXPECT_LT(shorter.bottom, barArea.Bottom);

  struct Case {
    int32_t left;
    bool blinks;
  };
  // The phase turns on the frames counted 0 and 16 (mod 32).
  for (const Case& c : {Case{331, false}, Case{330, true}, Case{200, true}}) {
    const engine::Surface dark = shotAt(c.left, 32);
    const engine::Surface lit = shotAt(c.left, 16);
    const Box blink = Diff(dark, lit, barArea);
    EXPECT_EQ(!blink.Empty(), c.blinks) << c.left;
    if (c.blinks) {
      // Bar length rounds left * 429 / 1100. For 330 that is 128.7 + 0.5, giving 129, and the
      // blink must stay inside that length.
      const int length = int(c.left * 429.0 / 1100 + 0.5);
      EXPECT_GE(blink.left, 187) << c.left;
      EXPECT_LT(blink.right, 187 + length) << c.left;
    }
  }
}

TEST_F(FrameTest, OptionsMarksTheSelectedRowAndLightsTheButtonsFromTheSettings) {
  app::TForm1& form = StartWithPictures();
  form.BuildOptions();
  records::Cfg.MusicOn = 0;
  records::Cfg.SoundOn = 1;
  struct Case {
    uint8_t item;
    engine::TRect mark;  // where the green mark lies
  };
  // Each item marks one place: items 1 to 3 a green line through y 140, 200 or 260, item 4 the
  // outline of a box, and item 5 nothing.
  const Case cases[] = {{1, {350, 139, 800, 142}},
                        {2, {350, 199, 530, 202}},
                        {3, {350, 259, 530, 262}},
                        {4, {349, 329, 791, 386}},
                        {5, {0, 0, 0, 0}}};
  for (const Case& c : cases) {
    CurItem = c.item;
    const engine::Surface shot = Render();
    // The buttons' lit states follow MusicOn 0 and SoundOn 1 and must not change with the selected
    // row.
    EXPECT_EQ(
        (std::vector<bool>{game::Buttons[1]->Lit, game::Buttons[2]->Lit, game::Buttons[3]->Lit,
                           game::Buttons[4]->Lit, game::Buttons[5]->Lit, game::Buttons[6]->Lit}),
        (std::vector<bool>{true, false, false, true, true, false}));
    // Pure-green pixels are counted along x 350 to 529 on the three rows. The total is 180, the
    // width of one full line, for items 1 to 3, and none for the others.
    int green = 0;
    for (int x = 350; x < 530; ++x)
      for (int y : {140, 200, 260})
        green += shot.Pixel(x, y) == 0x00FF00;
    const int expected = c.item >= 1 && c.item <= 3 ? 180 : 0;
    EXPECT_EQ(green, expected) << +c.item;
    if (c.item == 4) {
      // Item 4's mark is a frame: green on the left, right and top edges but not inside.
      EXPECT_EQ(shot.Pixel(350, 357), 0x00FF00u);
      EXPECT_EQ(shot.Pixel(789, 357), 0x00FF00u);
      EXPECT_EQ(shot.Pixel(570, 330), 0x00FF00u);
      EXPECT_NE(shot.Pixel(570, 357), 0x00FF00u);  // not filled
    }
  }
}

TEST_F(FrameTest, TheOptionsTextBlinksItsCursorWhileBeingEdited) {
  app::TForm1& form = StartWithPictures();
  form.BuildOptions();
  records::Cfg.AddText = "ABC";
  game::AddTextEditing = true;
  const int textRight = 360 + TextWidth("Comic Sans MS", 28, true, "ABC");
  const int height = TextHeight("Comic Sans MS", 28, true);
  // The area starts one pixel right of "ABC", which is drawn from x 360, and spans 39 columns,
  // where only the cursor can appear.
  const engine::TRect afterText{textRight + 1, 335, textRight + 40, 335 + height};
  game::FrameCount = 3;  // the next frame is 4: first half
  const engine::Surface withBar = Render();
  // 19 makes the drawn frame 20, in the second half, where the cursor is hidden.
  game::FrameCount = 19;
  const engine::Surface withoutBar = Render();
  EXPECT_FALSE(Diff(withBar, withoutBar, afterText).Empty());
  game::AddTextEditing = false;
  game::FrameCount = 3;
  const engine::Surface notEditing = Render();
  EXPECT_TRUE(Diff(notEditing, withoutBar, afterText).Empty());
}

TEST_F(FrameTest, TheCreditLineShowsOnlyAtKeySum525) {
  StartWithPictures();
  const engine::TRect corner{0, 0, 400, 40};
  for (uint32_t sum : {524u, 525u, 526u}) {
    game::KeySum = sum;
    const engine::Surface shot = Render();
    EXPECT_EQ(!Diff(shot, RenderWithoutTexts(), corner).Empty(), sum == 525) << sum;
  }
}

TEST_F(FrameTest, PlayTextsShowOnGameAndVanishBehindTheExitQuestion) {
  app::TForm1& form = StartWithPictures();
  form.StartPlay();
  // These are the rectangles where each play text is drawn: the score bottom right, the level
  // bottom left, the counts top left, and "Pause" and the level-done text mid-screen.
  const engine::TRect score{690, 569, 800, 600}, level{80, 560, 180, 600}, counts{50, 96, 80, 120},
      pause{380, 260, 480, 310}, done{385, 270, 470, 310};
  auto shows = [&](const engine::TRect& r) {
    const engine::Surface shot = Render();
    return !Diff(shot, RenderWithoutTexts(), r).Empty();
  };
  // The intro: score, level and counts, no "Pause".
  EXPECT_TRUE(shows(score));
  EXPECT_TRUE(shows(level));
  EXPECT_TRUE(shows(counts));
  EXPECT_FALSE(shows(pause));
  form.PausePlay();
  EXPECT_TRUE(shows(pause));
  form.LeaveGame();
  ASSERT_EQ(CurScreen, "ExitGame?");
  EXPECT_FALSE(shows(score));
  EXPECT_FALSE(shows(counts));
  form.ResumeFromExitGame();
  game::LandDress(1, 10);  // completes level 1: the bonus count, frozen
  ASSERT_TRUE(form.Timer4.Enabled());
  EXPECT_TRUE(shows(done));
  form.Timer4.SetEnabled(false);
  EXPECT_FALSE(shows(done));
}

TEST_F(FrameTest, TheCatchTextRisesFromTheFloatWithOneSound) {
  app::TForm1& form = StartWithPictures();
  form.StartPlay();
  form.Timer2.SetEnabled(false);
  game::Level = 3;  // a task this dress does not finish
  game::Tasks[1] = game::TTask{1, 5};
  game::TaskCount = 1;
  game::CatchPoints = 20;
  game::LandDress(2, 20);
  const int start = game::CatchTextY;
  Frame();
  EXPECT_EQ(game::CatchTextY, start - 3);
  Frame();
  EXPECT_EQ(game::CatchTextY, start - 6);
  // Every voice play in the recording counts, so exactly one means the catch made one sound of any
  // kind.
  int poimal = 0;
  for (const auto& e : audio.Events())
    poimal += e.kind == platform::fake::AudioEvent::Kind::kPlayVoice;
  EXPECT_EQ(poimal, 1);
  // Frozen, it stands still.
  form.PausePlay();
  Frames(3);
  EXPECT_EQ(game::CatchTextY, start - 6);
}

// Every screen over its pictures. With REEDWATER_SCREENSHOT_DIR set, each is
// also written there as a PPM picture (for the README's screenshots).
TEST_F(FrameTest, EveryScreenDrawsItsPicturesAndTexts) {
  app::TForm1& form = StartWithPictures();
  records::Cfg.Scores[0].Name = "Angler";
  records::Cfg.Scores[0].Score = records::MaskedScore(2350);
  const char* shotDir = std::getenv("REEDWATER_SCREENSHOT_DIR");
  auto check = [&](const std::string& name, bool hasTexts) {
    Frame();  // Options lights its buttons in the texts step, for the next frame
    const engine::Surface shot = Render();
    const engine::Surface plain = RenderWithoutTexts();
    // Every tenth pixel each way gives 60 * 80 = 4800 samples; fewer than 480 of them, a tenth,
    // may be pure black.
    int black = 0;
    for (int y = 0; y < 600; y += 10)
      for (int x = 0; x < 800; x += 10)
        black += shot.Pixel(x, y) == 0;
    EXPECT_LT(black, 60 * 80 / 10) << name;  // the pictures cover the screen
    EXPECT_EQ(!Diff(shot, plain, {0, 0, 800, 600}).Empty(), hasTexts) << name;
    if (!shotDir) return;
    std::ofstream out(std::string(shotDir) + "/" + name + ".ppm", std::ios::binary);
    // A binary PPM: the header gives width 800, height 600 and 255 levels, then three bytes follow
    // per pixel.
    out << "P6\n800 600\n255\n";
    for (int y = 0; y < 600; ++y)
      for (int x = 0; x < 800; ++x) {
        const uint32_t p = shot.Pixel(x, y);
        // Red, green and blue are the 0xRRGGBB bytes, each kept to its low 8 bits by the char
        // conversion.
        out << char(p >> 16) << char(p >> 8) << char(p);
      }
  };
  check("menu", false);
  form.AskExit();
  check("exit", true);
  form.CancelExit();
  game::CurItem = 2;
  form.BuildOptions();
  // Item 4 is chosen after BuildOptions, with a text to draw, so the shot shows item 4's outline
  // around that text.
  game::CurItem = 4;
  records::Cfg.AddText = "Reedwater";
  check("options", true);
  form.BuildMenu();
  form.BuildHiScores();
  check("hiscores", true);
  form.AskClear();
  check("clear", true);
  form.CloseClearQuestion();
  form.BuildMenu();
  form.BuildHelp();
  form.TurnHelpPage(+1);
  check("help", false);
  form.BuildMenu();

  // A little play: walk right, lower the hook and let the creatures come.
  form.StartPlay();
  loop->RunUntil([&] { return !form.Timer2.Enabled(); }, 2100);
  fake.events.SetKeyDown(platform::kVkRight, true);
  loop->RunFor(600);
  fake.events.SetKeyDown(platform::kVkRight, false);
  fake.events.SetKeyDown(platform::kVkDown, true);
  loop->RunFor(9000);
  fake.events.SetKeyDown(platform::kVkDown, false);
  loop->RunFor(150);
  ASSERT_EQ(CurScreen, "Game");
  check("play", true);
}

}  // namespace
