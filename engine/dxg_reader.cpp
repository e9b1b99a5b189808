// DXG reading.
//
// Bytes read, all integers little-endian:
//   u8 0xFF, u16 10                  resource header (else "Invalid stream format")
//   name bytes, u8 0                 resource name, not checked
//   u16 flags, u32 data length       not checked
//   "TPF0"                           signature (else "Invalid stream format")
//   [u8 0xF0..0xFF [value]]          prefix; with bit 1 set an integer value follows
//   u8 n, n bytes                    class name, not checked
//   u8 n, n bytes                    object name: empty or an identifier
//   { path, value } u8 0             properties of the holder
//   u8 0                             no child objects
// A path is a short string; a value is a tag byte and its payload:
//   1 list begin, 2 i8, 3 i16, 4 i32, 6 u8 length + bytes, 7 identifier (as 6),
//   8 false, 9 true, 10 u32 length + bytes, 12 u32 length + bytes,
//   14 collection, 18 u32 count + UTF-16LE units, 20 u32 length + UTF-8 bytes.
// A collection: items, each [integer] 1 { path, value } 0, and a closing 0.
#include "engine/dxg_reader.h"

#include <array>
#include <cctype>
#include <string>

#include "core/le_bytes.h"
#include "engine/errors.h"
#include "engine/image_list.h"

