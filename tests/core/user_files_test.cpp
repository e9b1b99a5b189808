// Where the files the game writes go: beside the program in a folder of its own,
// or in the user's XDG folders for an installed copy.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "core/paths.h"

namespace {

using core::UserFileKind;
using core::UserFolderFacts;

// Each case gives the facts UserFolder decides from, plus the folders expected for settings and
// for state. The table shows the rules. The program folder is used when it is writable and
// unmarked, when it is missing, or when neither an absolute XDG value nor an absolute HOME is
// available. Otherwise an absolute, non-empty XDG variable wins, with the HOME defaults taken
// instead. "reedwater/" is added to the chosen folder, so "/x/cfg/" gives "/x/cfg/reedwater/",
// while "/x/st//" keeps its double slash as "/x/st//reedwater/".
TEST(UserFolder, ChosenFromTheProgramFolderAndTheEnvironment) {
  struct Case {
    const char* what;
    bool exists;
    bool writable;
    bool marker;
    std::optional<std::string> config;
    std::optional<std::string> state;
    std::optional<std::string> home;
    std::string settings;
    std::string startCount;
  };
  const std::string app = "/opt/rw/";
  const Case cases[] = {
      {"build tree or portable copy", true, true, false, "/x/cfg", "/x/st", "/home/p", app, app},
      {"installed, XDG set", true, false, true, "/x/cfg", "/x/st", "/home/p", "/x/cfg/reedwater/",
       "/x/st/reedwater/"},
      {"installed, XDG set with slashes", true, false, true, "/x/cfg/", "/x/st//", "/home/p",
       "/x/cfg/reedwater/", "/x/st//reedwater/"},
      {"installed, XDG unset", true, false, true, std::nullopt, std::nullopt, "/home/p",
       "/home/p/.config/reedwater/", "/home/p/.local/state/reedwater/"},
      {"installed, XDG empty", true, false, true, "", "", "/home/p/", "/home/p/.config/reedwater/",
       "/home/p/.local/state/reedwater/"},
      {"installed, XDG relative (ignored)", true, false, true, "cfg", "./st", "/home/p",
       "/home/p/.config/reedwater/", "/home/p/.local/state/reedwater/"},
      {"installed, only the state folder set", true, false, true, std::nullopt, "/x/st", "/home/p",
       "/home/p/.config/reedwater/", "/x/st/reedwater/"},
      {"read-only folder without the marker", true, false, false, std::nullopt, std::nullopt,
       "/home/p", "/home/p/.config/reedwater/", "/home/p/.local/state/reedwater/"},
      {"marker in a folder root may write", true, true, true, "/x/cfg", "/x/st", "/home/p",
       "/x/cfg/reedwater/", "/x/st/reedwater/"},
      {"no home and no XDG: stays beside", true, false, true, std::nullopt, std::nullopt,
       std::nullopt, app, app},
      {"relative home is no home", true, false, true, std::nullopt, std::nullopt, "home", app, app},
      {"no home but XDG set", true, false, true, "/x/cfg", "/x/st", std::nullopt,
       "/x/cfg/reedwater/", "/x/st/reedwater/"},
      {"missing program folder stays the place", false, false, false, "/x/cfg", "/x/st", "/home/p",
       app, app},
  };
  for (const Case& c : cases) {
    UserFolderFacts facts;
    facts.appPath = app;
    facts.appPathExists = c.exists;
    facts.appPathWritable = c.writable;
    facts.installedMarker = c.marker;
    facts.xdgConfigHome = c.config;
    facts.xdgStateHome = c.state;
    facts.home = c.home;
    EXPECT_EQ(core::UserFolder(UserFileKind::Settings, facts), c.settings) << c.what;
    EXPECT_EQ(core::UserFolder(UserFileKind::State, facts), c.startCount) << c.what;
  }
}

// The expected values are true for a writable folder without the marker, and for a missing folder
// whether marked or not. A marker or a read-only folder sends the files elsewhere.
TEST(UserFolder, OnlyAWritableFolderWithoutTheMarkerIsTheProgramsOwn) {
  struct Case {
    bool exists, writable, marker, beside;
  };
  const Case cases[] = {
      {true, true, false, true},  {true, false, false, false}, {true, true, true, false},
      {true, false, true, false}, {false, false, false, true}, {false, false, true, true},
  };
  for (const Case& c : cases) {
    UserFolderFacts facts;
    facts.appPathExists = c.exists;
    facts.appPathWritable = c.writable;
    facts.installedMarker = c.marker;
    EXPECT_EQ(core::WritesBesideProgram(facts), c.beside) << c.exists << c.writable << c.marker;
  }
}

// A scratch folder and the variables the choice reads, put back afterwards.
class UserFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    // The buffer must be writable because mkdtemp replaces the X's in place to make a unique
    // folder name.
    char pattern[] = "/tmp/reedwater-userfiles-XXXXXX";
    root_ = mkdtemp(pattern);
    app_ = root_ / "game";
    std::filesystem::create_directories(app_);
    savedAppPath_ = core::AppPath;
    // AppPath is given its trailing slash, the form the UserFile results are checked against.
    core::AppPath = app_.string() + "/";
    for (const char* name : kVariables) {
      const char* value = std::getenv(name);
      // An unset variable is stored as nullopt, so TearDown unsets it again rather than setting it
      // to an empty string.
      saved_.push_back(value ? std::optional<std::string>(value) : std::nullopt);
    }
    // HOME points into the scratch folder, where home does not exist yet. This lets the tests see
    // whether UserFile created it, and the XDG variables start unset.
    setenv("HOME", (root_ / "home").c_str(), 1);
    unsetenv("XDG_CONFIG_HOME");
    unsetenv("XDG_STATE_HOME");
  }
  void TearDown() override {
    for (size_t i = 0; i < std::size(kVariables); ++i) {
      if (saved_[i])
        setenv(kVariables[i], saved_[i]->c_str(), 1);
      else
        unsetenv(kVariables[i]);
    }
    core::AppPath = savedAppPath_;
    // Owner permissions are added back before removal, because one test makes the program folder
    // 0555, which would keep remove_all from deleting its contents.
    std::filesystem::permissions(app_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add);
    std::filesystem::remove_all(root_);
  }
  // Writes the file named by kInstalledMarker into the program folder. The tests use it to turn
  // the folder into an installed copy.
  void MarkInstalled() { std::ofstream(app_ / std::string(core::kInstalledMarker)) << "shared\n"; }
  // Gives the permission bits together with the setuid, setgid and sticky bits, or -1 when stat
  // fails, so a missing folder never matches 0700.
  static int Mode(const std::filesystem::path& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 ? int(st.st_mode & 07777) : -1;
  }

  // The order here matches saved_, which SetUp fills and TearDown reads by index.
  static constexpr const char* kVariables[] = {"HOME", "XDG_CONFIG_HOME", "XDG_STATE_HOME"};
  std::filesystem::path root_;
  std::filesystem::path app_;
  std::string savedAppPath_;
  std::vector<std::optional<std::string>> saved_;
};

