// The dxg tool's commands:
//   dxg pack [--images DIR] MANIFEST OUT   PNG pictures and a manifest -> a DXG file
//   dxg info FILE                          one line per item, in list order
//   dxg extract FILE DIR                   each item's picture as DIR/<index>_<Name>.png
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "engine/display_notify.h"
#include "engine/image_list.h"
#include "engine/surface.h"
#include "tools/dxg/manifest.h"
#include "tools/dxg/png_io.h"

namespace tools {

// A display that is always initialized, drawing to an off-screen surface: what
// an image list uploads to outside the game.
class OffscreenDisplay : public engine::TDisplayNotifier {
 public:
  explicit OffscreenDisplay(int width = 800, int height = 600) : surface_(width, height) {}
  void RegisterNotifyEvent(const void* owner, Listener listener) override;
  void UnRegisterNotifyEvent(const void* owner) override;
  bool Initialized() const override { return true; }
  engine::Surface* DrawSurface() override { return &surface_; }

 private:
  engine::Surface surface_;
  std::vector<std::pair<const void*, Listener>> listeners_;
};

// The picture as it goes into the file: alpha ignored, or with a matte the pixels
// under half alpha become the key colour and the rest are blended over the matte;
// with a matte and transparent=1 an opaque pixel that equals the key is moved one
// step in blue so it does not become a hole.
engine::Surface PreparePixels(const RgbaImage& image, const ManifestEntry& entry);

// "<index> name=... picture=WxH pattern=WxH skip=WxH patterns=N transparent=0|1 color=XXXXXXXX"
std::string InfoLine(int index, const engine::TPictureCollectionItem& item);

// Each returns the exit code: 0 done, 1 failed (the reason went to err).
int PackCommand(const std::string& manifestPath, const std::string& imagesDir,
                const std::string& outPath, std::ostream& err);
int InfoCommand(const std::string& file, std::ostream& out, std::ostream& err);
int ExtractCommand(const std::string& file, const std::string& dir, std::ostream& out,
                   std::ostream& err);

// The command line (without the program name); 2 for a wrong command line.
int RunDxg(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace tools
