/*
 * Passes each audio call to the clock-based model first and, when a real output is present, to
 * that output too. The game only ever holds the model's ids; three maps turn them into the real
 * output's ids for sounds, voices and modules. A real resource is created only when the model
 * handed out an id. Answers the game reads back (IsOpen, VoiceSounding) come from the model alone,
 * so a run without a real output answers the same.
 */
#include "tools/replay/model_audio.h"

namespace tools {

using platform::kNoModule;
using platform::kNoSound;
using platform::kNoVoice;

bool ModelAudio::Open() {
  // A machine without sound records a game all the same.
  if (real_) real_->Open();
  // The result is the model's; whatever the real output's Open returns is dropped.
  return model_.Open();
}

platform::SoundId ModelAudio::CreateSound(const platform::PcmFormat& format,
                                          std::span<const uint8_t> samples) {
  const platform::SoundId sound = model_.CreateSound(format, samples);
  // Keyed by the model's id; if the real creation fails, the real output's own "none" id is stored
  // and later calls pass it on as it stands.
  if (real_ && sound != kNoSound) sounds_[sound] = real_->CreateSound(format, samples);
  return sound;
}

void ModelAudio::FreeSound(platform::SoundId sound) {
  model_.FreeSound(sound);
  // The real id is looked up before the entry is erased; a model id with no entry hands kNoSound
  // to the real output.
  if (real_) real_->FreeSound(Real(sounds_, sound, kNoSound));
  sounds_.erase(sound);
}

platform::VoiceId ModelAudio::CreateVoice() {
  const platform::VoiceId voice = model_.CreateVoice();
  if (real_ && voice != kNoVoice) voices_[voice] = real_->CreateVoice();
  return voice;
}

void ModelAudio::FreeVoice(platform::VoiceId voice) {
  model_.FreeVoice(voice);
  if (real_) real_->FreeVoice(Real(voices_, voice, kNoVoice));
  voices_.erase(voice);
}

void ModelAudio::PlayVoice(platform::VoiceId voice, platform::SoundId sound, bool looped) {
  model_.PlayVoice(voice, sound, looped);
  if (real_)
    real_->PlayVoice(Real(voices_, voice, kNoVoice), Real(sounds_, sound, kNoSound), looped);
}

void ModelAudio::StopVoice(platform::VoiceId voice) {
  model_.StopVoice(voice);
  if (real_) real_->StopVoice(Real(voices_, voice, kNoVoice));
}

platform::ModuleId ModelAudio::LoadModule(const std::string& path) {
  const platform::ModuleId module = model_.LoadModule(path);
  if (real_ && module != kNoModule) modules_[module] = real_->LoadModule(path);
  return module;
}

void ModelAudio::PlayModule(platform::ModuleId module) {
  model_.PlayModule(module);
  if (real_) real_->PlayModule(Real(modules_, module, kNoModule));
}

void ModelAudio::StopModule(platform::ModuleId module) {
  model_.StopModule(module);
  if (real_) real_->StopModule(Real(modules_, module, kNoModule));
}

}  // namespace tools
