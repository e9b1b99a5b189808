#include "engine/surface.h"

#include <algorithm>
#include <cstring>

namespace engine {
namespace {

// Four pixels at a time: the compiler does not vectorize the keyed select by itself,
// and this loop is where every sprite of every frame is drawn.
typedef uint32_t Pixels4 __attribute__((vector_size(16)));

inline Pixels4 Load4(const uint32_t* p) {
  Pixels4 v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

// Copies n pixels from s to d, leaving d where s holds the key.
void KeyedRow(const uint32_t* s, uint32_t* d, int n, uint32_t key) {
  const Pixels4 keys = {key, key, key, key};
  const Pixels4 rgb = {0x00FFFFFF, 0x00FFFFFF, 0x00FFFFFF, 0x00FFFFFF};
  int i = 0;
  for (; i + 4 <= n; i += 4) {
    const Pixels4 source = Load4(s + i), dest = Load4(d + i);
    const Pixels4 hole = (Pixels4)((source & rgb) == keys);
    const Pixels4 result = (dest & hole) | (source & ~hole);
    std::memcpy(d + i, &result, sizeof result);
  }
  for (; i < n; ++i) {
    const uint32_t p = s[i];
    if ((p & 0x00FFFFFF) != key) d[i] = p;
  }
}

}  // namespace

Surface::Surface(int width, int height)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      pixels_(size_t(width_) * size_t(height_), 0) {}

void Surface::Fill(uint32_t pixel) {
  std::fill(pixels_.begin(), pixels_.end(), pixel);
}

void Surface::FillRect(const TRect& rect, uint32_t pixel) {
  int left = std::max(rect.Left, 0), right = std::min(rect.Right, width_);
  int top = std::max(rect.Top, 0), bottom = std::min(rect.Bottom, height_);
  if (left >= right) return;  // wholly beside the surface
  for (int y = top; y < bottom; ++y)
    std::fill(Row(y) + left, Row(y) + right, pixel);
}

void Surface::DrawTo(Surface& dest, int x, int y, const TRect& source, bool useKey) const {
  // Keep the source inside this surface.
  TRect src = source;
  if (src.Left < 0) x -= src.Left, src.Left = 0;
  if (src.Top < 0) y -= src.Top, src.Top = 0;
  src.Right = std::min(src.Right, width_);
  src.Bottom = std::min(src.Bottom, height_);
  // Clip the destination and cut the source by the same amounts.
  if (x < 0) src.Left -= x, x = 0;
  if (y < 0) src.Top -= y, y = 0;
  int w = std::min(src.Width(), dest.width_ - x);
  int h = std::min(src.Height(), dest.height_ - y);
  if (w <= 0 || h <= 0) return;

  const bool keyed = useKey && hasColorKey_;
  const uint32_t key = colorKey_;
  for (int row = 0; row < h; ++row) {
    const uint32_t* s = Row(src.Top + row) + src.Left;
    uint32_t* d = dest.Row(y + row) + x;
    if (!keyed) {
      std::copy(s, s + w, d);
      continue;
    }
    KeyedRow(s, d, w, key);
  }
}

void Surface::DrawStretchedTo(Surface& dest, const TRect& target, const TRect& source,
                              bool useKey) const {
  if (source.Left >= source.Right || source.Top >= source.Bottom) return;
  if (target.Left >= target.Right || target.Top >= target.Bottom) return;
  if (source.Left < 0 || source.Top < 0 || source.Right > width_ || source.Bottom > height_) return;
  const int64_t sw = source.Width(), sh = source.Height();
  const int64_t tw = target.Width(), th = target.Height();
  int left = std::max(target.Left, 0), right = std::min(target.Right, dest.width_);
  int top = std::max(target.Top, 0), bottom = std::min(target.Bottom, dest.height_);
  if (left >= right || top >= bottom) return;

  const bool keyed = useKey && hasColorKey_;
  const uint32_t key = colorKey_;
  for (int y = top; y < bottom; ++y) {
    // Sample at the centre of each target pixel.
    int sy = source.Top + int(((2 * int64_t(y - target.Top) + 1) * sh) / (2 * th));
    const uint32_t* s = Row(sy);
    uint32_t* d = dest.Row(y);
    for (int x = left; x < right; ++x) {
      int sx = source.Left + int(((2 * int64_t(x - target.Left) + 1) * sw) / (2 * tw));
      uint32_t p = s[sx];
      if (!keyed || (p & 0x00FFFFFF) != key) d[x] = p;
    }
  }
}

}  // namespace engine
