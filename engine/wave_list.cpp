/*
 * Named sound effects, each played on voices of one audio output. An item keeps its parsed wave,
 * one converted sound built from it, one master voice for looped play and a growing pool of voices
 * for one-shot play. The collection passes Initialize and Finalize on to every item, and
 * TDXWaveList drives both from the notifications of the TDXSound it is bound to. Play, Stop and
 * buffer creation do nothing until an item has an output.
 */
#include "engine/wave_list.h"

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>

#include "engine/errors.h"
#include "platform/clock.h"
#include "platform/services.h"

namespace engine {
namespace {

// Sleep between VoiceSounding checks in WaitUntilSilent.
constexpr uint32_t kWaitPollMs = 10;
// Play(wait) gives up this long after the effect should have ended, so a
// stalled sound device cannot hold the game for ever.
constexpr uint32_t kWaitGraceMs = 2000;

// Uses the installed clock when there is one, otherwise a real thread sleep.
void SleepMs(platform::Clock* clock, uint32_t ms) {
  if (clock)
    clock->Sleep(ms);
  else
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

}  // namespace

// ---- TWaveCollectionItem ----

TWaveCollectionItem::~TWaveCollectionItem() {
  ReleaseBuffers();
}

void TWaveCollectionItem::SetLooped(bool looped) {
  looped_ = looped;
}

// Voices still playing the old samples are freed, with the old sound, before the wave is replaced.
void TWaveCollectionItem::SetWave(TWave wave) {
  ReleaseBuffers();
  wave_ = std::move(wave);
  // Converted now rather than at the first Play, which would hold up a frame.
  if (Ready()) EnsureSound();
}

// Parsed into a temporary so that a throwing LoadFromBytes leaves the current wave and buffers
// untouched.
void TWaveCollectionItem::LoadWave(std::span<const uint8_t> riff) {
  TWave wave;
  wave.LoadFromBytes(riff);
  SetWave(std::move(wave));
}

// Buffers are released on the old output before output_ changes, because ReleaseBuffers frees
// through output_.
void TWaveCollectionItem::Initialize(platform::AudioOutput* output) {
  ReleaseBuffers();
  output_ = output;
  EnsureSound();
}

// Release must come before output_ is cleared; with a null output ReleaseBuffers returns without
// freeing anything.
void TWaveCollectionItem::Finalize() {
  ReleaseBuffers();
  output_ = nullptr;
}

// Voices are freed before the sound they may be playing.
void TWaveCollectionItem::ReleaseBuffers() {
  if (!output_) return;
  for (platform::VoiceId voice : voices_)
    output_->FreeVoice(voice);
  voices_.clear();
  output_->FreeVoice(master_);
  master_ = platform::kNoVoice;
  output_->FreeSound(sound_);
  sound_ = platform::kNoSound;
}

// The sound is created at most once. An empty wave or a failed CreateSound leaves kNoSound, so the
// call returns false and is tried again on the next Play.
bool TWaveCollectionItem::EnsureSound() {
  if (sound_ == platform::kNoSound && !wave_.Empty())
    sound_ = output_->CreateSound(wave_.Pcm(), wave_.Data());
  return sound_ != platform::kNoSound;
}

void TWaveCollectionItem::Play(bool wait) {
  if (!Ready() || !EnsureSound()) return;
  // A looped effect always uses the single master voice, restarted from the start. The wait flag
  // is ignored here.
  if (looped_) {
    if (master_ == platform::kNoVoice) master_ = output_->CreateVoice();
    if (master_ == platform::kNoVoice) return;
    output_->StopVoice(master_);
    output_->PlayVoice(master_, sound_, true);
    return;
  }
  const platform::VoiceId voice = PickVoice();
  if (voice == platform::kNoVoice) return;
  output_->StopVoice(voice);
  output_->PlayVoice(voice, sound_, false);
  if (wait) WaitUntilSilent(voice);
}

// Example with MaxPlayingCount 2 and voices [A, B] both sounding: the rotate gives [B, A] and
// returns A. The next call gives [A, B] and returns B, so the voice that started longest ago is
// reused. If CreateVoice fails, kNoVoice is returned and nothing is added.
platform::VoiceId TWaveCollectionItem::PickVoice() {
  for (platform::VoiceId voice : voices_)
    if (!output_->VoiceSounding(voice)) return voice;
  if (maxPlayingCount_ == 0 || size_t(maxPlayingCount_) > voices_.size()) {
    const platform::VoiceId voice = output_->CreateVoice();
    if (voice != platform::kNoVoice) voices_.push_back(voice);
    return voice;
  }
  // The limit is reached and every copy sounds: the oldest one starts over.
  std::rotate(voices_.begin(), voices_.begin() + 1, voices_.end());
  return voices_.back();
}

void TWaveCollectionItem::WaitUntilSilent(platform::VoiceId voice) {
  platform::Clock* clock = platform::Current().clock;
  // For example, a 500 ms wave gives up after 2500 ms.
  const uint32_t limit = wave_.LengthMs() + kWaitGraceMs;
  uint32_t waited = 0;
  const uint32_t start = clock ? clock->Milliseconds() : 0;
  while (output_->VoiceSounding(voice) && waited < limit) {
    SleepMs(clock, kWaitPollMs);
    // Unsigned subtraction keeps the elapsed time right across a wrap of Milliseconds. Without a
    // clock, time is counted in poll steps.
    waited = clock ? clock->Milliseconds() - start : waited + kWaitPollMs;
  }
}

// Voices are only stopped, not freed, so the next Play can reuse them.
void TWaveCollectionItem::Stop() {
  if (!Ready()) return;
  output_->StopVoice(master_);
  for (platform::VoiceId voice : voices_)
    output_->StopVoice(voice);
}

// ---- TWaveCollection ----

TWaveCollection::~TWaveCollection() {
  Finalize();
}

TWaveCollectionItem& TWaveCollection::Add() {
  TWaveCollectionItem& item = TTypedHashCollection::Add();
  if (output_) item.Initialize(output_);
  return item;
}

TWaveCollectionItem& TWaveCollection::Find(std::string_view name) const {
  TWaveCollectionItem* item = FindOrNull(name);
  if (!item) throw EWaveCollectionError("Wave '" + std::string(name) + "' not found");
  return *item;
}

void TWaveCollection::Initialize(platform::AudioOutput* output) {
  // Items release their buffers on the previous output first.
  Finalize();
  output_ = output;
  for (int i = 0; i < Count(); ++i)
    Items(i).Initialize(output);
}

void TWaveCollection::Finalize() {
  if (!output_) return;
  for (int i = 0; i < Count(); ++i)
    Items(i).Finalize();
  output_ = nullptr;
}

// ---- TDXWaveList ----

TDXWaveList::~TDXWaveList() {
  SetDXSound(nullptr);
}

void TDXWaveList::SetDXSound(TDXSound* sound) {
  if (sound == dxSound_) return;
  if (dxSound_) {
    // The callback is removed before the items lose their output.
    dxSound_->UnRegisterNotifyEvent(this);
    items_.Finalize();
  }
  dxSound_ = sound;
  if (dxSound_)
    dxSound_->RegisterNotifyEvent(this, [this](TDXSoundNotifyType type) { SoundNotify(type); });
}

void TDXWaveList::SoundNotify(TDXSoundNotifyType type) {
  switch (type) {
    case TDXSoundNotifyType::dsntInitialize:
      items_.Initialize(dxSound_->Output());
      break;
    case TDXSoundNotifyType::dsntFinalize:
      items_.Finalize();
      break;
    case TDXSoundNotifyType::dsntDestroying:
      items_.Finalize();
      // The sound is being destroyed, so it is forgotten here and later SetDXSound calls never
      // unregister from it.
      dxSound_ = nullptr;
      break;
  }
}

void TDXWaveList::LoadWaves(std::span<const EmbeddedWave> waves) {
  // Every wave is parsed before Clear, so a throw leaves the old items in place. An entry of size
  // 0 gets an empty wave, and its item's Play does nothing.
  std::vector<TWave> loaded(waves.size());
  for (size_t i = 0; i < waves.size(); ++i)
    if (waves[i].size > 0)  // no data: an item that plays nothing
      loaded[i].LoadFromBytes(std::span<const uint8_t>(waves[i].data, waves[i].size));
  items_.Clear();
  for (size_t i = 0; i < waves.size(); ++i) {
    TWaveCollectionItem& item = items_.Add();
    item.SetName(waves[i].name);
    item.SetLooped(waves[i].looped);
    item.SetMaxPlayingCount(waves[i].maxPlayingCount);
    item.SetWave(std::move(loaded[i]));
  }
}

}  // namespace engine
