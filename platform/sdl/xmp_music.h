// Module music on libxmp: loads modules and renders the one that is playing
// into the audio thread's buffer. Loading needs no audio device.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/audio_output.h"

namespace platform::sdl {

class XmpMusic {
 public:
  XmpMusic();
  XmpMusic(const XmpMusic&) = delete;
  XmpMusic& operator=(const XmpMusic&) = delete;
  // Whoever feeds Render from the audio thread must have stopped doing so.
  ~XmpMusic();

  // kNoModule when the file is missing, unreadable or no module libxmp knows.
  // Loading the same unchanged file again gives the handle it got before, so a
  // program that reloads its tune at each screen change does not pile up copies.
  ModuleId Load(const std::string& path);
  // Starts the module from its beginning at the given output rate; a module that
  // was playing stops. Unknown handles are ignored.
  void Play(ModuleId module, int sampleRate);
  void Stop(ModuleId module);
  ModuleId Playing() const;

  // Audio thread: writes the next len bytes of 16-bit stereo (native byte order)
  // into stream, or leaves it untouched while nothing plays.
  void Render(uint8_t* stream, int len);
  // The same, in the shape of a mixer's music hook (userData is the XmpMusic).
  static void Hook(void* userData, uint8_t* stream, int len);

 private:
  struct Module;
  std::vector<std::unique_ptr<Module>> modules_;  // handle = index + 1
  mutable std::mutex mutex_;                      // guards the two below against the audio thread
  ModuleId playing_ = kNoModule;
  Module* playingModule_ = nullptr;
};

}  // namespace platform::sdl
