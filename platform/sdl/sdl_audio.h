// The audio output for play: one SDL_mixer device shared by the effects (one
// mixer channel per voice) and the module music (libxmp on the mixer's music
// hook, underneath the effects).
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "platform/audio_output.h"
#include "platform/sdl/xmp_music.h"

struct Mix_Chunk;

namespace platform::sdl {

class SdlAudioOutput final : public AudioOutput {
 public:
  // The device: 44100 Hz, 16-bit, stereo, 1024-frame buffers.
  static constexpr int kSampleRate = 44100;
  static constexpr int kChannels = 2;
  static constexpr int kBufferFrames = 1024;

  SdlAudioOutput() = default;
  SdlAudioOutput(const SdlAudioOutput&) = delete;
  SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;
  ~SdlAudioOutput() override;

  // SDL_mixer is one per process: while one output holds the device another
  // cannot open it.
  bool Open() override;
  bool IsOpen() const override { return open_; }
  // Releases the device with every sound and voice; modules stay loaded. The
  // next Open tries the device again (SDL reads its driver settings anew).
  void Close();

  SoundId CreateSound(const PcmFormat& format, std::span<const uint8_t> samples) override;
  void FreeSound(SoundId sound) override;
  VoiceId CreateVoice() override;
  void FreeVoice(VoiceId voice) override;
  void PlayVoice(VoiceId voice, SoundId sound, bool looped) override;
  void StopVoice(VoiceId voice) override;
  bool VoiceSounding(VoiceId voice) override;

  ModuleId LoadModule(const std::string& path) override;
  void PlayModule(ModuleId module) override;
  void StopModule(ModuleId module) override;

  // Mixer channels allocated so far (each voice owns one).
  int ChannelCount() const { return int(channelInUse_.size()); }

 private:
  struct Sound {
    std::vector<uint8_t> samples;  // in the device's format; the chunk points into it
    Mix_Chunk* chunk = nullptr;
  };
  bool ValidVoice(VoiceId voice) const;

  bool open_ = false;
  bool failed_ = false;  // the device could not be opened: stay silent
  int deviceRate_ = 0;
  int deviceChannels_ = 0;
  uint16_t deviceFormat_ = 0;
  std::map<SoundId, Sound> sounds_;
  SoundId nextSound_ = 1;
  std::vector<bool> channelInUse_;  // voice id = mixer channel number
  XmpMusic music_;
};

}  // namespace platform::sdl