namespace engine {
namespace {

// The tag bytes that come before each value; a typed read that meets any tag outside the kinds it
// accepts ends in an error.
enum Tag : uint8_t {
  kList = 1,
  kInt8 = 2,
  kInt16 = 3,
  kInt32 = 4,
  kString = 6,
  kIdent = 7,
  kFalse = 8,
  kTrue = 9,
  kBinary = 10,
  kLString = 12,
  kCollection = 14,
  kWString = 18,
  kUtf8String = 20,
};

struct NamedColor {
  std::string_view name;
  uint32_t value;
};

// The colour identifiers accepted for TransparentColor, matched in any case by IdentToColor; an
// identifier not listed here makes the read throw "Invalid value".
const std::array<NamedColor, 52> kColors = {{
    {"clBlack", 0x000000},
    {"clMaroon", 0x000080},
    {"clGreen", 0x008000},
    {"clOlive", 0x008080},
    {"clNavy", 0x800000},
    {"clPurple", 0x800080},
    {"clTeal", 0x808000},
    {"clGray", 0x808080},
    {"clSilver", 0xC0C0C0},
    {"clRed", 0x0000FF},
    {"clLime", 0x00FF00},
    {"clYellow", 0x00FFFF},
    {"clBlue", 0xFF0000},
    {"clFuchsia", 0xFF00FF},
    {"clAqua", 0xFFFF00},
    {"clWhite", 0xFFFFFF},
    {"clMoneyGreen", 0xC0DCC0},
    {"clSkyBlue", 0xF0CAA6},
    {"clCream", 0xF0FBFF},
    {"clMedGray", 0xA4A0A0},
    {"clNone", 0x1FFFFFFF},
    {"clDefault", 0x20000000},
    {"clScrollBar", 0xFF000000},
    {"clBackground", 0xFF000001},
    {"clActiveCaption", 0xFF000002},
    {"clInactiveCaption", 0xFF000003},
    {"clMenu", 0xFF000004},
    {"clWindow", 0xFF000005},
    {"clWindowFrame", 0xFF000006},
    {"clMenuText", 0xFF000007},
    {"clWindowText", 0xFF000008},
    {"clCaptionText", 0xFF000009},
    {"clActiveBorder", 0xFF00000A},
    {"clInactiveBorder", 0xFF00000B},
    {"clAppWorkSpace", 0xFF00000C},
    {"clHighlight", 0xFF00000D},
    {"clHighlightText", 0xFF00000E},
    {"clBtnFace", 0xFF00000F},
    {"clBtnShadow", 0xFF000010},
    {"clGrayText", 0xFF000011},
    {"clBtnText", 0xFF000012},
    {"clInactiveCaptionText", 0xFF000013},
    {"clBtnHighlight", 0xFF000014},
    {"cl3DDkShadow", 0xFF000015},
    {"cl3DLight", 0xFF000016},
    {"clInfoText", 0xFF000017},
    {"clInfoBk", 0xFF000018},
    {"clHotLight", 0xFF00001A},
    {"clGradientActiveCaption", 0xFF00001B},
    {"clGradientInactiveCaption", 0xFF00001C},
    {"clMenuHighlight", 0xFF00001D},
    {"clMenuBar", 0xFF00001E},
}};

// Compares byte by byte after std::tolower, so "LIST" equals "List"; strings of different lengths
// never match.
bool SameText(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower((unsigned char)a[i]) != std::tolower((unsigned char)b[i])) return false;
  return true;
}

// Encodes one code point in one to four bytes; for example 0xE9 gives 0xC3 0xA9, from 0xC0 | (0xE9
// >> 6) and 0x80 | (0xE9 & 0x3F).
void AppendUtf8(std::string& out, uint32_t cp) {
  if (cp < 0x80) {
    out += char(cp);
  } else if (cp < 0x800) {
    out += char(0xC0 | (cp >> 6));
    out += char(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += char(0xE0 | (cp >> 12));
    out += char(0x80 | ((cp >> 6) & 0x3F));
    out += char(0x80 | (cp & 0x3F));
  } else {
    out += char(0xF0 | (cp >> 18));
    out += char(0x80 | ((cp >> 12) & 0x3F));
    out += char(0x80 | ((cp >> 6) & 0x3F));
    out += char(0x80 | (cp & 0x3F));
  }
}

// Strings in the file's code page are taken as Windows-1252 and kept as UTF-8.
std::string AnsiToUtf8(std::span<const uint8_t> bytes) {
  // Bytes 0x80 to 0x9F are looked up here at b - 0x80; every other byte is taken as the code point
  // of the same value, so ASCII passes through unchanged.
  static const std::array<uint16_t, 32> k80 = {
      0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
      0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
      0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
  std::string out;
  out.reserve(bytes.size());
  for (uint8_t b : bytes)
    AppendUtf8(out, b >= 0x80 && b < 0xA0 ? k80[b - 0x80] : b);
  return out;
}

// Reads size / 2 little-endian units, so an odd trailing byte is dropped; a high surrogate
// followed by a low one forms one code point, e.g. 0xD83D 0xDE00 gives 0x10000 + (0x3D << 10) +
// 0x200 = 0x1F600, and any unpaired surrogate becomes U+FFFD.
std::string Utf16ToUtf8(std::span<const uint8_t> bytes) {
  std::string out;
  const size_t n = bytes.size() / 2;
  for (size_t i = 0; i < n; ++i) {
    uint32_t u = core::GetU16(bytes.data() + 2 * i);
    if (u >= 0xD800 && u < 0xDC00 && i + 1 < n) {
      uint32_t low = core::GetU16(bytes.data() + 2 * (i + 1));
      if (low >= 0xDC00 && low < 0xE000) {
        AppendUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00));
        ++i;
        continue;
      }
    }
    AppendUtf8(out, u >= 0xD800 && u < 0xE000 ? 0xFFFD : u);
  }
  return out;
}

[[noreturn]] void InvalidFormat() {
  throw EStreamError("Invalid stream format");
}

// Raised when a property's tag is not one its reader accepts; the message names the property path.
[[noreturn]] void WrongKind(std::string_view path) {
  throw EStreamError("Wrong kind of value for property '" + std::string(path) + "'");
}

// Reads with a single forward cursor, looking ahead only through Peek, and puts values straight
// into the caller's collection instead of a staging copy.
class DxgReader {
 public:
  DxgReader(std::span<const uint8_t> bytes, TPictureCollection& collection)
      : r_(bytes), collection_(collection) {}

  void Read() {
    ReadResourceHeader();
    if (r_.String(4) != "TPF0") InvalidFormat();
    // The prefix is recognised by a high nibble of 0xF; when its bit 1 is set an integer follows,
    // read with an empty path so that a bad tag reports "Invalid stream format".
    const uint8_t prefix = Peek();
    if ((prefix & 0xF0) == 0xF0) {
      r_.U8();
      if (prefix & 2) ReadInteger(r_.U8(), "");
    }
    ShortString();  // class name
    const std::string name = ShortString();
    // The object name may be empty, as WriteDxg writes it; a non-empty name must pass
    // IsValidComponentName.
    if (!IsValidComponentName(name))
      throw EStreamError("''" + name + "'' is not a valid component name");
    // Root properties run until a zero byte, which the next read consumes before the child-object
    // byte is checked.
    while (Peek() != 0)
      ReadRootProperty(ShortString());
    r_.U8();
    if (r_.U8() != 0) InvalidFormat();  // a picture list holds no child objects
  }

