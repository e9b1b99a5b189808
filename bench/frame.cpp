// The cost of one frame on the play screen at its busiest, next to the least a
// frame can cost.
//
// BM_FramePeak runs DXTimer1Timer on the play screen with the game's own
// pictures and fonts on the test platform (no window, no sound device): the
// background, time frame and bar, window cat, wave, the angler with his tackle
// and the hook half down, the task panel, every text of the play block, and
// the creatures at their limits (7 fish, 6 cats and dogs, 10 objects, 20
// birds) and 10 droppings falling or lying. Every 128 frames the scene is set
// up afresh outside the timing, so the load stays at its peak as creatures
// leave the screen.
//
// BM_FillAndBlitBaseline fills the 800x600 surface and draws one full-screen
// picture of the same image list: the floor under any frame.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/application.h"
#include "app/form1.h"
#include "core/paths.h"
#include "engine/image_list.h"
#include "game/birds.h"
#include "game/components.h"
#include "game/game_state.h"
#include "game/level.h"
#include "game/player.h"
#include "game/shell_state.h"
#include "game/spawn.h"
#include "platform/fake/fake_audio.h"
#include "platform/fake/fake_platform.h"
#include "platform/keys.h"
#include "platform/sdl/sdl_text.h"
#include "records/config.h"

namespace {

constexpr int kPeakFish = 7, kPeakAnimals = 6, kPeakObjects = 10, kPeakBirds = 20;
constexpr int kPeakDroppings = 10;
constexpr int kFramesPerScene = 128;

// No window: the finished picture goes nowhere, so the frame's own work is
// what is measured (presenting is the platform's business).
class OffScreenWindow : public platform::fake::FakeWindow {
 public:
  void Present(const uint32_t*, int, int, int) override {}
};

// The game in a temporary folder that sees the build's Data/ and Sound/.
class OffScreenGame {
 public:
  OffScreenGame() : fake(&text), audio(fake.clock) {
    platform::Current().audio = &audio;
    platform::Current().window = &window;
    char pattern[] = "/tmp/reedwater-bench-XXXXXX";
    dir = mkdtemp(pattern);
    dir += "/";
    for (const char* folder : {"Data", "Sound"})
      std::filesystem::create_directory_symlink(std::filesystem::path(REEDWATER_BUILD_DIR) / folder,
                                                dir + folder);
    app::ResetApplication();
    game::ResetShellState();
    game::ResetGameState();
    core::AppPath = dir;
    records::Cfg = records::TConfigRec{};
    records::Cfg.Windowed = 1;
    records::Cfg.MusicOn = 0;
    records::SaveConfig();
    form = std::make_unique<app::TForm1>(dir);
  }
  ~OffScreenGame() {
    form.reset();
    std::filesystem::remove_all(dir);
  }

  // The play screen just after the intro of a level with all six kinds.
  void StartPeakPlay() {
    form->StartPlay();
    game::Level = 9;  // the next level asks for every kind
    game::NewLevel();
    form->Timer2.SetEnabled(false);
    form->Timer1.SetEnabled(false);  // the clock stands, so the game never ends
  }

  // A fresh scene: the old level's creatures go, the peak set comes. Levels
  // 10, 13, 16, ... all ask for the six kinds.
  void ResetScene() {
    game::Level = uint16_t(game::Level + 2);
    game::NewLevel();
    form->Timer2.SetEnabled(false);
    form->DXTimer1Timer(1);  // the old creatures remove themselves
    game::TPlayer& angler = *game::CurrentPlayer();
    angler.Hook->Y = 420;
    angler.Reeling = false;
    game::CatchPoints = 150;
    game::CatchTextOn = true;
    game::CatchTextY = 520;
    AddPeakCreatures();
  }

  // The creatures at their limits, through the spawner's own calls. A kind
  // whose class has not landed yet comes back null and is simply absent.
  void AddPeakCreatures() {
    for (int i = 0; i < kPeakFish; ++i)
      game::CreateFish();
    for (int i = 0; i < kPeakAnimals; ++i)
      game::CreateAnimal();
    for (int i = 0; i < kPeakObjects; ++i)
      game::CreateObject();
    for (int i = 0; i < kPeakBirds; ++i)
      game::CreateBird();
    // Droppings falling across the screen and lying on the floor (none on the
    // angler's hat: a stunned angler would keep his hook from rising, and the
    // fish from testing it).
    for (int i = 0; i < kPeakDroppings; ++i)
      new game::TKakashka(game::Form1->Root(), 60 + 70 * i, i % 2 ? 260 + 20 * i : 536);
    game::FishCount = kPeakFish;
    game::AnimalCount = kPeakAnimals;
    game::ObjectCount = kPeakObjects;
  }

  platform::sdl::SdlTextRenderer text;
  platform::fake::FakePlatform fake;
  platform::fake::RecordingAudioOutput audio;
  OffScreenWindow window;
  std::string dir;
  std::unique_ptr<app::TForm1> form;
};

void BM_FramePeak(benchmark::State& state) {
  OffScreenGame game;
  game.StartPeakPlay();
  game.ResetScene();
  int frames = 0;
  for (auto _ : state) {
    game.form->DXTimer1Timer(1);
    if (++frames % kFramesPerScene == 0) {
      state.PauseTiming();
      game.ResetScene();
      state.ResumeTiming();
    }
  }
  state.counters["sprites"] = game.form->Root()->SpriteCount;
}
BENCHMARK(BM_FramePeak)->Unit(benchmark::kMicrosecond);

void BM_FillAndBlitBaseline(benchmark::State& state) {
  OffScreenGame game;
  engine::Surface& surface = *game.form->DXDraw1.DrawSurface();
  const engine::TPictureCollectionItem& picture = game.form->DXImageList1.Items().Find("FonGame");
  for (auto _ : state) {
    surface.Fill(0);
    picture.Draw(surface, 0, 0, 0);
    benchmark::DoNotOptimize(surface.Pixels());
  }
}
BENCHMARK(BM_FillAndBlitBaseline)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
