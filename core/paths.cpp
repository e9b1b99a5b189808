/*
 * Works out where the game's files live, without throwing. AppPath is the program's folder, and
 * user files stay there unless it exists but is read-only or holds the installed marker; then they
 * go to a folder under XDG_CONFIG_HOME or XDG_STATE_HOME, or under ~/.config or ~/.local/state.
 * UserFolder decides purely from a UserFolderFacts value, CurrentUserFolderFacts fills that from
 * the file system and environment, and UserFile joins the two and creates the chosen folder.
 * AppPath must be set before any of these are called.
 */
#include "core/paths.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <vector>

namespace core {

// Joined straight to names by AppFile, so it must be empty or end in '/'; empty means the current
// directory.
std::string AppPath;

namespace {

std::string WithSlash(std::string path) {
  // "/home/u" becomes "/home/u/"; an empty path stays empty.
  if (!path.empty() && path.back() != '/') path += '/';
  return path;
}

// An XDG variable counts only when it holds an absolute path.
std::optional<std::string> AbsoluteOrNothing(const std::optional<std::string>& value) {
  // A relative value such as "cfg" is ignored, and the default is used instead.
  if (!value || value->empty() || value->front() != '/') return std::nullopt;
  return value;
}

std::optional<std::string> Environment(const char* name) {
  const char* value = std::getenv(name);
  if (!value) return std::nullopt;
  return std::string(value);
}

std::optional<std::string> HomeFolder() {
  std::optional<std::string> home = AbsoluteOrNothing(Environment("HOME"));
  if (home) return home;
  // Started without HOME (a service, a bare environment): the account's home.
  std::vector<char> buffer(16384);
  passwd entry{};
  passwd* found = nullptr;
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
      found->pw_dir && found->pw_dir[0] == '/') {
    return std::string(found->pw_dir);
  }
  return std::nullopt;
}

bool IsDirectory(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// mkdir -p, giving the folders it makes mode 0700 (other users have no business
// in a player's settings).
bool MakeDirectories(const std::string& path) {
  if (IsDirectory(path)) return true;
  std::string partial;
  size_t pos = 0;
  while (pos < path.size()) {
    // Searching from pos + 1 keeps a leading '/' with the first part: "/home/u/x" yields "/home",
    // then "/home/u", then "/home/u/x".
    size_t next = path.find('/', pos + 1);
    if (next == std::string::npos) next = path.size();
    partial = path.substr(0, next);
    pos = next;
    if (partial.empty() || partial == "/") continue;
    // Existing parents are accepted as they are, and their mode is left alone. If a file sits
    // where the last folder should be, the final IsDirectory check catches it.
    if (mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST) return false;
  }
  return IsDirectory(path);
}

std::string FolderOrDot(const std::string& path) {
  // An empty AppPath is probed as "./".
  return path.empty() ? std::string("./") : path;
}

}  // namespace

std::string NativePath(std::string_view windowsStyleName) {
  std::string path(windowsStyleName);
  std::replace(path.begin(), path.end(), '\\', '/');
  return path;
}

std::string AppFile(std::string_view windowsStyleName) {
  return AppPath + NativePath(windowsStyleName);
}

std::string ExecutableDirectory() {
  char buffer[PATH_MAX];
  ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  // readlink does not add a terminating NUL, so n gives the length. Without /proc, the current
  // directory is used.
  if (n <= 0) return "./";
  std::string path(buffer, size_t(n));
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? "./" : path.substr(0, slash + 1);
}

bool WritesBesideProgram(const UserFolderFacts& facts) {
  // If the program folder does not exist, AppPath is still returned.
  if (!facts.appPathExists) return true;
  return facts.appPathWritable && !facts.installedMarker;
}

std::string UserFolder(UserFileKind kind, const UserFolderFacts& facts) {
  if (WritesBesideProgram(facts)) return facts.appPath;

  std::optional<std::string> home = AbsoluteOrNothing(facts.home);
  std::optional<std::string> base;
  if (kind == UserFileKind::Settings) {
    base = AbsoluteOrNothing(facts.xdgConfigHome);
    if (!base && home) base = WithSlash(*home) + ".config";
  } else {
    base = AbsoluteOrNothing(facts.xdgStateHome);
    if (!base && home) base = WithSlash(*home) + ".local/state";
  }
  // With no usable XDG variable and no home folder, files fall back to the program folder.
  if (!base) return facts.appPath;
  return WithSlash(*base) + std::string(kUserFolderName) + "/";
}

bool DirectoryWritable(const std::string& path) {
  // Write and search permission are both needed to create files inside the folder. AT_EACCESS
  // checks them with the effective user and group ids.
  return IsDirectory(path) && faccessat(AT_FDCWD, path.c_str(), W_OK | X_OK, AT_EACCESS) == 0;
}

UserFolderFacts CurrentUserFolderFacts() {
  UserFolderFacts facts;
  facts.appPath = AppPath;
  std::string folder = FolderOrDot(AppPath);
  facts.appPathExists = IsDirectory(folder);
  facts.appPathWritable = DirectoryWritable(folder);
  facts.installedMarker =
      access((WithSlash(folder) + std::string(kInstalledMarker)).c_str(), F_OK) == 0;
  facts.xdgConfigHome = Environment("XDG_CONFIG_HOME");
  facts.xdgStateHome = Environment("XDG_STATE_HOME");
  facts.home = HomeFolder();
  return facts;
}

std::string UserFile(std::string_view name, UserFileKind kind) {
  UserFolderFacts facts = CurrentUserFolderFacts();
  std::string folder = UserFolder(kind, facts);
  // The folder is created only when it lies away from the program folder. A failure here is
  // ignored and surfaces when the file itself is opened.
  if (folder != facts.appPath) MakeDirectories(folder);
  return folder + NativePath(name);
}

}  // namespace core
