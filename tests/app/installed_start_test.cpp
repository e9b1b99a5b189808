// Start-up of an installed copy: data from the game's folder, the written files
// in the player's XDG folders, and the same first start as a portable copy.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/paths.h"
#include "form_fixture.h"

namespace {

class InstalledStart : public apptest::FormTest {
 protected:
  InstalledStart() {
    char pattern[] = "/tmp/reedwater-xdg-XXXXXX";
    xdg_ = mkdtemp(pattern);
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_STATE_HOME"}) {
      const char* value = std::getenv(name);
      saved_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
    }
    setenv("XDG_CONFIG_HOME", (xdg_ / "config").c_str(), 1);
    setenv("XDG_STATE_HOME", (xdg_ / "state").c_str(), 1);
    WriteFile(std::string(core::kInstalledMarker), "shared\n");
  }
  ~InstalledStart() override {
    for (const auto& [name, value] : saved_) {
      if (value)
        setenv(name.c_str(), value->c_str(), 1);
      else
        unsetenv(name.c_str());
    }
    std::filesystem::remove_all(xdg_);
  }
  std::string ReadUserFile(const std::string& relative) {
    std::ifstream in(xdg_ / relative, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  std::filesystem::path xdg_;
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST_F(InstalledStart, FirstStartWritesToTheUsersFoldersAndReadsDataFromTheGamesFolder) {
  UseBuiltData();
  Start();
  EXPECT_EQ(ReadUserFile("state/reedwater/Ver.ini"),
            "[Version Info]\nMinorVer=0\nRelease=0\nBuild=1\n");
  EXPECT_EQ(ReadUserFile("config/reedwater/Config.cfg").size(), 240u);
  EXPECT_FALSE(std::filesystem::exists(dir + "Ver.ini"));
  EXPECT_FALSE(std::filesystem::exists(dir + "Config.cfg"));
  // As on any first start: full screen, music on, the built pictures and music
  // found in the game's folder, and no complaint.
  EXPECT_TRUE(fake.window.IsFullscreen());
  EXPECT_EQ(records::Cfg.MusicOn, 1);
  EXPECT_NE(game::SongHandle, 0);
  EXPECT_TRUE(MessageTexts().empty());
  EXPECT_EQ(game::CurScreen, "Menu");
}

TEST_F(InstalledStart, SettingsSavedOnExitComeBackNextStart) {
  Start();
  records::Cfg.Windowed = 1;
  records::Cfg.MusicOn = 0;
  ASSERT_TRUE(records::SaveConfig());
  form.reset();
  loop.reset();
  records::Cfg = records::TConfigRec{};
  app::ResetApplication();
  game::ResetShellState();
  game::ResetGameState();

  Start();
  EXPECT_EQ(records::Cfg.Windowed, 1);
  EXPECT_EQ(records::Cfg.MusicOn, 0);
  EXPECT_EQ(ReadUserFile("state/reedwater/Ver.ini"),
            "[Version Info]\nMinorVer=0\nRelease=0\nBuild=2\n");
  EXPECT_FALSE(std::filesystem::exists(dir + "Config.cfg"));
}

}  // namespace
