// Image lists: named pictures cut into equal cells (patterns), loaded from DXG
// files, uploaded into surfaces and drawn one pattern at a time.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/dib.h"
#include "engine/geometry.h"
#include "engine/hash_collection.h"
#include "engine/surface.h"

namespace engine {

class TDisplayNotifier;
class TPictureCollection;

// One pattern: a rectangle within one of the item's surfaces.
struct TPictureCollectionItemPattern {
  TRect Rect;
  engine::Surface* Surface = nullptr;
};

class TPictureCollectionItem : public THashCollectionItem {
 public:
  TPictureCollectionItem() = default;
  TPictureCollectionItem(const TPictureCollectionItem&) = delete;
  TPictureCollectionItem& operator=(const TPictureCollectionItem&) = delete;

  // Stored in the file.
  int32_t PatternHeight = 0;      // 0: the picture's height
  int32_t PatternWidth = 0;       // 0: the picture's width
  int32_t SkipHeight = 0;         // gap below each pattern row
  int32_t SkipWidth = 0;          // gap right of each pattern column
  bool SystemMemory = false;      // one surface in ordinary memory instead of blocks
  bool Transparent = true;        // skip pixels of TransparentColor when drawing
  uint32_t TransparentColor = 0;  // 0x00BBGGRR, or 0xFF0000nn for system colour nn

  // The decoded picture, kept for the item's lifetime; null when it has none.
  const TDib* Picture() const { return picture_ ? &*picture_ : nullptr; }
  // An empty picture counts as none.
  void SetPicture(TDib picture);
  void ClearPicture();

  // Pattern size: PatternWidth/PatternHeight, or the picture's size when those are 0.
  int32_t Width() const;
  int32_t Height() const;
  // Patterns built once uploaded; before that, counted from the stored values.
  int32_t PatternTotal() const;

  bool Uploaded() const { return uploaded_; }
  // Builds the surfaces and patterns from the picture (if the collection's display
  // is initialized), replacing earlier ones.
  void Upload();
  // Releases surfaces and patterns.
  void DropSurfaces();

  int PatternCount() const { return int(patternCount_); }
  int SurfaceCount() const { return int(surfaces_.size()); }
  const engine::Surface& SurfaceAt(int index) const { return *surfaces_.at(size_t(index)); }
  // Pattern index's rectangle and surface; (0,0,0,0) and null outside the patterns.
  TPictureCollectionItemPattern Pattern(int index) const;
  TRect PatternRect(int index) const { return Pattern(index).Rect; }
  engine::Surface* PatternSurface(int index) const { return Pattern(index).Surface; }

  // Draws pattern index with its top-left corner at (x, y), clipped to dest.
  // Nothing happens before upload or for an index outside the patterns.
  void Draw(engine::Surface& dest, int x, int y, int index) const;
  // Draws pattern index scaled to rect, clipped to dest.
  void DrawStretched(engine::Surface& dest, const TRect& rect, int index) const;

  TPictureCollection* Collection() const { return collection_; }

 private:
  friend class TPictureCollection;
  void Build(int64_t blockWidth, int64_t blockHeight, int64_t nx, int64_t ny);
  void AddSurface(int x, int y, int width, int height);

  TPictureCollection* collection_ = nullptr;
  std::optional<TDib> picture_;
  bool uploaded_ = false;
  std::vector<std::unique_ptr<engine::Surface>> surfaces_;
  // The pattern grid: patterns are computed from it instead of being stored, so a
  // picture of a million tiny patterns costs nothing extra.
  int64_t patternCount_ = 0;
  int64_t columns_ = 1;      // nx
  int64_t stepX_ = 0;        // pattern width + skip
  int64_t stepY_ = 0;        // pattern height + skip
  int64_t blockWidth_ = 1;   // width of a block surface in the grid
  int64_t blockHeight_ = 1;  // height of a block surface in the grid
  int64_t blockColumns_ = 1;
  int32_t patternWidth_ = 0;
  int32_t patternHeight_ = 0;
};

class TPictureCollection : public TTypedHashCollection<TPictureCollectionItem> {
 public:
  TPictureCollection() = default;
  ~TPictureCollection() override = default;

  // Appends an empty item that belongs to this collection.
  TPictureCollectionItem& Add();
  // The item named name (any case); EPictureCollectionError "Image '%s' not found".
  TPictureCollectionItem& Find(std::string_view name) const;

  // Replaces the contents with a DXG file's. A file that cannot be opened leaves
  // the collection as it was; items read before an error stay.
  void LoadFromFile(const std::string& fileName);
  // The same from a DXG file's bytes.
  void LoadFromStream(std::span<const uint8_t> bytes);

  // Binds to an initialized display and marks every item uploaded; a display that
  // is not initialized fails with "TPictureCollection cannot be initialized".
  void Initialize(TDisplayNotifier* dxDraw);
  // Releases every surface and marks the items not uploaded (the binding stays).
  void Finalize();
  // Forgets the display.
  void Unbind();
  // Rebuilds every item's surfaces from the kept pictures.
  void Restore() { Upload(); }
  TDisplayNotifier* DXDraw() const { return dxDraw_; }
  bool Initialized() const;

  void Upload();
  void DropSurfaces();
  // Fills ColorTable with the 16 fixed colours and the items' palette colours.
  void BuildColorTable();

  // 256 entries of blue, green, red, 0 (as a little-endian 0x00RRGGBB each).
  std::array<uint32_t, 256> ColorTable{};

 private:
  TDisplayNotifier* dxDraw_ = nullptr;
};

// The image list component: a picture collection bound to a display.
class TDXImageList {
 public:
  TDXImageList() = default;
  ~TDXImageList();
  TDXImageList(const TDXImageList&) = delete;
  TDXImageList& operator=(const TDXImageList&) = delete;

  TPictureCollection& Items() { return items_; }
  const TPictureCollection& Items() const { return items_; }
  TDisplayNotifier* DXDraw() const { return dxDraw_; }
  // Registers with the display for its notifications (null drops the binding).
  void SetDXDraw(TDisplayNotifier* dxDraw);

 private:
  TPictureCollection items_;
  TDisplayNotifier* dxDraw_ = nullptr;
};

}  // namespace engine
