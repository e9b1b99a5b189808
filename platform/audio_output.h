// The program's one audio output: sound effects played on voices, and module
// music mixed underneath them. Without an audio device everything here is silent
// and harmless: sounds and voices are not created, play and stop do nothing,
// and modules still load (they just never sound).
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace platform {

// Plain PCM as it is stored in a wave file: 8-bit samples unsigned, 16-bit
// samples signed little-endian, channels interleaved.
struct PcmFormat {
  int samplesPerSec = 0;
  int channels = 0;       // 1 or 2
  int bitsPerSample = 0;  // 8 or 16
};

// Samples converted once to the output's own format, shared by every voice
// that plays them.
using SoundId = int32_t;
inline constexpr SoundId kNoSound = 0;

// One voice: plays one sound at a time, once or repeating, from its start.
using VoiceId = int32_t;
inline constexpr VoiceId kNoVoice = -1;

// A loaded music module.
using ModuleId = int32_t;
inline constexpr ModuleId kNoModule = 0;

class AudioOutput {
 public:
  virtual ~AudioOutput() = default;

  // Opens the device on first use; true while it is open. A device that cannot
  // be opened stays closed for the rest of the run (the program plays silently).
  virtual bool Open() = 0;
  virtual bool IsOpen() const = 0;

  // Effects. kNoSound / kNoVoice when the device is closed or the samples
  // cannot be converted; every call accepts those and does nothing with them.
  virtual SoundId CreateSound(const PcmFormat& format, std::span<const uint8_t> samples) = 0;
  // Silences the voices playing the sound, then releases its samples.
  virtual void FreeSound(SoundId sound) = 0;
  virtual VoiceId CreateVoice() = 0;
  virtual void FreeVoice(VoiceId voice) = 0;
  // Cuts off whatever the voice plays and starts sound from its beginning.
  virtual void PlayVoice(VoiceId voice, SoundId sound, bool looped) = 0;
  virtual void StopVoice(VoiceId voice) = 0;
  virtual bool VoiceSounding(VoiceId voice) = 0;

  // Music: one module sounds at a time, looping, under the effects.
  // kNoModule when the file is missing, unreadable or not a module.
  virtual ModuleId LoadModule(const std::string& path) = 0;
  // Starts the module from its beginning; a module that was sounding stops.
  virtual void PlayModule(ModuleId module) = 0;
  // Silences the module if it is the one sounding.
  virtual void StopModule(ModuleId module) = 0;
};

}  // namespace platform
