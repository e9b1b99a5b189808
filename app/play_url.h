// "play.url": an internet shortcut whose address is opened in the desktop's
// browser when the program ends. It is looked for where a player would put it:
// the working folder, then the game's own folder (AppPath).
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace app {

// The web address in an internet-shortcut file's text ([InternetShortcut],
// URL=...). Only http and https addresses are taken: anything else could make
// the desktop run or open something on this machine.
std::optional<std::string> InternetShortcutUrl(const std::string& text);

// Where "play.url" is looked for, in order: "play.url" in the working folder,
// then AppPath + "play.url" (once only when the two are the same name).
std::vector<std::string> PlayUrlPlaces();

// The address in the first "play.url" of PlayUrlPlaces that exists. That file
// decides: when it holds no web address there is none, and a file further on
// is not looked at.
std::optional<std::string> FindPlayUrl();

// Opens the address FindPlayUrl gives when there is one; does nothing (and
// says nothing) otherwise.
void OpenPlayUrl();

}  // namespace app
