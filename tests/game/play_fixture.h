// The window's components on the test platform, with small pictures and sounds
// built here, for the angler, the level set-up and the screen furniture.
// Expectations are computed from the pictures' sizes, never from the game's art.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/le_bytes.h"
#include "core/random.h"
#include "engine/dxg_writer.h"
#include "engine/embedded_waves.h"
#include "game/components.h"
#include "game/game_state.h"
#include "game/player.h"
#include "game/shell_state.h"
#include "platform/fake/fake_audio.h"
#include "platform/fake/fake_platform.h"
#include "records/config.h"

namespace playtest {

// A picture: columns x rows patterns of w x h, pattern i filled with colours[i].
struct Picture {
  std::string name;
  int width;
  int height;
  std::vector<uint32_t> colours;  // 0x00RRGGBB per pattern; never black (the key)
  int columns = 0;                // 0: all patterns in one row
};

// Distinct colours, so a pixel tells which picture and pattern drew it.
inline constexpr uint32_t kPlayerColour = 0x203040;
inline constexpr uint32_t kRodColours[] = {0x401010, 0x402020, 0x403030};
inline constexpr uint32_t kFloatColour = 0xE0E000;
inline constexpr uint32_t kLineColour = 0x10C0C0;
inline constexpr uint32_t kHookColour = 0xC0C0C0;
inline constexpr uint32_t kTimeColours[] = {0x00A000, 0xA00000};

inline std::vector<Picture> GamePictures() {
  std::vector<Picture> pictures = {
      {"Player", 70, 60, {kPlayerColour}},
      {"Udochka", 100, 24, {kRodColours[0], kRodColours[1], kRodColours[2]}},
      {"Poplavok", 8, 20, {kFloatColour}},
      {"Leska", 2, 4, {kLineColour}},
      {"Kruk", 10, 14, {kHookColour}},
      {"Time1", 440, 14, {0x808080}},
      {"Time2", 4, 6, {kTimeColours[0], kTimeColours[1]}},
  };
  for (int kind = 1; kind <= 6; ++kind)
    pictures.push_back({"Fish" + std::to_string(kind),
                        40 + 4 * kind,
                        20 + 3 * kind,
                        {uint32_t(0x100000 * kind + 0x0000FF)}});
  return pictures;
}

// The menu pictures the furniture uses; each one a colour of its own.
inline std::vector<Picture> MenuPictures() {
  return {
      {"FonMenu", 800, 600, {0x102030}},     {"FonGame", 800, 600, {0x103020}},
      {"FonOpt", 800, 600, {0x201030}},      {"FonHScr", 800, 599, {0x203010}},
      {"FonHelp", 800, 600, {0x302010}},     {"Start", 280, 46, {0xF0C020}},
      {"Opt", 280, 46, {0xF0C021}},          {"Qtns", 470, 270, {0xD0D0F0}},
      {"Hlp1", 800, 360, {0x400001}},        {"Hlp2", 800, 360, {0x400002}},
      {"Hlp3", 800, 360, {0x400003}},        {"Hlp4", 800, 360, {0x400004}},
      {"Chk", 24, 24, {0x00F000, 0xF00000}},
  };
}

inline std::vector<uint8_t> BuildDxg(const std::vector<Picture>& pictures) {
  std::vector<engine::TDxgItem> items;
  for (const Picture& p : pictures) {
    const int n = int(p.colours.size());
    const int columns = p.columns > 0 ? p.columns : n;
    const int rows = (n + columns - 1) / columns;
    engine::Surface pixels(p.width * columns, p.height * rows);
    for (int i = 0; i < n; ++i)
      pixels.FillRect(
          engine::Bounds((i % columns) * p.width, (i / columns) * p.height, p.width, p.height),
          p.colours[size_t(i)]);
    engine::TDxgItem item;
    item.Name = p.name;
    item.PatternWidth = p.width;
    item.PatternHeight = p.height;
    item.PictureData = engine::DibPictureData(pixels);
    items.push_back(std::move(item));
  }
  return engine::WriteDxg(items);
}

// A mono 8-bit wave of the given length at 11025 Hz.
inline std::vector<uint8_t> MakeWave(uint32_t ms) {
  const uint32_t frames = 11025 * ms / 1000;
  core::ByteWriter w;
  w.String("RIFF");
  w.U32(36 + frames);
  w.String("WAVE");
  w.String("fmt ");
  w.U32(16);
  w.U16(1);
  w.U16(1);
  w.U32(11025);
  w.U32(11025);
  w.U16(1);
  w.U16(8);
  w.String("data");
  w.U32(frames);
  for (uint32_t i = 0; i < frames; ++i)
    w.U8(i % 20 < 10 ? 0xC0 : 0x40);
  return w.Take();
}

// The game's effect names, each a short wave; "Level" lasts long enough that a
// wait for it shows on the clock.
inline constexpr uint32_t kLevelSoundMs = 400;

class PlayTest : public ::testing::Test {
 protected:
  PlayTest() : audio(fake.clock) {
    platform::Current().audio = &audio;
    game::ResetShellState();
    game::ResetGameState();
    game::ResetPictureReports();
    records::Cfg = records::TConfigRec{};
    core::Randomize(12345);
    fake.window.Create("test", 800, 600);
    form = std::make_unique<game::TFormComponents>();
    form->DXSpriteEngine1.SetDXDraw(&form->DXDraw1);
    form->GameImgs.SetDXDraw(&form->DXDraw1);
    form->DXImageList1.SetDXDraw(&form->DXDraw1);
    form->DXDraw1.AutoSize = true;
    form->DXDraw1.Width = 800;
    form->DXDraw1.Height = 600;
    form->DXDraw1.Initialize();
    for (engine::TTimer* t : {&form->Timer1, &form->Timer2, &form->Timer3, &form->Timer4})
      t->SetEnabled(false);

    const char* names[] = {"Up",      "Poimal",  "Level",   "Over",    "Kot",  "Sobaka",  "Scream1",
                           "Scream2", "Scream3", "Scream4", "Scream5", "bird", "kakashka"};
    for (const char* name : names)
      waveBytes.push_back(MakeWave(std::string(name) == "Level" ? kLevelSoundMs : 50));
    std::vector<engine::EmbeddedWave> waves;
    for (size_t i = 0; i < waveBytes.size(); ++i)
      waves.push_back({names[i], 0, false, waveBytes[i].data(), waveBytes[i].size()});
    form->DXSound1.Initialize();
    form->DXWaveList1.SetDXSound(&form->DXSound1);
    form->DXWaveList1.LoadWaves(waves);

    // Built once per run: encoding full-screen pictures is slow under the sanitizers.
    static const std::vector<uint8_t> gameDxg = BuildDxg(GamePictures());
    static const std::vector<uint8_t> menuDxg = BuildDxg(MenuPictures());
    form->GameImgs.Items().LoadFromStream(gameDxg);
    form->DXImageList1.Items().LoadFromStream(menuDxg);
  }
  ~PlayTest() override {
    form.reset();
    game::ResetShellState();
    game::ResetGameState();
  }

