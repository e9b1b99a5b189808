// Rectangles as the sprite engine and image lists use them.
#pragma once

#include <cstdint>

namespace engine {

// Left and top inside, right and bottom just outside.
struct TRect {
  int32_t Left = 0;
  int32_t Top = 0;
  int32_t Right = 0;
  int32_t Bottom = 0;
  bool operator==(const TRect&) const = default;
  int32_t Width() const { return Right - Left; }
  int32_t Height() const { return Bottom - Top; }
};

inline TRect Bounds(int32_t x, int32_t y, int32_t w, int32_t h) {
  return {x, y, x + w, y + h};
}

// Strict overlap: rectangles that only share an edge do not overlap.
inline bool OverlapRect(const TRect& a, const TRect& b) {
  return a.Left < b.Right && a.Right > b.Left && a.Top < b.Bottom && a.Bottom > b.Top;
}

}  // namespace engine
