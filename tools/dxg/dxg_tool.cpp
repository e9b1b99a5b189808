/*
 * Runs the dxg command line: RunDxg matches the argument count and first word, then hands off to
 * pack, info or extract. Pack reads the manifest, loads each PNG from the manifest's folder or the
 * --images folder, converts the pixels with PreparePixels into DXG items, and writes the file in
 * one atomic step. Info loads the file into an image list attached to an OffscreenDisplay and
 * prints one InfoLine per item. Extract loads a bare picture collection and writes each picture as
 * a PNG. Failures go to err with status 1, and a bad command line prints the usage with status 2.
 */
#include "tools/dxg/dxg_tool.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <ostream>

#include "core/file_io.h"
#include "engine/dxg_writer.h"
#include "engine/errors.h"
#include "engine/system_colors.h"

namespace tools {
namespace {

constexpr const char* kUsage =
    "usage: dxg pack [--images DIR] MANIFEST OUT\n"
    "       dxg info FILE\n"
    "       dxg extract FILE DIR\n";

// Picks the 8-bit channel at shift and mixes colour over matte by alpha, rounding to nearest. For
// example, 200 over 0 at alpha 128 gives (25600 + 127) / 255 = 100.
uint8_t Blend(uint32_t color, uint32_t matte, int shift, uint32_t alpha) {
  const uint32_t c = (color >> shift) & 0xFF, m = (matte >> shift) & 0xFF;
  return uint8_t((c * alpha + m * (255 - alpha) + 127) / 255);
}

// A name that is safe as part of a file name.
std::string FileSafe(const std::string& name) {
  std::string out = name;
  // Path separators and NUL become '_', so each item name stays a single file name component.
  for (char& c : out)
    if (c == '/' || c == '\\' || c == '\0') c = '_';
  return out;
}

}  // namespace

// The listener is stored and then told at once that the display is initialized and restored, since
// this display is always ready.
void OffscreenDisplay::RegisterNotifyEvent(const void* owner, Listener listener) {
  listeners_.emplace_back(owner, listener);
  listener(engine::TDXDrawNotifyType::dxntInitialize);
  listener(engine::TDXDrawNotifyType::dxntRestore);
}

// Removes every listener registered by this owner.
void OffscreenDisplay::UnRegisterNotifyEvent(const void* owner) {
  std::erase_if(listeners_, [&](const auto& l) { return l.first == owner; });
}

engine::Surface PreparePixels(const RgbaImage& image, const ManifestEntry& entry) {
  engine::Surface out(image.Width, image.Height);
  // The key is the entry's transparent colour in pixel form.
  const uint32_t key = engine::ColorToPixel(engine::ColorToRGB(entry.TransparentColor));
  for (size_t i = 0; i < image.Pixels.size(); ++i) {
    const uint32_t p = image.Pixels[i];
    if (!entry.Matte) {
      // Without a matte, the alpha byte is dropped and RGB is kept as is.
      out.Pixels()[i] = p & 0x00FFFFFF;
      continue;
    }
    const uint32_t alpha = p >> 24;
    // Alpha 0–127 becomes the key colour whether or not the entry is transparent, while 128 and
    // above are blended.
    if (alpha < 128) {
      out.Pixels()[i] = key;
      continue;
    }
    uint32_t q = uint32_t(Blend(p, *entry.Matte, 16, alpha)) << 16 |
                 uint32_t(Blend(p, *entry.Matte, 8, alpha)) << 8 | Blend(p, *entry.Matte, 0, alpha);
    // Moving the blue byte by one (down only if it is 255) keeps red and green intact and the
    // pixel opaque.
    if (entry.Transparent && q == key) q = (q & 0xFF) < 255 ? q + 1 : q - 1;
    out.Pixels()[i] = q;
  }
  return out;
}

std::string InfoLine(int index, const engine::TPictureCollectionItem& item) {
  // Items without a picture print 0 for the picture size and pattern count.
  const engine::TDib* picture = item.Picture();
  char color[16];
  std::snprintf(color, sizeof color, "%08X", item.TransparentColor);
  return std::to_string(index) + " name=" + item.Name() +
         " picture=" + std::to_string(picture ? picture->Width() : 0) + "x" +
         std::to_string(picture ? picture->Height() : 0) +
         " pattern=" + std::to_string(item.Width()) + "x" + std::to_string(item.Height()) +
         " skip=" + std::to_string(item.SkipWidth) + "x" + std::to_string(item.SkipHeight) +
         " patterns=" + std::to_string(picture ? item.PatternTotal() : 0) +
         " transparent=" + (item.Transparent ? "1" : "0") + " color=" + color;
}

int PackCommand(const std::string& manifestPath, const std::string& imagesDir,
                const std::string& outPath, std::ostream& err) {
  std::string error;
  // The manifest is read as bytes and then viewed as text without copying.
  std::optional<std::vector<uint8_t>> text = core::ReadWholeFile(manifestPath, &error);
  if (!text) {
    err << manifestPath << ": " << error << "\n";
    return 1;
  }
  std::optional<std::vector<ManifestEntry>> entries =
      ParseManifest(std::string_view(reinterpret_cast<const char*>(text->data()), text->size()),
                    manifestPath, &error);
  if (!entries) {
    err << error << "\n";
    return 1;
  }
  // Image paths resolve against the manifest's folder unless --images was given.
  const std::filesystem::path base = imagesDir.empty()
                                         ? std::filesystem::path(manifestPath).parent_path()
                                         : std::filesystem::path(imagesDir);
  std::vector<engine::TDxgItem> items;
  for (const ManifestEntry& e : *entries) {
    // The first image that cannot be read stops the pack and is reported with its manifest line.
    std::optional<RgbaImage> image = ReadPng((base / e.Image).string(), &error);
    if (!image) {
      err << manifestPath << ":" << e.Line << ": " << error << "\n";
      return 1;
    }
    engine::TDxgItem item;
    item.Name = e.Name;
    item.PatternWidth = e.PatternWidth;
    item.PatternHeight = e.PatternHeight;
    item.SkipWidth = e.SkipWidth;
    item.SkipHeight = e.SkipHeight;
    item.SystemMemory = e.SystemMemory;
    item.Transparent = e.Transparent;
    item.TransparentColor = e.TransparentColor;
    item.TransparentColorIdent = e.TransparentColorIdent;
    item.PictureData = engine::DibPictureData(PreparePixels(*image, e));
    items.push_back(std::move(item));
  }
  // Output is written only after every entry has converted, and atomically, so a failed pack
  // leaves any earlier file whole.
  if (!core::WriteFileAtomically(outPath, engine::WriteDxg(items), &error)) {
    err << outPath << ": " << error << "\n";
    return 1;
  }
  return 0;
}

int InfoCommand(const std::string& file, std::ostream& out, std::ostream& err) {
  // Loading goes through an image list whose display reports itself initialized.
  OffscreenDisplay display;
  engine::TDXImageList list;
  list.SetDXDraw(&display);
  try {
    // Only EngineError is turned into an exit code; other exceptions propagate.
    list.Items().LoadFromFile(file);
  } catch (const engine::EngineError& e) {
    err << e.what() << "\n";
    return 1;
  }
  for (int i = 0; i < list.Items().Count(); ++i)
    out << InfoLine(i, list.Items()[i]) << "\n";
  return 0;
}

int ExtractCommand(const std::string& file, const std::string& dir, std::ostream& out,
                   std::ostream& err) {
  engine::TPictureCollection items;
  try {
    // Extract needs no display, so it loads a plain picture collection.
    items.LoadFromFile(file);
  } catch (const engine::EngineError& e) {
    err << e.what() << "\n";
    return 1;
  }
  std::error_code ec;
  // The error_code overload reports failure without throwing, and a directory that already exists
  // is not an error.
  std::filesystem::create_directories(dir, ec);
  if (ec) {
    err << dir << ": " << ec.message() << "\n";
    return 1;
  }
  for (int i = 0; i < items.Count(); ++i) {
    const engine::TDib* picture = items[i].Picture();
    // Items without a picture are skipped, so the indices in file names can have gaps.
    if (!picture) continue;
    const std::string path = (std::filesystem::path(dir) /
                              (std::to_string(i) + "_" + FileSafe(items[i].Name()) + ".png"))
                                 .string();
    std::string error;
    // The first write failure stops the run, and PNGs already written stay.
    if (!WritePng(path, picture->Pixels, &error)) {
      err << error << "\n";
      return 1;
    }
    out << path << "\n";
  }
  return 0;
}

int RunDxg(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (args.size() == 2 && args[0] == "info") return InfoCommand(args[1], out, err);
  if (args.size() == 3 && args[0] == "extract") return ExtractCommand(args[1], args[2], out, err);
  // For example, pack --images img m.txt out.dxg calls PackCommand("m.txt", "img", "out.dxg").
  if (!args.empty() && args[0] == "pack") {
    if (args.size() == 3) return PackCommand(args[1], "", args[2], err);
    if (args.size() == 5 && args[1] == "--images")
      return PackCommand(args[3], args[2], args[4], err);
  }
  // Any other argument shape, including pack with the wrong count, prints the usage and returns 2.
  err << kUsage;
  return 2;
}

}  // namespace tools
