/*
 * Tests the DXG picture-collection loader end to end. Hand-built bitmap payloads are framed by the
 * writer into a one-item DXG stream, loaded into a TPictureCollection, and checked pixel by pixel
 * or by their exact error message. The later tests assemble whole streams with TDxgStreamWriter to
 * check value tags, property paths, defaults, list replacement, the colour table and colour
 * identifiers. Failures are caught as engine::EStreamError and compared by their what() text, so
 * the wording of each message is part of what is tested.
 */
#include "engine/dxg_reader.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/le_bytes.h"
#include "engine/dxg_writer.h"
#include "engine/errors.h"
#include "engine/image_list.h"

namespace {

using Bytes = std::vector<uint8_t>;
using engine::TDxgStreamWriter;
using engine::TPictureCollection;

// ---------------------------------------------------------------- bitmaps built by hand

// An info header (40 bytes) and what follows it.
Bytes Info(int32_t width, int32_t height, uint16_t bits, uint32_t compression,
           uint32_t imageSize = 0, uint32_t colorsUsed = 0) {
  // Fields follow the 40-byte bitmap info header in order: size, width, height, one plane, bit
  // count, compression, image size, two zero resolutions, colours used and a zero
  // important-colours count.
  core::ByteWriter w;
  w.U32(40);
  w.I32(width);
  w.I32(height);
  w.U16(1);
  w.U16(bits);
  w.U32(compression);
  w.U32(imageSize);
  w.I32(0);
  w.I32(0);
  w.U32(colorsUsed);
  w.U32(0);
  return w.Take();
}

Bytes Cat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& p : parts)
    out.insert(out.end(), p.begin(), p.end());
  return out;
}

Bytes U32s(std::initializer_list<uint32_t> values) {
  core::ByteWriter w;
  for (uint32_t v : values)
    w.U32(v);
  return w.Take();
}

// Picture.Data of class className.
Bytes Payload(const std::string& className, const Bytes& data) {
  // The layout is one length byte, then the class name, then the raw data; the class name decides
  // how the loader treats the data (TDIB, TBitmap or unknown).
  Bytes out{uint8_t(className.size())};
  out.insert(out.end(), className.begin(), className.end());
  out.insert(out.end(), data.begin(), data.end());
  return out;
}

// Palette entries (blue, green, red, 0) of the pixels 0x00RRGGBB given.
Bytes Palette(std::initializer_list<uint32_t> colors) {
  return U32s(colors);
}

const uint32_t kRed = 0xFF0000, kGreen = 0x00FF00, kBlue = 0x0000FF, kBlack = 0;

// Loads a DXG of one item whose Picture.Data is payload.
void LoadPicture(TPictureCollection& list, const Bytes& payload) {
  engine::TDxgItem item;
  item.Name = "Pic";
  item.PictureData = payload;
  // The payload goes through WriteDxg, so each picture case also relies on the writer storing it
  // as the item's Picture.Data.
  list.LoadFromStream(engine::WriteDxg(std::span(&item, 1)));
}

// Row y = 0 is collected first, and the expected lists treat it as the top row, whatever order the
// bitmap stored its rows in.
std::vector<uint32_t> PixelsOf(const engine::TDib& dib) {
  std::vector<uint32_t> out;
  for (int y = 0; y < dib.Height(); ++y)
    for (int x = 0; x < dib.Width(); ++x)
      out.push_back(dib.Pixels.Pixel(x, y));
  return out;
}

