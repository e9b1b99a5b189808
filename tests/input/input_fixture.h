// The key and mouse handlers with a window that records what they ask of it,
// on the window's components (test platform) with button pictures built here.
// The pictures have sizes of their own, so every zone expectation is computed
// from them and never from the game's art.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/paths.h"
#include "engine/dxg_writer.h"
#include "game/components.h"
#include "game/furniture.h"
#include "game/game_state.h"
#include "game/player.h"
#include "game/shell_state.h"
#include "input/shell_actions.h"
#include "platform/fake/fake_platform.h"
#include "records/config.h"

namespace inputtest {

// A button picture: patterns of w x h side by side (the zones use the pattern size).
struct ButtonPicture {
  // The name is the key the image list is searched by; width and height are one pattern's size,
  // and the stored strip is width times patterns wide, so "Start" is 462 by 33 with two 231 by 33
  // patterns.
  const char* name;
  int width;
  int height;
  int patterns = 1;
};

// Built once on first call and shared by every test; the order here fixes which colour each
// picture gets in ButtonsDxg.
inline const std::vector<ButtonPicture>& ButtonPictures() {
  static const std::vector<ButtonPicture> pictures = {
      {"Start", 231, 33, 2}, {"Opt", 222, 31},     {"HScores", 213, 35}, {"Help", 204, 29},
      {"Visit", 195, 37},    {"Exit", 186, 27},    {"Win", 170, 24},     {"Full", 210, 26},
      {"On", 81, 22},        {"Off", 77, 25},      {"OptBack", 140, 33}, {"Clear", 150, 31},
      {"World", 145, 34},    {"Previos", 155, 30}, {"Next", 149, 32},
  };
  return pictures;
}

// Builds the picture archive in memory, one item per ButtonPicture, each filled with one solid
// colour and given its pattern size so the list can cut the strip.
inline std::vector<uint8_t> ButtonsDxg() {
  std::vector<engine::TDxgItem> items;
  uint32_t colour = 0x101010;
  for (const ButtonPicture& p : ButtonPictures()) {
    engine::Surface pixels(p.width * p.patterns, p.height);
    // The colour is stepped before each fill, so the first picture gets 0x131517 and no two
    // pictures share a colour.
    pixels.Fill(colour += 0x030507);
    engine::TDxgItem item;
    item.Name = p.name;
    item.PatternWidth = p.width;
    item.PatternHeight = p.height;
    item.PictureData = engine::DibPictureData(pixels);
    items.push_back(std::move(item));
  }
  return engine::WriteDxg(items);
}

// The window as the handlers see it: every call is logged by name; the few
// operations whose effect later steps depend on (building the menu, leaving
// the name entry) do what the window does to the screen state.
class RecordingShell : public input::TShellActions {
 public:
  // Entries in call order; tests compare the whole vector, so one extra or missing call fails
  // them.
  std::vector<std::string> log;
  // The query methods below hand back these fields, and none of them logs, so tests set these
  // before a release and the log holds only actions.
  bool bonusCounting = false;
  bool playFrozen = false;
  // SetFrameInterval overwrites this, so a test reads the handler's speed change here; it starts
  // at 16.
  uint32_t frameInterval = 16;
  bool capsLock = false;
  // With false, SubmitScore still logs but reports failure, which keeps the name entry open.
  bool submitSucceeds = true;

  // CurItem is taken from ReturnItem, so whatever was stored there before this call becomes the
  // selection; KeySum and KeyClick start from zero on the menu.
  void BuildMenu() override {
    Log("BuildMenu");
    game::CurScreen = "Menu";
    game::CurItem = game::ReturnItem;
    game::AddTextEditing = false;
    game::KeySum = 0;
    game::KeyClick = false;
  }
  void BuildOptions() override { Log("BuildOptions"); }
  void BuildHiScores() override { Log("BuildHiScores"); }
  void BuildHelp() override { Log("BuildHelp"); }
  void StartPlay() override { Log("StartPlay"); }
  void LeaveGame() override { Log("LeaveGame"); }
  void PausePlay() override { Log("PausePlay"); }
  void ResumePlay() override { Log("ResumePlay"); }
  void AskExit() override { Log("AskExit"); }
  void CancelExit() override { Log("CancelExit"); }
  void ConfirmExit() override { Log("ConfirmExit"); }
  void AskClear() override { Log("AskClear"); }
  void CloseClearQuestion() override { Log("CloseClearQuestion"); }
  void TurnHelpPage(int step) override { Log("TurnHelpPage " + std::to_string(step)); }
  void ResumeFromExitGame() override { Log("ResumeFromExitGame"); }
  void EndFromExitGame() override { Log("EndFromExitGame"); }
  void LeaveGameOver2() override { Log("LeaveGameOver2"); }
  // ReturnItem is set before BuildMenu runs, so the log reads "LeaveNameEntry n" then "BuildMenu"
  // and the menu opens with item n selected.
  void LeaveNameEntry(uint8_t returnItem) override {
    Log("LeaveNameEntry " + std::to_string(returnItem));
    game::ReturnItem = returnItem;
    BuildMenu();
  }
  // Logs the Windowed value as it is at call time, so a test sees the mode the handler switched to
  // before asking.
  void ApplyWindowMode() override {
    Log("ApplyWindowMode " + std::to_string(records::Cfg.Windowed));
  }
  void StartSong(const std::string& name, const std::string& failText) override {
    Log("StartSong " + name + " / " + failText);
  }
  void SongPlay(int32_t handle) override { Log("SongPlay " + std::to_string(handle)); }
  void SongStop(int32_t handle) override { Log("SongStop " + std::to_string(handle)); }
  // Clicks counts exactly this text.
  void PlayClickSound() override { Log("click sound"); }
  bool SubmitScore() override {
    Log("SubmitScore");
    return submitSucceeds;
  }
  void OpenVisitPage() override { Log("OpenVisitPage"); }
  void OpenWorldTable() override { Log("OpenWorldTable"); }
  void Minimize() override { Log("Minimize"); }
  bool BonusCounting() override { return bonusCounting; }
  bool PlayFrozen() override { return playFrozen; }
  uint32_t FrameInterval() override { return frameInterval; }
  void SetFrameInterval(uint32_t ms) override {
    Log("SetFrameInterval " + std::to_string(ms));
    frameInterval = ms;
  }
  bool CapsLockOn() override { return capsLock; }