 private:
  // Reads the next byte and seeks back to it, so at the end of the data it throws just as a real
  // read would.
  uint8_t Peek() {
    const size_t at = r_.Position();
    const uint8_t b = r_.U8();
    r_.Seek(at);
    return b;
  }

  std::string ShortString() { return r_.String(r_.U8()); }

  // Both the 0xFF marker and the value 10 must match; the name loop consumes bytes up to and
  // including the first zero.
  void ReadResourceHeader() {
    if (r_.U8() != 0xFF || r_.U16() != 10) InvalidFormat();
    while (r_.U8() != 0) {
    }
    r_.U16();  // flags
    r_.U32();  // data length
  }

  // Accepts only the three integer tags, widening each value to int32; with an empty path (the
  // prefix value and collection ordering hints) a wrong tag is a format error, otherwise a
  // wrong-kind error that names the property.
  int32_t ReadInteger(uint8_t tag, std::string_view path) {
    switch (tag) {
      case kInt8:
        return r_.I8();
      case kInt16:
        return r_.I16();
      case kInt32:
        return r_.I32();
      default:
        if (path.empty()) InvalidFormat();
        WrongKind(path);
    }
  }

  // Besides the two boolean tags, an identifier "True" or "False" in any case is accepted; any
  // other identifier throws "Invalid value".
  bool ReadBoolean(uint8_t tag, std::string_view path) {
    if (tag == kFalse) return false;
    if (tag == kTrue) return true;
    if (tag != kIdent) WrongKind(path);
    const std::string ident = ShortString();
    if (SameText(ident, "False")) return false;
    if (SameText(ident, "True")) return true;
    throw EStreamError("Invalid value '" + ident + "' for property '" + std::string(path) + "'");
  }

  // Tags 6 and 12 are converted from the single-byte code page; tag 18 holds a count of UTF-16
  // units, so its byte count is twice that; tag 20 is taken as it is.
  std::string ReadString(uint8_t tag, std::string_view path) {
    switch (tag) {
      case kString:
        return AnsiToUtf8(r_.Bytes(r_.U8()));
      case kLString:
        return AnsiToUtf8(r_.Bytes(r_.U32()));
      case kWString:
        return Utf16ToUtf8(r_.Bytes(size_t(r_.U32()) * 2));
      case kUtf8String:
        return r_.String(r_.U32());
      default:
        WrongKind(path);
    }
  }

  // A colour that is not an identifier goes through ReadInteger and is reinterpreted as unsigned,
  // so -1 becomes 0xFFFFFFFF; an identifier must appear in kColors.
  uint32_t ReadColor(uint8_t tag, std::string_view path) {
    if (tag != kIdent) return uint32_t(ReadInteger(tag, path));
    const std::string ident = ShortString();
    if (auto color = IdentToColor(ident)) return *color;
    throw EStreamError("Invalid value '" + ident + "' for property '" + std::string(path) + "'");
  }

  // Only tag 10 is accepted, and the u32 that follows gives the byte count.
  std::span<const uint8_t> ReadBinary(uint8_t tag, std::string_view path) {
    if (tag != kBinary) WrongKind(path);
    return r_.Bytes(r_.U32());
  }

  // Three root properties are known, matched in any case; Tag's value is read and discarded, and
  // any other path stops the read.
  void ReadRootProperty(const std::string& path) {
    if (SameText(path, "Tag")) {
      ReadInteger(r_.U8(), path);
    } else if (SameText(path, "List")) {
      if (r_.U8() != kCollection) WrongKind(path);
      ReadList();
    } else if (SameText(path, "List.ColorTable")) {
      std::span<const uint8_t> table = ReadBinary(r_.U8(), path);
      // The table needs 256 four-byte entries, 1024 bytes in all; a shorter one is reported as a
      // read error, and any bytes beyond 1024 are ignored.
      if (table.size() < 1024) throw EStreamError("Stream read error");
      for (size_t i = 0; i < 256; ++i)
        collection_.ColorTable[i] = core::GetU32(&table[4 * i]);
    } else {
      throw EStreamError("Unknown property '" + path + "'");
    }
  }

