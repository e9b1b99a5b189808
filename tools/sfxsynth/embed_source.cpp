/*
 * Turns rendered effects into the text of a C++ source file. Each effect, in vector order, becomes
 * a byte array kWave<index> holding its WAV bytes in decimal. A kWaves table then pairs each
 * effect's name, voice count and looping flag with that array and its sizeof, and
 * engine::EmbeddedWaves() returns the table.
 */
#include "tools/sfxsynth/embed_source.h"

#include <string>

namespace tools {

std::string EmbeddedWavesSource(const std::vector<RenderedEffect>& effects) {
  std::string out;
  out.reserve(8 * 1024 * 1024);
  out +=
      "// Made by sfxsynth at build time: the game's sound effects as RIFF WAVE files.\n"
      "// Regenerated on every build; edit tools/sfxsynth instead.\n"
      "#include \"engine/embedded_waves.h\"\n\n"
      "namespace {\n\n";
  for (size_t i = 0; i < effects.size(); ++i) {
    out += "// " + std::string(effects[i].effect->name) + "\n";
    out += "const uint8_t kWave" + std::to_string(i) + "[] = {";
    const std::vector<uint8_t>& bytes = effects[i].wav;
    for (size_t b = 0; b < bytes.size(); ++b) {
      // Starts a new line before every 24th byte, the first one included, so the array opens on
      // its own line.
      if (b % 24 == 0) out += "\n";
      out += std::to_string(bytes[b]);
      out += ',';
    }
    out += "\n};\n\n";
  }
  out += "const engine::EmbeddedWave kWaves[] = {\n";
  for (size_t i = 0; i < effects.size(); ++i) {
    const EffectEntry& s = *effects[i].effect;
    const std::string array = "kWave" + std::to_string(i);
    out += "    {\"" + std::string(s.name) + "\", " + std::to_string(s.maxPlayingCount) + ", " +
           (s.looped ? "true" : "false") + ", " + array + ", sizeof " + array + "},\n";
  }
  out +=
      "};\n\n"
      "}  // namespace\n\n"
      "namespace engine {\n\n"
      "std::span<const EmbeddedWave> EmbeddedWaves() { return kWaves; }\n\n"
      "}  // namespace engine\n";
  return out;
}

}  // namespace tools
