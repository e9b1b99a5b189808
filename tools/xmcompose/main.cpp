// xmcompose: writes the game's music modules.
//
//   xmcompose --out-dir <dir>
//
// Writes <dir>/1.xm (menus) and <dir>/2.xm (play).
#include <cstdio>
#include <filesystem>
#include <string>

#include "core/file_io.h"
#include "tools/xmcompose/songs.h"

// Exits with 2 on a wrong command line, 1 if the directory or a file cannot be made, and 0 once
// both modules are written.
int main(int argc, char** argv) {
  if (argc != 3 || std::string(argv[1]) != "--out-dir") {
    std::fprintf(stderr, "usage: xmcompose --out-dir <dir>\n");
    return 2;
  }
  const std::string dir = argv[2];
  std::error_code ec;
  // An existing directory is not an error; the error_code overload reports failure in ec rather
  // than throwing.
  std::filesystem::create_directories(dir, ec);
  if (ec) {
    std::fprintf(stderr, "xmcompose: cannot create %s: %s\n", dir.c_str(), ec.message().c_str());
    return 1;
  }
  const struct {
    const char* file;
    tools::XmModule (*compose)();
  } songs[] = {{"1.xm", tools::ComposeMenuSong}, {"2.xm", tools::ComposePlaySong}};
  for (const auto& song : songs) {
    const std::string path = dir + "/" + song.file;
    std::string error;
    // Songs are composed, encoded and written one at a time, and the first failure stops the loop,
    // so 1.xm may already exist when 2.xm fails.
    if (!core::WriteFileAtomically(path, tools::WriteXm(song.compose()), &error)) {
      std::fprintf(stderr, "xmcompose: cannot write %s: %s\n", path.c_str(), error.c_str());
      return 1;
    }
  }
  return 0;
}
