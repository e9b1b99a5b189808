// dxg: packs, lists and extracts image-list files.
#include <iostream>
#include <string>
#include <vector>

#include "tools/dxg/dxg_tool.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  return tools::RunDxg(args, std::cout, std::cerr);
}
