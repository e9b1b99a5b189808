// The real window on the test platform with the game's built pictures, driven
// by key and mouse events through the message loop as a player would drive it.
#pragma once

#include <string>

#include "form_fixture.h"
#include "game/level.h"
#include "game/player.h"
#include "platform/keys.h"

namespace apptest {

class InputScenarioTest : public FormTest {
 protected:
  // The game in a window (or full screen) with its pictures, music as given
  // and the default table (1000 down to 100), on the menu.
  app::TForm1& StartGame(uint8_t windowed = 1, uint8_t musicOn = 0) {
    UseBuiltData();
    WriteSettings(windowed, musicOn);
    app::TForm1& form = Start();
    fake.messageBoxes.Clear();
    return form;
  }

  // A key pressed and released, handled by the loop like any other event.
  void Key(uint16_t key, uint8_t shift = 0) {
    fake.events.PushKey(platform::EventKind::KeyDown, key, shift);
    fake.events.PushKey(platform::EventKind::KeyUp, key, shift);
    Settle();
  }
  // A key pressed with pressShift held and released with releaseShift.
  void KeyShifts(uint16_t key, uint8_t pressShift, uint8_t releaseShift) {
    fake.events.PushKey(platform::EventKind::KeyDown, key, pressShift);
    fake.events.PushKey(platform::EventKind::KeyUp, key, releaseShift);
    Settle();
  }
  void Keys(const std::string& keys) {
    for (char c : keys)
      Key(uint16_t(c));
  }
  void MoveTo(int x, int y) {
    fake.events.PushMouse(platform::EventKind::MouseMove, x, y);
    Settle();
  }
  // A press and release of the button over (x, y), after moving there.
  void ClickAt(int x, int y, platform::MouseButton button = platform::MouseButton::Left) {
    fake.events.PushMouse(platform::EventKind::MouseMove, x, y);
    fake.events.PushMouse(platform::EventKind::MouseDown, x, y, button);
    fake.events.PushMouse(platform::EventKind::MouseUp, x, y, button);
    Settle();
  }
  // Handles what is pending, and a frame or two with it.
  void Settle() {
    loop->RunUntil([&] { return fake.events.Idle(); }, 200);
    loop->RunFor(20);
  }

  // A game on the play screen after its level intro.
  void StartPlayAndEndIntro() {
    form->StartPlay();
    ASSERT_TRUE(loop->RunUntil([&] { return !form->Timer2.Enabled(); }, 2100));
  }
  // Plays on until the clock runs out with the given (plain) score.
  void RunOutOfTime(uint32_t score) {
    StartPlayAndEndIntro();
    game::CurrentPlayer()->Score = int32_t(records::MaskedScore(score));
    game::TimeLeft = 3;
    ASSERT_TRUE(loop->RunUntil([&] { return game::CurScreen == "GameOver"; }, 1000));
  }
  // From the game's end to the name entry (a qualifying score).
  void ReachNameEntry(uint32_t score) {
    RunOutOfTime(score);
    ASSERT_TRUE(loop->RunUntil([&] { return game::CurScreen == "EnterName"; }, 4100));
  }

  // How often the click sound has been started.
  int ClickSounds() { return Plays("Poimal"); }
  bool Lit(size_t entry) { return game::Buttons[entry] && game::Buttons[entry]->Lit; }
  uint32_t TableScore(size_t place) {
    return records::PlainScore(records::Cfg.Scores[place - 1].Score);
  }
  // The settings file as the next start would read it.
  records::TConfigRec SavedSettings() {
    records::TConfigRec inMemory = records::Cfg;
    records::LoadConfig([] {});
    records::TConfigRec saved = records::Cfg;
    records::Cfg = inMemory;
    return saved;
  }
};

}  // namespace apptest
