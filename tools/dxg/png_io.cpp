/*
 * Reads PNG files into arrays of 0xAARRGGBB pixels and writes surfaces out as PNG files. Both
 * directions use libpng's simplified png_image interface on memory buffers, with
 * core::ReadWholeFile and core::WriteFileAtomically doing the file input and output.
 */
#include "tools/dxg/png_io.h"

#include <png.h>

#include "core/file_io.h"
#include "engine/dib.h"

namespace tools {

std::optional<RgbaImage> ReadPng(const std::string& path, std::string* error) {
  std::optional<std::vector<uint8_t>> bytes = core::ReadWholeFile(path, error);
  if (!bytes) return std::nullopt;
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes->data(), bytes->size())) {
    if (error) *error = "\"" + path + "\" is not a readable PNG file: " + image.message;
    return std::nullopt;
  }
  // Pictures the game could not load are refused before they use any memory.
  if (int64_t(image.width) * int64_t(image.height) > engine::kMaxDibPixels ||
      image.width > uint32_t(engine::kMaxDibSide) || image.height > uint32_t(engine::kMaxDibSide)) {
    png_image_free(&image);
    if (error) *error = "\"" + path + "\" is too big for an image list";
    return std::nullopt;
  }
  image.format = PNG_FORMAT_BGRA;  // bytes B, G, R, A: a little-endian 0xAARRGGBB
  RgbaImage out;
  out.Width = int(image.width);
  out.Height = int(image.height);
  // Row stride 0 in the finish call below means rows packed with no padding, four bytes a pixel.
  std::vector<uint8_t> buffer(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, buffer.data(), 0, nullptr)) {
    if (error) *error = "\"" + path + "\" cannot be decoded: " + image.message;
    png_image_free(&image);
    return std::nullopt;
  }
  out.Pixels.resize(size_t(out.Width) * size_t(out.Height));
  // Bytes 0x10, 0x20, 0x30, 0xFF become 0xFF302010: blue 0x10, green 0x20, red 0x30, alpha 0xFF.
  for (size_t i = 0; i < out.Pixels.size(); ++i)
    out.Pixels[i] = uint32_t(buffer[4 * i]) | uint32_t(buffer[4 * i + 1]) << 8 |
                    uint32_t(buffer[4 * i + 2]) << 16 | uint32_t(buffer[4 * i + 3]) << 24;
  return out;
}

bool WritePng(const std::string& path, const engine::Surface& pixels, std::string* error) {
  // Alpha is dropped: bits 16-23, 8-15 and 0-7 of each surface pixel are taken as red, green and
  // blue and packed at three bytes a pixel.
  std::vector<uint8_t> rgb(size_t(pixels.Width()) * size_t(pixels.Height()) * 3);
  for (int y = 0, i = 0; y < pixels.Height(); ++y)
    for (int x = 0; x < pixels.Width(); ++x, i += 3) {
      const uint32_t p = pixels.Pixel(x, y);
      rgb[size_t(i)] = uint8_t(p >> 16);
      rgb[size_t(i) + 1] = uint8_t(p >> 8);
      rgb[size_t(i) + 2] = uint8_t(p);
    }
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = png_uint_32(pixels.Width());
  image.height = png_uint_32(pixels.Height());
  image.format = PNG_FORMAT_RGB;
  png_alloc_size_t size = 0;
  // The first call, given no buffer, only reports the encoded size. The second writes into a
  // buffer of that size, and the resize keeps just the bytes it reports.
  if (!png_image_write_to_memory(&image, nullptr, &size, 0, rgb.data(), 0, nullptr)) {
    if (error) *error = std::string("cannot encode \"") + path + "\": " + image.message;
    return false;
  }
  std::vector<uint8_t> png(size);
  if (!png_image_write_to_memory(&image, png.data(), &size, 0, rgb.data(), 0, nullptr)) {
    if (error) *error = std::string("cannot encode \"") + path + "\": " + image.message;
    return false;
  }
  png.resize(size);
  return core::WriteFileAtomically(path, png, error);
}

}  // namespace tools
