// The yardstick for the game's idle cost: a bare SDL program that only uploads an
// 800x600 streaming texture and presents it every 16 ms, with the renderer the
// game uses. Runs for the number of seconds given (default 10).
#include <SDL.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

int main(int argc, char** argv) {
  const Uint32 seconds = argc > 1 ? Uint32(std::atoi(argv[1])) : 10;
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  SDL_Window* window = SDL_CreateWindow("Bare presenter", SDL_WINDOWPOS_CENTERED,
                                        SDL_WINDOWPOS_CENTERED, 800, 600, SDL_WINDOW_SHOWN);
  SDL_Renderer* renderer =
      SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer) return 1;
  SDL_RenderSetLogicalSize(renderer, 800, 600);
  SDL_Texture* texture =
      SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, 800, 600);
  std::vector<uint32_t> pixels(800 * 600, 0);
  const Uint64 frequency = SDL_GetPerformanceFrequency();
  const Uint64 start = SDL_GetPerformanceCounter();
  Uint64 next = start;
  for (;;) {
    Uint64 now = SDL_GetPerformanceCounter();
    if (now - start >= Uint64(seconds) * frequency) break;
    SDL_Event event;
    if (now < next) {
      int ms = int((next - now) * 1000 / frequency);
      if (SDL_WaitEventTimeout(&event, ms > 0 ? ms : 1)) continue;
      if (SDL_GetPerformanceCounter() < next) continue;
    }
    while (SDL_PollEvent(&event)) {
    }
    next += frequency * 16 / 1000;
    SDL_UpdateTexture(texture, nullptr, pixels.data(), 800 * 4);
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, texture, nullptr, nullptr);
    SDL_RenderPresent(renderer);
  }
  SDL_DestroyTexture(texture);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
