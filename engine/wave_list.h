// The wave list: named sound effects, found by name without regard to case,
// each played on voices of the program's audio output.
//
// Play rules of an item: a looped item plays its master buffer, rewound,
// repeating. Otherwise it takes the first voice that is not sounding; if every
// voice sounds, a new voice while MaxPlayingCount (0 = no limit) allows more,
// else the first voice, moved to the end of the list. The voice is cut off and
// started from the beginning. Stop silences every copy.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "engine/dxsound.h"
#include "engine/embedded_waves.h"
#include "engine/hash_collection.h"
#include "engine/wave.h"
#include "platform/audio_output.h"

namespace engine {

class TWaveCollectionItem : public THashCollectionItem {
 public:
  TWaveCollectionItem() = default;
  TWaveCollectionItem(const TWaveCollectionItem&) = delete;
  TWaveCollectionItem& operator=(const TWaveCollectionItem&) = delete;
  ~TWaveCollectionItem() override;

  bool Looped() const { return looped_; }
  void SetLooped(bool looped);
  int MaxPlayingCount() const { return maxPlayingCount_; }
  // Never below 0.
  void SetMaxPlayingCount(int count) { maxPlayingCount_ = count < 0 ? 0 : count; }
  const TWave& Wave() const { return wave_; }
  // Replaces the samples; copies that are sounding stop.
  void SetWave(TWave wave);
  // A complete RIFF WAVE file; EStreamError "Wave is invalid" leaves the item as it was.
  void LoadWave(std::span<const uint8_t> riff);

  // The sound output is initialized.
  bool Ready() const { return output_ != nullptr; }
  // Starts the effect; with wait true returns only when it has finished
  // (never for a looped effect).
  void Play(bool wait);
  void Stop();

  // Run-time state, in the order the play rules use it.
  const std::vector<platform::VoiceId>& Voices() const { return voices_; }
  platform::VoiceId MasterVoice() const { return master_; }

 private:
  friend class TWaveCollection;
  void Initialize(platform::AudioOutput* output);
  void Finalize();
  void ReleaseBuffers();
  bool EnsureSound();
  platform::VoiceId PickVoice();
  void WaitUntilSilent(platform::VoiceId voice);

  bool looped_ = false;
  int maxPlayingCount_ = 0;
  TWave wave_;
  platform::AudioOutput* output_ = nullptr;
  platform::SoundId sound_ = platform::kNoSound;  // the master buffer's samples
  platform::VoiceId master_ = platform::kNoVoice;
  std::vector<platform::VoiceId> voices_;
};

class TWaveCollection : public TTypedHashCollection<TWaveCollectionItem> {
 public:
  ~TWaveCollection() override;

  // A new item, Ready when the collection is.
  TWaveCollectionItem& Add();
  // The item of that name (any case); EWaveCollectionError "Wave '%s' not found".
  TWaveCollectionItem& Find(std::string_view name) const;

  // Items become Ready on output (building their master buffers) and stop being
  // Ready, their buffers released, on Finalize.
  void Initialize(platform::AudioOutput* output);
  void Finalize();
  bool Initialized() const { return output_ != nullptr; }

 private:
  platform::AudioOutput* output_ = nullptr;
};

class TDXWaveList {
 public:
  TDXWaveList() = default;
  TDXWaveList(const TDXWaveList&) = delete;
  TDXWaveList& operator=(const TDXWaveList&) = delete;
  ~TDXWaveList();

  TDXSound* DXSound() const { return dxSound_; }
  // Binds the list to a sound output; its items follow its initialization.
  void SetDXSound(TDXSound* sound);
  TWaveCollection& Items() { return items_; }
  const TWaveCollection& Items() const { return items_; }

  // Replaces the items with the given waves, in their order. A malformed wave
  // raises EStreamError "Wave is invalid" and leaves the list as it was.
  void LoadWaves(std::span<const EmbeddedWave> waves);

 private:
  void SoundNotify(TDXSoundNotifyType type);

  TDXSound* dxSound_ = nullptr;
  TWaveCollection items_;
};

}  // namespace engine
