// preview: composes every screen from the built image lists, as the game shows
// them, into PNG files (see scenes.h).
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "platform/sdl/sdl_text.h"
#include "tools/preview/scenes.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::error_code ec;
  std::filesystem::path self = std::filesystem::canonical("/proc/self/exe", ec);
  const std::string programDir = ec ? std::string(".") : self.parent_path().string();
  platform::sdl::SdlTextRenderer text;
  return tools::RunPreview(args, programDir, text, std::cout, std::cerr);
}
