// replay: records games in a real window and plays them back headless, faster
// than real time, bit for bit the same.
//
//   replay record FILE [--settings CFG]   play in a window; FILE gets the game
//   replay play FILE                      play FILE back; prints what it ended in
//   replay check FILE EXPECTED [--update] play FILE back and compare the results
//                                         with EXPECTED (or write them there)
//   replay script PLAN FILE [--start US] [--settings CFG]
//                                         record a game played by rules (PLAN:
//                                         two-levels, menus-then-one-level,
//                                         escape-no-name)
// Every command takes --data DIR: the folder with the built Data/ and Sound/
// (the folder of this program by default). A recording starts from a fresh game
// folder with the settings given (none: a first start).
#include <chrono>
#include <cstdio>
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "core/file_io.h"
#include "core/paths.h"
#include "tools/replay/replay_commands.h"

namespace {

void Usage() {
  std::fputs(
      "usage: replay record FILE [--settings CFG] [--data DIR]\n"
      "       replay play FILE [--data DIR]\n"
      "       replay check FILE EXPECTED [--update] [--data DIR]\n"
      "       replay script PLAN FILE [--start US] [--settings CFG] [--data DIR]\n"
      "PLAN: two-levels, menus-then-one-level, escape-no-name\n",
      stderr);
}

struct Arguments {
  std::vector<std::string> positional;
  std::string dataDir;
  std::optional<std::string> settings;
  std::optional<uint64_t> start;
  bool update = false;
};

bool Parse(int argc, char** argv, Arguments& args) {
  args.dataDir = core::ExecutableDirectory();
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= argc) return false;
      out = argv[++i];
      return true;
    };
    std::string text;
    if (a == "--data") {
      if (!value(args.dataDir)) return false;
    } else if (a == "--settings") {
      if (!value(text)) return false;
      args.settings = text;
    } else if (a == "--start") {
      if (!value(text)) return false;
      try {
        args.start = std::stoull(text);
      } catch (const std::exception&) {
        return false;
      }
    } else if (a == "--update") {
      args.update = true;
    } else if (a.starts_with("--")) {
      return false;
    } else {
      args.positional.push_back(a);
    }
  }
  return !args.positional.empty();
}

}  // namespace

int main(int argc, char** argv) {
  Arguments args;
  if (!Parse(argc, argv, args)) {
    Usage();
    return 2;
  }
  const std::string& command = args.positional[0];
  const size_t operands = args.positional.size() - 1;
  try {
    std::optional<std::vector<uint8_t>> settings;
    if (args.settings) {
      std::string error;
      settings = core::ReadWholeFile(*args.settings, &error);
      if (!settings) {
        std::fprintf(stderr, "replay: %s: %s\n", args.settings->c_str(), error.c_str());
        return 2;
      }
    }
    if (command == "record" && operands == 1)
      return tools::RecordCommand(args.positional[1], args.dataDir, settings);
    if (command == "play" && operands == 1)
      return tools::PlayCommand(args.positional[1], args.dataDir);
    if (command == "check" && operands == 2)
      return tools::CheckCommand(args.positional[1], args.positional[2], args.dataDir, args.update);
    if (command == "script" && operands == 2) {
      const uint64_t start = args.start
                                 ? *args.start
                                 : uint64_t(std::chrono::duration_cast<std::chrono::microseconds>(
                                                std::chrono::steady_clock::now().time_since_epoch())
                                                .count());
      return tools::ScriptCommand(args.positional[1], args.positional[2], args.dataDir, settings,
                                  start);
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "replay: %s\n", e.what());
    return 2;
  }
  Usage();
  return 2;
}
