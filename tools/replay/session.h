// One run of the game for the replay tool: a game folder of its own, the game
// started on the services given, its message loop run to the end, and what it
// ended in.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/http.h"
#include "platform/message_box.h"
#include "platform/services.h"
#include "tools/replay/model_window.h"
#include "tools/replay/summary.h"

namespace tools {

// A fresh folder for one run: links to the built pictures and music of
// dataDir, and Config.cfg as given (none: a first start). Removed afterwards.
class GameFolder {
 public:
  // Throws std::runtime_error when dataDir has no built pictures.
  GameFolder(const std::string& dataDir, const std::optional<std::vector<uint8_t>>& settings);
  ~GameFolder();
  GameFolder(const GameFolder&) = delete;
  GameFolder& operator=(const GameFolder&) = delete;
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

// Config.cfg of a game folder (or any file) as bytes; none when it cannot be read.
std::optional<std::vector<uint8_t>> ReadSettingsFile(const std::string& path);

// Message boxes that are answered Ok at once; their texts go to stderr so that
// whoever records or plays back sees them.
class AnsweredMessageBoxes : public platform::MessageBoxes {
 public:
  platform::MessageBoxResult Show(const std::string& title, const std::string& text) override;
  int Shown() const { return shown_; }

 private:
  int shown_ = 0;
};

// No world table while recording or playing back: every request fails at
// once, as with no network. Remembers that the game tried.
class NoServer : public platform::HttpClient {
 public:
  platform::HttpResponse Get(const platform::HttpRequest& request) override;
  bool Asked() const { return asked_; }

 private:
  std::atomic<bool> asked_ = false;
};

// Runs the game on services (its window must be window) from its start in
// folder until the message loop ends. afterStart runs once the window exists.
Summary RunGame(const platform::Services& services, ModelWindow& window, const std::string& folder,
                const std::function<void()>& afterStart = {});

}  // namespace tools
