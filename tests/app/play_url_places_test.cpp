// "play.url" is found in the working folder and in the game's own folder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "app/play_url.h"
#include "core/paths.h"
#include "platform/fake/fake_platform.h"

namespace {

// Writes the same minimal shortcut that the case table in WhichFileIsOpened builds by hand: the
// section line and one URL line.
void WriteShortcut(const std::filesystem::path& path, const std::string& url) {
  std::ofstream(path) << "[InternetShortcut]\nURL=" << url << "\n";
}

// A working folder and a game folder, both empty, with AppPath on the second.
class PlayUrlPlaces : public ::testing::Test {
 protected:
  // mkdtemp fills in the XXXXXX and creates the folder. Both places live under root_, so the
  // single remove_all in TearDown clears them.
  void SetUp() override {
    char pattern[] = "/tmp/reedwater-playurl-XXXXXX";
    root_ = mkdtemp(pattern);
    work_ = root_ / "work";
    game_ = root_ / "game";
    std::filesystem::create_directories(work_);
    std::filesystem::create_directories(game_);
    // The current path and core::AppPath are process-wide, so both are saved here and put back in
    // TearDown; otherwise they would carry over into later tests.
    oldCwd_ = std::filesystem::current_path();
    std::filesystem::current_path(work_);
    savedAppPath_ = core::AppPath;
    // The trailing slash makes AppPath + "play.url" equal to (game_ / "play.url").string(), the
    // second place the first test expects.
    core::AppPath = game_.string() + "/";
  }
  // The old folder becomes current again before root_, which is still current until then, is
  // removed.
  void TearDown() override {
    std::filesystem::current_path(oldCwd_);
    core::AppPath = savedAppPath_;
    std::filesystem::remove_all(root_);
  }

  std::filesystem::path root_, work_, game_, oldCwd_;
  std::string savedAppPath_;
};

// The relative name comes first, so it resolves in the working folder; the game folder comes
// second. With AppPath empty the two would be the same name, and it is listed once.
TEST_F(PlayUrlPlaces, TheWorkingFolderComesFirstThenTheGamesFolder) {
  EXPECT_EQ(app::PlayUrlPlaces(),
            (std::vector<std::string>{"play.url", (game_ / "play.url").string()}));
  core::AppPath.clear();  // before start-up: both are the same name
  EXPECT_EQ(app::PlayUrlPlaces(), std::vector<std::string>{"play.url"});
}

TEST_F(PlayUrlPlaces, WhichFileIsOpened) {
  struct Case {
    const char* what;
    std::optional<std::string> inWork;  // text of play.url there, if any
    std::optional<std::string> inGame;
    std::optional<std::string> opened;
  };
  const std::string shortcut = "[InternetShortcut]\nURL=";
  const Case cases[] = {
      {"none anywhere", std::nullopt, std::nullopt, std::nullopt},
      {"only the game's folder", std::nullopt, shortcut + "http://game.example/\n",
       "http://game.example/"},
      {"only the working folder", shortcut + "https://work.example/\n", std::nullopt,
       "https://work.example/"},
      {"both: the working folder's wins", shortcut + "http://work.example/\n",
       shortcut + "http://game.example/\n", "http://work.example/"},
      {"the working folder's has no web address: that file decides",
       shortcut + "file:///etc/passwd\n", shortcut + "http://game.example/\n", std::nullopt},
      {"game folder's refused address", std::nullopt, shortcut + "javascript:alert(1)\n",
       std::nullopt},
  };
  // Both files are removed before each case so that no case sees the files of the one before.
  // Removing a file that is not there is not an error.
  for (const Case& c : cases) {
    std::filesystem::remove(work_ / "play.url");
    std::filesystem::remove(game_ / "play.url");
    if (c.inWork) std::ofstream(work_ / "play.url") << *c.inWork;
    if (c.inGame) std::ofstream(game_ / "play.url") << *c.inGame;
    // The fifth case shows that the first file found decides: its refused address gives nullopt
    // even though the game folder holds a valid one.
    EXPECT_EQ(app::FindPlayUrl(), c.opened) << c.what;

    // A fake built inside the loop starts each case with no opened addresses, so Opened() holds at
    // most the one address of this case.
    platform::fake::FakePlatform fake;
    app::OpenPlayUrl();
    std::vector<std::string> expected;
    if (c.opened) expected.push_back(*c.opened);
    EXPECT_EQ(fake.shell.Opened(), expected) << c.what;
  }
}

// A directory under the name is not taken as the file: the search goes on to the game folder and
// uses its address.
TEST_F(PlayUrlPlaces, AFolderNamedPlayUrlIsPassedOver) {
  std::filesystem::create_directories(work_ / "play.url");
  WriteShortcut(game_ / "play.url", "http://game.example/");
  EXPECT_EQ(app::FindPlayUrl(), "http://game.example/");
}

}  // namespace
