// Image-list loading and pattern drawing.
//
// The image list holds four 1024x256 sprite sheets of 64x64 patterns (4 MB of
// pixels once decoded: two stored with 8 bits and a palette, two with 24 bits).
// A frame draws 200 colour-keyed patterns onto the 800x600 surface, some of them
// cut by its edges; the baseline blits the same rectangles with SDL's own
// colour-keyed blitter between surfaces of the same pixel format.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/display_notify.h"
#include "engine/dxg_writer.h"
#include "engine/image_list.h"

namespace {

constexpr int kSheetWidth = 1024, kSheetHeight = 256, kCell = 64, kSheets = 4, kDraws = 200;
constexpr uint32_t kKey = 0x00FF00FF;  // magenta, as pixel and as colour alike

class BenchDisplay : public engine::TDisplayNotifier {
 public:
  void RegisterNotifyEvent(const void*, Listener listener) override {
    listener(engine::TDXDrawNotifyType::dxntInitialize);
    listener(engine::TDXDrawNotifyType::dxntRestore);
  }
  void UnRegisterNotifyEvent(const void*) override {}
  bool Initialized() const override { return true; }
  engine::Surface* DrawSurface() override { return &surface; }
  engine::Surface surface{800, 600};
};

// A sheet of round blobs on the key colour; few colours or a rich gradient.
engine::Surface Sheet(int seed, bool rich) {
  engine::Surface s(kSheetWidth, kSheetHeight);
  for (int y = 0; y < kSheetHeight; ++y)
    for (int x = 0; x < kSheetWidth; ++x) {
      const int cx = x % kCell - kCell / 2, cy = y % kCell - kCell / 2;
      uint32_t color = kKey;
      if (cx * cx + cy * cy < 28 * 28)
        color = rich ? uint32_t((x * 7 + y * 13 + seed * 1009) & 0xFFFFFF) & 0x00FEFFFF
                     : uint32_t(((x / 8 + y / 8 + seed) % 200) * 0x010101);
      s.SetPixel(x, y, color);
    }
  return s;
}

std::vector<uint8_t> BuildFile() {
  std::vector<engine::TDxgItem> items(kSheets);
  for (int i = 0; i < kSheets; ++i) {
    items[size_t(i)].Name = "Sheet" + std::to_string(i);
    items[size_t(i)].PatternWidth = items[size_t(i)].PatternHeight = kCell;
    items[size_t(i)].TransparentColor = kKey;
    items[size_t(i)].PictureData = engine::DibPictureData(Sheet(i, i >= 2));
  }
  return engine::WriteDxg(items);
}

struct Placement {
  int sheet, pattern, x, y;
};

std::vector<Placement> Placements() {
  std::vector<Placement> out;
  uint32_t state = 12345;
  auto next = [&](int n) {
    state = state * 1103515245 + 12345;
    return int((state >> 8) % uint32_t(n));
  };
  for (int i = 0; i < kDraws; ++i)
    out.push_back(
        {next(kSheets), next(64), next(800 + kCell) - kCell / 2, next(600 + kCell) - kCell / 2});
  return out;
}

const std::string& FilePath() {
  static const std::string path = [] {
    std::string p = "/tmp/reedwater_sprite_draw_bench.dxg";
    const std::vector<uint8_t> bytes = BuildFile();
    std::FILE* f = std::fopen(p.c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
    return p;
  }();
  return path;
}

void BM_LoadAndUpload(benchmark::State& state) {
  BenchDisplay display;
  engine::TDXImageList list;
  list.SetDXDraw(&display);
  for (auto _ : state) {
    list.Items().LoadFromFile(FilePath());
    benchmark::DoNotOptimize(list.Items()[0].PatternTotal());
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * kSheets * kSheetWidth * kSheetHeight * 4);
}
BENCHMARK(BM_LoadAndUpload)->Unit(benchmark::kMillisecond);

void BM_DrawPatterns(benchmark::State& state) {
  BenchDisplay display;
  engine::TDXImageList list;
  list.SetDXDraw(&display);
  list.Items().LoadFromFile(FilePath());
  const std::vector<Placement> placements = Placements();
  for (auto _ : state) {
    for (const Placement& p : placements)
      list.Items()[p.sheet].Draw(display.surface, p.x, p.y, p.pattern);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * kDraws);
}
BENCHMARK(BM_DrawPatterns)->Unit(benchmark::kMicrosecond);

void BM_SdlColorKeyBaseline(benchmark::State& state) {
  // The same uploaded pattern surfaces, wrapped as SDL surfaces of the same format.
  BenchDisplay display;
  engine::TDXImageList list;
  list.SetDXDraw(&display);
  list.Items().LoadFromFile(FilePath());
  std::vector<std::vector<SDL_Surface*>> blocks(kSheets);
  for (int i = 0; i < kSheets; ++i) {
    const engine::TPictureCollectionItem& item = list.Items()[i];
    for (int b = 0; b < item.SurfaceCount(); ++b) {
      const engine::Surface& s = item.SurfaceAt(b);
      SDL_Surface* sdl =
          SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(s.Pixels()), s.Width(),
                                             s.Height(), 32, s.Width() * 4, SDL_PIXELFORMAT_RGB888);
      SDL_SetColorKey(sdl, SDL_TRUE, kKey);
      blocks[size_t(i)].push_back(sdl);
    }
  }
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormatFrom(display.surface.Pixels(), 800, 600, 32,
                                                           800 * 4, SDL_PIXELFORMAT_RGB888);
  // Found once: the baseline does nothing per draw but the blit itself.
  struct Blit {
    SDL_Surface* source;
    SDL_Rect rect;
    int x, y;
  };
  std::vector<Blit> blits;
  for (const Placement& p : Placements()) {
    const engine::TPictureCollectionItem& item = list.Items()[p.sheet];
    const engine::TPictureCollectionItemPattern pattern = item.Pattern(p.pattern);
    int block = 0;
    while (&item.SurfaceAt(block) != pattern.Surface)
      ++block;
    blits.push_back(
        {blocks[size_t(p.sheet)][size_t(block)],
         {pattern.Rect.Left, pattern.Rect.Top, pattern.Rect.Width(), pattern.Rect.Height()},
         p.x,
         p.y});
  }
  for (auto _ : state) {
    for (const Blit& b : blits) {
      SDL_Rect dest{b.x, b.y, 0, 0};
      SDL_BlitSurface(b.source, &b.rect, target, &dest);
    }
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * kDraws);
  SDL_FreeSurface(target);
  for (auto& sheet : blocks)
    for (SDL_Surface* s : sheet)
      SDL_FreeSurface(s);
}
BENCHMARK(BM_SdlColorKeyBaseline)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