TEST(DxgPictures, EveryStoredFormatDecodesToTheRightPixels) {
  struct Case {
    std::string name;
    Bytes payload;
    int width, height;
    std::vector<uint32_t> pixels;  // top row first
  };
  // Indices 0 to 3 are black, red, green and blue. In the first RLE8 case the bottom row decodes
  // as 03 01 (three of index 1, red) and 01 02 (one green), and 00 00 ends the line. On the top
  // row, 00 03 is a literal of indices 3 2 1 padded to an even count. Then 00 01 ends the picture,
  // leaving the fourth top pixel at index 0, black. In the delta case, 00 02 01 01 moves one right
  // and one up from the bottom-left, and 02 03 paints two blue pixels in the middle row.
  const Bytes rgbPalette = Palette({kBlack, kRed, kGreen, kBlue});
  // In the RLE4 case 05 12 gives five pixels alternating nibbles 1 and 2. The literal 00 05 takes
  // three bytes of nibbles 3 2 1 0 2 plus one pad byte. The closing 01 30 adds one pixel of nibble
  // 3 with no end marker, stopping at the stated image size of 12 bytes. For 5-6-5, a blue field
  // of 16 out of 31 is expected as 0x84. In the core-header case, palette entries are three bytes
  // in blue, green, red order, so bottom bits 101 read blue, red, blue.
  const std::vector<Case> cases = {
      {"RLE8 runs, a literal group, end of line and end of picture",
       Payload("TDIB", Cat({Info(4, 2, 8, 1, 16, 4),
                            rgbPalette,
                            {0x03, 0x01, 0x01, 0x02, 0x00, 0x00,  // bottom row
                             0x00, 0x03, 0x03, 0x02, 0x01, 0x00,  // literal 3 2 1
                             0x00, 0x01, 0x00, 0x00}})),
       4,
       2,
       {kBlue, kGreen, kRed, kBlack, kRed, kRed, kRed, kGreen}},
      {"RLE8 delta",
       Payload("TDIB", Cat({Info(3, 3, 8, 1, 8, 4),
                            rgbPalette,
                            {0x00, 0x02, 0x01, 0x01, 0x02, 0x03, 0x00, 0x01}})),
       3,
       3,
       {kBlack, kBlack, kBlack, kBlack, kBlue, kBlue, kBlack, kBlack, kBlack}},
      {"RLE4 runs alternate their two colours, literal nibbles are padded",
       Payload("TDIB", Cat({Info(6, 2, 4, 2, 12, 4),
                            rgbPalette,
                            {0x05, 0x12, 0x00, 0x00,              // bottom: 1 2 1 2 1
                             0x00, 0x05, 0x32, 0x10, 0x20, 0x00,  // top: 3 2 1 0 2
                             0x01, 0x30}})),                      // and one more 3
       6,
       2,
       {kBlue, kGreen, kRed, kBlack, kGreen, kBlue, kRed, kGreen, kRed, kGreen, kRed, kBlack}},
      {"16 bits with 5-6-5 bit fields",
       Payload("TDIB", Cat({Info(3, 1, 16, 3),
                            U32s({0xF800, 0x07E0, 0x001F}),
                            {0x00, 0xF8, 0xE0, 0x07, 0x10, 0x00, 0, 0}})),
       3,
       1,
       {kRed, kGreen, 0x000084}},
      {"16 bits with the 5-5-5 default",
       Payload("TDIB", Cat({Info(2, 1, 16, 0), {0x00, 0x7C, 0x1F, 0x00}})),
       2,
       1,
       {kRed, kBlue}},
      {"core header, 1 bit, three-byte palette",
       Payload("TDIB", Cat({U32s({12}),
                            {3, 0, 2, 0, 1, 0, 1, 0},              // 3x2, 1 plane, 1 bit
                            {0x00, 0x00, 0xFF, 0xFF, 0x00, 0x00},  // red, blue
                            {0xA0, 0, 0, 0, 0x60, 0, 0, 0}})),     // bottom 101, top 011
       3,
       2,
       {kRed, kBlue, kBlue, kBlue, kRed, kBlue}},
      {"24 bits, rows padded to four bytes, bottom row first",
       Payload("TDIB", Cat({Info(2, 2, 24, 0),
                            {0xFF, 0, 0, 0, 0xFF, 0, 0, 0,            // bottom: blue green
                             0, 0, 0xFF, 0x33, 0x22, 0x11, 0, 0}})),  // top: red 112233
       2,
       2,
       {kRed, 0x112233, kBlue, kGreen}},
      {"32 bits, top row first (negative height)",
       Payload("TDIB", Cat({Info(1, -2, 32, 0), U32s({0xFF00FF00, 0x00123456})})),
       1,
       2,
       {kGreen, 0x123456}},
      {"32 bits with bit fields",
       Payload("TDIB",
               Cat({Info(1, 1, 32, 3), U32s({0xFF, 0xFF00, 0xFF0000}), U32s({0x00563412})})),
       1,
       1,
       {0x123456}},
      {"4 bits, colours used 2",
       Payload("TDIB", Cat({Info(3, 1, 4, 0, 0, 2), Palette({kGreen, kBlue}), {0x01, 0x00, 0, 0}})),
       3,
       1,
       {kGreen, kBlue, kGreen}},
      {"a BMP file inside a TBitmap",
       Payload("TBitmap", Cat({U32s({58}),
                               {'B', 'M'},
                               U32s({58, 0, 54}),
                               Info(1, 1, 24, 0),
                               {0x56, 0x34, 0x12, 0}})),
       1,
       1,
       {0x123456}},
  };
  // In the remaining cases, the 32-bit pixel 0xFF00FF00 is expected as plain green, so its top
  // byte is dropped. With masks 0xFF, 0xFF00 and 0xFF0000, the pixel 0x00563412 takes red from its
  // low byte and gives 0x123456. Colours used 2 means only two palette entries precede the pixels.
  // The TBitmap payload is a 32-bit length of 58 followed by a 14-byte file header, the 40-byte
  // info header and one 4-byte row, which sum to 58.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TPictureCollection list;
    LoadPicture(list, c.payload);
    const engine::TDib* dib = list.Find("Pic").Picture();
    // ASSERT returns from the whole test, so a null picture here also skips every later case.
    ASSERT_NE(dib, nullptr);
    EXPECT_EQ(dib->Width(), c.width);
    EXPECT_EQ(dib->Height(), c.height);
    EXPECT_EQ(PixelsOf(*dib), c.pixels);
  }
}

