/*
 * Turns picture items into drawable patterns. Each item keeps its decoded picture and, once its
 * collection's display is initialized, Upload copies the picture into one or more surfaces and
 * records a grid from which Pattern computes each pattern's surface and rectangle. The collection
 * loads items from DXG data, tracks the display it is bound to, and marks items uploaded or drops
 * their surfaces as that display initializes, restores or finalizes. TDXImageList relays those
 * display notifications to its collection.
 */
#include "engine/image_list.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/display_notify.h"
#include "engine/dxg_reader.h"
#include "engine/errors.h"
#include "engine/system_colors.h"

namespace engine {
namespace {

// Blocks of display memory reach this many pixels in each direction.
constexpr int64_t kBlockReach = 512;

// Rounds up for positive b; e.g. CeilDiv(512, 48) = 11.
int64_t CeilDiv(int64_t a, int64_t b) {
  return (a + b - 1) / b;
}

// The whole file, or EStreamError "Cannot open file "name". reason".
std::vector<uint8_t> ReadFileOrThrow(const std::string& fileName) {
  auto fail = [&](int error) {
    throw EStreamError("Cannot open file \"" + fileName + "\". " + std::strerror(error));
  };
  std::FILE* file = std::fopen(fileName.c_str(), "rb");
  if (!file) fail(errno);
  std::vector<uint8_t> bytes;
  uint8_t buffer[1 << 16];
  for (;;) {
    size_t n = std::fread(buffer, 1, sizeof buffer, file);
    bytes.insert(bytes.end(), buffer, buffer + n);
    // A short read means end of file or an error; ferror below tells them apart.
    if (n < sizeof buffer) break;
  }
  const bool failed = std::ferror(file) != 0;
  // errno is taken before fclose, which may overwrite it.
  const int error = errno;
  std::fclose(file);
  if (failed) fail(error);
  return bytes;
}

}  // namespace

// ---------------------------------------------------------------- TPictureCollectionItem

void TPictureCollectionItem::SetPicture(TDib picture) {
  // Surfaces were cut from the old picture, so they are dropped before it is replaced.
  DropSurfaces();
  if (picture.Empty())
    picture_.reset();
  else
    picture_ = std::move(picture);
}

void TPictureCollectionItem::ClearPicture() {
  DropSurfaces();
  picture_.reset();
}

int32_t TPictureCollectionItem::Width() const {
  if (PatternWidth > 0) return PatternWidth;
  return picture_ ? picture_->Width() : 0;
}

int32_t TPictureCollectionItem::Height() const {
  if (PatternHeight > 0) return PatternHeight;
  return picture_ ? picture_->Height() : 0;
}

int32_t TPictureCollectionItem::PatternTotal() const {
  if (!surfaces_.empty()) return int32_t(patternCount_);
  if (!picture_) return 0;
  // Without a usable step the whole picture is the one pattern in that direction.
  auto count = [](int64_t size, int64_t pattern, int64_t skip) -> int64_t {
    const int64_t step = pattern + skip;
    if (step <= 0) return 1;
    int64_t n = size / step;
    // A final pattern without its trailing skip still counts: width 100, pattern 30, skip 5 gives
    // step 35, 100/35 = 2, remainder 30 equals the pattern, so 3 columns.
    if (size - n * step == pattern) ++n;
    return n;
  };
  return int32_t(count(picture_->Width(), PatternWidth, SkipWidth) *
                 count(picture_->Height(), PatternHeight, SkipHeight));
}

void TPictureCollectionItem::DropSurfaces() {
  surfaces_.clear();
  patternCount_ = 0;
}

void TPictureCollectionItem::AddSurface(int x, int y, int width, int height) {
  auto surface = std::make_unique<engine::Surface>(width, height);
  const engine::Surface& picture = picture_->Pixels;
  for (int row = 0; row < height; ++row) {
    const uint32_t* source = picture.Row(y + row) + x;
    std::copy(source, source + width, surface->Row(row));
  }
  surface->SetColorKey(ColorToPixel(ColorToRGB(TransparentColor)));
  surfaces_.push_back(std::move(surface));
}

void TPictureCollectionItem::Upload() {
  if (!picture_) return;
  // The first upload needs an initialized display; after that, uploaded_ alone lets Upload
  // rebuild, as Restore does.
  if (!uploaded_) {
    if (!collection_ || !collection_->Initialized()) return;
    uploaded_ = true;
  }
  DropSurfaces();

  const int64_t pw = picture_->Width(), ph = picture_->Height();
  const int64_t w = Width(), h = Height();
  // w2 and h2 are the step from one pattern to the next; e.g. 32-pixel patterns with a 2-pixel
  // skip step 34.
  const int64_t w2 = w + SkipWidth, h2 = h + SkipHeight;
  patternWidth_ = int32_t(w);
  patternHeight_ = int32_t(h);

  if (w == pw && h == ph) {
    // One surface, one pattern: the whole picture.
    AddSurface(0, 0, int(pw), int(ph));
    stepX_ = pw;
    stepY_ = ph;
    columns_ = 1;
    blockColumns_ = 1;
    blockWidth_ = std::max<int64_t>(pw, 1);
    blockHeight_ = std::max<int64_t>(ph, 1);
    patternCount_ = 1;
    return;
  }
  // Skips that eat the whole step leave nothing to cut.
  if (w2 <= 0 || h2 <= 0) return;
  // Adding the skip lets a last pattern without its trailing gap fit: pw 100, w 30, skip 5 gives
  // 105/35 = 3 columns.
  const int64_t nx = std::max<int64_t>((pw + SkipWidth) / w2, 0);
  const int64_t ny = std::max<int64_t>((ph + SkipHeight) / h2, 0);
  stepX_ = w2;
  stepY_ = h2;
  columns_ = nx;

  if (SystemMemory) {
    // When no whole pattern fits, no surface is made and the pattern count stays 0.
    if (nx == 0 || ny == 0) return;
    AddSurface(0, 0, int(pw), int(ph));
    // One block as wide and high as any pattern offset can reach.
    blockWidth_ = nx * w2;
    blockHeight_ = ny * h2;
    // With one block column and blocks this size, every pattern's block index in Pattern is 0, the
    // one surface.
    blockColumns_ = 1;
    patternCount_ = nx * ny;
    return;
  }
  // Blocks span a whole number of steps, the fewest reaching kBlockReach, capped at the grid's
  // full size; e.g. step 48 gives 11 * 48 = 528 pixels when the grid is wider.
  Build(std::min(CeilDiv(kBlockReach, w2) * w2, nx * w2),
        std::min(CeilDiv(kBlockReach, h2) * h2, ny * h2), nx, ny);
}

// Cuts the picture into blocks of whole pattern steps, row by row.
void TPictureCollectionItem::Build(int64_t blockWidth, int64_t blockHeight, int64_t nx,
                                   int64_t ny) {
  if (blockWidth <= 0 || blockHeight <= 0) return;
  const int64_t pw = picture_->Width(), ph = picture_->Height();
  // bx and by cover the whole picture, so the last row and column of blocks are cut to the pixels
  // left and may hold only skip or leftover pixels.
  const int64_t bx = CeilDiv(pw, blockWidth), by = CeilDiv(ph, blockHeight);
  for (int64_t j = 0; j < by; ++j) {
    for (int64_t i = 0; i < bx; ++i) {
      int64_t cw = std::min(blockWidth, std::max<int64_t>(pw - i * blockWidth, 0));
      int64_t ch = std::min(blockHeight, std::max<int64_t>(ph - j * blockHeight, 0));
      if (cw == 0) cw = blockWidth;
      if (ch == 0) ch = blockHeight;
      AddSurface(int(i * blockWidth), int(j * blockHeight), int(cw), int(ch));
    }
  }
  blockWidth_ = blockWidth;
  blockHeight_ = blockHeight;
  blockColumns_ = bx;
  patternCount_ = nx * ny;
}

TPictureCollectionItemPattern TPictureCollectionItem::Pattern(int index) const {
  if (index < 0 || index >= patternCount_) return {};
  const int64_t x = index % columns_, y = index / columns_;
  const int64_t left = x * stepX_, top = y * stepY_;
  // Example: 48-pixel steps, 528-pixel blocks, 3 block columns: left 576, top 96 gives block
  // 576/528 + 0 * 3 = 1, with the rectangle at (48, 96) inside it.
  const int64_t block = left / blockWidth_ + (top / blockHeight_) * blockColumns_;
  if (block >= int64_t(surfaces_.size())) return {};
  return {Bounds(int32_t(left % blockWidth_), int32_t(top % blockHeight_), patternWidth_,
                 patternHeight_),
          surfaces_[size_t(block)].get()};
}

void TPictureCollectionItem::Draw(engine::Surface& dest, int x, int y, int index) const {
  if (!uploaded_) return;
  const TPictureCollectionItemPattern p = Pattern(index);
  if (p.Surface) p.Surface->DrawTo(dest, x, y, p.Rect, Transparent);
}

void TPictureCollectionItem::DrawStretched(engine::Surface& dest, const TRect& rect,
                                           int index) const {
  if (!uploaded_) return;
  const TPictureCollectionItemPattern p = Pattern(index);
  if (!p.Surface) return;
  // A pattern cut short at the edge of its block is drawn as far as it goes.
  TRect source = p.Rect;
  source.Right = std::min(source.Right, p.Surface->Width());
  source.Bottom = std::min(source.Bottom, p.Surface->Height());
  p.Surface->DrawStretchedTo(dest, rect, source, Transparent);
}

// ---------------------------------------------------------------- TPictureCollection

TPictureCollectionItem& TPictureCollection::Add() {
  TPictureCollectionItem& item = TTypedHashCollection<TPictureCollectionItem>::Add();
  // The item needs its collection to check at upload time whether the display is initialized.
  item.collection_ = this;
  return item;
}

TPictureCollectionItem& TPictureCollection::Find(std::string_view name) const {
  const int index = IndexOfName(name);
  if (index < 0) throw EPictureCollectionError("Image '" + std::string(name) + "' not found");
  return Items(index);
}

bool TPictureCollection::Initialized() const {
  return dxDraw_ && dxDraw_->Initialized();
}

void TPictureCollection::Initialize(TDisplayNotifier* dxDraw) {
  if (!dxDraw || !dxDraw->Initialized())
    throw EPictureCollectionError("TPictureCollection cannot be initialized");
  dxDraw_ = dxDraw;
  // Items are only marked; their surfaces are built by a later Upload or Restore.
  for (int i = 0; i < Count(); ++i)
    Items(i).uploaded_ = true;
}

// Pictures and the display binding stay, so a later Restore can rebuild the surfaces while the
// display is initialized.
void TPictureCollection::Finalize() {
  for (int i = 0; i < Count(); ++i) {
    Items(i).DropSurfaces();
    Items(i).uploaded_ = false;
  }
}

void TPictureCollection::Unbind() {
  Finalize();
  dxDraw_ = nullptr;
}

void TPictureCollection::Upload() {
  for (int i = 0; i < Count(); ++i)
    Items(i).Upload();
}

void TPictureCollection::DropSurfaces() {
  for (int i = 0; i < Count(); ++i)
    Items(i).DropSurfaces();
}

void TPictureCollection::LoadFromFile(const std::string& fileName) {
  // Read first: a file that cannot be opened leaves the collection untouched.
  const std::vector<uint8_t> bytes = ReadFileOrThrow(fileName);
  LoadFromStream(bytes);
}

void TPictureCollection::LoadFromStream(std::span<const uint8_t> bytes) {
  // Clear empties the items and the name index first, so a stream replaces the contents rather
  // than adding to them.
  Clear();
  // Whatever was read stays, and is uploaded even when a later part is bad, so
  // the collection never holds items that look loaded but cannot draw.
  auto upload = [this] {
    // Without an initialized display the items stay not uploaded, to be marked when Initialize
    // runs.
    if (!Initialized()) return;
    for (int i = 0; i < Count(); ++i)
      Items(i).uploaded_ = true;
    Upload();
  };
  try {
    ReadDxg(bytes, *this);
  } catch (...) {
    upload();
    throw;
  }
  upload();
}

void TPictureCollection::BuildColorTable() {
  // Entries 0-7 and 248-255 hold 16 fixed colours; palette colours of pictures of 8 bits or fewer
  // fill the free entries from 0 upward in item order, skipping any already present, until all 256
  // are used.
  ColorTable.fill(0);
  std::array<bool, 256> used{};
  auto fixed = [&](int index, uint8_t r, uint8_t g, uint8_t b) {
    ColorTable[size_t(index)] = (uint32_t(r) << 16) | (uint32_t(g) << 8) | b;
    used[size_t(index)] = true;
  };
  fixed(0, 0, 0, 0);
  fixed(1, 128, 0, 0);
  fixed(2, 0, 128, 0);
  fixed(3, 128, 128, 0);
  fixed(4, 0, 0, 128);
  fixed(5, 128, 0, 128);
  fixed(6, 0, 128, 128);
  fixed(7, 192, 192, 192);
  fixed(248, 128, 128, 128);
  fixed(249, 255, 0, 0);
  fixed(250, 0, 255, 0);
  fixed(251, 255, 255, 0);
  fixed(252, 0, 0, 255);
  fixed(253, 255, 0, 255);
  fixed(254, 0, 255, 255);
  fixed(255, 255, 255, 255);
  int usedCount = 16;
  size_t nextFree = 0;
  for (int i = 0; i < Count() && usedCount < 256; ++i) {
    const TDib* picture = Items(i).Picture();
    if (!picture || picture->BitCount > 8) continue;
    for (uint32_t color : picture->Palette) {
      if (usedCount == 256) break;
      bool present = false;
      // Only used entries are compared, so unfilled zero entries never count as present.
      for (size_t k = 0; k < 256 && !present; ++k)
        present = used[k] && ColorTable[k] == color;
      if (present) continue;
      // nextFree only moves forward because used entries stay used; usedCount below 256 guarantees
      // a free entry ahead.
      while (used[nextFree])
        ++nextFree;
      ColorTable[nextFree] = color;
      used[nextFree] = true;
      ++usedCount;
    }
  }
}

// ---------------------------------------------------------------- TDXImageList

TDXImageList::~TDXImageList() {
  SetDXDraw(nullptr);
}

void TDXImageList::SetDXDraw(TDisplayNotifier* dxDraw) {
  if (dxDraw == dxDraw_) return;
  // The old display is left and the collection unbound before the new one is taken.
  if (dxDraw_) {
    dxDraw_->UnRegisterNotifyEvent(this);
    items_.Unbind();
  }
  dxDraw_ = dxDraw;
  if (!dxDraw_) return;
  // The lambda captures this; the destructor's SetDXDraw(nullptr) unregisters it before the list
  // goes away.
  dxDraw_->RegisterNotifyEvent(this, [this](TDXDrawNotifyType type) {
    switch (type) {
      case TDXDrawNotifyType::dxntInitialize:
        items_.Initialize(dxDraw_);
        break;
      case TDXDrawNotifyType::dxntRestore:
        items_.Restore();
        break;
      case TDXDrawNotifyType::dxntFinalize:
        items_.Finalize();
        break;
      case TDXDrawNotifyType::dxntDestroying:
        // The display goes away; it forgets its listeners itself.
        items_.Unbind();
        dxDraw_ = nullptr;
        break;
      default:
        break;
    }
  });
}

}  // namespace engine