 private:
  void Log(const std::string& entry) { log.push_back(entry); }
};

using Log = std::vector<std::string>;

class InputTest : public ::testing::Test {
 protected:
  // Each test gets its own temporary directory; AppPath points there, so a saved Config.cfg lands
  // in it and ConfigWritten can see it. mkdtemp fills in the XXXXXX in the local buffer, which is
  // copied into dir at once. The config starts as defaults with Windowed 1, so Alt+Enter is
  // expected to give 0.
  InputTest() {
    char pattern[] = "/tmp/reedwater-input-XXXXXX";
    dir = mkdtemp(pattern);
    dir += "/";
    core::AppPath = dir;
    game::ResetShellState();
    game::ResetGameState();
    game::ResetPictureReports();
    records::Cfg = records::TConfigRec{};
    records::Cfg.Windowed = 1;
    fake.window.Create("test", 800, 600);
    components = std::make_unique<game::TFormComponents>();
    // Built once for all tests; every fixture loads the same bytes into its own image list.
    static const std::vector<uint8_t> dxg = ButtonsDxg();
    components->DXImageList1.Items().LoadFromStream(dxg);
  }
  // The components go before the shared state is reset, and the directory with anything saved into
  // it is removed last.
  ~InputTest() override {
    components.reset();
    game::ResetShellState();
    game::ResetGameState();
    std::filesystem::remove_all(dir);
  }

  // Sizes as the loaded image list reports them for the picture, so zone expectations follow the
  // table above.
  int Width(const char* name) { return Picture(name).Width(); }
  int Height(const char* name) { return Picture(name).Height(); }
  const engine::TPictureCollectionItem& Picture(const char* name) {
    return components->DXImageList1.Items().Find(name);
  }

  // The buttons of a screen as its builder places them, with nothing lit.
  void ShowButtons(const std::vector<std::tuple<const char*, int, int>>& buttons) {
    // Every slot is marked dead first, so buttons of a previous screen never stay; screens without
    // a list here (Game, EnterName, GameOver) end up with none.
    for (auto& button : game::Buttons)
      button.MarkDead();
    // Slots start at 1, so Buttons[i] is the button of item i in the order given.
    size_t entry = 1;
    for (const auto& [name, x, y] : buttons)
      game::Buttons[entry++] = new game::TMenuB(components->Root(), x, y, name);
  }
  // A screen with its buttons, its selection, and nothing hovered.
  void Screen(const std::string& screen, uint8_t item = 1) {
    // Exit? shows the menu's buttons and Clear? the high-score table's, since the questions sit
    // over those screens.
    if (screen == "Menu" || screen == "Exit?")
      ShowButtons({{"Start", 260, 270},
                   {"Opt", 260, 320},
                   {"HScores", 260, 370},
                   {"Help", 260, 420},
                   {"Visit", 260, 470},
                   {"Exit", 260, 520}});
    else if (screen == "Options")
      ShowButtons({{"Win", 350, 110},
                   {"Full", 540, 110},
                   {"On", 350, 170},
                   {"Off", 447, 170},
                   {"On", 350, 230},
                   {"Off", 447, 230},
                   {"OptBack", 0, 519}});
    else if (screen == "HiScores" || screen == "Clear?")
      ShowButtons({{"Clear", 0, 437}, {"World", 0, 477}, {"OptBack", 0, 520}});
    else if (screen == "Help")
      ShowButtons({{"Previos", 0, 450}, {"Next", 375, 450}, {"OptBack", 0, 519}});
    // The screen and selection are set after the buttons, and the hover flags are cleared last so
    // no button starts hovered or lit.
    game::CurScreen = screen;
    game::CurItem = item;
    game::ClearHoverFlags();
  }
  // Returns the lit state of buttons 1 to count; an empty slot counts as not lit.
  std::vector<bool> Lit(size_t count) {
    std::vector<bool> lit;
    for (size_t i = 1; i <= count; ++i)
      lit.push_back(game::Buttons[i] && game::Buttons[i]->Lit);
    return lit;
  }
  // An angler in play with the given (plain) score.
  void AnglerWithScore(uint32_t score) {
    // Becomes player 0 and the current player; Score holds the masked form, so MaskedScore(150) is
    // stored and PlainScore gives 150 back.
    auto* angler = new game::TPlayer(components->Root());
    game::Players[0] = angler;
    game::CurPlayer = 0;
    angler->Score = int32_t(records::MaskedScore(score));
  }
  bool ConfigWritten() { return std::filesystem::exists(dir + "Config.cfg"); }
  int Clicks() {
    int n = 0;
    for (const std::string& entry : shell.log)
      n += entry == "click sound";
    return n;
  }

  // Declared first, so it exists before the constructor body creates the 800 by 600 window, and it
  // is destroyed after the members below it.
  platform::fake::FakePlatform fake;
  std::string dir;
  std::unique_ptr<game::TFormComponents> components;
  RecordingShell shell;
};

}  // namespace inputtest
