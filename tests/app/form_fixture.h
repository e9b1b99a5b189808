// A fresh game folder, the test platform and a way to start TForm1 in it.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/application.h"
#include "app/form1.h"
#include "app/message_loop.h"
#include "core/paths.h"
#include "engine/image_list.h"
#include "engine/wave_list.h"
#include "game/furniture.h"
#include "game/game_state.h"
#include "game/shell_state.h"
#include "platform/fake/fake_audio.h"
#include "platform/fake/fake_platform.h"
#include "platform/sdl/sdl_text.h"
#include "records/config.h"

namespace apptest {

// The smallest file the module loader takes for a module.
inline const char* kModuleBytes = "Extended Module: test";

class FormTest : public ::testing::Test {
 protected:
  FormTest() : fake(&text), audio(fake.clock) {
    platform::Current().audio = &audio;
    char pattern[] = "/tmp/reedwater-form-XXXXXX";
    dir = mkdtemp(pattern);
    dir += "/";
    app::ResetApplication();
    game::ResetShellState();
    game::ResetGameState();
    game::ResetPictureReports();
    records::Cfg = records::TConfigRec{};
    core::AppPath = dir;
  }
  ~FormTest() override {
    form.reset();
    std::filesystem::remove_all(dir);
  }

  void WriteFile(const std::string& name, const std::string& bytes) {
    std::filesystem::path path = dir + name;
    std::filesystem::create_directories(path.parent_path());
    // A link to a built file is replaced, never written through.
    std::filesystem::remove(path);
    std::ofstream(path, std::ios::binary) << bytes;
  }
  std::string ReadFile(const std::string& name) {
    std::ifstream in(dir + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // Settings written before the start, as a previous run would have left them.
  void WriteSettings(uint8_t windowed, uint8_t musicOn) {
    records::Cfg = records::TConfigRec{};
    records::Cfg.Windowed = windowed;
    records::Cfg.MusicOn = musicOn;
    ASSERT_TRUE(records::SaveConfig());
    records::Cfg = records::TConfigRec{};
  }
  void WriteMenuMusic() { WriteFile("Sound/1.xm", kModuleBytes); }
  void WriteGameMusic() { WriteFile("Sound/2.xm", kModuleBytes); }

  // The game's own built pictures and music beside the test's game folder.
  void UseBuiltData() {
    const char* build = std::getenv("REEDWATER_BUILD_DIR");
    ASSERT_NE(build, nullptr) << "REEDWATER_BUILD_DIR is not set";
    for (const char* file : {"Data/MenuImgs.dxg", "Data/GameImgs.dxg"})
      ASSERT_TRUE(std::filesystem::exists(std::filesystem::path(build) / file))
          << file << " has not been built in " << build;
    // Real folders of links to the built files, so a test that writes its own
    // music or pictures changes its own folder only.
    for (const char* folder : {"Data", "Sound"}) {
      std::filesystem::create_directories(dir + folder);
      for (const auto& entry :
           std::filesystem::directory_iterator(std::filesystem::path(build) / folder))
        std::filesystem::create_symlink(
            entry.path(), std::filesystem::path(dir + folder) / entry.path().filename());
    }
  }

  // One frame, as the frame timer runs it.
  void Frame() { form->DXTimer1Timer(1); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i)
      Frame();
  }
  engine::Surface& Screen() { return *form->DXDraw1.DrawSurface(); }
  // The name of a button's picture; empty for no button (or no picture).
  std::string ButtonName(size_t entry) {
    game::TMenuB* button = game::Buttons[entry].get();
    return button && button->Image ? button->Image->Name() : "";
  }
  // Plays of the named effect so far, on any of its voices.
  int Plays(const std::string& name) {
    const engine::TWaveCollectionItem& wave = form->DXWaveList1.Items().Find(name);
    int n = 0;
    for (const auto& e : audio.Events()) {
      if (e.kind != platform::fake::AudioEvent::Kind::kPlayVoice) continue;
      bool ours = e.id == wave.MasterVoice();
      for (platform::VoiceId v : wave.Voices())
        ours = ours || e.id == v;
      n += ours;
    }
    return n;
  }
  // Sprites alive on the engine after the dead ones are freed.
  int LiveSprites() {
    form->DXSpriteEngine1.FreeDead();
    return form->Root()->SpriteCount;
  }

  app::TForm1& Start() {
    form = std::make_unique<app::TForm1>(dir);
    loop = std::make_unique<app::MessageLoop>(fake.clock, fake.events, *form);
    return *form;
  }
  std::vector<std::string> MessageTexts() const {
    std::vector<std::string> texts;
    for (const auto& m : fake.messageBoxes.Shown())
      texts.push_back(m.text);
    return texts;
  }

  platform::sdl::SdlTextRenderer text;
  platform::fake::FakePlatform fake;
  platform::fake::RecordingAudioOutput audio;
  std::string dir;
  std::unique_ptr<app::TForm1> form;
  std::unique_ptr<app::MessageLoop> loop;
};

}  // namespace apptest
