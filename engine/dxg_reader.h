// The DXG file: a resource header and one serialized picture collection.
// The reader fills a TPictureCollection; the writer (dxg_writer.h) makes files
// that this reader reads back unchanged.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "engine/dib.h"

namespace engine {

class TPictureCollection;

// Reads a DXG file's bytes into collection. Throws EStreamError ("Invalid stream
// format", "Stream read error", "DIB is invalid", an unknown property or a value
// of the wrong kind); the items read before the error stay in the collection.
void ReadDxg(std::span<const uint8_t> bytes, TPictureCollection& collection);

// A "Picture.Data" payload: the picture class name, then its data. "TDIB" and
// "TBitmap" give a picture; any other class gives none.
std::optional<TDib> ReadPictureData(std::span<const uint8_t> payload);

// The value of a colour identifier ("clFuchsia", "clBtnFace", ...), any case.
std::optional<uint32_t> IdentToColor(std::string_view ident);

// Empty, or letters, digits and underscores not beginning with a digit.
bool IsValidComponentName(std::string_view name);

}  // namespace engine
