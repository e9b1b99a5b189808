// The platform's system colours, as the classic default desktop scheme has them,
// and the resolution of a stored colour value to a plain RGB value.
#pragma once

#include <cstdint>

namespace engine {

// A colour value 0xFF0000nn names system colour nn.
inline constexpr uint32_t kSystemColorFlag = 0xFF000000;
inline constexpr int kSystemColorCount = 31;  // 0 .. 30; number 25 is unused

// The RGB value (0x00BBGGRR) of system colour index; black for unknown numbers.
uint32_t SystemColor(int index);

// A stored colour as a plain RGB value 0x00BBGGRR: system colours are looked up,
// every other value keeps its low three bytes.
uint32_t ColorToRGB(uint32_t color);

}  // namespace engine
