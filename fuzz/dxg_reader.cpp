// Feeds arbitrary bytes to the DXG reader as a whole file, then uploads and draws
// what was read, so the pattern arithmetic sees hostile values too.
#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "engine/display_notify.h"
#include "engine/errors.h"
#include "engine/image_list.h"

namespace {

// An always-initialized display with a small surface.
class FuzzDisplay : public engine::TDisplayNotifier {
 public:
  void RegisterNotifyEvent(const void*, Listener listener) override {
    listener(engine::TDXDrawNotifyType::dxntInitialize);
    listener(engine::TDXDrawNotifyType::dxntRestore);
  }
  void UnRegisterNotifyEvent(const void*) override {}
  bool Initialized() const override { return true; }
  engine::Surface* DrawSurface() override { return &surface; }
  engine::Surface surface{64, 48};
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzDisplay display;
  engine::TDXImageList list;
  list.SetDXDraw(&display);
  try {
    list.Items().LoadFromStream(std::span(data, size));
  } catch (const engine::EngineError&) {
    // Bad files are expected; what was read stays and is drawn below.
  }
  engine::TPictureCollection& items = list.Items();
  for (int i = 0; i < items.Count(); ++i) {
    const engine::TPictureCollectionItem& item = items[i];
    const int last = item.PatternTotal() - 1;
    item.Draw(display.surface, -3, -2, 0);
    item.Draw(display.surface, 40, 30, last);
    item.DrawStretched(display.surface, {-5, 10, 70, 20}, last);
    (void)item.PatternRect(last / 2);
  }
  items.BuildColorTable();
  return 0;
}
