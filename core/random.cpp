#include "core/random.h"

#include <climits>
#include <cmath>

namespace core {
namespace {

// SplitMix64: small, fast and good enough for a game; its whole state is one word,
// which keeps replays simple.
uint64_t state = 0;

uint32_t Next32() {
  state += 0x9E3779B97F4A7C15ull;
  uint64_t z = state;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  z ^= z >> 31;
  return uint32_t(z >> 32);
}

}  // namespace

void Randomize(uint64_t seed) {
  state = seed;
}

int Random(int n) {
  if (n <= 0) return 0;
  // Multiply-shift maps 32 random bits onto 0..n-1 without a modulo bias worth noticing
  // for the small ranges the game asks for.
  return int((uint64_t(Next32()) * uint64_t(n)) >> 32);
}

int RoundHalfEven(double value) {
  double r = std::nearbyint(value);             // the default rounding mode rounds halves to even
  if (!(r >= double(INT_MIN))) return INT_MIN;  // also catches NaN
  if (r > double(INT_MAX)) return INT_MAX;
  return int(r);
}

}  // namespace core