// With the scratch program folder writable and unmarked, both kinds of file go beside the program.
TEST_F(UserFiles, AFolderOfItsOwnKeepsTheFilesBesideTheProgram) {
  EXPECT_EQ(core::UserFile("Config.cfg", UserFileKind::Settings), (app_ / "Config.cfg").string());
  EXPECT_EQ(core::UserFile("Ver.ini", UserFileKind::State), (app_ / "Ver.ini").string());
  EXPECT_FALSE(std::filesystem::exists(root_ / "home")) << "nothing is made in the home";
}

TEST_F(UserFiles, AnInstalledCopyUsesTheDefaultXdgFoldersAndMakesThemPrivate) {
  MarkInstalled();
  std::filesystem::path config = root_ / "home/.config/reedwater";
  std::filesystem::path state = root_ / "home/.local/state/reedwater";
  EXPECT_EQ(core::UserFile("Config.cfg", UserFileKind::Settings), (config / "Config.cfg").string());
  EXPECT_EQ(core::UserFile("Ver.ini", UserFileKind::State), (state / "Ver.ini").string());
  EXPECT_TRUE(std::filesystem::is_directory(config));
  EXPECT_TRUE(std::filesystem::is_directory(state));
  // The test expects new folders to be owner-only, including the intermediate .local folder that
  // UserFile had to make along the way.
  EXPECT_EQ(Mode(config), 0700);
  EXPECT_EQ(Mode(state), 0700);
  EXPECT_EQ(Mode(root_ / "home/.local"), 0700);
}

