// A 32-bit software drawing surface (pixels 0x00RRGGBB) with clipped, colour-keyed
// copies and stretched copies. The display's 800x600 drawing surface and every
// uploaded picture are surfaces of this kind.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/geometry.h"

namespace engine {

// A colour as pictures and settings store it, 0x00BBGGRR, as a surface pixel 0x00RRGGBB.
inline uint32_t ColorToPixel(uint32_t color) {
  return ((color & 0xFF) << 16) | (color & 0xFF00) | ((color >> 16) & 0xFF);
}
inline uint32_t RGB(uint8_t r, uint8_t g, uint8_t b) {
  return uint32_t(r) | (uint32_t(g) << 8) | (uint32_t(b) << 16);
}

class Surface {
 public:
  Surface() = default;
  Surface(int width, int height);

  int Width() const { return width_; }
  int Height() const { return height_; }
  TRect ClientRect() const { return {0, 0, width_, height_}; }
  uint32_t* Row(int y) { return pixels_.data() + size_t(y) * size_t(width_); }
  const uint32_t* Row(int y) const { return pixels_.data() + size_t(y) * size_t(width_); }
  uint32_t* Pixels() { return pixels_.data(); }
  const uint32_t* Pixels() const { return pixels_.data(); }

  uint32_t Pixel(int x, int y) const { return Row(y)[x]; }
  void SetPixel(int x, int y, uint32_t pixel) { Row(y)[x] = pixel; }

  void Fill(uint32_t pixel);
  // Fills the part of rect that lies on the surface.
  void FillRect(const TRect& rect, uint32_t pixel);

  // The pixel value that colour-keyed copies from this surface skip.
  void SetColorKey(uint32_t pixel) {
    colorKey_ = pixel & 0x00FFFFFF;
    hasColorKey_ = true;
  }
  void ClearColorKey() { hasColorKey_ = false; }
  bool HasColorKey() const { return hasColorKey_; }
  uint32_t ColorKey() const { return colorKey_; }

  // Copies source (a rectangle of this surface) to dest with its top-left corner at
  // (x, y). The destination is clipped to dest and the source reduced to match; with
  // useKey (and a colour key set) pixels equal to the key are skipped.
  void DrawTo(Surface& dest, int x, int y, const TRect& source, bool useKey) const;

  // Scales source to fill target on dest, clipped to dest, with the same key rule.
  // Nothing is drawn when either rectangle is empty.
  void DrawStretchedTo(Surface& dest, const TRect& target, const TRect& source, bool useKey) const;

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<uint32_t> pixels_;
  uint32_t colorKey_ = 0;
  bool hasColorKey_ = false;
};

}  // namespace engine
