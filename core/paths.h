// Where the program's files are. Data names are written the Windows way
// ("Data\MenuImgs.dxg") everywhere in the game and become native paths here only.
#pragma once

#include <string>
#include <string_view>

namespace core {

// The directory of the executable, with its trailing separator. Every data file
// name is AppPath followed by a relative name. Set once at start-up.
extern std::string AppPath;

// "Data\MenuImgs.dxg" -> "Data/MenuImgs.dxg".
std::string NativePath(std::string_view windowsStyleName);

// AppPath + the native form of a relative Windows-style name.
std::string AppFile(std::string_view windowsStyleName);

// The directory of the running executable, with a trailing '/'.
std::string ExecutableDirectory();

}  // namespace core
