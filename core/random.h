// The program's one random generator and the rounding rule used with it.
// Seeded once at start-up; every random choice of the game draws from it, so a
// seed and the input events replay a game exactly.
#pragma once

#include <cstdint>

namespace core {

// Seeds the generator. The same seed gives the same sequence of draws.
void Randomize(uint64_t seed);

// A uniform integer 0 .. n - 1; 0 when n <= 0.
int Random(int n);

// Rounds to the nearest integer, halves to the even neighbour (2.5 -> 2, 3.5 -> 4).
int RoundHalfEven(double value);

}  // namespace core
