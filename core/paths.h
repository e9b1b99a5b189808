// Where the program's files are. Data names are written the Windows way
// ("Data\MenuImgs.dxg") everywhere in the game and become native paths here only.
//
// Data files (Data/, Sound/) are always read from AppPath. The files the game
// writes (Config.cfg, Ver.ini) stay beside the program when its folder is its
// own to write (a build tree, a portable copy). An installed copy is shared by
// every user of the machine, so there they go to the user's XDG folders instead:
// each user keeps their own settings and table, and the install folder stays as
// the package left it.
#pragma once

#include <optional>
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

// --- Files the game writes ---

enum class UserFileKind {
  Settings,  // settings and table: $XDG_CONFIG_HOME/reedwater/ (~/.config/reedwater/)
  State,     // start counter: $XDG_STATE_HOME/reedwater/ (~/.local/state/reedwater/)
};

// The file that marks an installed copy. With it in AppPath the folder is never
// written to, even by a user who could (root), so removing the package leaves
// nothing behind.
inline constexpr std::string_view kInstalledMarker = "Installed.txt";

// The name of the game's folder under each XDG base folder.
inline constexpr std::string_view kUserFolderName = "reedwater";

// Everything the choice depends on, so it can be decided without the machine.
struct UserFolderFacts {
  std::string appPath;           // as AppPath, with its trailing '/'
  bool appPathExists = true;     // the folder is there at all
  bool appPathWritable = true;   // and we may create files in it
  bool installedMarker = false;  // it holds kInstalledMarker
  std::optional<std::string> xdgConfigHome;
  std::optional<std::string> xdgStateHome;
  std::optional<std::string> home;  // $HOME, or the password entry's home
};

// Whether the written files stay in appPath: the folder is writable and not an
// installed copy. A folder that is not there at all counts as the program's own
// too (writes then fail there and say so, rather than going somewhere else).
bool WritesBesideProgram(const UserFolderFacts& facts);

// The folder, with a trailing '/', for written files of this kind. Relative or
// empty XDG variables are ignored, as the XDG rules ask; with no usable home
// at all the files stay in appPath.
std::string UserFolder(UserFileKind kind, const UserFolderFacts& facts);

// The facts as this process sees them now.
UserFolderFacts CurrentUserFolderFacts();

// Whether path is an existing directory in which this process may create files.
bool DirectoryWritable(const std::string& path);

// The full native path of a file the game writes, e.g. UserFile("Config.cfg",
// UserFileKind::Settings). A chosen XDG folder is created (mode 0700) when
// missing; if that fails, the path is still returned and the write that
// follows reports the failure.
std::string UserFile(std::string_view name, UserFileKind kind);

}  // namespace core