TEST_F(UserFiles, AnInstalledCopyFollowsTheXdgVariables) {
  MarkInstalled();
  setenv("XDG_CONFIG_HOME", (root_ / "cfg").c_str(), 1);
  setenv("XDG_STATE_HOME", (root_ / "state").c_str(), 1);
  EXPECT_EQ(core::UserFile("Config.cfg", UserFileKind::Settings),
            (root_ / "cfg/reedwater/Config.cfg").string());
  EXPECT_EQ(core::UserFile("Ver.ini", UserFileKind::State),
            (root_ / "state/reedwater/Ver.ini").string());
  // When the XDG variables are used, the default folders under home are not created.
  EXPECT_FALSE(std::filesystem::exists(root_ / "home"));
}

TEST_F(UserFiles, AnExistingUserFolderIsKeptAsItIs) {
  MarkInstalled();
  std::filesystem::path config = root_ / "home/.config/reedwater";
  std::filesystem::create_directories(config);
  std::filesystem::permissions(config, std::filesystem::perms(0750));
  std::ofstream(config / "Config.cfg") << "kept";
  core::UserFile("Config.cfg", UserFileKind::Settings);
  // A folder that already exists keeps its 0750 mode, and the file inside keeps its contents, so
  // choosing the path neither changes permissions nor truncates anything.
  EXPECT_EQ(Mode(config), 0750);
  std::ifstream in(config / "Config.cfg");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "kept");
}

TEST_F(UserFiles, AUserFolderThatCannotBeMadeStillNamesTheFile) {
  MarkInstalled();
  // A file where the settings folder should be: the path comes back and the
  // write that follows reports the failure.
  std::ofstream(root_ / "cfg") << "in the way";
  setenv("XDG_CONFIG_HOME", (root_ / "cfg").c_str(), 1);
  EXPECT_EQ(core::UserFile("Config.cfg", UserFileKind::Settings),
            (root_ / "cfg/reedwater/Config.cfg").string());
  // The file in the way is left as a regular file, not removed or replaced.
  EXPECT_TRUE(std::filesystem::is_regular_file(root_ / "cfg"));
}

TEST_F(UserFiles, WritabilityIsSeenAsThisProcessHasIt) {
  // Checked with and without a trailing slash. A missing path and a regular file both count as not
  // writable.
  EXPECT_TRUE(core::DirectoryWritable(app_.string()));
  EXPECT_TRUE(core::DirectoryWritable(app_.string() + "/"));
  EXPECT_FALSE(core::DirectoryWritable((root_ / "missing").string()));
  std::ofstream(root_ / "file") << "x";
  EXPECT_FALSE(core::DirectoryWritable((root_ / "file").string()));
  // The program folder becomes read-only. What happens next depends on whether the process runs as
  // root, because DirectoryWritable reflects this process's own access.
  std::filesystem::permissions(app_, std::filesystem::perms(0555));
  if (geteuid() == 0) {
    // Root may write anywhere; that is why an installed copy carries the marker.
    EXPECT_TRUE(core::DirectoryWritable(app_.string()));
    EXPECT_EQ(core::UserFile("Ver.ini", UserFileKind::State), (app_ / "Ver.ini").string());
  } else {
    EXPECT_FALSE(core::DirectoryWritable(app_.string()));
    EXPECT_EQ(core::UserFile("Ver.ini", UserFileKind::State),
              (root_ / "home/.local/state/reedwater/Ver.ini").string());
  }
}

TEST_F(UserFiles, AnEmptyAppPathMeansTheWorkingFolder) {
  core::AppPath.clear();
  std::filesystem::path old = std::filesystem::current_path();
  // With AppPath empty, the marker written by MarkInstalled lands in app_, which is now the
  // working folder. The working folder is restored before the checks run.
  std::filesystem::current_path(app_);
  std::string beside = core::UserFile("Config.cfg", UserFileKind::Settings);
  MarkInstalled();
  std::string installed = core::UserFile("Config.cfg", UserFileKind::Settings);
  std::filesystem::current_path(old);
  // Beside the program with no AppPath, the result is the bare file name, relative to the working
  // folder.
  EXPECT_EQ(beside, "Config.cfg");
  EXPECT_EQ(installed, (root_ / "home/.config/reedwater/Config.cfg").string());
}

}  // namespace
