// The screens driven through the real window on the test platform: start-up
// to the menu, every builder, the question screens, play with its timers, the
// end of a game, and the close request on every screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "form_fixture.h"
#include "game/level.h"
#include "game/player.h"
#include "game/scenery.h"
#include "game/task_panel.h"

namespace {

using apptest::FormTest;
using game::Buttons;
using game::CurItem;
using game::CurScreen;
using game::ReturnItem;
using platform::EventKind;

// The helpers below read the game's global state (Buttons, CurScreen, CurItem, the sprites) after
// the form's builders have run.
class ScreensTest : public FormTest {
 protected:
  // The game in a window with its pictures and the default table (1000 down to 100).
  app::TForm1& StartWithPictures(uint8_t musicOn = 0) {
    // Built pictures are used here, so names such as "FonMenu" can be checked. Tests that skip
    // this, like MissingPicturesLeaveEveryScreenWorking, run without them.
    UseBuiltData();
    WriteSettings(1, musicOn);
    app::TForm1& form = Start();
    // The table is reset after Start, so it runs from 1000 down to 100 whatever settings file was
    // loaded. The limits 100 and 101 in GameOverTest depend on this.
    records::ResetScores(100);
    return form;
  }
  // Buttons is indexed from 1. Entry 7 on the menu names as "", which shows how an empty entry
  // reads.
  std::vector<std::string> ButtonNames(size_t count) {
    std::vector<std::string> names;
    for (size_t i = 1; i <= count; ++i)
      names.push_back(ButtonName(i));
    return names;
  }
  // A null entry counts as unlit, so the check can cover more entries than a screen builds.
  std::vector<bool> LitButtons(size_t count) {
    std::vector<bool> lit;
    for (size_t i = 1; i <= count; ++i)
      lit.push_back(Buttons[i] && Buttons[i]->Lit);
    return lit;
  }
  // Gives an empty name for a missing sprite or image, so tests compare names without null checks.
  std::string Name(const engine::TImageSprite* sprite) {
    return sprite && sprite->Image ? sprite->Image->Name() : "";
  }
  // Dereferences CurrentPlayer(), so it is only called while a game has a player.
  int Score() { return game::PlainScore(*game::CurrentPlayer()); }
  // Runs the message loop until the intro of the current level is over.
  void EndIntro() {
    // The result of RunUntil is not checked here. The 2100 ms limit covers the intro of about two
    // seconds that TheIntroLastsTwoSecondsAndNothingSpawnsMeanwhile measures.
    loop->RunUntil([&] { return !form->Timer2.Enabled(); }, 2100);
  }
  // Runs the clock out. The time bar lifts an empty clock back to one tick
  // whenever a frame comes between two clock ticks, so this can take a few.
  void RunClockOut() {
    // Three ticks of 10 ms would end the clock. The 1000 ms limit leaves room for the lifts back
    // to one tick.
    game::TimeLeft = 3;
    ASSERT_TRUE(loop->RunUntil([&] { return CurScreen == "GameOver"; }, 1000));
  }

