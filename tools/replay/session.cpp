/*
 * Sets up and runs one game for the replay tool. GameFolder makes a temporary folder of symlinks
 * to the built Data and Sound files, plus Config.cfg when settings are given, and removes the
 * folder when it is destroyed; ReadSettingsFile reads such a file back as bytes.
 * AnsweredMessageBoxes answers every box with Ok, and NoServer fails every request, both recording
 * that they were used. RunGame installs the given services for its own duration, resets the game's
 * globals, runs the message loop to its end and builds a Summary from the presented pictures and
 * the state left behind.
 */
#include "tools/replay/session.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "app/application.h"
#include "app/form1.h"
#include "app/message_loop.h"
#include "core/file_io.h"
#include "game/components.h"
#include "game/game_state.h"
#include "game/level.h"
#include "game/player.h"
#include "game/shell_state.h"
#include "records/config.h"

namespace tools {
namespace fs = std::filesystem;

GameFolder::GameFolder(const std::string& dataDir,
                       const std::optional<std::vector<uint8_t>>& settings) {
  // Checked before anything is created, so a missing build throws without leaving a folder behind.
  for (const char* file : {"Data/MenuImgs.dxg", "Data/GameImgs.dxg"})
    if (!fs::exists(fs::path(dataDir) / file))
      throw std::runtime_error(dataDir + " holds no " + file + " (build the game first)");
  // mkdtemp overwrites the XXXXXX in place, so afterwards pattern holds the new folder's path.
  char pattern[] = "/tmp/reedwater-replay-XXXXXX";
  if (!mkdtemp(pattern)) throw std::runtime_error("no temporary folder could be made");
  // The trailing slash lets file names be appended by plain concatenation, as below.
  path_ = std::string(pattern) + "/";
  // Folders of links, file by file, so that nothing the game writes reaches
  // the build's own folders.
  for (const char* folder : {"Data", "Sound"}) {
    fs::create_directories(path_ + folder);
    const fs::path from = fs::path(dataDir) / folder;
    // A dataDir without this folder still leaves an empty one here, because it was created above.
    if (!fs::is_directory(from)) continue;
    for (const auto& entry : fs::directory_iterator(from))
      fs::create_symlink(fs::absolute(entry.path()),
                         fs::path(path_ + folder) / entry.path().filename());
  }
  // With no settings no Config.cfg is written, which gives the game a first start.
  if (settings) {
    std::ofstream out(path_ + "Config.cfg", std::ios::binary);
    out.write(reinterpret_cast<const char*>(settings->data()), std::streamsize(settings->size()));
    if (!out) throw std::runtime_error("the settings could not be written to " + path_);
  }
}

GameFolder::~GameFolder() {
  std::error_code ignored;
  // Errors are ignored because a destructor must not throw.
  fs::remove_all(path_, ignored);
}

std::optional<std::vector<uint8_t>> ReadSettingsFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // An unreadable or missing file gives none; an empty file gives an empty vector, not none.
  if (!in) return std::nullopt;
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

platform::MessageBoxResult AnsweredMessageBoxes::Show(const std::string&, const std::string& text) {
  ++shown_;
  std::fprintf(stderr, "replay: message box answered OK: %s\n", text.c_str());
  return platform::MessageBoxResult::Ok;
}

platform::HttpResponse NoServer::Get(const platform::HttpRequest&) {
  // asked_ is atomic, so it can be set on a different thread from the one that reads Asked.
  asked_ = true;
  platform::HttpResponse response;
  response.error = "The replay tool sends nothing to a server.";
  return response;
}

namespace {

// Every run starts from the same global state, so runs made one after another in one process do
// not see each other's leftovers.
void ResetGame() {
  app::ResetApplication();
  game::ResetShellState();
  game::ResetGameState();
  game::ResetPictureReports();
  records::ResetConfig();
}

// Installs services for as long as it lives.
class Installed {
 public:
  // Saves the services current at construction and puts them back on destruction, so they are
  // restored even when the run throws; copying is deleted so that they are not restored twice.
  explicit Installed(const platform::Services& services) : previous_(platform::Current()) {
    platform::Install(services);
  }
  ~Installed() { platform::Install(previous_); }
  Installed(const Installed&) = delete;
  Installed& operator=(const Installed&) = delete;

 private:
  platform::Services previous_;
};

}  // namespace

Summary RunGame(const platform::Services& services, ModelWindow& window, const std::string& folder,
                const std::function<void()>& afterStart) {
  Installed installed(services);
  ResetGame();
  Summary summary;
  PictureHash pictures;
  // Runs on every presented picture: it adds the picture to the hash and, whenever a player
  // exists, takes level and score, so the summary keeps the values from the last picture that had
  // an angler.
  window.SetPictureObserver([&](const uint32_t* pixels, int width, int height, int pitch) {
    pictures.Add(pixels, width, height, pitch);
    if (game::TPlayer* angler = game::CurrentPlayer()) {
      summary.played = true;
      summary.level = game::Level;
      summary.score = game::PlainScore(*angler);
    }
  });
  {
    // The form and the loop live in this inner block, so they are destroyed before the observer is
    // removed and the totals are read.
    app::TForm1 form(folder);
    app::MessageLoop loop(*services.clock, *services.events, form);
    // afterStart runs once the form exists and before the loop starts.
    if (afterStart) afterStart();
    loop.Run();
    // Screen, table, clock and ending are read once the loop has returned.
    summary.screen = game::CurScreen;
    for (const records::TScoreEntry& entry : records::Cfg.Scores)
      summary.table.push_back({entry.Name, records::PlainScore(entry.Score)});
    summary.endUs = services.clock->Microseconds();
    summary.ending = app::Application.EndedBySignal ? "terminate event" : "by the game";
  }
  // Removed because the observer refers to locals of this call that end when it returns.
  window.SetPictureObserver(nullptr);
  summary.frames = pictures.Pictures();
  summary.pictureHash = pictures.Value();
  return summary;
}

}  // namespace tools
