// Start-up: the order of FormCreate's work and what a first start leaves behind.
#include <gtest/gtest.h>

#include "engine/dxinput.h"
#include "form_fixture.h"
#include "platform/keys.h"

namespace {

using apptest::FormTest;
using platform::DisplayMode;

// Starts with no Ver.ini and no Config.cfg, and writes only the menu music, so every value checked
// here comes from FormCreate's own defaults.
TEST_F(FormTest, FirstStartCountsCreatesSettingsAndGoesFullScreen) {
  WriteMenuMusic();
  app::TForm1& form = Start();
  EXPECT_EQ(fake.window.Title(), "Reedwater");
  // A missing Ver.ini counts as build zero; the start increments it and writes the whole file back
  // straight away.
  EXPECT_EQ(ReadFile("Ver.ini"), "[Version Info]\nMinorVer=0\nRelease=0\nBuild=1\n");
  // Defaults, written at once: full screen with music and sound on.
  EXPECT_EQ(ReadFile("Config.cfg").size(), 240u);
  EXPECT_EQ(records::Cfg.Windowed, 0);
  EXPECT_EQ(records::Cfg.MusicOn, 1);
  EXPECT_TRUE(fake.window.IsFullscreen());
  // The full-screen request is 800x600 at 32 bits, the same mode named in the failure message of
  // the no-full-screen test.
  EXPECT_EQ(fake.window.FullscreenMode(), (DisplayMode{800, 600, 32}));
  EXPECT_TRUE(form.DXDraw1.ReadyToDraw());
  EXPECT_EQ(form.DXDraw1.Display.BitCount, 32);
  // The menu music plays; the missing pictures are the only complaint.
  EXPECT_NE(game::SongHandle, 0);
  EXPECT_EQ(audio.SoundingModule(), game::SongHandle);
  // The two missing picture archives share one box, so exactly one message is expected and both
  // names are searched for in it.
  ASSERT_EQ(MessageTexts().size(), 1u);
  EXPECT_NE(MessageTexts()[0].find("MenuImgs.dxg"), std::string::npos);
  EXPECT_NE(MessageTexts()[0].find("GameImgs.dxg"), std::string::npos);
  EXPECT_EQ(fake.messageBoxes.Shown()[0].title, "Reedwater");
  EXPECT_EQ(game::CurItem, 1);
  EXPECT_EQ(game::ReturnItem, 1);
  EXPECT_EQ(game::HighlightColor, engine::RGB(0, 255, 0));
}

// Each field carries over at ten. Tracing 0.9.9: Build becomes 10 and wraps to 0, which makes
// Release 10, which wraps to 0 and raises MinorVer to 1.
TEST_F(FormTest, TheStartCounterRollsOverIntoTheNextVersion) {
  WriteFile("Ver.ini", "[Version Info]\nMinorVer=0\nRelease=9\nBuild=9\n");
  Start();
  EXPECT_EQ(ReadFile("Ver.ini"), "[Version Info]\nMinorVer=1\nRelease=0\nBuild=0\n");
}

TEST_F(FormTest, AMissingModuleSaysSoAndSwitchesMusicOff) {
  // Windowed with music on, but no module file is written, so the single load attempt fails.
  WriteSettings(1, 1);
  Start();
  ASSERT_FALSE(MessageTexts().empty());
  EXPECT_EQ(MessageTexts()[0], "Can't load music.");
  EXPECT_EQ(records::Cfg.MusicOn, 0);
  EXPECT_EQ(game::SongHandle, 0);
  // Exactly one load, of Sound/1.xm under the game directory; a failed load is not retried.
  EXPECT_EQ(audio.ModuleLoads(), std::vector<std::string>{dir + "Sound/1.xm"});
}

TEST_F(FormTest, WithMusicOffNoModuleIsTouched) {
  WriteSettings(1, 0);
  WriteMenuMusic();
  Start();
  EXPECT_TRUE(audio.ModuleLoads().empty());
  EXPECT_EQ(game::SongHandle, 0);
  // Windowed settings keep the window.
  EXPECT_FALSE(fake.window.IsFullscreen());
}

TEST_F(FormTest, DownIsHeldWithCtrlDownArrowOrSpace) {
  WriteSettings(1, 0);
  app::TForm1& form = Start();
  EXPECT_EQ(form.DXInput1.Keyboard.KeyTable[engine::isDown],
            (engine::TKeyAssign{platform::kVkControl, platform::kVkDown, platform::kVkSpace}));
  struct Case {
    uint16_t key;
    bool down;
  };
  // Mixes the three keys assigned to isDown with three keys that must leave it false.
  const Case cases[] = {{platform::kVkControl, true}, {platform::kVkDown, true},
                        {platform::kVkSpace, true},   {0x4A /* J */, false},
                        {0x62 /* pad 2 */, false},    {0x4B /* K */, false}};
  for (const Case& c : cases) {
    fake.events.SetKeyDown(c.key, true);
    form.DXInput1.Update();
    EXPECT_EQ(form.DXInput1.States[engine::isDown], c.down) << c.key;
    // Each key is released and the input updated again before the next case, or a key still held
    // from the previous case would keep isDown true.
    fake.events.SetKeyDown(c.key, false);
    form.DXInput1.Update();
  }
  // The other states keep their stored keys.
  EXPECT_EQ(form.DXInput1.Keyboard.KeyTable[engine::isButton9], (engine::TKeyAssign{0x71, 0, 0}));
  EXPECT_EQ(form.DXInput1.Keyboard.KeyTable[engine::isLeft],
            (engine::TKeyAssign{0x48, 0x25, 0x64}));
}

// Both full-screen routes are closed: no display modes to set and no desktop full screen.
TEST_F(FormTest, NoFullScreenOfAnyKindIsReportedAndTheWindowStays) {
  fake.window.SetDisplayModes({});
  fake.window.SetDesktopFullscreenWorks(false);
  app::TForm1& form = Start();
  std::vector<std::string> texts = MessageTexts();
  ASSERT_FALSE(texts.empty());
  EXPECT_EQ(texts[0], "Display mode cannot be changed (800x600 32bit)");
  EXPECT_EQ(records::Cfg.Windowed, 1);
  EXPECT_FALSE(fake.window.IsFullscreen());
  EXPECT_TRUE(form.DXDraw1.ReadyToDraw());
  // Saved, so the next start does not try again.
  records::Cfg.Windowed = 0;
  records::LoadConfig([] {});
  EXPECT_EQ(records::Cfg.Windowed, 1);
}

TEST_F(FormTest, NoSettableModeShowsTheDesktopScaled) {
  // The only offered mode differs from 800x600x32, so the desktop-scaled route is taken and
  // Windowed stays 0.
  fake.window.SetDisplayModes({{1280, 1024, 16}});
  app::TForm1& form = Start();
  EXPECT_TRUE(fake.window.DesktopFullscreen());
  EXPECT_TRUE(form.DXDraw1.DesktopScaled());
  EXPECT_EQ(records::Cfg.Windowed, 0);
}

TEST_F(FormTest, CursorEndsVisibleOrHiddenWhateverItsCount) {
  WriteSettings(1, 0);
  app::TForm1& form = Start();
  // Showing must leave the count between 0 and max(start+1, 0): a start of -5 must end at exactly
  // 0, a start of 3 at 0 to 4. Hiding must go below zero, and from any non-negative start must
  // land on exactly -1.
  for (int start : {-5, -1, 0, 3}) {
    fake.window.SetCursorCount(start);
    form.SetCursorVisible(true);
    EXPECT_GE(fake.window.CursorCount(), 0) << start;
    EXPECT_LE(fake.window.CursorCount(), std::max(start + 1, 0)) << start;
    fake.window.SetCursorCount(start);
    form.SetCursorVisible(false);
    EXPECT_LT(fake.window.CursorCount(), 0) << start;
    if (start >= 0) EXPECT_EQ(fake.window.CursorCount(), -1) << start;
  }
}

}  // namespace
