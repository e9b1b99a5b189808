#include "core/paths.h"

#include <unistd.h>

#include <algorithm>
#include <climits>

namespace core {

std::string AppPath;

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
  if (n <= 0) return "./";
  std::string path(buffer, size_t(n));
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? "./" : path.substr(0, slash + 1);
}

}  // namespace core
