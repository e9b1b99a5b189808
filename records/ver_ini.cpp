/*
 * Keeps a count of program starts in an INI file. CountStart reads the file, takes the three
 * counts from the "Version Info" section, advances them with NextStartCount, sets them in the
 * parsed document and writes that document back whole with an atomic file write.
 */
#include "records/ver_ini.h"

#include <unistd.h>

#include <filesystem>
#include <optional>
#include <span>
#include <vector>

#include "core/file_io.h"
#include "core/paths.h"
#include "records/ini_file.h"

namespace records {
namespace {

constexpr const char* kSection = "Version Info";

uint8_t ReadCount(const IniDocument& ini, const char* key) {
  std::optional<std::string> value = ini.Get(kSection, key);
  // A missing key reads as 0. The cast keeps only the low 8 bits of IniInt's result, so a stored
  // 300 reads as 44.
  return value ? uint8_t(IniInt(*value)) : 0;
}

}  // namespace

std::string StartCountFilePath() {
  return core::UserFile("Ver.ini", core::UserFileKind::State);
}

// Worked case: {MinorVer 3, Release 9, Build 9} becomes Build 0 and Release 0, then MinorVer 4.
TStartCount NextStartCount(TStartCount count) {
  ++count.Build;
  if (count.Build == 10) {
    count.Build = 0;
    ++count.Release;
  }
  // Checked on its own: a file may already hold Release 10.
  if (count.Release == 10) {
    count.Release = 0;
    ++count.MinorVer;  // wraps from 255 to 0
  }
  return count;
}

TStartCount CountStart(const std::string& path) {
  std::error_code ec;
  // A failed existence check counts as existing, so an unknown file is never overwritten.
  bool exists = std::filesystem::exists(path, ec) || ec;
  std::optional<std::vector<uint8_t>> bytes = core::ReadWholeFile(path);

  IniDocument ini;
  if (bytes) {
    ini = IniDocument::Parse(
        std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
  }
  TStartCount count = NextStartCount(
      {ReadCount(ini, "MinorVer"), ReadCount(ini, "Release"), ReadCount(ini, "Build")});

  // Rewriting a file we could not read would lose whatever else it holds.
  if (exists && (!bytes || access(path.c_str(), W_OK) != 0)) return count;

  ini.Set(kSection, "MinorVer", std::to_string(count.MinorVer));
  ini.Set(kSection, "Release", std::to_string(count.Release));
  ini.Set(kSection, "Build", std::to_string(count.Build));
  std::string text = ini.Text();
  core::WriteFileAtomically(path,
                            std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
  return count;
}

}  // namespace records
