// The screen furniture: where each piece sits, what the button and the check
// mark draw in each state, and the time bar's length and blinking.
#include "game/furniture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "platform/fake/fake_dialogs.h"
#include "play_fixture.h"

namespace {

using playtest::PlayTest;

class FurnitureTest : public PlayTest {};

// Each case builds one piece on the root with its own constructor and checks position, layer,
// picture and size. The piece is marked dead before the next case, so the cases leave no live
// pieces behind on the root.
TEST_F(FurnitureTest, EachPieceTakesItsPlaceLayerAndPictureSize) {
  struct Case {
    const char* what;
    std::function<engine::TImageSprite*(engine::TSprite*)> make;
    const char* picture;
    int x, y, z;
  };
  // The help page picks its picture by this number, which is why the help page case expects
  // "Hlp3".
  game::HelpPage = 3;
  // The table backdrop is the only backdrop that sits one row down. The button takes its position
  // from its arguments, and the other pieces have fixed places.
  const Case cases[] = {
      {"background", [](auto* r) { return new game::TFon(r, "FonGame"); }, "FonGame", 0, 0, -10},
      {"options backdrop", [](auto* r) { return new game::TFonB(r, "FonOpt"); }, "FonOpt", 0, 0,
       -5},
      {"table backdrop", [](auto* r) { return new game::TFonB(r, "FonHScr"); }, "FonHScr", 0, 1,
       -5},
      {"help backdrop", [](auto* r) { return new game::TFonB(r, "FonHelp"); }, "FonHelp", 0, 0, -5},
      {"button", [](auto* r) { return new game::TMenuB(r, 260, 320, "Opt"); }, "Opt", 260, 320, 0},
      {"question", [](auto* r) { return new game::TAsk(r, "Qtns"); }, "Qtns", 165, 59, 10},
      {"help page", [](auto* r) { return new game::THlp(r); }, "Hlp3", 0, 84, 0},
      {"check mark", [](auto* r) { return new game::TChk(r); }, "Chk", 290, 260, 11},
  };
  for (const Case& c : cases) {
    engine::TImageSprite* sprite = c.make(&Root());
    EXPECT_EQ(sprite->Image, &MenuPicture(c.picture)) << c.what;
    EXPECT_EQ(sprite->X, c.x) << c.what;
    EXPECT_EQ(sprite->Y, c.y) << c.what;
    // Z is read through a method while X and Y are plain fields. An AnimRate of 0 means none of
    // these pieces animates.
    EXPECT_EQ(sprite->Z(), c.z) << c.what;
    EXPECT_EQ(sprite->Width, MenuPicture(c.picture).Width()) << c.what;
    EXPECT_EQ(sprite->Height, MenuPicture(c.picture).Height()) << c.what;
    EXPECT_EQ(sprite->AnimRate, 0.0) << c.what;
    sprite->MarkDead();
  }
}

TEST_F(FurnitureTest, TimeFrameAndBarFromTheGamePictures) {
  // Building the frame also builds its bar. The bar hangs from the root rather than from the
  // frame, sits one layer below it, and is offset 4 right and 3 down (187-183, 579-576).
  auto* frame = new game::TLimitTime(&Root());
  ASSERT_NE(frame->Bar, nullptr);
  EXPECT_EQ(frame->Image, &GamePicture("Time1"));
  EXPECT_EQ(frame->X, 183);
  EXPECT_EQ(frame->Y, 576);
  EXPECT_EQ(frame->Z(), 0);
  game::TPlayerTime& bar = *frame->Bar;
  EXPECT_EQ(bar.Parent(), &Root());
  EXPECT_EQ(bar.Image, &GamePicture("Time2"));
  EXPECT_EQ(bar.X, 187);
  EXPECT_EQ(bar.Y, 579);
  EXPECT_EQ(bar.Z(), -1);
  // The bar starts one column wide and two animation frames long. Its real length is set when it
  // is drawn.
  EXPECT_EQ(bar.Width, 1);
  EXPECT_EQ(bar.Height, GamePicture("Time2").Height());
  EXPECT_EQ(bar.AnimFrames, 2);
  EXPECT_FALSE(bar.Blink);
  // Removing the frame also sends its bar to the dead list, hence 2. FreeDead then leaves the root
  // empty.
  frame->Remove();
  EXPECT_EQ(Root().DeadSprites.size(), 2u);
  form->DXSpriteEngine1.FreeDead();
  EXPECT_EQ(Root().SpriteCount, 0);
}

TEST_F(FurnitureTest, AnUnlitButtonAndAHiddenCheckLeaveTheBackgroundAlone) {
  new game::TFon(&Root(), "FonMenu");
  auto* button = new game::TMenuB(&Root(), 260, 270, "Start");
  auto* check = new game::TChk(&Root());
  // The colour the "FonMenu" background shows at the probed points, where neither piece draws.
  const uint32_t background = 0x102030;
  struct Case {
    bool lit, shown;
    uint8_t send;
    uint32_t buttonPixel, checkPixel;
  };
  // A lit button shows 0xF0C020. A shown check is green with SendScore 0 and red with SendScore 1.
  // When a piece is off, SendScore makes no difference.
  const Case cases[] = {{false, false, 1, background, background},
                        {true, false, 0, 0xF0C020, background},
                        {false, true, 0, background, 0x00F000},
                        {true, true, 1, 0xF0C020, 0xF00000}};
  for (const Case& c : cases) {
    button->Lit = c.lit;
    check->Shown = c.shown;
    records::Cfg.SendScore = c.send;
    // The screen is cleared before each draw so pixels left from the case before cannot pass a
    // check.
    Screen().Fill(0);
    form->DXSpriteEngine1.Draw();
    EXPECT_EQ(Screen().Pixel(260, 270), c.buttonPixel) << c.lit;
    // The button covers columns 260..539 and rows down to 315: its last column is lit and the
    // column after it shows the background.
    EXPECT_EQ(Screen().Pixel(260 + 279, 270 + 45), c.buttonPixel) << c.lit;
    EXPECT_EQ(Screen().Pixel(260 + 280, 270), background);
    EXPECT_EQ(Screen().Pixel(290 + 12, 260 + 5), c.checkPixel) << c.shown << +c.send;
  }
}

TEST_F(FurnitureTest, TimeBarLengthAndBlinkByTheShareOfTimeLeft) {
  struct Case {
    int32_t left, limit;
    bool blink;
    int pattern, length;
  };
  // The length is the share of a 429-column bar, rounded half to even. For example 331/1100*429 =
  // 129.09 gives 129. Pattern 1 needs both blink set and a share at or below 30 %, so 1381/4600
  // stays 0 even with blink on.
  const Case cases[] = {
      {1100, 11, true, 0, 429},  // a full clock
      {550, 11, true, 0, 214},   // 214.5 rounds to even
      {331, 11, true, 0, 129},   // just above 30 %
      {330, 11, false, 0, 129},  // exactly 30 %, in the dark phase
      {330, 11, true, 1, 129},   // exactly 30 %, in the lit phase
      {1, 11, true, 1, 0},      {1, 46, false, 0, 0},
      {4600, 46, true, 0, 429}, {1381, 46, true, 0, 129},  // 30.02 %
      {1380, 46, true, 1, 129},                            // 30 %
  };
  for (const Case& c : cases) {
    const game::TTimeBarShape shape = game::TimeBarShape(c.left, c.limit, c.blink);
    EXPECT_EQ(shape.Pattern, c.pattern) << c.left << "/" << c.limit;
    EXPECT_EQ(shape.Length, c.length) << c.left << "/" << c.limit;
  }
}

TEST_F(FurnitureTest, TheBarIsDrawnStretchedFromItsLeftEdge) {
  // The bar joins the root when it is built, so the engine draw reaches it without the variable
  // being used.
  auto* bar = new game::TPlayerTime(&Root());
  (void)bar;
  game::TimeLimit = 20;
  struct Case {
    int32_t left;
    uint8_t frame;
    int length;
    uint32_t colour;
  };
  const int height = GamePicture("Time2").Height();
  // With TimeLimit 20 a full clock is 2000, so 600 is exactly 30 %. The colour then follows the
  // frame's blink phase: kTimeColours[1] at frames 16 and 31, kTimeColours[0] at frames 1 and 32.
  const Case cases[] = {
      {2000, 1, 429, playtest::kTimeColours[0]}, {1000, 1, 214, playtest::kTimeColours[0]},
      {600, 1, 129, playtest::kTimeColours[0]},  {600, 16, 129, playtest::kTimeColours[1]},
      {600, 31, 129, playtest::kTimeColours[1]}, {600, 32, 129, playtest::kTimeColours[0]}};
  for (const Case& c : cases) {
    game::TimeLeft = c.left;
    game::FrameCount = c.frame;
    Screen().Fill(0);
    form->DXSpriteEngine1.Draw();
    // The probes bound the drawn block from corner to corner: rows 578 to 580+height, columns 187
    // to 187+length-1. The rows just outside it stay black.
    EXPECT_EQ(Screen().Pixel(187, 578), c.colour) << c.left << " " << +c.frame;
    EXPECT_EQ(Screen().Pixel(187 + c.length - 1, 581 + height - 1), c.colour) << c.left;
    EXPECT_EQ(Screen().Pixel(187 + c.length, 578), 0u) << c.left;
    EXPECT_EQ(Screen().Pixel(187, 577), 0u);
    EXPECT_EQ(Screen().Pixel(187, 581 + height), 0u);
  }
}

TEST_F(FurnitureTest, TheBarLiftsAnEmptyClockToOneTick) {
  auto* bar = new game::TPlayerTime(&Root());
  game::TimeLimit = 11;
  // Drawing lifts a zero or negative TimeLeft to 1. That still gives 0 columns, so nothing shows.
  for (int32_t left : {0, -40}) {
    game::TimeLeft = left;
    game::FrameCount = 20;
    Screen().Fill(0);
    form->DXSpriteEngine1.Draw();
    EXPECT_EQ(game::TimeLeft, 1);
    EXPECT_EQ(Screen().Pixel(187, 578), 0u);  // 429 / 1100 rounds to 0
  }
  // An invisible bar does not draw and so does not touch the clock.
  bar->Visible = false;
  game::TimeLeft = -5;
  form->DXSpriteEngine1.Draw();
  EXPECT_EQ(game::TimeLeft, -5);
}

TEST_F(FurnitureTest, TheBlinkFlagTurnsOnlyOnTheFramesOfItsPhase) {
  auto* bar = new game::TPlayerTime(&Root());
  game::TimeLimit = 11;
  game::TimeLeft = 100;
  struct Step {
    uint8_t frame;
    bool blink;
  };
  // Set at 16, cleared at 0, left alone in between (also when frames are skipped).
  const Step steps[] = {{15, false}, {16, true},  {20, true}, {31, true},
                        {32, false}, {40, false}, {48, true}, {0, false}};
  for (const Step& s : steps) {
    game::FrameCount = s.frame;
    form->DXSpriteEngine1.Draw();
    EXPECT_EQ(bar->Blink, s.blink) << +s.frame;
  }
}

TEST_F(FurnitureTest, AMissingPictureIsReportedOnceAndDrawsNothing) {
  // Both pieces ask for the same missing name, yet only one message box appears. Each is left with
  // no image and zero size.
  auto* first = new game::TFon(&Root(), "FonNowhere");
  auto* second = new game::TFon(&Root(), "FonNowhere");
  EXPECT_EQ(first->Image, nullptr);
  EXPECT_EQ(second->Width, 0);
  ASSERT_EQ(fake.messageBoxes.Shown().size(), 1u);
  EXPECT_EQ(fake.messageBoxes.Shown()[0].text, "Image 'FonNowhere' not found");
  Screen().Fill(0);
  form->DXSpriteEngine1.Draw();
  EXPECT_EQ(Screen().Pixel(10, 10), 0u);
}

}  // namespace
