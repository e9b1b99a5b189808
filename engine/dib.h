// Decoding of device-independent bitmaps, the pixel format of the pictures in DXG
// files ("TDIB" payloads and the BMP files inside "TBitmap" payloads).
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "core/le_bytes.h"
#include "engine/surface.h"

namespace engine {

// A decoded picture: pixels top row first as 0x00RRGGBB, and the palette of the
// stored bitmap (0x00RRGGBB each, empty for pictures without one).
struct TDib {
  Surface Pixels;
  int BitCount = 0;
  std::vector<uint32_t> Palette;

  int Width() const { return Pixels.Width(); }
  int Height() const { return Pixels.Height(); }
  bool Empty() const { return Pixels.Width() == 0 || Pixels.Height() == 0; }
};

// Bigger pictures are refused as invalid: no real picture comes near this, and a
// run-length picture could otherwise ask for gigabytes from a few bytes.
inline constexpr int64_t kMaxDibPixels = int64_t(1) << 24;
inline constexpr int32_t kMaxDibSide = 1 << 15;

// Reads a bitmap (header, masks, palette, pixels) from the reader's position.
// Nothing left to read gives an empty picture. Throws EStreamError with
// "DIB is invalid" for a header or format it does not know and "Stream read
// error" when the data ends early.
TDib ReadDib(core::ByteReader& reader);

// Reads a complete BMP file ("BM" file header, then the bitmap).
TDib ReadBmpFile(std::span<const uint8_t> file);

}  // namespace engine
