// DXG writing. The layout is the one dxg_reader.cpp reads; see its byte table.
#include "engine/dxg_writer.h"

#include <unordered_map>

namespace engine {

// The name is written as its bytes and a terminating zero, which ReadResourceHeader skips; the
// data length goes out as 0, and its offset is kept for Finish. For the default 27-byte name,
// lengthAt_ = 1 + 2 + 27 + 1 + 2 = 33.
void TDxgStreamWriter::ResourceHeader(std::string_view name) {
  w_.U8(0xFF);
  w_.U16(10);
  w_.String(std::string(name));
  w_.U8(0);
  w_.U16(0x1030);
  lengthAt_ = w_.Size();
  hasHeader_ = true;
  w_.U32(0);
}

// Text longer than 255 bytes is cut to its first 255 so that its length fits in one byte.
void TDxgStreamWriter::ShortString(std::string_view text) {
  const size_t n = std::min<size_t>(text.size(), 255);
  w_.U8(uint8_t(n));
  w_.String(std::string(text.substr(0, n)));
}

// Chooses the narrowest tag that holds the value: 100 is written as tag 2 with one byte, 200 as
// tag 3 with two, and 70000 as tag 4 with four.
void TDxgStreamWriter::Integer(int32_t value) {
  if (value >= INT8_MIN && value <= INT8_MAX)
    Int8(int8_t(value));
  else if (value >= INT16_MIN && value <= INT16_MAX)
    Int16(int16_t(value));
  else
    Int32(value);
}

void TDxgStreamWriter::Int8(int8_t value) {
  w_.U8(2);
  w_.U8(uint8_t(value));
}

void TDxgStreamWriter::Int16(int16_t value) {
  w_.U8(3);
  w_.U16(uint16_t(value));
}

void TDxgStreamWriter::Int32(int32_t value) {
  w_.U8(4);
  w_.I32(value);
}

void TDxgStreamWriter::Boolean(bool value) {
  w_.U8(value ? 9 : 8);
}

void TDxgStreamWriter::Ident(std::string_view ident) {
  w_.U8(7);
  ShortString(ident);
}

// Uses tag 6 only when the text fits a short string and every byte is below 0x80; the reader maps
// such bytes to themselves, so the text reads back the same, while any other text goes out as tag
// 20 and skips the code-page conversion.
void TDxgStreamWriter::Text(std::string_view utf8) {
  bool ascii = utf8.size() <= 255;
  for (char c : utf8)
    ascii = ascii && (unsigned char)c < 0x80;
  if (ascii)
    ShortAnsiString(utf8);
  else
    Utf8String(utf8);
}

void TDxgStreamWriter::ShortAnsiString(std::string_view bytes) {
  w_.U8(6);
  ShortString(bytes);
}

void TDxgStreamWriter::LongString(std::string_view bytes) {
  w_.U8(12);
  w_.U32(uint32_t(bytes.size()));
  w_.String(std::string(bytes));
}

// The count is written in UTF-16 units, not bytes, which matches the reader doubling it.
void TDxgStreamWriter::WideString(std::u16string_view text) {
  w_.U8(18);
  w_.U32(uint32_t(text.size()));
  for (char16_t c : text)
    w_.U16(uint16_t(c));
}

void TDxgStreamWriter::Utf8String(std::string_view utf8) {
  w_.U8(20);
  w_.U32(uint32_t(utf8.size()));
  w_.String(std::string(utf8));
}

void TDxgStreamWriter::Binary(std::span<const uint8_t> bytes) {
  w_.U8(10);
  w_.U32(uint32_t(bytes.size()));
  w_.Bytes(bytes);
}

// The patched length counts every byte after the length field: with the field at offset 33 and 200
// bytes written, it is 200 - 33 - 4 = 163. Without a header nothing is patched.
std::vector<uint8_t> TDxgStreamWriter::Finish() {
  if (hasHeader_) w_.PatchU32(lengthAt_, uint32_t(w_.Size() - lengthAt_ - 4));
  return w_.Take();
}

// Writes the header, the signature, the class name and an empty object name with no prefix byte; a
// colour table, when given, comes before List as one 1024-byte binary value holding its 256
// entries.
std::vector<uint8_t> WriteDxg(std::span<const TDxgItem> items,
                              const std::array<uint32_t, 256>* colorTable) {
  TDxgStreamWriter w;
  w.ResourceHeader();
  w.Signature();
  w.ShortString("TPictureCollectionComponent");
  w.ShortString("");
  if (colorTable) {
    core::ByteWriter table;
    for (uint32_t entry : *colorTable)
      table.U32(entry);
    w.ShortString("List.ColorTable");
    w.Binary(table.Data());
  }
  w.ShortString("List");
  w.CollectionBegin();
  for (const TDxgItem& item : items) {
    w.ListBegin();
    w.ShortString("Name");
    w.Text(item.Name);
    w.ShortString("PatternHeight");
    w.Integer(item.PatternHeight);
    w.ShortString("PatternWidth");
    w.Integer(item.PatternWidth);
    if (!item.PictureData.empty()) {
      w.ShortString("Picture.Data");
      w.Binary(item.PictureData);
    }
    w.ShortString("SkipHeight");
    w.Integer(item.SkipHeight);
    w.ShortString("SkipWidth");
    w.Integer(item.SkipWidth);
    w.ShortString("SystemMemory");
    w.Boolean(item.SystemMemory);
    w.ShortString("Transparent");
    w.Boolean(item.Transparent);
    w.ShortString("TransparentColor");
    // A colour identifier, when set, takes the place of the number; the number is written through
    // int32, and the reader turns it back into the same unsigned value.
    if (!item.TransparentColorIdent.empty())
      w.Ident(item.TransparentColorIdent);
    else
      w.Integer(int32_t(item.TransparentColor));
    w.End();
  }
  w.End();  // end of the collection
  w.End();  // end of the holder's properties
  w.End();  // no child objects
  return w.Finish();
}

// Info header (40 bytes): size, width, height (positive: bottom row first),
// planes 1, bit count, compression 0, image size, resolutions 0, colours used,
// colours important; then the palette (blue, green, red, 0) and the rows.
std::vector<uint8_t> EncodeDib(const Surface& pixels) {
  // Colours are compared on their low 24 bits only; the scan stops as soon as a 257th distinct
  // colour appears, because that alone settles on 24 bits.
  const int width = pixels.Width(), height = pixels.Height();
  std::unordered_map<uint32_t, uint8_t> index;
  std::vector<uint32_t> palette;
  for (int y = 0; y < height && palette.size() <= 256; ++y) {
    const uint32_t* row = pixels.Row(y);
    for (int x = 0; x < width; ++x) {
      const uint32_t color = row[x] & 0x00FFFFFF;
      if (index.contains(color)) continue;
      if (palette.size() == 256) {
        palette.push_back(color);  // one too many: 24 bits it is
        break;
      }
      // Each new colour's index is its position in the palette, at most 255, so it fits in a byte.
      index.emplace(color, uint8_t(palette.size()));
      palette.push_back(color);
    }
  }
  const bool indexed = palette.size() <= 256;
  const int bits = indexed ? 8 : 24;
  // Rows are padded to a multiple of four bytes: a width of 10 gives (80 + 31) / 32 * 4 = 12 bytes
  // at 8 bits and (240 + 31) / 32 * 4 = 32 bytes at 24 bits.
  const size_t stride = ((size_t(width) * size_t(bits) + 31) / 32) * 4;

  core::ByteWriter w;
  w.U32(40);
  w.I32(width);
  w.I32(height);
  w.U16(1);
  w.U16(uint16_t(bits));
  w.U32(0);
  w.U32(uint32_t(stride * size_t(height)));
  w.I32(0);
  w.I32(0);
  // The colours-used field is the palette length in the 8-bit case and 0 in the 24-bit case, where
  // no palette follows.
  w.U32(indexed ? uint32_t(palette.size()) : 0);
  w.U32(0);
  if (indexed)
    for (uint32_t color : palette)
      w.U32(color);
  // One row buffer is reused; each row overwrites only the same leading bytes, so the padding
  // stays zero throughout.
  std::vector<uint8_t> row(stride, 0);
  // Because the header's height is positive, rows are written from the bottom row upward.
  for (int y = height - 1; y >= 0; --y) {
    const uint32_t* source = pixels.Row(y);
    for (int x = 0; x < width; ++x) {
      const uint32_t color = source[x] & 0x00FFFFFF;
      if (indexed) {
        row[size_t(x)] = index.at(color);
      } else {
        // Each 24-bit pixel is stored low byte first.
        row[size_t(x) * 3] = uint8_t(color);
        row[size_t(x) * 3 + 1] = uint8_t(color >> 8);
        row[size_t(x) * 3 + 2] = uint8_t(color >> 16);
      }
    }
    w.Bytes(row);
  }
  return w.Take();
}

std::vector<uint8_t> DibPictureData(const Surface& pixels) {
  core::ByteWriter w;
  // The class name goes out with its length byte, 4 for "TDIB", as ReadPictureData expects before
  // the bitmap bytes.
  w.U8(4);
  w.String("TDIB");
  w.Bytes(EncodeDib(pixels));
  return w.Take();
}

}  // namespace engine
