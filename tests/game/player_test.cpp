// The angler and his tackle: construction, walking, the hook's way down and up,
// the freeze and the stun, removal, and how the rod and line are drawn.
#include "game/player.h"

#include <gtest/gtest.h>

#include "engine/dxinput.h"
#include "game/level.h"
#include "play_fixture.h"

namespace {

using engine::isDown;
using engine::isLeft;
using engine::isRight;
using game::TPlayer;
using playtest::PlayTest;

// Fixture for the angler tests: ExpectRest holds the tackle's resting layout, which the walking,
// reeling, stun and reset tests all return to.
class PlayerTest : public PlayTest {
 protected:
  // The line's top is derived from the float's picture height, so this stays right if the test
  // picture changes size.
  int FloatHeight() { return GamePicture("Poplavok").Height(); }
  // The place every tackle sprite has at rest beside an angler standing at x.
  void ExpectRest(const TPlayer& p, int x) {
    EXPECT_EQ(p.Rod->X, x + 52);
    EXPECT_EQ(p.Rod->Y, 233);
    EXPECT_EQ(p.Float->X, x + 47);
    EXPECT_EQ(p.Float->Y, 251);
    EXPECT_EQ(p.Hook->X, x + 47);
    EXPECT_EQ(p.Hook->Y, 306);
    EXPECT_EQ(p.Line->X, x + 47);
    EXPECT_EQ(p.Line->Y, 251 + FloatHeight());
    EXPECT_EQ(p.Line->Bottom, 306);
    EXPECT_EQ(p.Rod->AnimFrame, 0);
    EXPECT_FALSE(p.Caught);
    EXPECT_FALSE(p.Reeling);
    EXPECT_FALSE(p.Hook->Rising);
  }
};

// Stun starts at 128, the value it climbs back to after a stun, so a new angler can move at once;
// the raw Score carries ScoreMask while PlainScore reads 0.
TEST_F(PlayerTest, CreatedWithTackleAtRestAndHidden) {
  TPlayer& p = CreateAngler();
  EXPECT_EQ(p.X, 320);
  EXPECT_EQ(p.Y, 185);
  EXPECT_EQ(p.Z(), -1);
  EXPECT_EQ(p.Width, GamePicture("Player").Width());
  EXPECT_EQ(p.Height, GamePicture("Player").Height());
  EXPECT_EQ(p.Stun, 128);
  EXPECT_EQ(game::PlainScore(p), 0);
  EXPECT_EQ(uint32_t(p.Score), records::ScoreMask);
  ExpectRest(p, 320);
  // Created after the angler in the order rod, float, line, hook, all on the root.
  ASSERT_EQ(Root().ChildCount(), 5);
  EXPECT_EQ(Root().Child(0), &p);
  EXPECT_EQ(Root().Child(1), p.Rod);
  EXPECT_EQ(Root().Child(2), p.Float);
  EXPECT_EQ(Root().Child(3), p.Line);
  EXPECT_EQ(Root().Child(4), p.Hook);
  EXPECT_EQ(p.Rod->Z(), 0);
  EXPECT_EQ(p.Float->Z(), 1);
  EXPECT_EQ(p.Line->Z(), 1);
  EXPECT_EQ(p.Hook->Z(), 1);
  EXPECT_EQ(p.Rod->AnimFrames, 3);
  EXPECT_EQ(p.Line->Width, GamePicture("Leska").Width());
  EXPECT_EQ(p.Line->Height, 1);
  EXPECT_EQ(p.Hook->Width, GamePicture("Kruk").Width());
  EXPECT_EQ(p.Hook->Owner, p.Index);
  for (engine::TSprite* tackle :
       {static_cast<engine::TSprite*>(p.Rod), static_cast<engine::TSprite*>(p.Float),
        static_cast<engine::TSprite*>(p.Line), static_cast<engine::TSprite*>(p.Hook)})
    EXPECT_FALSE(tackle->Visible);
  EXPECT_EQ(game::CurrentPlayer(), &p);
}

// Timer2 freezes play, yet the tackle's Visible is still copied from the angler each frame.
TEST_F(PlayerTest, TackleTakesTheAnglersVisibilityEveryFrameEvenWhenFrozen) {
  TPlayer& p = CreateAngler();
  form->Timer2.SetEnabled(true);
  Frame();
  EXPECT_TRUE(p.Rod->Visible && p.Float->Visible && p.Line->Visible && p.Hook->Visible);
  p.Visible = false;
  Frame();
  EXPECT_FALSE(p.Rod->Visible || p.Float->Visible || p.Line->Visible || p.Hook->Visible);
}

TEST_F(PlayerTest, WalkingStopsAt50And668) {
  struct Case {
    engine::TDXInputState key;
    int steps;
    int limit;
  };
  // The angler steps 6 pixels a frame from 320, so the left limit is reached after (320-50)/6 = 45
  // frames and the right after (668-320)/6 = 58; further frames leave X at the limit.
  for (const Case& c : {Case{isLeft, 45, 50}, Case{isRight, 58, 668}}) {
    TPlayer& p = CreateAngler();
    Hold(c.key, true);
    Frames(c.steps - 1);
    EXPECT_NE(p.X, c.limit);
    Frame();
    EXPECT_EQ(p.X, c.limit);
    Frames(10);
    EXPECT_EQ(p.X, c.limit);
    Hold(c.key, false);
    ExpectRest(p, c.limit);
    p.Remove();
    Frame();
  }
}

// A mouse flag gives one 6-pixel step and is then cleared, so three frames still move only to 314;
// at the limit the step is refused and the flag stays set.
TEST_F(PlayerTest, AMouseMoveStepsOnceAndItsFlagWaitsAtTheLimit) {
  TPlayer& p = CreateAngler();
  game::MovedLeft = true;
  Frames(3);
  EXPECT_EQ(p.X, 314);
  EXPECT_FALSE(game::MovedLeft);
  game::MovedRight = true;
  Frame();
  EXPECT_EQ(p.X, 320);
  EXPECT_FALSE(game::MovedRight);
  p.X = 50;
  game::MovedLeft = true;
  Frame();
  EXPECT_EQ(p.X, 50);
  EXPECT_TRUE(game::MovedLeft);
}

// Lowering moves the hook 6 a frame: 306 + 35*6 = 516, and frame 36 reaches the 522 floor. Rising
// takes 36 frames the same way: 516 on the first, 312 after 34 more, 306 at rest.
TEST_F(PlayerTest, HookTakes36FramesDownAnd36Up) {
  TPlayer& p = CreateAngler();
  Hold(isDown, true);
  Frames(35);
  EXPECT_EQ(p.Hook->Y, 516);
  Frame();
  EXPECT_EQ(p.Hook->Y, 522);
  Frames(5);
  EXPECT_EQ(p.Hook->Y, 522);
  EXPECT_EQ(p.Line->Bottom, 522);
  EXPECT_EQ(p.Rod->AnimFrame, 0);
  EXPECT_EQ(Plays("Up"), 0);

  // Letting go of Down starts the ascent: rod pattern 1 and the float raised to 245, with the
  // line's top following the float's bottom.
  Hold(isDown, false);
  Frame();
  EXPECT_EQ(p.Hook->Y, 516);
  EXPECT_TRUE(p.Hook->Rising);
  EXPECT_TRUE(p.Reeling);
  EXPECT_EQ(p.Rod->AnimFrame, 1);
  EXPECT_EQ(p.Float->Y, 233 + 12);
  EXPECT_EQ(p.Line->Y, 245 + FloatHeight());
  EXPECT_EQ(Plays("Up"), 1);
  Frames(34);
  EXPECT_EQ(p.Hook->Y, 312);
  EXPECT_TRUE(p.Hook->Rising);
  EXPECT_TRUE(Sounding("Up"));
  Frame();
  ExpectRest(p, 320);
  // "Up" sounded once, from the first frame of the ascent, and stopped at the top.
  EXPECT_EQ(Plays("Up"), 1);
  EXPECT_FALSE(Sounding("Up"));
  Frames(3);
  EXPECT_EQ(Plays("Up"), 1);
}

// Ten frames down leave the hook at 366. With a catch, the rod takes pattern 2 and the float sits
// at 235; ten frames of rising bring the hook back to 306, where Caught is cleared.
TEST_F(PlayerTest, ACatchBendsTheRodFurtherAndIsLetGoAtTheTop) {
  TPlayer& p = CreateAngler();
  Hold(isDown, true);
  Frames(10);
  Hold(isDown, false);
  p.Caught = true;
  Frame();
  EXPECT_EQ(p.Rod->AnimFrame, 2);
  EXPECT_EQ(p.Float->Y, 233 + 2);
  Frames(9);
  ExpectRest(p, 320);
}

// Twenty frames down reach 426; five frames up give 396 = 306 + 15*6. Holding Down again pauses
// the hook there, with Rising off and Up silent.
TEST_F(PlayerTest, DownDuringTheAscentHoldsTheHookUntilReleased) {
  TPlayer& p = CreateAngler();
  Hold(isDown, true);
  Frames(20);
  Hold(isDown, false);
  Frames(5);
  EXPECT_EQ(p.Hook->Y, 306 + 15 * 6);
  Hold(isDown, true);
  Frames(4);
  // Paused: neither lowered again nor rising, so nothing can be hooked.
  EXPECT_EQ(p.Hook->Y, 306 + 15 * 6);
  EXPECT_FALSE(p.Hook->Rising);
  EXPECT_TRUE(p.Reeling);
  EXPECT_FALSE(Sounding("Up"));
  // Releasing again resumes the ascent with a second play of Up, and fourteen more frames reach
  // rest.
  Hold(isDown, false);
  Frame();
  EXPECT_EQ(p.Hook->Y, 306 + 14 * 6);
  EXPECT_TRUE(p.Hook->Rising);
  EXPECT_EQ(Plays("Up"), 2);
  Frames(14);
  ExpectRest(p, 320);
}

TEST_F(PlayerTest, ReleasingDownAtRestDoesNothing) {
  TPlayer& p = CreateAngler();
  Frames(3);
  ExpectRest(p, 320);
  EXPECT_EQ(Plays("Up"), 0);
}

// With SoundOn 0 neither the lowering nor the reeling plays or stops any voice.
TEST_F(PlayerTest, WithSoundOffTheReelIsSilent) {
  records::Cfg.SoundOn = 0;
  CreateAngler();
  Hold(isDown, true);
  Frames(5);
  Hold(isDown, false);
  Frames(6);
  EXPECT_TRUE(SoundLog().empty());
}

TEST_F(PlayerTest, NothingMovesWhilePlayIsFrozen) {
  TPlayer& p = CreateAngler();
  form->Timer2.SetEnabled(true);
  Hold(isDown, true);
  Hold(isLeft, true);
  Frames(10);
  EXPECT_EQ(p.X, 320);
  EXPECT_EQ(p.Hook->Y, 306);
}

// The hook is at 330 after four frames down. From Stun 0, 128 frames pass with neither walking nor
// lowering; on the next frame the angler steps to 314 and the hook to 336.
TEST_F(PlayerTest, AStunFreezesAnglerAndTackleFor128Frames) {
  TPlayer& p = CreateAngler();
  Hold(isDown, true);
  Frames(4);
  p.Stun = 0;
  Hold(isLeft, true);
  Frames(128);
  EXPECT_EQ(p.Stun, 128);
  EXPECT_EQ(p.X, 320);
  EXPECT_EQ(p.Hook->Y, 330);
  EXPECT_EQ(p.Line->Bottom, 330);
  p.Visible = false;
  Frame();
  EXPECT_FALSE(p.Hook->Visible);
  EXPECT_EQ(p.X, 314);
  EXPECT_EQ(p.Hook->Y, 336);
}

TEST_F(PlayerTest, ResetTackleMidAscentPutsEverythingAtRest) {
  TPlayer& p = CreateAngler();
  Hold(isRight, true);
  Hold(isDown, true);
  // Right is held for fifteen frames in all (12 + 3), so ResetTackle leaves the tackle resting
  // beside X = 320 + 90.
  Frames(12);
  Hold(isDown, false);
  p.Caught = true;
  Frames(3);
  ASSERT_TRUE(p.Hook->Rising);
  p.ResetTackle();
  ExpectRest(p, 320 + 15 * 6);
}

// On the Game screen all five sprites stay; the first frame on Menu removes them, frees them and
// clears the current player.
TEST_F(PlayerTest, OnTheMenuTheAnglerRemovesHimselfAndHisTackle) {
  TPlayer& p = CreateAngler();
  engine::TSpriteRef<TPlayer> ref = &p;
  game::CurScreen = "Game";
  Frame();
  EXPECT_EQ(Root().SpriteCount, 5);
  game::CurScreen = "Menu";
  Frame();
  EXPECT_FALSE(ref);
  EXPECT_EQ(Root().SpriteCount, 0);
  EXPECT_EQ(game::CurrentPlayer(), nullptr);
}

// A second Remove adds nothing: the dead list still holds the angler and his four tackle sprites.
TEST_F(PlayerTest, RemoveMarksAllFiveAndTwiceIsHarmless) {
  TPlayer& p = CreateAngler();
  p.Remove();
  p.Remove();
  EXPECT_EQ(Root().DeadSprites.size(), 5u);
  form->DXSpriteEngine1.FreeDead();
  EXPECT_EQ(Root().SpriteCount, 0);
}

TEST_F(PlayerTest, LineRunsFromTheFloatsBottomToTheHooksTop) {
  TPlayer& p = CreateAngler();
  p.Visible = true;
  // Ten frames down put the hook's top at 306 + 60 = 366, so the line covers rows from the float's
  // bottom to 365.
  Hold(isDown, true);
  Frames(10);  // hook at 366
  const int x = p.Line->X;
  const int top = p.Float->Y + FloatHeight();
  const int lineWidth = GamePicture("Leska").Width();
  // Between the float and the hook nothing else is drawn at the line's X.
  EXPECT_EQ(Screen().Pixel(x, top), playtest::kLineColour);
  EXPECT_EQ(Screen().Pixel(x + lineWidth - 1, 365), playtest::kLineColour);
  EXPECT_EQ(Screen().Pixel(x + lineWidth, 300), 0u);
  EXPECT_EQ(Screen().Pixel(x, 366), playtest::kHookColour);
  EXPECT_EQ(Screen().Pixel(x, top - 1), playtest::kFloatColour);
}

// The pixel at the rod's right end, row 233, gives the pattern drawn: 0 while lowering, 1 when
// reeling, 2 with a catch.
TEST_F(PlayerTest, RodShowsThePatternOfItsState) {
  TPlayer& p = CreateAngler();
  p.Visible = true;
  Hold(isDown, true);
  Frames(3);
  // The rod's right end lies beside the float and hook.
  const int x = p.Rod->X + GamePicture("Udochka").Width() - 1;
  EXPECT_EQ(Screen().Pixel(x, 233), playtest::kRodColours[0]);
  Hold(isDown, false);
  Frame();
  EXPECT_EQ(Screen().Pixel(x, 233), playtest::kRodColours[1]);
  p.Caught = true;
  Frame();
  EXPECT_EQ(Screen().Pixel(x, 233), playtest::kRodColours[2]);
}

}  // namespace