  engine::TSpriteEngine& Root() { return *form->Root(); }
  engine::Surface& Screen() { return *form->DXDraw1.DrawSurface(); }
  const engine::TPictureCollectionItem& GamePicture(const char* name) {
    return form->GameImgs.Items().Find(name);
  }
  const engine::TPictureCollectionItem& MenuPicture(const char* name) {
    return form->DXImageList1.Items().Find(name);
  }

  // The angler as a game starts him: element 0 of Players, score 0.
  game::TPlayer& CreateAngler() {
    auto* player = new game::TPlayer(&Root());
    game::Players[0] = player;
    game::CurPlayer = 0;
    return *player;
  }

  // One frame of the sprite engine as the frame loop runs it.
  void Frame() {
    ++game::FrameCount;
    form->DXSpriteEngine1.Move(game::FrameCount);
    form->DXSpriteEngine1.FreeDead();
    Screen().Fill(0);
    form->DXSpriteEngine1.Draw();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i)
      Frame();
  }
  void Hold(engine::TDXInputState state, bool held) { form->DXInput1.States[state] = held; }

  // The effects started and stopped, by name, in order.
  std::vector<std::string> SoundLog() {
    std::map<platform::VoiceId, std::string> owner;
    const engine::TWaveCollection& waves = form->DXWaveList1.Items();
    for (int i = 0; i < waves.Count(); ++i) {
      owner[waves[i].MasterVoice()] = waves[i].Name();
      for (platform::VoiceId v : waves[i].Voices())
        owner[v] = waves[i].Name();
    }
    std::vector<std::string> log;
    for (const auto& e : audio.Events()) {
      if (e.kind == platform::fake::AudioEvent::Kind::kPlayVoice)
        log.push_back("play " + owner[e.id]);
      else if (e.kind == platform::fake::AudioEvent::Kind::kStopVoice && owner.count(e.id))
        log.push_back("stop " + owner[e.id]);
    }
    return log;
  }
  // Plays of the named effect so far.
  int Plays(const std::string& name) { return Count("play " + name); }
  // Whether some copy of the named effect sounds now.
  bool Sounding(const std::string& name) {
    const engine::TWaveCollectionItem& wave = form->DXWaveList1.Items().Find(name);
    for (platform::VoiceId v : wave.Voices())
      if (audio.VoiceSounding(v)) return true;
    return false;
  }
  int Count(const std::string& entry) {
    int n = 0;
    for (const std::string& e : SoundLog())
      n += e == entry;
    return n;
  }

  platform::fake::FakePlatform fake;
  platform::fake::RecordingAudioOutput audio;
  std::vector<std::vector<uint8_t>> waveBytes;
  std::unique_ptr<game::TFormComponents> form;
};

}  // namespace playtest
