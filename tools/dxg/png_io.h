// PNG files for the dxg tool: artists' pictures in, extracted pictures out.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/surface.h"

namespace tools {

// A picture with alpha: pixels top row first as 0xAARRGGBB.
struct RgbaImage {
  int Width = 0;
  int Height = 0;
  std::vector<uint32_t> Pixels;
};

// The picture in a PNG file, or nothing with the reason in *error.
std::optional<RgbaImage> ReadPng(const std::string& path, std::string* error);

// Writes the surface (opaque) as a PNG file, all or nothing.
bool WritePng(const std::string& path, const engine::Surface& pixels, std::string* error);

}  // namespace tools
