// The sound output of a recorded game. What the game is told (whether a voice
// still sounds, whether a module loaded) comes from the clock-based model that a
// playback uses too; while recording, every call is also made on the real
// output, so the player hears the game.
#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <string>

#include "platform/audio_output.h"
#include "platform/clock.h"
#include "platform/fake/fake_audio.h"

namespace tools {

class ModelAudio : public platform::AudioOutput {
 public:
  // real: the output the player hears, or null in a playback.
  ModelAudio(platform::Clock& clock, platform::AudioOutput* real) : model_(clock), real_(real) {}

  bool Open() override;
  bool IsOpen() const override { return model_.IsOpen(); }
  platform::SoundId CreateSound(const platform::PcmFormat& format,
                                std::span<const uint8_t> samples) override;
  void FreeSound(platform::SoundId sound) override;
  platform::VoiceId CreateVoice() override;
  void FreeVoice(platform::VoiceId voice) override;
  void PlayVoice(platform::VoiceId voice, platform::SoundId sound, bool looped) override;
  void StopVoice(platform::VoiceId voice) override;
  bool VoiceSounding(platform::VoiceId voice) override { return model_.VoiceSounding(voice); }
  platform::ModuleId LoadModule(const std::string& path) override;
  void PlayModule(platform::ModuleId module) override;
  void StopModule(platform::ModuleId module) override;

 private:
  // The real output's id for a model id; the "none" value when it has none.
  template <typename Id>
  static Id Real(const std::map<Id, Id>& ids, Id id, Id none) {
    auto it = ids.find(id);
    return it == ids.end() ? none : it->second;
  }

  platform::fake::RecordingAudioOutput model_;
  platform::AudioOutput* real_;
  std::map<platform::SoundId, platform::SoundId> sounds_;
  std::map<platform::VoiceId, platform::VoiceId> voices_;
  std::map<platform::ModuleId, platform::ModuleId> modules_;
};

}  // namespace tools
