// Key releases against a recording window: the guards, the selection moves,
// the questions, Escape and Enter per screen, window mode, pause, speed, and
// typing into the name and the Options field.
#include "input/keyboard.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "input_fixture.h"
#include "platform/keys.h"

namespace {

using inputtest::InputTest;
using inputtest::Log;
using namespace platform;  // virtual-key codes and shift flags

// Letter keys arrive as the code of their capital letter.
constexpr uint16_t kKeyN = 'N';
constexpr uint16_t kKeyP = 'P';
constexpr uint16_t kKeyY = 'Y';

using Keys = std::vector<uint16_t>;

// Every key goes in through FormKeyUp: the handlers act on the release, never on the press.
class KeyboardTest : public InputTest {
 protected:
  // Releases key; returns the code as the handler left it.
  uint16_t Release(uint16_t key, uint8_t shift = 0) {
    // FormKeyUp can rewrite key through its reference: Y on a question comes back as Return and
    // Left as Up, which is what the tests read from the returned value.
    input::FormKeyUp(shell, key, shift);
    return key;
  }
  // Each character's code is released with the same shift, so "AB" types "ab" unless Shift is
  // given.
  void Type(const std::string& keys, uint8_t shift = 0) {
    for (char c : keys)
      Release(uint16_t(c), shift);
  }
};

// Each case starts fresh on the name entry with the error box up: no key types, acts or adds to
// KeySum, and only Return, Escape and Space clear the guard.
TEST_F(KeyboardTest, WhileTheErrorBoxIsUpOnlyItsClosingKeysClearTheGuard) {
  struct Case {
    uint16_t key;
    bool guardAfter;
  };
  const Case cases[] = {{kVkReturn, false}, {kVkEscape, false}, {kVkSpace, false},
                        {'A', true},        {kVkUp, true},      {kVkF12, true}};
  for (const Case& c : cases) {
    Screen("EnterName");
    game::PlayerName = "Ann";
    game::ErrorBoxUp = true;
    shell.log.clear();
    Release(c.key);
    EXPECT_EQ(game::ErrorBoxUp, c.guardAfter) << c.key;
    EXPECT_EQ(shell.log, Log{}) << c.key;
    EXPECT_EQ(game::PlayerName, "Ann") << c.key;
    EXPECT_EQ(game::KeySum, 0u) << c.key;
  }
  // The closing key itself is swallowed; once the guard is clear the next
  // release is handled as usual.
  Release(kVkEscape);
  EXPECT_EQ(game::CurScreen, "EnterName");
  Release('B');
  EXPECT_EQ(game::PlayerName, "Annb");
}

// Even Escape and P are dropped while the bonus is counted, and nothing reaches KeySum.
TEST_F(KeyboardTest, DuringTheBonusCountEveryKeyIsIgnored) {
  Screen("Game");
  shell.bonusCounting = true;
  for (uint16_t key :
       Keys{kVkEscape, kKeyP, kVkReturn, kVkSpace, kVkLeft, kVkF12, kVkAdd, uint16_t('A')})
    Release(key);
  EXPECT_EQ(shell.log, Log{});
  EXPECT_EQ(game::KeySum, 0u);
  EXPECT_EQ(game::CurScreen, "Game");
}

// Even Shift alone leaves, and the key is not added to KeySum.
TEST_F(KeyboardTest, AnyKeyOnGameOver2LeavesAtOnceAndNothingElse) {
  for (uint16_t key : Keys{uint16_t('A'), kVkEscape, kVkReturn, kVkLeft, kVkShift}) {
    Screen("GameOver2");
    shell.log.clear();
    Release(key);
    EXPECT_EQ(shell.log, Log{"LeaveGameOver2"}) << key;
    EXPECT_EQ(game::KeySum, 0u) << key;
  }
}

TEST_F(KeyboardTest, OnGameOverNoKeyChangesTheScreen) {
  Screen("GameOver");
  for (uint16_t key : Keys{uint16_t('A'), kVkEscape, kVkReturn, kVkSpace, kKeyP})
    Release(key);
  EXPECT_EQ(shell.log, Log{});
  EXPECT_EQ(game::CurScreen, "GameOver");
}

// Menu, Options and the tables wrap at both ends and take Left and Right as Up and Down; on the
// Menu the new item's button lights, while on Options only item 5 lights a button, the seventh.
TEST_F(KeyboardTest, UpAndDownMoveTheSelectionOfEachScreen) {
  struct Case {
    const char* screen;
    uint8_t item;
    uint16_t key;
    uint8_t expected;
    int sounds;
    std::vector<bool> lit;  // buttons 1 to n afterwards
  };
  const Case cases[] = {
      {"Menu", 1, kVkUp, 6, 1, {false, false, false, false, false, true}},
      {"Menu", 4, kVkUp, 3, 1, {false, false, true, false, false, false}},
      {"Menu", 6, kVkDown, 1, 1, {true, false, false, false, false, false}},
      {"Menu", 2, kVkRight, 3, 1, {false, false, true, false, false, false}},
      {"Menu", 2, kVkLeft, 1, 1, {true, false, false, false, false, false}},
      {"Options", 1, kVkUp, 5, 1, {false, false, false, false, false, false, true}},
      {"Options", 5, kVkDown, 1, 1, {false, false, false, false, false, false, false}},
      {"Options", 3, kVkLeft, 2, 1, {false, false, false, false, false, false, false}},
      {"Options", 4, kVkRight, 5, 1, {false, false, false, false, false, false, true}},
      {"HiScores", 1, kVkUp, 3, 1, {false, false, true}},
      {"HiScores", 3, kVkDown, 1, 1, {true, false, false}},
      {"Help", 2, kVkLeft, 1, 1, {true, false, false}},
      {"Help", 2, kVkRight, 3, 1, {false, false, true}},
      // The questions do not wrap: Up on YES and Down on NO do nothing.
      {"Exit?", 2, kVkUp, 1, 1, {}},
      {"Exit?", 1, kVkUp, 1, 0, {}},
      {"ExitGame?", 1, kVkRight, 2, 1, {}},
      {"ExitGame?", 2, kVkDown, 2, 0, {}},
      {"Clear?", 2, kVkLeft, 1, 1, {}},
      {"Clear?", 2, kVkRight, 2, 0, {}},
      // No selection in play.
      {"Game", 1, kVkUp, 1, 0, {}},
      {"EnterName", 1, kVkDown, 1, 0, {}},
  };
  // Each case starts from a freshly built screen; the lit buttons are checked only where a case
  // lists them.
  for (const Case& c : cases) {
    Screen(c.screen, c.item);
    shell.log.clear();
    Release(c.key);
    EXPECT_EQ(game::CurItem, c.expected) << c.screen << " " << c.key;
    EXPECT_EQ(Clicks(), c.sounds) << c.screen << " " << c.key;
    if (!c.lit.empty()) EXPECT_EQ(Lit(c.lit.size()), c.lit) << c.screen << " " << c.key;
  }
}

// From item 1, Down, Up, Up goes 2, 1, then wraps to 6, and no click is logged.
TEST_F(KeyboardTest, WithSoundOffTheSelectionMovesSilently) {
  records::Cfg.SoundOn = 0;
  Screen("Menu", 1);
  Release(kVkDown);
  Release(kVkUp);
  Release(kVkUp);
  EXPECT_EQ(game::CurItem, 6);
  EXPECT_EQ(Clicks(), 0);
}

// Up and Left move off the field and end editing; Down and Right keep it, whatever the selection
// becomes.
TEST_F(KeyboardTest, UpEndsTextEditingAndDownKeepsIt) {
  for (uint16_t key : {kVkUp, kVkLeft, kVkDown, kVkRight}) {
    Screen("Options", 4);
    game::AddTextEditing = true;
    game::HoverField = game::HoverButton1 = game::HoverCheck = true;
    Release(key);
    const bool up = key == kVkUp || key == kVkLeft;
    EXPECT_EQ(game::AddTextEditing, !up) << key;
    // The arrows also drop the mouse's hover flags, all but the check box's.
    EXPECT_FALSE(game::HoverField || game::HoverButton1) << key;
    EXPECT_TRUE(game::HoverCheck) << key;
  }
  // Down moved off the field while editing: letters still go into it.
  Type("AB");
  EXPECT_EQ(records::Cfg.AddText, "ab");
}

TEST_F(KeyboardTest, KeySumAddsEveryReleaseWithLeftAndRightCountingAsUpAndDown) {
  Screen("Game");
  // Left is rewritten as Up before it is summed, so KeySum becomes the Up code.
  Release(kVkLeft);
  EXPECT_EQ(game::KeySum, uint32_t(kVkUp));
  Release(kVkRight);
  EXPECT_EQ(game::KeySum, uint32_t(kVkUp + kVkDown));
  // 38 + 40 + 447 = 525: the credit line shows.
  Release(200);
  Release(247);
  EXPECT_EQ(game::KeySum, 525u);
  // The rewrite reaches the caller's key as well.
  EXPECT_EQ(Release(kVkLeft), kVkUp);
}

// Before each case KeySum is zeroed and the table reset with ResetScores(7), whose top plain score
// is 70; 1000 there shows the table was cleared.
TEST_F(KeyboardTest, YAndNAnswerTheQuestions) {
  struct Case {
    const char* screen;
    uint8_t item;
    uint16_t key;
    Log expected;
  };
  const Case cases[] = {
      // "Y" confirms whatever is selected, like Enter; "N" always cancels.
      {"Exit?", 1, kKeyY, {"ConfirmExit"}},
      {"Exit?", 2, kKeyY, {"CancelExit"}},
      {"Exit?", 1, kKeyN, {"CancelExit"}},
      {"ExitGame?", 1, kKeyY, {"EndFromExitGame"}},
      {"ExitGame?", 2, kKeyY, {"ResumeFromExitGame"}},
      {"ExitGame?", 1, kKeyN, {"ResumeFromExitGame"}},
      {"Clear?", 1, kKeyY, {"click sound", "CloseClearQuestion"}},
      {"Clear?", 2, kKeyY, {"click sound", "CloseClearQuestion"}},
      {"Clear?", 1, kKeyN, {"CloseClearQuestion"}},
      // Elsewhere they are letters like any other.
      {"Menu", 1, kKeyY, {}},
      {"Menu", 1, kKeyN, {}},
  };
  for (const Case& c : cases) {
    Screen(c.screen, c.item);
    shell.log.clear();
    game::KeySum = 0;
    records::ResetScores(7);
    const uint16_t handledAs = Release(c.key);
    EXPECT_EQ(shell.log, c.expected) << c.screen << " " << int(c.item) << " " << c.key;
    // Only Y with YES selected on the clear question clears; with NO selected it still clicks and
    // closes but keeps the scores.
    const bool cleared = std::string(c.screen) == "Clear?" && c.item == 1 && c.key == kKeyY;
    EXPECT_EQ(records::PlainScore(records::Cfg.Scores[0].Score), cleared ? 1000u : 70u)
        << c.screen << " " << int(c.item) << " " << c.key;
    // KeySum counts the letter as typed, before it became Enter or Escape.
    EXPECT_EQ(game::KeySum, uint32_t(c.key)) << c.screen;
    // On the Menu the letters are not checked for a rewrite.
    if (std::string(c.screen) != "Menu")
      EXPECT_EQ(handledAs, c.key == kKeyY ? kVkReturn : kVkEscape) << c.screen;
  }
}

// Every entry is named Anonymous and the scores run 1000, 900 and on down by 100 from the top.
TEST_F(KeyboardTest, TheKeyboardClearsTheTableWithStepOneHundred) {
  Screen("Clear?", 1);
  Release(kVkReturn);
  for (size_t i = 0; i < records::kScoreCount; ++i) {
    EXPECT_EQ(records::Cfg.Scores[i].Name, "Anonymous");
    EXPECT_EQ(records::PlainScore(records::Cfg.Scores[i].Score), 1000u - 100u * i);
  }
  EXPECT_EQ(shell.log, (Log{"click sound", "CloseClearQuestion"}));
  EXPECT_FALSE(ConfigWritten());  // saved only on the way out
}

// In play, Escape leaves when play is not frozen, resumes when frozen and paused, and does nothing
// when frozen and not paused.
TEST_F(KeyboardTest, EscapeOnEachScreen) {
  struct Case {
    const char* screen;
    bool frozen;
    uint8_t paused;
    Log expected;
  };
  const Case cases[] = {
      {"Exit?", false, 0, {"CancelExit"}},
      {"EnterName", false, 0, {"LeaveNameEntry 1", "BuildMenu"}},
      {"ExitGame?", true, 1, {"ResumeFromExitGame"}},
      {"Clear?", false, 0, {"CloseClearQuestion"}},
      {"Menu", false, 0, {"AskExit"}},
      {"Game", false, 0, {"LeaveGame"}},
      {"Game", true, 1, {"ResumePlay"}},
      {"Game", true, 0, {}},  // the level intro: nothing
      {"Options", false, 0, {"BuildMenu"}},
      {"HiScores", false, 0, {"BuildMenu"}},
      {"Help", false, 0, {"BuildMenu"}},
      {"GameOver", true, 1, {}},
  };
  // The selection is 1 for every case; the name entry's Escape asks for menu item 1.
  for (const Case& c : cases) {
    Screen(c.screen, 1);
    shell.playFrozen = c.frozen;
    game::Paused = c.paused;
    shell.log.clear();
    Release(kVkEscape);
    EXPECT_EQ(shell.log, c.expected) << c.screen << " frozen " << c.frozen;
  }
  EXPECT_FALSE(ConfigWritten());  // leaving Options by keyboard saves nothing
}

// 5000 would top a table reset with 100, yet Escape records nothing and saves nothing, while the
// name typed stays, lowercase.
TEST_F(KeyboardTest, EscapeOnTheNameEntryRecordsNothing) {
  Screen("EnterName");
  AnglerWithScore(5000);
  records::ResetScores(100);
  Type("BOB");
  Release(kVkEscape);
  EXPECT_EQ(records::Cfg.Scores[0].Name, "Anonymous");
  EXPECT_EQ(game::CurItem, 1);
  EXPECT_FALSE(ConfigWritten());
  EXPECT_EQ(game::PlayerName, "bob");  // kept for the next game
}

// Windowed flips 1 to 0 and back to 1 even with Shift also held, and the screen never changes, so
// Enter is not also taken as a confirmation.
TEST_F(KeyboardTest, AltEnterSwitchesTheWindowModeOnEveryScreen) {
  for (const char* screen : {"Menu", "Options", "Game", "EnterName", "GameOver", "Exit?"}) {
    Screen(screen, 2);
    records::Cfg.Windowed = 1;
    shell.log.clear();
    Release(kVkReturn, kShiftAlt);
    EXPECT_EQ(records::Cfg.Windowed, 0) << screen;
    EXPECT_EQ(shell.log, Log{"ApplyWindowMode 0"}) << screen;
    Release(kVkReturn, kShiftAlt | kShiftShift);
    EXPECT_EQ(records::Cfg.Windowed, 1) << screen;
    EXPECT_EQ(game::CurScreen, screen);
  }
  // Alt+Space is neither a mode switch nor a confirmation.
  Screen("Menu", 2);
  shell.log.clear();
  Release(kVkSpace, kShiftAlt);
  EXPECT_EQ(shell.log, Log{});
}

// The recording window does not set Paused, so the test sets it to 1 to make the second P resume.
TEST_F(KeyboardTest, PPausesAndResumesPlayOnly) {
  Screen("Game");
  Release(kKeyP);
  game::Paused = 1;
  Release(kKeyP);
  EXPECT_EQ(shell.log, (Log{"PausePlay", "ResumePlay"}));
  for (const char* screen : {"Menu", "ExitGame?", "GameOver"}) {
    Screen(screen);
    shell.log.clear();
    Release(kKeyP);
    EXPECT_EQ(shell.log, Log{}) << screen;
  }
}

TEST_F(KeyboardTest, F12MinimisesOnEveryScreen) {
  for (const char* screen : {"Menu", "Game", "EnterName", "Clear?"}) {
    Screen(screen);
    shell.log.clear();
    Release(kVkF12);
    EXPECT_EQ(shell.log, Log{"Minimize"}) << screen;
  }
}

// Subtract lengthens the interval by one and Add shortens it, never below 4; the '-' character
// code and numpad 5 leave it alone.
TEST_F(KeyboardTest, TheNumericPadChangesTheFrameIntervalDownToFour) {
  struct Case {
    uint32_t interval;
    uint16_t key;
    uint32_t expected;
  };
  const Case cases[] = {
      {16, kVkSubtract, 17}, {16, kVkAdd, 15},          {5, kVkAdd, 4}, {4, kVkAdd, 4},
      {4, kVkSubtract, 5},   {1000, kVkSubtract, 1001}, {16, '-', 16},  {16, kVkNumpad0 + 5, 16},
  };
  for (const Case& c : cases) {
    Screen("Game");
    shell.frameInterval = c.interval;
    Release(c.key);
    EXPECT_EQ(shell.frameInterval, c.expected) << c.interval << " " << c.key;
  }
}

// Letters are lowercase unless Shift or Caps Lock is on, and Alt does not capitalise; digits type
// as they are even with Shift, while numpad keys, punctuation and function keys type nothing.
TEST_F(KeyboardTest, WhatEachKeyTypes) {
  struct Case {
    uint16_t key;
    uint8_t shift;
    bool capsLock;
    const char* typed;
  };
  const Case cases[] = {
      {'A', 0, false, "a"},
      {'Z', kShiftShift, false, "Z"},
      {'Q', 0, true, "Q"},
      {'Q', kShiftShift, true, "Q"},  // Shift does not undo Caps Lock
      {'M', kShiftAlt, false, "m"},
      {'0', 0, false, "0"},
      {'9', kShiftShift, false, "9"},
      {kVkNumpad0 + 7, 0, false, ""},
      {0xBA, 0, false, ""},  // punctuation
      {0xBD, kShiftShift, false, ""},
      {kVkMultiply, 0, false, ""},
      {kVkF1, 0, false, ""},
  };
  for (const Case& c : cases) {
    Screen("EnterName");
    game::PlayerName.clear();
    game::ErrorBoxUp = false;
    shell.capsLock = c.capsLock;
    Release(c.key, c.shift);
    EXPECT_EQ(game::PlayerName, c.typed) << c.key;
  }
}

// The thirteenth letter is dropped; fourteen Backspaces on eleven letters stop at the empty name
// and ask nothing of the window.
TEST_F(KeyboardTest, TheNameTakesTwelveCharactersAndBackspaceStopsAtEmpty) {
  Screen("EnterName");
  Type("ABCDEFGHIJKLM");
  EXPECT_EQ(game::PlayerName, "abcdefghijkl");
  Release(kVkBack);
  EXPECT_EQ(game::PlayerName, "abcdefghijk");
  for (int i = 0; i < 14; ++i)
    Release(kVkBack);
  EXPECT_EQ(game::PlayerName, "");
  EXPECT_EQ(shell.log, Log{});
}

// Letters are dropped until Return on item 4 starts editing; Shift gives capitals, the field keeps
// ten characters, and Space ends editing so later letters and Backspace do nothing; no step plays
// a click.
TEST_F(KeyboardTest, TheOptionsFieldTakesTenCharactersOnlyWhileEditing) {
  Screen("Options", 4);
  Type("AB");
  EXPECT_EQ(records::Cfg.AddText, "");  // not editing yet
  Release(kVkReturn);
  EXPECT_TRUE(game::AddTextEditing);
  Type("12345ABCDEFG", kShiftShift);
  EXPECT_EQ(records::Cfg.AddText, "12345ABCDE");
  Release(kVkBack);
  EXPECT_EQ(records::Cfg.AddText, "12345ABCD");
  EXPECT_EQ(game::PlayerName, "");  // the one place it went
  Release(kVkSpace);
  EXPECT_FALSE(game::AddTextEditing);
  Type("X");
  Release(kVkBack);
  EXPECT_EQ(records::Cfg.AddText, "12345ABCD");
  EXPECT_EQ(Clicks(), 0);
}

// Only item 4 starts editing and only item 5 goes back, without a click; rows 1 to 3 are left
// alone.
TEST_F(KeyboardTest, EnterOnOptionsRows) {
  struct Case {
    uint8_t item;
    Log expected;
    bool editing;
  };
  const Case cases[] = {
      {1, {}, false}, {2, {}, false}, {3, {}, false}, {4, {}, true}, {5, {"BuildMenu"}, false}};
  for (const Case& c : cases) {
    Screen("Options", c.item);
    shell.log.clear();
    const uint8_t music = records::Cfg.MusicOn;
    Release(kVkReturn);
    EXPECT_EQ(shell.log, c.expected) << int(c.item);
    EXPECT_EQ(game::AddTextEditing, c.editing) << int(c.item);
    EXPECT_EQ(records::Cfg.MusicOn, music);  // rows 1 to 3 change only by mouse
  }
  EXPECT_FALSE(ConfigWritten());
}

// Return and Space act alike: the click sound comes before the action, and KeyClick and KeySum are
// both clear afterwards.
TEST_F(KeyboardTest, EnterOnTheMenuClicksTheSelectedItem) {
  struct Case {
    uint8_t item;
    const char* action;
  };
  const Case cases[] = {{1, "StartPlay"}, {2, "BuildOptions"},  {3, "BuildHiScores"},
                        {4, "BuildHelp"}, {5, "OpenVisitPage"}, {6, "AskExit"}};
  for (const Case& c : cases) {
    for (uint16_t key : {kVkReturn, kVkSpace}) {
      Screen("Menu", c.item);
      shell.log.clear();
      Release(key);
      EXPECT_EQ(shell.log, (Log{"click sound", c.action})) << int(c.item);
      EXPECT_FALSE(game::KeyClick);
      EXPECT_EQ(game::KeySum, 0u);  // the click starts the sum again
    }
  }
}

TEST_F(KeyboardTest, EnterOnTheTablesAndInPlay) {
  struct Case {
    const char* screen;
    uint8_t item;
    Log expected;
  };
  const Case cases[] = {
      {"HiScores", 1, {"click sound", "AskClear"}},
      {"HiScores", 2, {"click sound", "OpenWorldTable"}},
      {"HiScores", 3, {"click sound", "BuildMenu"}},
      {"Help", 1, {"click sound", "TurnHelpPage -1"}},
      {"Help", 2, {"click sound", "TurnHelpPage 1"}},
      {"Help", 3, {"click sound", "BuildMenu"}},
      {"Game", 1, {}},
      {"GameOver", 1, {}},
  };
  for (const Case& c : cases) {
    Screen(c.screen, c.item);
    shell.log.clear();
    // KeySum is set to 100 so its reset to 0 shows, even in play and on GameOver where nothing is
    // logged.
    game::KeySum = 100;
    Release(kVkSpace);
    EXPECT_EQ(shell.log, c.expected) << c.screen << " " << int(c.item);
    EXPECT_EQ(game::KeySum, 0u) << c.screen;
    EXPECT_FALSE(game::KeyClick) << c.screen;
  }
}

// The questions take the selection with no click sound.
TEST_F(KeyboardTest, EnterOnTheQuestionsTakesTheSelection) {
  struct Case {
    const char* screen;
    uint8_t item;
    Log expected;
  };
  const Case cases[] = {
      {"Exit?", 1, {"ConfirmExit"}},
      {"Exit?", 2, {"CancelExit"}},
      {"ExitGame?", 1, {"EndFromExitGame"}},
      {"ExitGame?", 2, {"ResumeFromExitGame"}},
  };
  for (const Case& c : cases) {
    Screen(c.screen, c.item);
    shell.log.clear();
    Release(kVkReturn);
    EXPECT_EQ(shell.log, c.expected) << c.screen << " " << int(c.item);
  }
}

// Every test here starts on the name entry with 150 against a table whose lowest entry is 100, so
// the result takes tenth place.
class NameEntryTest : public KeyboardTest {
 protected:
  void SetUp() override {
    Screen("EnterName");
    AnglerWithScore(150);
    records::ResetScores(100);
  }
  // place counts from 1.
  uint32_t Entry(size_t place) { return records::PlainScore(records::Cfg.Scores[place - 1].Score); }
};

TEST_F(NameEntryTest, EnterOrSpaceRecordsSavesAndShowsTheTable) {
  for (uint16_t key : {kVkReturn, kVkSpace}) {
    // The first pass left the name entry, so each key starts again from SetUp, and the config file
    // is removed so ConfigWritten proves this save.
    SetUp();
    std::filesystem::remove(dir + "Config.cfg");
    game::PlayerName = "Kim";
    shell.log.clear();
    Release(key);
    // Leaving asks for menu item 3, then the table is opened with a click.
    EXPECT_EQ(shell.log, (Log{"LeaveNameEntry 3", "BuildMenu", "click sound", "BuildHiScores"}));
    EXPECT_EQ(records::Cfg.Scores[9].Name, "Kim");
    EXPECT_EQ(Entry(10), 150u);
    ASSERT_TRUE(ConfigWritten());
    // Reloading the saved file must give back the same scores as memory held.
    records::TConfigRec inMemory = records::Cfg;
    records::LoadConfig([] {});
    EXPECT_EQ(records::Cfg.Scores, inMemory.Scores);
  }
}

// An empty name stays empty in the table.
TEST_F(NameEntryTest, AnEmptyNameIsRecordedEmpty) {
  Release(kVkReturn);
  EXPECT_EQ(records::Cfg.Scores[9].Name, "");
  EXPECT_EQ(Entry(10), 150u);
}

TEST_F(NameEntryTest, WithSendScoreTheResultGoesOutFirst) {
  records::Cfg.SendScore = 1;
  Type("ANN");
  Release(kVkReturn);
  EXPECT_EQ(shell.log,
            (Log{"SubmitScore", "LeaveNameEntry 3", "BuildMenu", "click sound", "BuildHiScores"}));
  EXPECT_EQ(records::Cfg.Scores[9].Name, "ann");
}

// A failed submit logs only SubmitScore: nothing is recorded or saved and the name stays, so the
// player can try again.
TEST_F(NameEntryTest, ANetworkFailureKeepsThePlayerOnTheNameEntry) {
  records::Cfg.SendScore = 1;
  shell.submitSucceeds = false;
  Type("ANN");
  Release(kVkReturn);
  EXPECT_EQ(shell.log, Log{"SubmitScore"});
  EXPECT_EQ(game::CurScreen, "EnterName");
  EXPECT_EQ(game::PlayerName, "ann");
  EXPECT_EQ(Entry(10), 100u);
  EXPECT_FALSE(ConfigWritten());
  // A second try that gets through records the result.
  shell.submitSucceeds = true;
  Release(kVkSpace);
  EXPECT_EQ(Entry(10), 150u);
  EXPECT_EQ(game::CurScreen, "Menu");
}

// Alt+Enter on the name entry only switches the window mode.
TEST_F(NameEntryTest, AltEnterDoesNotRecord) {
  Release(kVkReturn, kShiftAlt);
  EXPECT_EQ(shell.log, Log{"ApplyWindowMode 0"});
  EXPECT_EQ(Entry(10), 100u);
}

}  // namespace
