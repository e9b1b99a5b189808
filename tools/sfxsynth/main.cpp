// sfxsynth: synthesises the game's sound effects.
//
//   sfxsynth --wav-dir <dir> [--embed-source <file.cpp>]
//
// Writes <dir>/<Name>.wav for each effect and, when asked, the C++ source that
// embeds them in the program.
#include <cstdio>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "core/file_io.h"
#include "tools/sfxsynth/effects.h"
#include "tools/sfxsynth/embed_source.h"

namespace {

// Returns 2 so that main can hand it straight back as the exit status for any malformed command
// line.
int Usage() {
  std::fprintf(stderr, "usage: sfxsynth --wav-dir <dir> [--embed-source <file.cpp>]\n");
  return 2;
}

// On failure, prints the path with the error from core::WriteFileAtomically, so callers only have
// to return 1.
bool Write(const std::string& path, std::span<const uint8_t> bytes) {
  std::string error;
  if (core::WriteFileAtomically(path, bytes, &error)) return true;
  std::fprintf(stderr, "sfxsynth: cannot write %s: %s\n", path.c_str(), error.c_str());
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  std::string wavDir, embedSource;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // Both options take a value, so any argument in last position is a usage error, even a known
    // flag. A repeated option keeps its last value.
    if (i + 1 >= argc) return Usage();
    if (arg == "--wav-dir") {
      wavDir = argv[++i];
    } else if (arg == "--embed-source") {
      embedSource = argv[++i];
    } else {
      return Usage();
    }
  }
  if (wavDir.empty()) return Usage();

  std::error_code ec;
  // The error_code overload reports failure instead of throwing, and a directory that already
  // exists is not an error.
  std::filesystem::create_directories(wavDir, ec);
  if (ec) {
    std::fprintf(stderr, "sfxsynth: cannot create %s: %s\n", wavDir.c_str(), ec.message().c_str());
    return 1;
  }
  std::vector<tools::RenderedEffect> rendered;
  for (const tools::EffectEntry& effect : tools::EffectTable()) {
    rendered.push_back({&effect, tools::RenderEffectWav(effect)});
    // Stops at the first failed write: files already written stay in place and the embed source is
    // never produced.
    if (!Write(wavDir + "/" + effect.name + ".wav", rendered.back().wav)) return 1;
  }
  if (!embedSource.empty()) {
    const std::string source = tools::EmbeddedWavesSource(rendered);
    const auto* begin = reinterpret_cast<const uint8_t*>(source.data());
    if (!Write(embedSource, {begin, source.size()})) return 1;
  }
  return 0;
}
