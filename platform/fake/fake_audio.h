// A recording audio output for tests: no sound, but every voice knows how long
// its sound lasts and answers "still sounding?" from the clock it is given, so
// tests on a manual clock see voices end exactly when the samples would.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/audio_output.h"
#include "platform/clock.h"

namespace platform::fake {

struct AudioEvent {
  enum class Kind { kPlayVoice, kStopVoice, kPlayModule, kStopModule };
  Kind kind;
  int32_t id;     // the voice or the module
  SoundId sound;  // kPlayVoice only
  bool looped;    // kPlayVoice only
  uint32_t atMs;  // clock time of the call
};

class RecordingAudioOutput final : public AudioOutput {
 public:
  // deviceAvailable false behaves like a machine without sound: Open fails.
  explicit RecordingAudioOutput(Clock& clock, bool deviceAvailable = true);

  bool Open() override;
  bool IsOpen() const override { return open_; }

  SoundId CreateSound(const PcmFormat& format, std::span<const uint8_t> samples) override;
  void FreeSound(SoundId sound) override;
  VoiceId CreateVoice() override;
  void FreeVoice(VoiceId voice) override;
  void PlayVoice(VoiceId voice, SoundId sound, bool looped) override;
  void StopVoice(VoiceId voice) override;
  bool VoiceSounding(VoiceId voice) override;

  // Accepts a readable file that starts like an XM module.
  ModuleId LoadModule(const std::string& path) override;
  void PlayModule(ModuleId module) override;
  void StopModule(ModuleId module) override;

  // What the tests look at.
  const std::vector<AudioEvent>& Events() const { return events_; }
  void ClearEvents() { events_.clear(); }
  int LiveSounds() const { return int(sounds_.size()); }
  int LiveVoices() const { return int(voices_.size()); }
  // Length of a sound in milliseconds, rounded up; 0 for an unknown one.
  uint32_t SoundLengthMs(SoundId sound) const;
  PcmFormat SoundFormat(SoundId sound) const;
  // Milliseconds since the voice last started, while it sounds; -1 otherwise.
  int64_t VoicePositionMs(VoiceId voice);
  const std::vector<std::string>& ModuleLoads() const { return moduleLoads_; }
  ModuleId SoundingModule() const { return soundingModule_; }
  // From now on a started voice never falls silent, as on a sound device that
  // has stopped taking samples.
  void Stall() { stalled_ = true; }

 private:
  struct Sound {
    PcmFormat format;
    uint32_t lengthMs = 0;
  };
  struct Voice {
    SoundId sound = kNoSound;
    bool looped = false;
    bool playing = false;
    uint32_t startMs = 0;
  };
  void Record(AudioEvent::Kind kind, int32_t id, SoundId sound = kNoSound, bool looped = false);

  Clock& clock_;
  bool deviceAvailable_;
  bool open_ = false;
  bool stalled_ = false;
  std::map<SoundId, Sound> sounds_;
  std::map<VoiceId, Voice> voices_;
  SoundId nextSound_ = 1;
  VoiceId nextVoice_ = 0;
  std::vector<AudioEvent> events_;
  std::vector<std::string> moduleLoads_;
  ModuleId nextModule_ = 1;
  ModuleId soundingModule_ = kNoModule;
};

}  // namespace platform::fake
