// "play.url": an internet shortcut in the working folder whose address is
// opened in the desktop's browser when the program ends.
#pragma once

#include <optional>
#include <string>

namespace app {

// The web address in an internet-shortcut file's text ([InternetShortcut],
// URL=...). Only http and https addresses are taken: anything else could make
// the desktop run or open something on this machine.
std::optional<std::string> InternetShortcutUrl(const std::string& text);

// Opens the address named by "play.url" when that file exists and holds one;
// does nothing (and says nothing) otherwise.
void OpenPlayUrl();

}  // namespace app