TEST(DxgPictures, BadPictureDataFailsWithItsOwnMessage) {
  struct Case {
    std::string name;
    Bytes payload;
    std::string error;
  };
  // Each payload trips one check. A 108-byte header, a 2-byte payload that cannot hold the header
  // size, compression 4, 2 bits per pixel, RLE8 with 4 bits and a 30000 by 30000 picture are
  // rejected as invalid. A 2 by 2 24-bit picture with 12 of its 16 pixel bytes, an 8-bit palette
  // with 10 of its 1024 bytes, and RLE data with 8 of a stated 100 bytes all run out of input. So
  // does a TBitmap length of 0xFFFFFFF0.
  const std::vector<Case> cases = {
      {"a 108-byte header", Payload("TDIB", Cat({U32s({108}), Bytes(104, 0)})), "DIB is invalid"},
      {"a header shorter than four bytes", Payload("TDIB", {40, 0}), "DIB is invalid"},
      {"compression 4", Payload("TDIB", Info(1, 1, 24, 4)), "DIB is invalid"},
      {"2 bits per pixel", Payload("TDIB", Info(1, 1, 2, 0)), "DIB is invalid"},
      {"RLE8 with 4 bits", Payload("TDIB", Info(1, 1, 4, 1)), "DIB is invalid"},
      {"a picture too big to be real", Payload("TDIB", Info(30000, 30000, 8, 1)), "DIB is invalid"},
      {"pixels cut short", Payload("TDIB", Cat({Info(2, 2, 24, 0), Bytes(12, 0)})),
       "Stream read error"},
      {"a palette cut short", Payload("TDIB", Cat({Info(1, 1, 8, 0), Bytes(10, 0)})),
       "Stream read error"},
      {"run-length data cut short", Payload("TDIB", Cat({Info(2, 2, 8, 1, 100, 1), Bytes(8, 0)})),
       "Stream read error"},
      {"a TBitmap without its BM", Payload("TBitmap", Cat({U32s({20}), Bytes(20, 0)})),
       "DIB is invalid"},
      {"a TBitmap longer than its payload", Payload("TBitmap", U32s({0xFFFFFFF0})),
       "Stream read error"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TPictureCollection list;
    try {
      LoadPicture(list, c.payload);
      // Reaching this line means bad data was accepted; exceptions other than EStreamError escape
      // and fail the test.
      ADD_FAILURE() << "no error";
    } catch (const engine::EStreamError& e) {
      EXPECT_EQ(e.what(), c.error);
    }
  }
}

TEST(DxgPictures, UnknownClassesAndEmptyBitmapsLeaveTheItemWithoutAPicture) {
  // An unknown class, an empty TDIB payload and a zero-width TDIB all load without throwing. The
  // item exists but has no picture, no patterns and zero width.
  for (const Bytes& payload : {Payload("TJPEGImage", {1, 2, 3}), Payload("TDIB", {}),
                               Payload("TDIB", Info(0, 5, 24, 0))}) {
    TPictureCollection list;
    LoadPicture(list, payload);
    // The lower-case "pic" finds the item written as "Pic", so Find ignores case.
    const engine::TPictureCollectionItem& item = list.Find("pic");
    EXPECT_EQ(item.Picture(), nullptr);
    EXPECT_EQ(item.PatternTotal(), 0);
    EXPECT_EQ(item.Width(), 0);
  }
}

// ---------------------------------------------------------------- the stream

// A DXG whose holder properties are written by body.
Bytes Stream(const std::function<void(TDxgStreamWriter&)>& body,
             const std::string& objectName = "") {
  // The order is fixed: resource header, signature, class name, object name, the holder's
  // properties, then one End closing the properties and one closing the empty child list. The
  // header test depends on this layout.
  TDxgStreamWriter w;
  w.ResourceHeader();
  w.Signature();
  w.ShortString("TPictureCollectionComponent");
  w.ShortString(objectName);
  body(w);
  w.End();
  w.End();
  return w.Finish();
}

// The List property with items whose properties body writes.
void List(TDxgStreamWriter& w, int count, const std::function<void(TDxgStreamWriter&, int)>& body) {
  // Each item is ListBegin, its properties and End, and a final End closes the collection. With
  // count 0 the body is never called, so nullptr may be passed.
  w.ShortString("List");
  w.CollectionBegin();
  for (int i = 0; i < count; ++i) {
    w.ListBegin();
    body(w, i);
    w.End();
  }
  w.End();
}

// Returns the exception text, or an empty string when loading succeeded.
std::string LoadError(TPictureCollection& list, const Bytes& bytes) {
  try {
    list.LoadFromStream(bytes);
  } catch (const engine::EStreamError& e) {
    return e.what();
  }
  return "";
}

TEST(DxgStream, ReadsEveryValueTagWhereItsPropertyTakesIt) {
  const Bytes bytes = Stream([](TDxgStreamWriter& w) {
    // Tag is accepted as a root property; its value is not checked.
    w.ShortString("Tag");
    w.Int32(77);
    w.ShortString("List");
    w.CollectionBegin();
    w.Int8(0);  // ordering hints
    w.ListBegin();
    w.ShortString("Name");
    w.LongString("Long");
    w.ShortString("PatternWidth");
    // Sizes arrive under 8, 16 and 32-bit integer tags and keep their sign.
    w.Int16(-300);
    w.ShortString("PatternHeight");
    w.Int32(70000);
    w.ShortString("SkipWidth");
    w.Int8(-5);
    w.ShortString("Transparent");
    // Boolean identifiers match regardless of case, as "False" and "true" show.
    w.Ident("False");
    w.ShortString("SystemMemory");
    w.Ident("true");
    w.ShortString("TransparentColor");
    w.Ident("clFuchsia");
    w.End();
    w.Int16(1);
    w.ListBegin();
    w.ShortString("Name");
    // A wide string comes back as UTF-8.
    w.WideString(u"W\u00e9de");
    w.ShortString("SkipHeight");
    w.Integer(12);
    w.ShortString("Transparent");
    w.Boolean(true);
    w.ShortString("SystemMemory");
    w.Boolean(false);
    w.ShortString("TransparentColor");
    // A raw integer colour is kept unchanged, here 0xFF000018.
    w.Int32(int32_t(0xFF000018));
    w.End();
    w.Int32(2);
    w.ListBegin();
    w.ShortString("name");  // paths are not case-sensitive
    w.Utf8String("Ut\xc3\xb6");
    w.ShortString("TransparentColor");
    // clNone is expected to read back as 0x1FFFFFFF.
    w.Ident("clNone");
    w.End();
    w.ListBegin();
    w.ShortString("Name");
    w.ShortAnsiString("Ans\xe9");  // the file's code page
    w.End();
    w.End();
  });
  TPictureCollection list;
  list.LoadFromStream(bytes);
  ASSERT_EQ(list.Count(), 4);
  const auto& a = list[0];
  EXPECT_EQ(a.Name(), "Long");
  EXPECT_EQ(a.PatternWidth, -300);
  EXPECT_EQ(a.PatternHeight, 70000);
  EXPECT_EQ(a.SkipWidth, -5);
  EXPECT_FALSE(a.Transparent);
  EXPECT_TRUE(a.SystemMemory);
  EXPECT_EQ(a.TransparentColor, 0x00FF00FFu);
  const auto& b = list[1];
  EXPECT_EQ(b.Name(),
            "W\xc3\xa9"
            "de");
  EXPECT_EQ(b.SkipHeight, 12);
  EXPECT_TRUE(b.Transparent);
  EXPECT_FALSE(b.SystemMemory);
  EXPECT_EQ(b.TransparentColor, 0xFF000018u);
  EXPECT_EQ(list[2].Name(), "Ut\xc3\xb6");
  EXPECT_EQ(list[2].TransparentColor, 0x1FFFFFFFu);
  EXPECT_EQ(list[3].Name(), "Ans\xc3\xa9");
  // Defaults of absent properties.
  EXPECT_EQ(list[3].PatternWidth, 0);
  // Transparent defaults to true, unlike SystemMemory.
  EXPECT_TRUE(list[3].Transparent);
  EXPECT_FALSE(list[3].SystemMemory);
  EXPECT_EQ(list[3].TransparentColor, 0u);
}

TEST(DxgStream, APrefixByteMayCarryAnIgnoredInteger) {
  // The prefix is 0xF0 alone, or 0xF2 and 0xF3 followed by a tagged integer (tag 2 with one byte,
  // tag 4 with four bytes). The reader skips this integer before the class name.
  for (const Bytes& prefix : {Bytes{0xF0}, Bytes{0xF2, 2, 5}, Bytes{0xF3, 4, 1, 2, 3, 4}}) {
    TDxgStreamWriter w;
    // Neither this resource name nor the class name "Whatever" causes an error.
    w.ResourceHeader("ANY NAME");
    w.Signature();
    w.Bytes(prefix);
    w.ShortString("Whatever");
    w.ShortString("DXImageList1");
    List(w, 1, [](TDxgStreamWriter& w, int) {
      w.ShortString("Name");
      w.Text("X");
    });
    w.End();
    w.End();
    TPictureCollection list;
    list.LoadFromStream(w.Finish());
    // IndexOfName ignores case, so "x" finds the item "X".
    EXPECT_EQ(list.IndexOfName("x"), 0);
  }
}

TEST(DxgStream, BadHeadersAndSignaturesFail) {
  const Bytes good = Stream([](TDxgStreamWriter&) {});
  struct Case {
    size_t offset;
    uint8_t value;
    std::string error;
  };
  // good: FF 0A 00 name(27) 00, flags, length, "TPF0" at 37.
  const std::vector<Case> cases = {
      {0, 0xFE, "Invalid stream format"}, {1, 0x0B, "Invalid stream format"},
      {2, 0x01, "Invalid stream format"}, {37, 'X', "Invalid stream format"},
      {40, '1', "Invalid stream format"},
  };
  // Offsets 0, 1 and 2 are the resource header's first three bytes, and 37 and 40 are the first
  // and last signature bytes. Changing any one of them gives a format error.
  for (const Case& c : cases) {
    Bytes bad = good;
    bad[c.offset] = c.value;
    TPictureCollection list;
    EXPECT_EQ(LoadError(list, bad), c.error) << "offset " << c.offset;
  }
  TPictureCollection list;
  EXPECT_EQ(LoadError(list, good), "");
  // Cuts at 0, 1, 10, 39 or one byte before the end stop inside the header, the name, the
  // signature or the final end marker. Each gives a read error rather than a format error.
  for (size_t cut : {size_t(0), size_t(1), size_t(10), size_t(39), good.size() - 1}) {
    Bytes shortened(good.begin(), good.begin() + long(cut));
    EXPECT_EQ(LoadError(list, shortened), "Stream read error") << "cut at " << cut;
  }
  Bytes child = good;
  child.back() = 1;  // a child object where none may be
  EXPECT_EQ(LoadError(list, child), "Invalid stream format");
}

TEST(DxgStream, TheObjectNameMustBeAnIdentifier) {
  struct Case {
    std::string name;
    bool valid;
  };
  // An empty name passes, as do names of letters, digits and underscores that do not start with a
  // digit. A leading digit, a space, a hyphen or a non-ASCII letter fails. The expected message
  // wraps the name in two apostrophes on each side.
  const std::vector<Case> cases = {{"", true},         {"DXImageList1", true}, {"_x9", true},
                                   {"1abc", false},    {"a b", false},         {"Menu-Imgs", false},
                                   {"\xc3\xa9", false}};
  for (const Case& c : cases) {
    TPictureCollection list;
    EXPECT_EQ(LoadError(list, Stream([](TDxgStreamWriter&) {}, c.name)),
              c.valid ? "" : "''" + c.name + "'' is not a valid component name");
  }
}

TEST(DxgStream, UnknownPropertiesAndWrongKindsOfValueFail) {
  struct Case {
    std::string name;
    std::function<void(TDxgStreamWriter&)> body;
    std::string error;
  };
  // Wraps the properties in a one-item List so a case can target an item property.
  auto item = [](std::function<void(TDxgStreamWriter&)> properties) {
    return [properties](TDxgStreamWriter& w) {
      List(w, 1, [&](TDxgStreamWriter& w, int) { properties(w); });
    };
  };
  // Unknown names are reported by the path as written, including dotted paths like Picture.Width.
  // The byte 5 used as a tag is reported as a wrong kind of value, while a missing ListBegin
  // inside a collection is a format error.
  const std::vector<Case> cases = {
      {"unknown root property",
       [](TDxgStreamWriter& w) {
         w.ShortString("Items");
         w.Int8(1);
       },
       "Unknown property 'Items'"},
      {"unknown item property", item([](TDxgStreamWriter& w) {
         w.ShortString("Picture.Width");
         w.Int8(1);
       }),
       "Unknown property 'Picture.Width'"},
      {"a name given as a number", item([](TDxgStreamWriter& w) {
         w.ShortString("Name");
         w.Int8(1);
       }),
       "Wrong kind of value for property 'Name'"},
      {"a size given as text", item([](TDxgStreamWriter& w) {
         w.ShortString("PatternWidth");
         w.Text("10");
       }),
       "Wrong kind of value for property 'PatternWidth'"},
      {"a flag given as a number", item([](TDxgStreamWriter& w) {
         w.ShortString("Transparent");
         w.Int8(1);
       }),
       "Wrong kind of value for property 'Transparent'"},
      {"a flag named wrongly", item([](TDxgStreamWriter& w) {
         w.ShortString("SystemMemory");
         w.Ident("Yes");
       }),
       "Invalid value 'Yes' for property 'SystemMemory'"},
      {"an unknown colour name", item([](TDxgStreamWriter& w) {
         w.ShortString("TransparentColor");
         w.Ident("clPink");
       }),
       "Invalid value 'clPink' for property 'TransparentColor'"},
      {"picture data that is not binary", item([](TDxgStreamWriter& w) {
         w.ShortString("Picture.Data");
         w.Text("TDIB");
       }),
       "Wrong kind of value for property 'Picture.Data'"},
      {"a list that is not a collection",
       [](TDxgStreamWriter& w) {
         w.ShortString("List");
         w.Int8(0);
       },
       "Wrong kind of value for property 'List'"},
      {"an item without its list begin",
       [](TDxgStreamWriter& w) {
         w.ShortString("List");
         w.CollectionBegin();
         w.Int8(0);
         w.Int8(0);
       },
       "Invalid stream format"},
      {"an unknown value tag", item([](TDxgStreamWriter& w) {
         w.ShortString("SkipWidth");
         w.Byte(5);
       }),
       "Wrong kind of value for property 'SkipWidth'"},
  };
  for (const Case& c : cases) {
    TPictureCollection list;
    EXPECT_EQ(LoadError(list, Stream(c.body)), c.error) << c.name;
  }
}

TEST(DxgStream, ItemsReadBeforeAnErrorStay) {
  const Bytes bytes = Stream([](TDxgStreamWriter& w) {
    List(w, 2, [](TDxgStreamWriter& w, int i) {
      w.ShortString("Name");
      w.Text(i == 0 ? "First" : "Second");
      if (i == 1) {
        w.ShortString("Bogus");
        w.Int8(0);
      }
    });
  });
  TPictureCollection list;
  // The second item was already added when its Bogus property failed, so the error leaves both
  // items in the list.
  EXPECT_EQ(LoadError(list, bytes), "Unknown property 'Bogus'");
  ASSERT_EQ(list.Count(), 2);
  EXPECT_EQ(list.IndexOfName("First"), 0);
}

TEST(DxgStream, AnotherNonEmptyListReplacesTheItemsAndAnEmptyOneDoesNot) {
  const Bytes bytes = Stream([](TDxgStreamWriter& w) {
    List(w, 2, [](TDxgStreamWriter& w, int i) {
      w.ShortString("Name");
      w.Text(i == 0 ? "A" : "B");
    });
    List(w, 0, nullptr);
    List(w, 1, [](TDxgStreamWriter& w, int) {
      w.ShortString("Name");
      w.Text("C");
    });
    List(w, 0, nullptr);
  });
  TPictureCollection list;
  list.LoadFromStream(bytes);
  // C replaces A and B, and neither empty list clears anything.
  ASSERT_EQ(list.Count(), 1);
  EXPECT_EQ(list[0].Name(), "C");
  EXPECT_EQ(list.IndexOfName("A"), -1);
}

TEST(DxgStream, TheColourTableTakesTheFirst1024Bytes) {
  struct Case {
    size_t size;
    std::string error;
  };
  // The table holds 256 four-byte entries. 1024 bytes fill it exactly, bytes past 1024 are
  // ignored, and 1000 bytes run out.
  for (const Case& c : std::vector<Case>{{1024, ""}, {1030, ""}, {1000, "Stream read error"}}) {
    Bytes table(c.size, 0);
    for (size_t i = 0; i < c.size; ++i)
      table[i] = uint8_t(i * 7);
    const Bytes bytes = Stream([&](TDxgStreamWriter& w) {
      w.ShortString("List.ColorTable");
      w.Binary(table);
    });
    TPictureCollection list;
    EXPECT_EQ(LoadError(list, bytes), c.error) << c.size;
    if (c.error.empty()) {
      // Entry 255 comes from offset 1020, the last four of the 1024 bytes.
      EXPECT_EQ(list.ColorTable[0], core::GetU32(table.data()));
      EXPECT_EQ(list.ColorTable[255], core::GetU32(table.data() + 1020));
    }
  }
}

TEST(DxgStream, ColourIdentifiersHaveTheirValues) {
  struct Case {
    const char* ident;
    uint32_t value;
  };
  // Values keep red in the low byte, so clRed is 0x0000FF. CLFUCHSIA shows that lookup ignores
  // case, and system colours such as clInfoBk carry 0xFF in the top byte.
  const std::vector<Case> cases = {
      {"clBlack", 0x000000},       {"clRed", 0x0000FF},      {"clSkyBlue", 0xF0CAA6},
      {"clMedGray", 0xA4A0A0},     {"CLFUCHSIA", 0xFF00FF},  {"clDefault", 0x20000000},
      {"clScrollBar", 0xFF000000}, {"clInfoBk", 0xFF000018}, {"clHotLight", 0xFF00001A},
      {"clMenuBar", 0xFF00001E},
  };
  for (const Case& c : cases)
    EXPECT_EQ(engine::IdentToColor(c.ident), c.value) << c.ident;
  EXPECT_EQ(engine::IdentToColor("clPink"), std::nullopt);
}

TEST(DxgStream, WrittenFilesReadBackUnchanged) {
  engine::Surface picture(5, 3);
  // Fifteen distinct greys from 0 to 0x00EEEEEE, and the test expects them back as an 8-bit
  // picture.
  for (int i = 0; i < 15; ++i)
    picture.Pixels()[i] = uint32_t(i) * 0x00111111;
  engine::TDxgItem item;
  item.Name = "Kruk";
  item.PatternWidth = 2;
  item.PatternHeight = 3;
  item.SkipWidth = 1;
  item.SystemMemory = true;
  item.Transparent = false;
  item.TransparentColor = 0x00123456;
  item.PictureData = engine::DibPictureData(picture);
  std::array<uint32_t, 256> table{};
  table[3] = 0x00ABCDEF;
  TPictureCollection list;
  list.LoadFromStream(engine::WriteDxg(std::span(&item, 1), &table));
  // The upper-case name still matches "Kruk".
  const auto& read = list.Find("KRUK");
  EXPECT_EQ(read.PatternWidth, 2);
  EXPECT_EQ(read.PatternHeight, 3);
  EXPECT_EQ(read.SkipWidth, 1);
  EXPECT_TRUE(read.SystemMemory);
  EXPECT_FALSE(read.Transparent);
  EXPECT_EQ(read.TransparentColor, 0x00123456u);
  ASSERT_NE(read.Picture(), nullptr);
  EXPECT_EQ(read.Picture()->BitCount, 8);
  EXPECT_EQ(PixelsOf(*read.Picture()),
            std::vector<uint32_t>(picture.Pixels(), picture.Pixels() + 15));
  EXPECT_EQ(list.ColorTable[3], 0x00ABCDEFu);
  // Two patterns of width 2 with a skip of 1 fill the 5 columns (2 + 1 + 2), and pattern height 3
  // covers the 3 rows once.
  EXPECT_EQ(read.PatternTotal(), 2);
}

}  // namespace
