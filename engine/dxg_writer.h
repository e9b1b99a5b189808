// Writing DXG files: what the packer tool produces and what tests build their
// fixtures with. Everything written here is what the reader (dxg_reader.h) reads.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/le_bytes.h"
#include "engine/surface.h"

namespace engine {

// The pieces of a DXG stream, in the order the caller writes them.
class TDxgStreamWriter {
 public:
  // 0xFF, 10, the name and its 0, flags, and the data length (filled in by Finish).
  void ResourceHeader(std::string_view name = "TPICTURECOLLECTIONCOMPONENT");
  void Signature() { w_.String("TPF0"); }
  void Byte(uint8_t b) { w_.U8(b); }
  void Bytes(std::span<const uint8_t> b) { w_.Bytes(b); }
  void ShortString(std::string_view text);  // length byte and bytes, no tag

  // Values, each with its tag.
  void Integer(int32_t value);  // the smallest of the 8-, 16- and 32-bit tags
  void Int8(int8_t value);
  void Int16(int16_t value);
  void Int32(int32_t value);
  void Boolean(bool value);
  void Ident(std::string_view ident);
  // Plain ASCII up to 255 bytes as a short string, anything else as UTF-8.
  void Text(std::string_view utf8);
  void ShortAnsiString(std::string_view bytes);  // tag 6
  void LongString(std::string_view bytes);       // tag 12
  void WideString(std::u16string_view text);     // tag 18
  void Utf8String(std::string_view utf8);        // tag 20
  void Binary(std::span<const uint8_t> bytes);
  void CollectionBegin() { w_.U8(14); }
  void ListBegin() { w_.U8(1); }
  void End() { w_.U8(0); }

  // The bytes written, with the resource header's data length filled in.
  std::vector<uint8_t> Finish();

 private:
  core::ByteWriter w_;
  size_t lengthAt_ = 0;
  bool hasHeader_ = false;
};

// One item as written to a file.
struct TDxgItem {
  std::string Name;
  int32_t PatternHeight = 0;
  int32_t PatternWidth = 0;
  int32_t SkipHeight = 0;
  int32_t SkipWidth = 0;
  bool SystemMemory = false;
  bool Transparent = true;
  uint32_t TransparentColor = 0;
  std::string TransparentColorIdent;  // when set, written instead of the number
  std::vector<uint8_t> PictureData;   // a whole "Picture.Data" payload; empty: none
};

// A complete DXG file of items (and a colour table when given).
std::vector<uint8_t> WriteDxg(std::span<const TDxgItem> items,
                              const std::array<uint32_t, 256>* colorTable = nullptr);

// A bitmap with a 40-byte info header, rows bottom first: 8 bits with a palette
// when the picture has at most 256 colours, else 24 bits.
std::vector<uint8_t> EncodeDib(const Surface& pixels);

// The "Picture.Data" payload of a picture: class "TDIB" and EncodeDib's bytes.
std::vector<uint8_t> DibPictureData(const Surface& pixels);

}  // namespace engine
