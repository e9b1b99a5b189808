// Bitmap decoding.
//
// Bytes read, all little-endian:
//   u32  header size: 12 (core header) or 40 (info header); anything else is invalid
//   core header: u16 width, u16 height, u16 planes, u16 bit count
//   info header: i32 width, i32 height (negative: top row first), u16 planes,
//                u16 bit count, u32 compression (0 none, 1 RLE8, 2 RLE4, 3 bit fields),
//                u32 image size, i32 x resolution, i32 y resolution,
//                u32 colours used, u32 colours important
//   compression 3: u32 red mask, u32 green mask, u32 blue mask
//   palette: colours used (or 2^bits for <= 8 bits when 0), at most 256 entries of
//            blue, green, red (+ one unused byte after an info header)
//   pixels: rows of ((width * bits + 31) / 32) * 4 bytes, bottom row first unless the
//           height is negative; for RLE8/RLE4 "image size" bytes of runs
#include "engine/dib.h"

#include <algorithm>
#include <bit>

#include "engine/errors.h"

namespace engine {
namespace {

[[noreturn]] void Invalid() {
  throw EStreamError("DIB is invalid");
}

// One colour channel described by a bit mask, scaled to 0..255.
struct Channel {
  uint32_t mask = 0;
  int shift = 0;
  uint32_t max = 0;

  explicit Channel(uint32_t m) : mask(m) {
    if (!m) return;
    shift = std::countr_zero(m);
    // A mask with holes counts up to its top bit.
    max = uint32_t((uint64_t(1) << std::bit_width(m >> shift)) - 1);
  }
  uint32_t Get(uint32_t pixel) const {
    if (!max) return 0;
    uint64_t v = (pixel & mask) >> shift;
    return uint32_t((v * 255 + max / 2) / max);
  }
};

struct Header {
  int32_t width = 0;
  int32_t height = 0;  // positive: bottom row first
  int bitCount = 0;
  uint32_t compression = 0;
  uint32_t imageSize = 0;
  uint32_t colorsUsed = 0;
  bool core = false;
};

Header ReadHeader(core::ByteReader& r) {
  if (r.Remaining() < 4) Invalid();
  Header h;
  const uint32_t size = r.U32();
  if (size == 12) {
    h.core = true;
    h.width = r.U16();
    h.height = r.U16();
    r.U16();  // planes
    h.bitCount = r.U16();
  } else if (size == 40) {
    h.width = r.I32();
    h.height = r.I32();
    r.U16();  // planes
    h.bitCount = r.U16();
    h.compression = r.U32();
    h.imageSize = r.U32();
    r.I32();  // resolutions
    r.I32();
    h.colorsUsed = r.U32();
    r.U32();  // colours important
  } else {
    Invalid();
  }
  switch (h.bitCount) {
    case 1:
    case 4:
    case 8:
    case 16:
    case 24:
    case 32:
      break;
    default:
      Invalid();
  }
  if (h.compression > 3) Invalid();
  if (h.compression == 1 && h.bitCount != 8) Invalid();
  if (h.compression == 2 && h.bitCount != 4) Invalid();
  // Run-length pictures are always stored bottom row first.
  if ((h.compression == 1 || h.compression == 2) && h.height < 0) Invalid();
  if (h.width < 0 || h.width > kMaxDibSide || h.height < -kMaxDibSide || h.height > kMaxDibSide)
    Invalid();
  if (int64_t(h.width) * std::abs(int64_t(h.height)) > kMaxDibPixels) Invalid();
  return h;
}

struct Masks {
  Channel red, green, blue;
};

Masks ReadMasks(core::ByteReader& r, const Header& h) {
  if (h.compression == 3) {
    uint32_t red = r.U32(), green = r.U32(), blue = r.U32();
    return {Channel(red), Channel(green), Channel(blue)};
  }
  if (h.bitCount == 16) return {Channel(0x7C00), Channel(0x03E0), Channel(0x001F)};
  return {Channel(0xFF0000), Channel(0x00FF00), Channel(0x0000FF)};
}

std::vector<uint32_t> ReadPalette(core::ByteReader& r, const Header& h) {
  uint32_t count = h.colorsUsed;
  if (count == 0 && h.bitCount <= 8) count = 1u << h.bitCount;
  count = std::min<uint32_t>(count, 256);
  const size_t entry = h.core ? 3 : 4;
  std::span<const uint8_t> bytes = r.Bytes(count * entry);
  std::vector<uint32_t> palette(count);
  for (uint32_t i = 0; i < count; ++i) {
    const uint8_t* p = bytes.data() + i * entry;
    palette[i] = uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16);
  }
  return palette;
}

// Colour of palette index i; indices past the palette are black.
inline uint32_t PaletteColor(const std::vector<uint32_t>& palette, uint32_t i) {
  return i < palette.size() ? palette[i] : 0;
}

void DecodeRow(const uint8_t* src, uint32_t* dest, int width, const Header& h,
               const std::vector<uint32_t>& palette, const Masks& m) {
  switch (h.bitCount) {
    case 1:
      for (int x = 0; x < width; ++x)
        dest[x] = PaletteColor(palette, (src[x >> 3] >> (7 - (x & 7))) & 1);
      break;
    case 4:
      for (int x = 0; x < width; ++x)
        dest[x] = PaletteColor(palette, (src[x >> 1] >> ((x & 1) ? 0 : 4)) & 0xF);
      break;
    case 8: {
      // A full table makes the common case one lookup per pixel.
      uint32_t table[256];
      for (uint32_t i = 0; i < 256; ++i)
        table[i] = PaletteColor(palette, i);
      for (int x = 0; x < width; ++x)
        dest[x] = table[src[x]];
      break;
    }
    case 16:
      for (int x = 0; x < width; ++x) {
        uint32_t v = core::GetU16(src + 2 * x);
        dest[x] = (m.red.Get(v) << 16) | (m.green.Get(v) << 8) | m.blue.Get(v);
      }
      break;
    case 24:
      if (h.compression != 3) {
        for (int x = 0; x < width; ++x, src += 3)
          dest[x] = uint32_t(src[0]) | (uint32_t(src[1]) << 8) | (uint32_t(src[2]) << 16);
        break;
      }
      for (int x = 0; x < width; ++x, src += 3) {
        uint32_t v = uint32_t(src[0]) | (uint32_t(src[1]) << 8) | (uint32_t(src[2]) << 16);
        dest[x] = (m.red.Get(v) << 16) | (m.green.Get(v) << 8) | m.blue.Get(v);
      }
      break;
    case 32:
      if (h.compression != 3) {
        for (int x = 0; x < width; ++x)
          dest[x] = core::GetU32(src + 4 * x) & 0x00FFFFFF;
        break;
      }
      for (int x = 0; x < width; ++x) {
        uint32_t v = core::GetU32(src + 4 * x);
        dest[x] = (m.red.Get(v) << 16) | (m.green.Get(v) << 8) | m.blue.Get(v);
      }
      break;
  }
}

// Standard run-length decoding. Runs and literal groups write palette indices;
// places skipped by end-of-line, delta or end-of-picture keep index 0. Output
// beyond the picture is dropped, and data that ends early just ends the picture.
void DecodeRle(std::span<const uint8_t> data, Surface& out, const Header& h,
               const std::vector<uint32_t>& palette) {
  const int width = out.Width(), height = out.Height();
  const bool four = h.compression == 2;
  out.Fill(PaletteColor(palette, 0));
  int64_t x = 0, row = 0;  // row 0 is the bottom row
  auto put = [&](uint32_t index) {
    if (x < width && row < height)
      out.SetPixel(int(x), int(height - 1 - row), PaletteColor(palette, index));
    ++x;
  };
  size_t i = 0;
  while (i + 1 < data.size() && row < height) {
    const uint8_t count = data[i], value = data[i + 1];
    i += 2;
    if (count > 0) {
      for (int k = 0; k < count; ++k)
        put(four ? ((k & 1) ? value & 0xF : value >> 4) : value);
      continue;
    }
    if (value == 0) {  // end of line
      x = 0;
      ++row;
    } else if (value == 1) {  // end of picture
      break;
    } else if (value == 2) {  // delta
      if (i + 1 >= data.size()) break;
      x += data[i];
      row += data[i + 1];
      i += 2;
    } else {  // a literal group of `value` pixels, padded to a 16-bit boundary
      const size_t bytes = four ? (size_t(value) + 1) / 2 : value;
      const size_t padded = (bytes + 1) & ~size_t(1);
      for (int k = 0; k < value; ++k) {
        size_t at = i + (four ? size_t(k) / 2 : size_t(k));
        if (at >= data.size()) break;
        put(four ? ((k & 1) ? data[at] & 0xF : data[at] >> 4) : data[at]);
      }
      i += padded;
    }
  }
}

}  // namespace

