/*
 * Finds a play.url shortcut and opens its address: PlayUrlPlaces lists the paths to try,
 * FindPlayUrl reads the first regular file among them, InternetShortcutUrl takes the URL key of
 * its [InternetShortcut] section, and OpenPlayUrl hands the result to the platform shell.
 */
#include "app/play_url.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <sstream>

#include "core/file_io.h"
#include "core/paths.h"
#include "platform/services.h"
#include "platform/shell.h"

namespace app {
namespace {

constexpr const char* kPlayUrlName = "play.url";

std::string Trim(const std::string& s) {
  size_t b = 0, e = s.size();
  while (b < e && std::isspace(static_cast<unsigned char>(s[b])))
    ++b;
  while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1])))
    --e;
  return s.substr(b, e - b);
}

std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(),
                 [](unsigned char c) { return char(std::tolower(c)); });
  return s;
}

bool IsWebAddress(const std::string& url) {
  std::string lower = Lower(url);
  bool scheme = lower.rfind("http://", 0) == 0 || lower.rfind("https://", 0) == 0;
  bool printable =
      std::all_of(url.begin(), url.end(), [](unsigned char c) { return c > 0x20 && c != 0x7F; });
  return scheme && printable && url.size() > 8;
}

}  // namespace

std::optional<std::string> InternetShortcutUrl(const std::string& text) {
  std::istringstream lines(text);
  std::string line;
  bool inSection = false;
  bool first = true;
  while (std::getline(lines, line)) {
    // A UTF-8 byte-order mark is stripped from the first line only, before trimming.
    if (first && line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, 3);
    first = false;
    line = Trim(line);
    if (line.empty() || line[0] == ';') continue;
    if (line.front() == '[') {
      // Any other header ends the section, so URL keys under it are ignored.
      inSection = Lower(line) == "[internetshortcut]";
      continue;
    }
    size_t eq = line.find('=');
    if (!inSection || eq == std::string::npos) continue;
    if (Lower(Trim(line.substr(0, eq))) != "url") continue;
    std::string url = Trim(line.substr(eq + 1));
    // The first URL key in the section decides: a value that is not a web address gives none, and
    // later lines are not read.
    if (IsWebAddress(url)) return url;
    return std::nullopt;
  }
  return std::nullopt;
}

std::vector<std::string> PlayUrlPlaces() {
  std::vector<std::string> places{kPlayUrlName};
  std::string beside = core::AppFile(kPlayUrlName);
  if (beside != places.front()) places.push_back(beside);
  return places;
}

std::optional<std::string> FindPlayUrl() {
  for (const std::string& place : PlayUrlPlaces()) {
    std::error_code ec;
    // The error_code form makes a filesystem error count as absent rather than throw.
    if (!std::filesystem::is_regular_file(place, ec)) continue;
    std::optional<std::vector<uint8_t>> bytes = core::ReadWholeFile(place);
    // A file that exists but cannot be read ends the search; the next place is not tried.
    if (!bytes) return std::nullopt;
    return InternetShortcutUrl(std::string(bytes->begin(), bytes->end()));
  }
  return std::nullopt;
}

void OpenPlayUrl() {
  std::optional<std::string> url = FindPlayUrl();
  platform::Shell* shell = platform::Current().shell;
  if (url && shell) shell->Open(*url);
}

}  // namespace app
