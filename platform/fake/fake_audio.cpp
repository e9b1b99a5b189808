/*
 * Simulates an audio device in memory for tests: sounds, voices and modules are ids, and play and
 * stop calls are logged with the clock time. Sound and module ids count up from 1, keeping 0 as
 * the null value, while voice ids start at 0 because kNoVoice is -1. A voice keeps its start time
 * and its position is derived from the clock on each query, so a non-looped voice is marked
 * finished only when asked after its length has passed. Stall makes VoiceSounding read the playing
 * flag alone.
 */
#include "platform/fake/fake_audio.h"

#include <algorithm>
#include <string_view>

#include "core/file_io.h"

namespace platform::fake {

RecordingAudioOutput::RecordingAudioOutput(Clock& clock, bool deviceAvailable)
    : clock_(clock), deviceAvailable_(deviceAvailable) {}

bool RecordingAudioOutput::Open() {
  open_ = deviceAvailable_;
  return open_;
}

SoundId RecordingAudioOutput::CreateSound(const PcmFormat& format,
                                          std::span<const uint8_t> samples) {
  if (!open_ || format.samplesPerSec <= 0 || (format.channels != 1 && format.channels != 2) ||
      (format.bitsPerSample != 8 && format.bitsPerSample != 16))
    return kNoSound;
  // Frames are sample groups across channels: 1000 bytes of 16-bit stereo give 250 frames, and a
  // leftover partial frame is dropped.
  const uint64_t frames = samples.size() / size_t(format.channels * format.bitsPerSample / 8);
  if (frames == 0) return kNoSound;
  const uint64_t rate = uint64_t(format.samplesPerSec);
  // Length rounds up: 1000 frames at 11025 Hz last 90.7 ms, stored as 91.
  Sound sound{format, uint32_t((frames * 1000 + rate - 1) / rate)};
  sounds_[nextSound_] = sound;
  return nextSound_++;
}

void RecordingAudioOutput::FreeSound(SoundId sound) {
  // An unknown sound is ignored; voices playing a freed sound go silent but keep its id.
  if (!sounds_.erase(sound)) return;
  for (auto& [id, voice] : voices_)
    if (voice.sound == sound) voice.playing = false;
}

VoiceId RecordingAudioOutput::CreateVoice() {
  if (!open_) return kNoVoice;
  voices_[nextVoice_] = Voice{};
  return nextVoice_++;
}

void RecordingAudioOutput::FreeVoice(VoiceId voice) {
  voices_.erase(voice);
}

void RecordingAudioOutput::PlayVoice(VoiceId voice, SoundId sound, bool looped) {
  auto v = voices_.find(voice);
  if (v == voices_.end() || !sounds_.count(sound)) return;
  v->second = Voice{sound, looped, true, clock_.Milliseconds()};
  Record(AudioEvent::Kind::kPlayVoice, voice, sound, looped);
}

void RecordingAudioOutput::StopVoice(VoiceId voice) {
  auto v = voices_.find(voice);
  if (v == voices_.end()) return;
  v->second.playing = false;
  Record(AudioEvent::Kind::kStopVoice, voice);
}

bool RecordingAudioOutput::VoiceSounding(VoiceId voice) {
  if (stalled_) {
    auto v = voices_.find(voice);
    return v != voices_.end() && v->second.playing;
  }
  return VoicePositionMs(voice) >= 0;
}

int64_t RecordingAudioOutput::VoicePositionMs(VoiceId voice) {
  auto v = voices_.find(voice);
  if (v == voices_.end() || !v->second.playing) return -1;
  // Unsigned subtraction keeps elapsed correct across a wrap of the millisecond clock.
  const uint32_t elapsed = clock_.Milliseconds() - v->second.startMs;
  const uint32_t length = SoundLengthMs(v->second.sound);
  if (v->second.looped) return length ? elapsed % length : 0;
  if (elapsed >= length) {
    v->second.playing = false;
    return -1;
  }
  return elapsed;
}

uint32_t RecordingAudioOutput::SoundLengthMs(SoundId sound) const {
  auto s = sounds_.find(sound);
  return s == sounds_.end() ? 0 : s->second.lengthMs;
}

PcmFormat RecordingAudioOutput::SoundFormat(SoundId sound) const {
  auto s = sounds_.find(sound);
  return s == sounds_.end() ? PcmFormat{} : s->second.format;
}

ModuleId RecordingAudioOutput::LoadModule(const std::string& path) {
  // Every attempted path is kept, including ones that fail.
  moduleLoads_.push_back(path);
  constexpr std::string_view kXmId = "Extended Module: ";
  auto bytes = core::ReadWholeFile(path);
  if (!bytes || bytes->size() < kXmId.size() ||
      !std::equal(kXmId.begin(), kXmId.end(), bytes->begin()))
    return kNoModule;
  return nextModule_++;
}

void RecordingAudioOutput::PlayModule(ModuleId module) {
  if (module <= kNoModule || module >= nextModule_) return;
  Record(AudioEvent::Kind::kPlayModule, module);
  // The play is logged even without a device; the module only counts as sounding once Open
  // succeeds.
  if (Open()) soundingModule_ = module;
}

void RecordingAudioOutput::StopModule(ModuleId module) {
  if (module <= kNoModule || module >= nextModule_) return;
  Record(AudioEvent::Kind::kStopModule, module);
  if (soundingModule_ == module) soundingModule_ = kNoModule;
}

void RecordingAudioOutput::Record(AudioEvent::Kind kind, int32_t id, SoundId sound, bool looped) {
  events_.push_back(AudioEvent{kind, id, sound, looped, clock_.Milliseconds()});
}

}  // namespace platform::fake