namespace {

// pixelStart, when known (a BMP file says where its pixels are), is honoured if it
// lies past the palette and inside the data.
TDib ReadDibAt(core::ByteReader& r, size_t pixelStart) {
  TDib dib;
  if (r.AtEnd()) return dib;
  try {
    const Header h = ReadHeader(r);
    const Masks masks = ReadMasks(r, h);
    dib.Palette = ReadPalette(r, h);
    if (pixelStart > r.Position() && pixelStart <= r.Size()) r.Seek(pixelStart);
    dib.BitCount = h.bitCount;
    const int width = h.width, height = std::abs(h.height);
    if (width == 0 || height == 0) return dib;

    if (h.compression == 1 || h.compression == 2) {
      std::span<const uint8_t> data = r.Bytes(h.imageSize);
      dib.Pixels = Surface(width, height);
      DecodeRle(data, dib.Pixels, h, dib.Palette);
      return dib;
    }
    const size_t stride = ((size_t(width) * size_t(h.bitCount) + 31) / 32) * 4;
    // The pixels must really be there before anything is allocated for them.
    std::span<const uint8_t> data = r.Bytes(stride * size_t(height));
    dib.Pixels = Surface(width, height);
    for (int row = 0; row < height; ++row) {
      const int y = h.height > 0 ? height - 1 - row : row;
      DecodeRow(data.data() + size_t(row) * stride, dib.Pixels.Row(y), width, h, dib.Palette,
                masks);
    }
  } catch (const core::ReadPastEnd&) {
    throw EStreamError("Stream read error");
  }
  return dib;
}

}  // namespace

TDib ReadDib(core::ByteReader& r) {
  return ReadDibAt(r, 0);
}

// BMP file header (14 bytes): "BM", u32 file size, u16 reserved, u16 reserved,
// u32 offset of the pixels from the start of the file. The bitmap follows.
TDib ReadBmpFile(std::span<const uint8_t> file) {
  if (file.empty()) return {};
  if (file.size() < 14 || file[0] != 'B' || file[1] != 'M') Invalid();
  const uint32_t pixelOffset = core::GetU32(file.data() + 10);
  core::ByteReader r(file.subspan(14));
  return ReadDibAt(r, pixelOffset >= 14 ? pixelOffset - 14 : 0);
}

}  // namespace engine
