#include "platform/sdl/sdl_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <climits>

namespace platform::sdl {
namespace {

// SDL_mixer keeps one device per process.
bool deviceHeld = false;

constexpr int kInitialChannels = 32;
// A converted effect larger than this (about six minutes of CD audio) is refused
// rather than letting a damaged rate field ask for gigabytes.
constexpr size_t kMaxConvertedBytes = size_t(64) << 20;

}  // namespace

SdlAudioOutput::~SdlAudioOutput() {
  Close();
}

bool SdlAudioOutput::Open() {
  if (open_) return true;
  if (failed_ || deviceHeld) return false;
  SDL_SetHint(SDL_HINT_AUDIO_RESAMPLING_MODE, "medium");
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    failed_ = true;
    return false;
  }
  // 0: no format changes allowed; SDL converts to whatever the hardware wants.
  if (Mix_OpenAudioDevice(kSampleRate, AUDIO_S16SYS, kChannels, kBufferFrames, nullptr, 0) != 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    failed_ = true;
    return false;
  }
  int rate = 0;
  int channels = 0;
  Uint16 format = 0;
  Mix_QuerySpec(&rate, &format, &channels);
  deviceRate_ = rate;
  deviceChannels_ = channels;
  deviceFormat_ = format;
  channelInUse_.assign(size_t(Mix_AllocateChannels(kInitialChannels)), false);
  // libxmp renders exactly the device format, so the hook can write the buffer as is.
  if (format == AUDIO_S16SYS && channels == 2) Mix_HookMusic(&XmpMusic::Hook, &music_);
  open_ = true;
  deviceHeld = true;
  return true;
}

void SdlAudioOutput::Close() {
  failed_ = false;
  if (!open_) return;
  // Waits for the audio thread to leave the hook before the music is touched.
  Mix_HookMusic(nullptr, nullptr);
  music_.Stop(music_.Playing());
  Mix_HaltChannel(-1);
  for (auto& [id, sound] : sounds_)
    Mix_FreeChunk(sound.chunk);
  sounds_.clear();
  channelInUse_.clear();
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  open_ = false;
  deviceHeld = false;
}

SoundId SdlAudioOutput::CreateSound(const PcmFormat& format, std::span<const uint8_t> samples) {
  if (!open_) return kNoSound;
  if (format.samplesPerSec <= 0 || (format.channels != 1 && format.channels != 2) ||
      (format.bitsPerSample != 8 && format.bitsPerSample != 16))
    return kNoSound;
  const size_t frameBytes = size_t(format.channels * format.bitsPerSample / 8);
  const size_t usable = samples.size() / frameBytes * frameBytes;
  if (usable == 0 || usable > size_t(INT_MAX)) return kNoSound;
  const size_t deviceFrameBytes = size_t(deviceChannels_) * SDL_AUDIO_BITSIZE(deviceFormat_) / 8;
  const double expected = double(usable / frameBytes) * deviceRate_ / format.samplesPerSec;
  if (expected * double(deviceFrameBytes) > double(kMaxConvertedBytes)) return kNoSound;

  // One conversion up front; the voices then mix the device format directly.
  // (SDL's audio streams lose the last few milliseconds of a resampled sound
  // when flushed; the one-shot converter keeps every frame.)
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, format.bitsPerSample == 8 ? AUDIO_U8 : AUDIO_S16LSB,
                        Uint8(format.channels), format.samplesPerSec, deviceFormat_,
                        Uint8(deviceChannels_), deviceRate_) < 0)
    return kNoSound;
  Sound sound;
  sound.samples.resize(usable * size_t(std::max(cvt.len_mult, 1)));
  std::copy(samples.begin(), samples.begin() + ptrdiff_t(usable), sound.samples.begin());
  cvt.buf = sound.samples.data();
  cvt.len = int(usable);
  if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) return kNoSound;
  const size_t converted = cvt.needed ? size_t(std::max(cvt.len_cvt, 0)) : usable;
  sound.samples.resize(converted / deviceFrameBytes * deviceFrameBytes);
  sound.samples.shrink_to_fit();
  if (sound.samples.empty()) return kNoSound;

  SoundId id = nextSound_++;
  Sound& kept = sounds_[id] = std::move(sound);
  kept.chunk = Mix_QuickLoad_RAW(kept.samples.data(), Uint32(kept.samples.size()));
  if (!kept.chunk) {
    sounds_.erase(id);
    return kNoSound;
  }
  return id;
}

void SdlAudioOutput::FreeSound(SoundId sound) {
  auto it = sounds_.find(sound);
  if (it == sounds_.end()) return;
  Mix_FreeChunk(it->second.chunk);  // halts every channel still playing it
  sounds_.erase(it);
}

VoiceId SdlAudioOutput::CreateVoice() {
  if (!open_) return kNoVoice;
  auto free = std::find(channelInUse_.begin(), channelInUse_.end(), false);
  if (free == channelInUse_.end()) {
    // More channels rather than letting one effect cut off another.
    size_t wanted = std::max<size_t>(kInitialChannels, channelInUse_.size() * 2);
    size_t got = size_t(Mix_AllocateChannels(int(wanted)));
    if (got <= channelInUse_.size()) return kNoVoice;
    size_t first = channelInUse_.size();
    channelInUse_.resize(got, false);
    free = channelInUse_.begin() + ptrdiff_t(first);
  }
  *free = true;
  return VoiceId(free - channelInUse_.begin());
}

void SdlAudioOutput::FreeVoice(VoiceId voice) {
  if (!ValidVoice(voice)) return;
  Mix_HaltChannel(voice);
  channelInUse_[size_t(voice)] = false;
}

void SdlAudioOutput::PlayVoice(VoiceId voice, SoundId sound, bool looped) {
  auto it = sounds_.find(sound);
  if (!ValidVoice(voice) || it == sounds_.end()) return;
  // On a busy channel this cuts off what sounds there and starts anew.
  Mix_PlayChannel(voice, it->second.chunk, looped ? -1 : 0);
}

void SdlAudioOutput::StopVoice(VoiceId voice) {
  if (ValidVoice(voice)) Mix_HaltChannel(voice);
}

bool SdlAudioOutput::VoiceSounding(VoiceId voice) {
  return ValidVoice(voice) && Mix_Playing(voice) != 0;
}

ModuleId SdlAudioOutput::LoadModule(const std::string& path) {
  return music_.Load(path);
}

void SdlAudioOutput::PlayModule(ModuleId module) {
  if (!Open()) return;
  music_.Play(module, deviceRate_);
}

void SdlAudioOutput::StopModule(ModuleId module) {
  music_.Stop(module);
}

bool SdlAudioOutput::ValidVoice(VoiceId voice) const {
  return open_ && voice >= 0 && size_t(voice) < channelInUse_.size() &&
         channelInUse_[size_t(voice)];
}

}  // namespace platform::sdl