  const std::vector<std::string> kMenuNames = {"Start", "Opt", "HScores", "Help", "Visit", "Exit"};
};

TEST_F(ScreensTest, StartUpEndsOnTheMenu) {
  StartWithPictures();
  EXPECT_EQ(CurScreen, "Menu");
  EXPECT_EQ(CurItem, 1);
  EXPECT_EQ(ButtonNames(7),
            (std::vector<std::string>{"Start", "Opt", "HScores", "Help", "Visit", "Exit", ""}));
  // The six menu buttons stand 50 px apart from y 270, so item 3 is at y 370, all at x 260.
  for (size_t i = 1; i <= 6; ++i) {
    EXPECT_EQ(Buttons[i]->X, 260);
    EXPECT_EQ(Buttons[i]->Y, 270 + 50 * int(i - 1));
  }
  EXPECT_EQ(LitButtons(6), (std::vector<bool>{true, false, false, false, false, false}));
  EXPECT_EQ(Name(game::Background.get()), "FonMenu");
  ASSERT_TRUE(game::CheckBox);
  EXPECT_FALSE(game::CheckBox->Shown);
  // One task panel per kind 1..6, pictured Fish1..Fish6, all hidden on the menu.
  for (uint8_t kind = 1; kind <= 6; ++kind) {
    ASSERT_TRUE(game::TaskPanel[kind]);
    EXPECT_FALSE(game::TaskPanel[kind]->Shown);
    EXPECT_EQ(Name(game::TaskPanel[kind].get()), "Fish" + std::to_string(kind));
  }
  // Kind 4's panel sits at (210, -10), partly above the top edge.
  EXPECT_EQ(game::TaskPanel[4]->X, 210);
  EXPECT_EQ(game::TaskPanel[4]->Y, -10);
  EXPECT_EQ(game::CountTextX[3], 190);
  EXPECT_EQ(game::Paused, 0);
  // Background, check box, task panel and six buttons.
  EXPECT_EQ(LiveSprites(), 1 + 1 + 6 + 6);
  EXPECT_TRUE(MessageTexts().empty());
}

TEST_F(ScreensTest, OptionsButtonsInTheirOrderAndBackToTheSameMenuItem) {
  app::TForm1& form = StartWithPictures();
  // CurItem is set by hand to show that BuildOptions keeps it in ReturnItem for the way back.
  CurItem = 2;
  form.BuildOptions();
  EXPECT_EQ(CurScreen, "Options");
  EXPECT_EQ(CurItem, 5);
  EXPECT_EQ(ReturnItem, 2);
  EXPECT_EQ(ButtonNames(7),
            (std::vector<std::string>{"Win", "Full", "On", "Off", "On", "Off", "OptBack"}));
  // The x and y of each of the seven buttons, in entry order 1..7.
  const int places[7][2] = {{350, 110}, {540, 110}, {350, 170}, {447, 170},
                            {350, 230}, {447, 230}, {0, 519}};
  for (size_t i = 1; i <= 7; ++i) {
    EXPECT_EQ(Buttons[i]->X, places[i - 1][0]) << i;
    EXPECT_EQ(Buttons[i]->Y, places[i - 1][1]) << i;
  }
  EXPECT_TRUE(Buttons[7]->Lit);
  EXPECT_EQ(Name(game::OptionsBack.get()), "FonOpt");
  EXPECT_EQ(game::OptionsBack->Y, 0);
  // Created 1, 2, 3, 5, 4, 6, 7: the sound "On" comes before the music "Off".
  std::vector<engine::TSprite*> order;
  // The root's children are read in order. at() gives the position of an entry's sprite among
  // them, so the checks below test the creation order.
  for (int i = 0; i < form.Root()->ChildCount(); ++i)
    order.push_back(form.Root()->Child(i));
  auto at = [&](size_t entry) {
    return std::find(order.begin(), order.end(), Buttons[entry].get()) - order.begin();
  };
  EXPECT_LT(at(3), at(5));
  EXPECT_LT(at(5), at(4));
  EXPECT_LT(at(4), at(6));
  EXPECT_LT(at(6), at(7));
  // Background, check box, six task panels, the options picture and seven buttons.
  EXPECT_EQ(LiveSprites(), 1 + 1 + 6 + 1 + 7);

  // Rebuilding the menu removes the options picture and the seven buttons, bringing the count back
  // to 14. The menu is lit on item 2, taken from ReturnItem.
  form.BuildMenu();
  EXPECT_EQ(LiveSprites(), 1 + 1 + 6 + 6);
  EXPECT_EQ(CurScreen, "Menu");
  EXPECT_EQ(CurItem, 2);
  EXPECT_EQ(LitButtons(6), (std::vector<bool>{false, true, false, false, false, false}));
  EXPECT_FALSE(game::OptionsBack);
}

TEST_F(ScreensTest, TheMenuForgetsTheOptionsAndAnswerHoversAndAPendingKeyClick) {
  app::TForm1& form = StartWithPictures();
  form.BuildOptions();
  // Every hover flag is raised so the check below can tell which ones BuildMenu clears.
  for (bool* flag : {&game::HoverWin, &game::HoverFull, &game::HoverMusicOn, &game::HoverMusicOff,
                     &game::HoverSoundOn, &game::HoverSoundOff, &game::HoverField, &game::HoverYes,
                     &game::HoverNo, &game::HoverBack, &game::HoverButton3})
    *flag = true;
  game::AddTextEditing = true;
  game::KeyClick = true;
  game::KeySum = 300;
  form.BuildMenu();
  // Nine of the flags are cleared, while HoverBack and HoverButton3 are left as they were. The
  // text editing, the pending key click and KeySum are also reset.
  EXPECT_FALSE(game::HoverWin || game::HoverFull || game::HoverMusicOn || game::HoverMusicOff ||
               game::HoverSoundOn || game::HoverSoundOff || game::HoverField || game::HoverYes ||
               game::HoverNo);
  EXPECT_TRUE(game::HoverBack && game::HoverButton3);
  EXPECT_FALSE(game::AddTextEditing);
  EXPECT_FALSE(game::KeyClick);
  EXPECT_EQ(game::KeySum, 0u);
}

TEST_F(ScreensTest, TheTableAndHelpScreensHaveThreeButtonsWithBackSelected) {
  app::TForm1& form = StartWithPictures();
  struct Case {
    void (app::TForm1::*build)();
    uint8_t item;
    const char* screen;
    std::vector<std::string> names;
    int backY;
  };
  // HiScores and Help are driven through member pointers. Each has three buttons with back as
  // entry 3 and selected. The back button's y differs by one pixel: 520 against 519.
  const Case cases[] = {
      {&app::TForm1::BuildHiScores, 3, "HiScores", {"Clear", "World", "OptBack"}, 520},
      {&app::TForm1::BuildHelp, 4, "Help", {"Previos", "Next", "OptBack"}, 519}};
  for (const Case& c : cases) {
    CurItem = c.item;
    (form.*c.build)();
    EXPECT_EQ(CurScreen, c.screen);
    EXPECT_EQ(CurItem, 3);
    EXPECT_EQ(ReturnItem, c.item);
    EXPECT_EQ(ButtonNames(3), c.names);
    EXPECT_EQ(LitButtons(3), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(Buttons[3]->Y, c.backY);
    form.BuildMenu();
    // Going back reselects the menu item that opened the screen, as kept in ReturnItem.
    EXPECT_EQ(CurItem, c.item);
    EXPECT_EQ(LiveSprites(), 1 + 1 + 6 + 6) << c.screen;
  }
  CurItem = 3;
  form.BuildHiScores();
  EXPECT_EQ(Name(game::HiScoresBack.get()), "FonHScr");
  // The table picture sits at y 1, and its "World" button, entry 2, at y 477.
  EXPECT_EQ(game::HiScoresBack->Y, 1);
  EXPECT_EQ(Buttons[2]->Y, 477);
  form.BuildMenu();
  form.BuildHelp();
  EXPECT_EQ(Name(game::HelpBack.get()), "FonHelp");
  EXPECT_EQ(Name(game::HelpSheet.get()), "Hlp1");
  // The help sheet sits at y 84 on its own picture; "Next" is at x 375.
  EXPECT_EQ(game::HelpSheet->Y, 84);
  EXPECT_EQ(Buttons[2]->X, 375);
}

TEST_F(ScreensTest, HelpPagesCycleBothWaysAndEveryVisitStartsAtOne) {
  app::TForm1& form = StartWithPictures();
  form.BuildHelp();
  std::vector<std::string> pages;
  for (int i = 0; i < 4; ++i) {
    // Turning wraps around in both directions: forward from page 4 gives page 1, and back from
    // page 1 gives page 4.
    form.TurnHelpPage(+1);
    pages.push_back(Name(game::HelpSheet.get()));
  }
  for (int i = 0; i < 3; ++i) {
    form.TurnHelpPage(-1);
    pages.push_back(Name(game::HelpSheet.get()));
  }
  EXPECT_EQ(pages,
            (std::vector<std::string>{"Hlp2", "Hlp3", "Hlp4", "Hlp1", "Hlp4", "Hlp3", "Hlp2"}));
  // Each page replaced the one before: one sheet is left.
  EXPECT_EQ(LiveSprites(), 1 + 1 + 6 + 3 + 1 + 1);
  form.BuildMenu();
  form.BuildHelp();
  // The page number is reset by BuildHelp itself, not by BuildMenu: each visit opens on Hlp1.
  EXPECT_EQ(game::HelpPage, 1);
  EXPECT_EQ(Name(game::HelpSheet.get()), "Hlp1");
}

TEST_F(ScreensTest, ExitAnsweredNoKeepsTheMenuButtonsAndSelectsTheFirst) {
  app::TForm1& form = StartWithPictures();
  std::vector<game::TMenuB*> before;
  for (size_t i = 1; i <= 6; ++i)
    before.push_back(Buttons[i].get());
  CurItem = 4;
  // Item 4 is selected by hand to show that AskExit moves the selection to 1 and that CancelExit
  // relights entry 1.
  Buttons[1]->Lit = false;
  Buttons[4]->Lit = true;
  form.AskExit();
  EXPECT_EQ(CurScreen, "Exit?");
  EXPECT_EQ(CurItem, 1);
  EXPECT_EQ(Name(game::Question.get()), "Qtns");
  EXPECT_EQ(game::Question->X, 165);
  form.CancelExit();
  EXPECT_EQ(LiveSprites(), 1 + 1 + 6 + 6);
  EXPECT_EQ(CurScreen, "Menu");
  EXPECT_EQ(CurItem, 1);
  EXPECT_FALSE(game::Question);
  // The same six button objects survive the question, compared by pointer: the menu is not
  // rebuilt.
  for (size_t i = 1; i <= 6; ++i)
    EXPECT_EQ(Buttons[i].get(), before[i - 1]);
  EXPECT_EQ(LitButtons(6), (std::vector<bool>{true, false, false, false, false, false}));
}

TEST_F(ScreensTest, ExitAnsweredYesSavesAndEnds) {
  app::TForm1& form = StartWithPictures();
  form.AskExit();
  // SoundOn is changed after AskExit, so the later load can only show 0 if ConfirmExit saved the
  // settings.
  records::Cfg.SoundOn = 0;
  form.ConfirmExit();
  EXPECT_TRUE(app::Application.Terminated);
  // The value in memory is set back to 1, so the 0 can only come from the file that LoadConfig
  // reads.
  records::Cfg.SoundOn = 1;
  records::LoadConfig([] {});
  EXPECT_EQ(records::Cfg.SoundOn, 0);
}

TEST_F(ScreensTest, ClearQuestionOverTheTableEitherWay) {
  app::TForm1& form = StartWithPictures();
  form.BuildHiScores();
  CurItem = 1;
  form.AskClear();
  EXPECT_EQ(CurScreen, "Clear?");
  EXPECT_EQ(CurItem, 1);
  ASSERT_TRUE(game::Question);
  // CurItem 2 is set before closing to show that closing ignores it: the table comes back on entry
  // 1.
  CurItem = 2;
  form.CloseClearQuestion();
  // Background, check box, panels, the table picture and its three buttons; the question picture
  // is gone.
  EXPECT_EQ(LiveSprites(), 1 + 1 + 6 + 1 + 3);
  EXPECT_EQ(CurScreen, "HiScores");
  EXPECT_EQ(CurItem, 1);
  EXPECT_FALSE(game::Question);
}

TEST_F(ScreensTest, StartPlayBuildsThePlayScreenAndTheFirstLevel) {
  UseBuiltData();
  // Music on, so the check at the end sees the play module sounding.
  WriteSettings(1, 1);
  app::TForm1& form = Start();
  // The cursor count starts at 0 here. A negative count afterwards shows that StartPlay hid the
  // cursor.
  fake.window.SetCursorCount(0);
  form.StartPlay();
  // Background, check box, panel, frame and bar, cat, wave, angler and tackle.
  EXPECT_EQ(LiveSprites(), 1 + 1 + 6 + 2 + 1 + 1 + 5);
  EXPECT_EQ(CurScreen, "Game");
  EXPECT_EQ(Name(game::Background.get()), "FonGame");
  EXPECT_TRUE(game::LimitBar);
  EXPECT_TRUE(game::WindowCat);
  EXPECT_TRUE(game::WaveSprite);
  game::TPlayer* player = game::CurrentPlayer();
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(game::CurPlayer, 0);
  EXPECT_EQ(Score(), 0);
  EXPECT_EQ(game::Level, 1);
  // Level 1 starts with 1100 ticks on the clock; TheBonusCountFrom1050 shows level 2 starting with
  // 1300.
  EXPECT_EQ(game::TimeLeft, 1100);
  EXPECT_TRUE(game::TaskPanel[1]->Shown);
  EXPECT_TRUE(player->Visible);
  EXPECT_EQ(game::Paused, 0);
  EXPECT_EQ(game::GameEnded, 0);
  EXPECT_EQ(ReturnItem, 1);
  EXPECT_LT(fake.window.CursorCount(), 0);
  EXPECT_TRUE(form.Timer2.Enabled());
  EXPECT_FALSE(form.Timer1.Enabled());
  // The menu buttons are all gone once play starts.
  for (size_t i = 1; i <= 6; ++i)
    EXPECT_FALSE(Buttons[i]) << i;
  // The play music, not the menu's.
  EXPECT_EQ(audio.ModuleLoads().back(), dir + "Sound/2.xm");
  EXPECT_EQ(audio.SoundingModule(), game::SongHandle);
}

TEST_F(ScreensTest, TheIntroLastsTwoSecondsAndNothingSpawnsMeanwhile) {
  app::TForm1& form = StartWithPictures();
  form.StartPlay();
  // After 1900 ms the intro of about two seconds is still on, nothing has spawned, and the clock
  // is untouched.
  loop->RunFor(1900);
  EXPECT_TRUE(form.Timer2.Enabled());
  EXPECT_EQ(game::FishCount + game::AnimalCount + game::ObjectCount, 0);
  EXPECT_EQ(game::TimeLeft, 1100);
  loop->RunFor(150);
  EXPECT_FALSE(form.Timer2.Enabled());
  EXPECT_TRUE(form.Timer1.Enabled());
  EXPECT_EQ(CurScreen, "Game");
  // Now the clock runs: 10 ms a tick.
  loop->RunFor(1000);
  // 1000 ms at 10 ms a tick is about 100 ticks: 1100 goes to about 1000. The margin of 12 allows
  // for where the ticks fall.
  EXPECT_NEAR(game::TimeLeft, 1000, 12);
}

TEST_F(ScreensTest, PauseDuringTheIntroHoldsItAndResumeEndsItAtOnce) {
  app::TForm1& form = StartWithPictures();
  form.StartPlay();
  loop->RunFor(500);
  // Paused 500 ms into the intro, Timer2 stays on well past its two seconds, and the clock does
  // not start.
  form.PausePlay();
  loop->RunFor(4500);
  EXPECT_TRUE(form.Timer2.Enabled());
  EXPECT_FALSE(form.Timer1.Enabled());
  EXPECT_EQ(game::TimeLeft, 1100);
  // Resuming ends the held intro at once instead of running out its rest.
  form.ResumePlay();
  EXPECT_FALSE(form.Timer2.Enabled());
  EXPECT_TRUE(form.Timer1.Enabled());
  EXPECT_EQ(game::Paused, 0);
}

TEST_F(ScreensTest, ATimer2TickWhilePausedOrCountingTheBonusChangesNothing) {
  app::TForm1& form = StartWithPictures();
  form.StartPlay();
  struct Case {
    uint8_t paused;
    bool bonus;
    bool ends;
  };
  // Three cases: paused, bonus count running, and neither. Only the last ends the intro.
  for (const Case& c : {Case{1, false, false}, Case{0, true, false}, Case{0, false, true}}) {
    form.Timer2.SetEnabled(true);
    form.Timer1.SetEnabled(false);
    form.Timer4.SetEnabled(c.bonus);
    game::Paused = c.paused;
    // The player is hidden first, so seeing it visible again is the sign that the tick ended the
    // intro.
    game::CurrentPlayer()->Visible = false;
    form.Timer2Timer();
    EXPECT_EQ(form.Timer2.Enabled(), !c.ends);
    EXPECT_EQ(form.Timer1.Enabled(), c.ends);
    EXPECT_EQ(game::CurrentPlayer()->Visible, c.ends);
  }
}

TEST_F(ScreensTest, TheBonusCountFrom1050GivesFiftyPointsThenTheNextLevel) {
  app::TForm1& form = StartWithPictures();
  form.StartPlay();
  EndIntro();
  // The level's one fish is landed: the level completes and the count starts.
  game::LandDress(1, 10);
  ASSERT_TRUE(form.Timer4.Enabled());
  EXPECT_TRUE(form.Timer2.Enabled());
  EXPECT_FALSE(form.Timer1.Enabled());
  game::TimeLeft = 1050;
  const int before = Score();
  // Each tick moves 100 off the clock and adds 5 points: 1050 becomes 50 after ten ticks, for 50
  // points.
  for (int i = 0; i < 10; ++i)
    form.Timer4Timer();
  EXPECT_EQ(game::TimeLeft, 50);
  EXPECT_EQ(Score(), before + 50);
  EXPECT_EQ(game::Level, 1);
  // With only 50 left, the eleventh tick adds nothing. It stops the count and starts level 2 with
  // 1300 on the clock and its intro on.
  form.Timer4Timer();
  EXPECT_FALSE(form.Timer4.Enabled());
  EXPECT_EQ(game::Level, 2);
  EXPECT_EQ(game::TimeLeft, 1300);
  EXPECT_EQ(Score(), before + 50);
  EXPECT_TRUE(form.Timer2.Enabled());
}

TEST_F(ScreensTest, TheBonusCountRunsOnItsTimerAndTheNextIntroFollows) {
  app::TForm1& form = StartWithPictures();
  form.StartPlay();
  EndIntro();
  game::LandDress(1, 10);
  game::TimeLeft = 1050;
  // Eleven ticks of 128 ms, then the next level's intro.
  loop->RunFor(128 * 11 + 20);
  EXPECT_EQ(game::Level, 2);
  EXPECT_FALSE(form.Timer4.Enabled());
  EXPECT_TRUE(form.Timer2.Enabled());
  // 10 for the landed fish plus the 50 from the bonus count.
  EXPECT_EQ(Score(), 10 + 50);
  EndIntro();
  EXPECT_TRUE(form.Timer1.Enabled());
}

class GameOverTest : public ScreensTest {
 protected:
  // Plays until the clock runs out with the given score.
  void RunOutOfTime(uint32_t score) {
    form->StartPlay();
    EndIntro();
    // Scores are stored masked, so the plain value is masked before it is set.
    game::CurrentPlayer()->Score = int32_t(records::MaskedScore(score));
    RunClockOut();
  }
};

TEST_F(GameOverTest, TimeUpShowsGameOverThenGameOver2ThenTheMenu) {
  // Music is on, so the return to the menu has to load the menu's module, Sound/1.xm.
  StartWithPictures(1);
  WriteMenuMusic();
  RunOutOfTime(50);
  EXPECT_EQ(CurScreen, "GameOver");
  EXPECT_EQ(game::GameEnded, 1);
  EXPECT_EQ(game::Paused, 1);
  EXPECT_TRUE(game::Question);
  EXPECT_FALSE(form->Timer1.Enabled());
  EXPECT_TRUE(form->Timer3.Enabled());
  // GameOver lasts two seconds, then GameOver2 two more, both on Timer3.
  loop->RunFor(2000);
  EXPECT_EQ(CurScreen, "GameOver2");
  loop->RunFor(2000);
  // 50 does not beat the default table's last entry (100): back to the menu.
  Frames(2);
  EXPECT_EQ(LiveSprites(), 1 + 1 + 6 + 6);
  EXPECT_EQ(CurScreen, "Menu");
  EXPECT_EQ(CurItem, 1);
  EXPECT_FALSE(form->Timer1.Enabled() || form->Timer2.Enabled() || form->Timer3.Enabled());
  EXPECT_EQ(game::CurrentPlayer(), nullptr);
  EXPECT_FALSE(game::LimitBar || game::WindowCat || game::WaveSprite || game::Question);
  EXPECT_EQ(Name(game::Background.get()), "FonMenu");
  EXPECT_GE(fake.window.CursorCount(), 0);
  EXPECT_EQ(audio.ModuleLoads().back(), dir + "Sound/1.xm");
  for (uint8_t kind = 1; kind <= 6; ++kind)
    EXPECT_FALSE(game::TaskPanel[kind]->Shown);
}

TEST_F(GameOverTest, AScoreBeatingTheLastEntryGoesToTheNameEntry) {
  StartWithPictures();
  // 101 beats the last entry of 100, so GameOver2 leads to the name entry.
  RunOutOfTime(101);
  loop->RunFor(4000);
  EXPECT_EQ(CurScreen, "EnterName");
  EXPECT_TRUE(game::CheckBox->Shown);
  EXPECT_TRUE(game::Question);
  EXPECT_FALSE(game::Sending);
  EXPECT_EQ(game::Paused, 1);
  EXPECT_TRUE(form->Timer2.Enabled());
  EXPECT_FALSE(form->Timer1.Enabled());
  // The game's sprites stay behind the question; the creatures are gone.
  EXPECT_NE(game::CurrentPlayer(), nullptr);
  EXPECT_TRUE(game::LimitBar && game::WindowCat && game::WaveSprite);
  // The name entry does not time out: five more seconds leave it showing.
  loop->RunFor(5000);
  EXPECT_EQ(CurScreen, "EnterName");
}

TEST_F(GameOverTest, AnEqualScoreDoesNotQualify) {
  StartWithPictures();
  // Equal to entry 10, which is 100, the score is not enough to enter the table.
  RunOutOfTime(100);
  loop->RunFor(4000);
  EXPECT_EQ(CurScreen, "Menu");
}

TEST_F(GameOverTest, AGameEndingBelowZeroGoesToTheMenu) {
  // -50 read unsigned is 4294967246, far above every entry of the table.
  StartWithPictures();
  RunOutOfTime(uint32_t(-50));
  loop->RunFor(4000);
  EXPECT_EQ(CurScreen, "Menu");
  // The top entry is still 1000, so nothing was inserted.
  EXPECT_EQ(records::PlainScore(records::Cfg.Scores[0].Score), 1000u);
}

TEST_F(GameOverTest, AKeyOnGameOver2LeavesAtOnce) {
  StartWithPictures();
  RunOutOfTime(0);
  loop->RunFor(2000);
  ASSERT_EQ(CurScreen, "GameOver2");
  // Leaving at once also stops Timer3, so no later tick acts on the menu.
  form->LeaveGameOver2();
  EXPECT_EQ(CurScreen, "Menu");
  EXPECT_FALSE(form->Timer3.Enabled());
}

TEST_F(GameOverTest, LeavingTheNameEntryReturnsToTheMenuOnTheGivenItem) {
  StartWithPictures();
  for (uint8_t item : {uint8_t(1), uint8_t(3)}) {
    // Each pass plays a whole game to a qualifying score, first leaving on item 1 and then on item
    // 3.
    RunOutOfTime(5000);
    loop->RunFor(4000);
    ASSERT_EQ(CurScreen, "EnterName");
    // Set so the check below shows that leaving the name entry clears it.
    game::Sending = true;
    form->LeaveNameEntry(item);
    Frames(2);
    EXPECT_EQ(CurScreen, "Menu");
    EXPECT_EQ(CurItem, item);
    EXPECT_FALSE(game::CheckBox->Shown);
    EXPECT_FALSE(game::Sending);
    EXPECT_FALSE(game::Question || game::LimitBar || game::WindowCat || game::WaveSprite);
    EXPECT_EQ(Name(game::Background.get()), "FonMenu");
    EXPECT_EQ(LiveSprites(), 1 + 1 + 6 + 6);
  }
}

TEST_F(ScreensTest, EscapeInPlayAsksAndNoResumes) {
  app::TForm1& form = StartWithPictures();
  form.StartPlay();
  EndIntro();
  // LeaveGame pauses play, shows the question and the cursor, and leaves Timer2 on.
  form.LeaveGame();
  EXPECT_EQ(CurScreen, "ExitGame?");
  EXPECT_EQ(CurItem, 1);
  EXPECT_TRUE(game::Question);
  EXPECT_EQ(game::Paused, 1);
  EXPECT_TRUE(form.Timer2.Enabled());
  EXPECT_GE(fake.window.CursorCount(), 0);
  const int32_t frozen = game::TimeLeft;
  // Three seconds on the question do not move the clock.
  loop->RunFor(3000);
  EXPECT_EQ(game::TimeLeft, frozen);
  EXPECT_EQ(CurScreen, "ExitGame?");
  form.ResumeFromExitGame();
  LiveSprites();
  EXPECT_EQ(CurScreen, "Game");
  EXPECT_FALSE(game::Question);
  EXPECT_EQ(game::Paused, 0);
  EXPECT_TRUE(form.Timer1.Enabled());
  // A negative count shows the cursor is hidden again for play.
  EXPECT_LT(fake.window.CursorCount(), 0);
}

TEST_F(ScreensTest, YesOnExitGameEndsTheGame) {
  app::TForm1& form = StartWithPictures();
  form.StartPlay();
  EndIntro();
  form.LeaveGame();
  form.EndFromExitGame();
  // Two frames let the ended game's sprites go before the count drops back to the menu's 14.
  Frames(2);
  EXPECT_EQ(LiveSprites(), 1 + 1 + 6 + 6);
  EXPECT_EQ(CurScreen, "Menu");
  EXPECT_EQ(game::GameEnded, 1);
  EXPECT_FALSE(game::Question);
}

TEST_F(ScreensTest, CloseRequestOnEachScreen) {
  app::TForm1& form = StartWithPictures();
  // A close request never ends the program here; at most it asks.
  auto close = [&] {
    fake.events.Push(EventKind::CloseRequest);
    loop->RunFor(20);
    EXPECT_FALSE(app::Application.Terminated);
  };
  const int menuSprites = 1 + 1 + 6 + 6;
  // The menu and the screens reached from it ask "Exit?", leaving nothing behind.
  struct Case {
    const char* name;
    void (app::TForm1::*build)();
  };
  for (const Case& c :
       {Case{"Menu", nullptr}, Case{"Options", &app::TForm1::BuildOptions},
        Case{"HiScores", &app::TForm1::BuildHiScores}, Case{"Help", &app::TForm1::BuildHelp}}) {
    // A null builder stands for the menu as it already is.
    if (c.build) (form.*c.build)();
    close();
    EXPECT_EQ(CurScreen, "Exit?") << c.name;
    EXPECT_EQ(CurItem, 1);
    // Only the question picture is added: the screen under it was replaced by the menu's sprites.
    EXPECT_EQ(LiveSprites(), menuSprites + 1) << c.name;
    // Asked already: a second request changes nothing.
    close();
    EXPECT_EQ(LiveSprites(), menuSprites + 1) << c.name;
    form.CancelExit();
  }
  // The clear question is closed unanswered and the table's screen goes with it.
  form.BuildHiScores();
  form.AskClear();
  // The table is copied so the check after closing shows it was not cleared.
  const auto table = records::Cfg.Scores;
  close();
  EXPECT_EQ(CurScreen, "Exit?");
  EXPECT_EQ(LiveSprites(), menuSprites + 1);
  EXPECT_EQ(records::Cfg.Scores, table);
  form.CancelExit();

  // During a game the request is ignored on every screen.
  form.StartPlay();
  // Counted once, so the question added on GameOver2 can be checked against it.
  const int playSprites = LiveSprites();
  close();
  EXPECT_EQ(CurScreen, "Game");
  form.LeaveGame();
  close();
  EXPECT_EQ(CurScreen, "ExitGame?");
  form.ResumeFromExitGame();
  EndIntro();
  // The play goes on to the end of the game, with a close request on each screen it passes
  // through.
  RunClockOut();
  close();
  EXPECT_EQ(CurScreen, "GameOver");
  loop->RunFor(2000);
  EXPECT_EQ(CurScreen, "GameOver2");
  close();
  EXPECT_EQ(CurScreen, "GameOver2");
  EXPECT_EQ(LiveSprites(), playSprites + 1);
  // A very large score, so GameOver2 leads to the name entry instead of the menu.
  game::CurrentPlayer()->Score = int32_t(records::MaskedScore(99999));
  loop->RunFor(2000);
  EXPECT_EQ(CurScreen, "EnterName");
  close();
  EXPECT_EQ(CurScreen, "EnterName");
}

TEST_F(ScreensTest, DeactivationDuringPlayPausesAndPlayResumesOnlyWhenAsked) {
  app::TForm1& form = StartWithPictures();
  form.StartPlay();
  EndIntro();
  // Losing the focus pauses play. Getting it back leaves the game paused until ResumePlay is
  // called.
  fake.events.Push(EventKind::Deactivate);
  loop->RunFor(50);
  fake.events.Push(EventKind::Activate);
  loop->RunFor(3000);
  EXPECT_EQ(game::Paused, 1);
  EXPECT_FALSE(form.Timer1.Enabled());
  form.ResumePlay();
  EXPECT_TRUE(form.Timer1.Enabled());
}

TEST_F(ScreensTest, MissingPicturesLeaveEveryScreenWorking) {
  // Without the built data the pictures are missing, yet the menu, Options and play all still
  // build and run.
  WriteSettings(1, 0);
  app::TForm1& form = Start();
  EXPECT_EQ(CurScreen, "Menu");
  form.BuildOptions();
  form.BuildMenu();
  form.StartPlay();
  loop->RunFor(2500);
  EXPECT_EQ(CurScreen, "Game");
  // Only the files' absence was reported, once, at start-up.
  EXPECT_EQ(MessageTexts().size(), 1u);
}

}  // namespace
