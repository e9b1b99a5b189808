// Config.cfg and Ver.ini of an installed copy live in the player's XDG folders;
// a first start there leaves the same files as a first start of a portable copy.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "core/paths.h"
#include "records/config.h"
#include "records/ver_ini.h"

namespace {

// Reads the whole file as bytes; a file that can't be opened gives an empty string.
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Sorted because directory_iterator gives entries in no set order, and the tests compare with
// fixed lists.
std::vector<std::string> Names(const std::filesystem::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

class UserFolders : public ::testing::Test {
 protected:
  // mkdtemp fills in the Xs to make a new folder for each test. HOME and XDG_CONFIG_HOME point
  // inside it and XDG_STATE_HOME is removed, so the state file must fall back to
  // HOME/.local/state.
  void SetUp() override {
    char pattern[] = "/tmp/reedwater-userfolders-XXXXXX";
    root_ = mkdtemp(pattern);
    // A variable that was unset is saved as nullopt, so that TearDown unsets it again instead of
    // leaving an empty value.
    for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_STATE_HOME"}) {
      const char* value = std::getenv(name);
      saved_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
    }
    setenv("HOME", (root_ / "home").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (root_ / "config").c_str(), 1);
    unsetenv("XDG_STATE_HOME");
    // FirstStart overwrites core::AppPath, and the loaded config is process-wide, so both are
    // restored and reset on each side of every test.
    savedAppPath_ = core::AppPath;
    records::ResetConfig();
  }
  void TearDown() override {
    for (const auto& [name, value] : saved_) {
      if (value)
        setenv(name.c_str(), value->c_str(), 1);
      else
        unsetenv(name.c_str());
    }
    core::AppPath = savedAppPath_;
    records::ResetConfig();
    std::filesystem::remove_all(root_);
  }

  // A game folder with its (stand-in) data; installed ones carry the marker.
  std::filesystem::path MakeGameFolder(const char* name, bool installed) {
    std::filesystem::path dir = root_ / name;
    std::filesystem::create_directories(dir / "Data");
    std::ofstream(dir / "Data/MenuImgs.dxg") << "pictures";
    if (installed) std::ofstream(dir / std::string(core::kInstalledMarker)) << "shared\n";
    return dir;
  }

  // What FormCreate does with the two files, with a display switch that saves.
  void FirstStart(const std::filesystem::path& dir) {
    core::AppPath = dir.string() + "/";
    records::ResetConfig();
    records::CountStart(records::StartCountFilePath());
    records::LoadConfig([] { records::SaveConfig(); });
  }

  std::filesystem::path root_;
  std::string savedAppPath_;
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST_F(UserFolders, AnInstalledFirstStartWritesWhatAPortableOneDoesButInTheUsersFolders) {
  std::filesystem::path portable = MakeGameFolder("portable", false);
  std::filesystem::path installed = MakeGameFolder("installed", true);

  FirstStart(portable);
  // Copied because the next FirstStart resets and reloads Cfg.
  records::TConfigRec portableCfg = records::Cfg;
  FirstStart(installed);

  std::filesystem::path config = root_ / "config/reedwater/Config.cfg";
  // With XDG_STATE_HOME unset, Ver.ini goes under HOME/.local/state, while Config.cfg follows
  // XDG_CONFIG_HOME.
  std::filesystem::path verIni = root_ / "home/.local/state/reedwater/Ver.ini";
  EXPECT_EQ(records::ConfigFilePath(), config.string());
  EXPECT_EQ(records::StartCountFilePath(), verIni.string());
  ASSERT_TRUE(std::filesystem::exists(config));
  ASSERT_TRUE(std::filesystem::exists(verIni));
  EXPECT_EQ(ReadFile(config), ReadFile(portable / "Config.cfg"));
  EXPECT_EQ(ReadFile(config).size(), records::kConfigRecSize);
  EXPECT_EQ(ReadFile(verIni), ReadFile(portable / "Ver.ini"));
  // Build=1 because the user's folder had no Ver.ini yet; the portable copy counts in its own
  // file.
  EXPECT_EQ(ReadFile(verIni), "[Version Info]\nMinorVer=0\nRelease=0\nBuild=1\n");
  EXPECT_EQ(records::Cfg.Windowed, portableCfg.Windowed);
  EXPECT_EQ(records::Cfg.MusicOn, 1);

  // Nothing lands in the installed folder; the portable one has both files.
  EXPECT_EQ(Names(installed), (std::vector<std::string>{"Data", "Installed.txt"}));
  EXPECT_EQ(Names(portable), (std::vector<std::string>{"Config.cfg", "Data", "Ver.ini"}));
}

TEST_F(UserFolders, AnInstalledCopyReadsBackWhatItSaved) {
  std::filesystem::path installed = MakeGameFolder("installed", true);
  FirstStart(installed);
  records::Cfg.Windowed = 1;
  records::Cfg.SoundOn = 0;
  records::InsertScore("Reeds", records::MaskedScore(5000));
  ASSERT_TRUE(records::SaveConfig());

  // This start resets the config, so the values can only come back from the user's folder; its
  // Ver.ini now shows a second start.
  FirstStart(installed);
  EXPECT_EQ(records::Cfg.Windowed, 1);
  EXPECT_EQ(records::Cfg.SoundOn, 0);
  EXPECT_EQ(records::Cfg.Scores[0].Name, "Reeds");
  EXPECT_EQ(ReadFile(root_ / "home/.local/state/reedwater/Ver.ini"),
            "[Version Info]\nMinorVer=0\nRelease=0\nBuild=2\n");
  EXPECT_EQ(Names(installed), (std::vector<std::string>{"Data", "Installed.txt"}));
}

TEST_F(UserFolders, EachUserOfAnInstalledCopyHasTheirOwnTable) {
  std::filesystem::path installed = MakeGameFolder("installed", true);
  // Without XDG_CONFIG_HOME the config goes under each HOME/.config, so changing HOME changes the
  // player.
  unsetenv("XDG_CONFIG_HOME");
  setenv("HOME", (root_ / "ann").c_str(), 1);
  FirstStart(installed);
  records::InsertScore("Ann", records::MaskedScore(7000));
  ASSERT_TRUE(records::SaveConfig());

  setenv("HOME", (root_ / "bob").c_str(), 1);
  FirstStart(installed);
  // Bob's table starts from the default entry, not from Ann's score.
  EXPECT_EQ(records::Cfg.Scores[0].Name, "Anonymous");

  setenv("HOME", (root_ / "ann").c_str(), 1);
  FirstStart(installed);
  EXPECT_EQ(records::Cfg.Scores[0].Name, "Ann");
  // Only Ann saved explicitly; Bob's first start wrote his file.
  EXPECT_TRUE(std::filesystem::exists(root_ / "bob/.config/reedwater/Config.cfg"));
}

}  // namespace