  // A collection whose terminator comes first leaves the existing items untouched; only a
  // non-empty one clears the collection before adding items.
  void ReadList() {
    if (Peek() == 0) {
      r_.U8();
      return;
    }
    collection_.Clear();
    while (Peek() != 0) {
      uint8_t tag = r_.U8();
      if (tag == kInt8 || tag == kInt16 || tag == kInt32) {
        ReadInteger(tag, "");  // an ordering hint, not needed
        tag = r_.U8();
      }
      // Once the optional integer is skipped, the item must open with tag 1, or the stream is
      // malformed.
      if (tag != kList) InvalidFormat();
      // The item is added before its properties are read, so an error partway through leaves it in
      // the collection with only the properties read so far.
      TPictureCollectionItem& item = collection_.Add();
      while (Peek() != 0)
        ReadItemProperty(item, ShortString());
      // Consumes the zero that ends this item's properties; the zero after the last item is
      // consumed once the loop ends.
      r_.U8();
    }
    r_.U8();
  }

  // The tag is read once before the path is matched and is passed to the reader for that
  // property's kind, so a known name with the wrong tag throws a wrong-kind error.
  void ReadItemProperty(TPictureCollectionItem& item, const std::string& path) {
    const uint8_t tag = r_.U8();
    if (SameText(path, "Name")) {
      item.SetName(ReadString(tag, path));
    } else if (SameText(path, "PatternHeight")) {
      item.PatternHeight = ReadInteger(tag, path);
    } else if (SameText(path, "PatternWidth")) {
      item.PatternWidth = ReadInteger(tag, path);
    } else if (SameText(path, "SkipHeight")) {
      item.SkipHeight = ReadInteger(tag, path);
    } else if (SameText(path, "SkipWidth")) {
      item.SkipWidth = ReadInteger(tag, path);
    } else if (SameText(path, "SystemMemory")) {
      item.SystemMemory = ReadBoolean(tag, path);
    } else if (SameText(path, "Transparent")) {
      item.Transparent = ReadBoolean(tag, path);
    } else if (SameText(path, "TransparentColor")) {
      item.TransparentColor = ReadColor(tag, path);
    } else if (SameText(path, "Picture.Data")) {
      // A payload whose class is neither "TDIB" nor "TBitmap" gives no picture and clears any
      // picture the item held.
      std::optional<TDib> picture = ReadPictureData(ReadBinary(tag, path));
      if (picture)
        item.SetPicture(std::move(*picture));
      else
        item.ClearPicture();
    } else {
      throw EStreamError("Unknown property '" + path + "'");
    }
  }

  core::ByteReader r_;
  TPictureCollection& collection_;
};

}  // namespace

// Turns the cursor's read-past-end exception into EStreamError; EStreamErrors raised while reading
// pass through unchanged.
void ReadDxg(std::span<const uint8_t> bytes, TPictureCollection& collection) {
  try {
    DxgReader(bytes, collection).Read();
  } catch (const core::ReadPastEnd&) {
    throw EStreamError("Stream read error");
  }
}

// Payload: u8 n, n bytes class name; then for "TDIB" the bitmap itself, for
// "TBitmap" a u32 byte count and a whole BMP file of that many bytes.
std::optional<TDib> ReadPictureData(std::span<const uint8_t> payload) {
  // Reads the class name's length byte and its bytes, then hands the rest of the same reader to
  // ReadDib, or, for a bitmap, a span of the declared byte count to ReadBmpFile.
  try {
    core::ByteReader r(payload);
    const std::string className = r.String(r.U8());
    if (SameText(className, "TDIB")) return ReadDib(r);
    if (SameText(className, "TBitmap")) return ReadBmpFile(r.Bytes(r.U32()));
    return std::nullopt;
  } catch (const core::ReadPastEnd&) {
    throw EStreamError("Stream read error");
  }
}

// A linear scan over the table in which the first match, in any case, wins.
std::optional<uint32_t> IdentToColor(std::string_view ident) {
  for (const NamedColor& c : kColors)
    if (SameText(c.name, ident)) return c.value;
  return std::nullopt;
}

// For example "_a1" and "Pic2" pass, while "2Pic" and "a-b" fail; the loop tests the first
// character again, which it always passes.
bool IsValidComponentName(std::string_view name) {
  if (name.empty()) return true;
  auto letter = [](char c) { return std::isalpha((unsigned char)c) || c == '_'; };
  if (!letter(name[0])) return false;
  for (char c : name)
    if (!letter(c) && !std::isdigit((unsigned char)c)) return false;
  return true;
}

}  // namespace engine
