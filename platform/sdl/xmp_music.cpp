/*
 * Keeps each loaded module in modules_ with its own libxmp context holding the module, and hands
 * out handles equal to index + 1. Play and Stop choose which one module's player runs. Render
 * fills the audio buffer from that player, and it is reached from the audio thread through Hook.
 * Play, Stop, Playing, Render and the destructor all change or read playing_ and playingModule_
 * only under mutex_, so the audio thread never sees the two out of step. Load only appends owning
 * pointers and never frees a Module, so playingModule_ stays valid while modules_ grows.
 */
#include "platform/sdl/xmp_music.h"

#include <xmp.h>

#include <optional>

#include "core/file_io.h"

namespace platform::sdl {

// The destructor releases the module before freeing the context that holds it. A null context
// marks a failed load, and then nothing is released.
struct XmpMusic::Module {
  std::string path;
  std::vector<uint8_t> bytes;  // what was loaded, to recognise the same file again
  xmp_context context = nullptr;

  ~Module() {
    if (!context) return;
    xmp_release_module(context);
    xmp_free_context(context);
  }
};

XmpMusic::XmpMusic() = default;

XmpMusic::~XmpMusic() {
  std::lock_guard lock(mutex_);
  // The player is ended under the lock before modules_ is destroyed after this body, so no player
  // is left running on a context being freed.
  if (playingModule_) xmp_end_player(playingModule_->context);
  playingModule_ = nullptr;
}

ModuleId XmpMusic::Load(const std::string& path) {
  std::optional<std::vector<uint8_t>> bytes = core::ReadWholeFile(path);
  if (!bytes || bytes->empty()) return kNoModule;
  // The bytes are compared as well as the path, so a file changed on disk gets a new handle while
  // its older version stays loaded under the old one.
  for (size_t i = 0; i < modules_.size(); ++i)
    if (modules_[i]->path == path && modules_[i]->bytes == *bytes) return ModuleId(i + 1);

  auto module = std::make_unique<Module>();
  module->context = xmp_create_context();
  if (!module->context) return kNoModule;
  if (xmp_load_module_from_memory(module->context, bytes->data(), long(bytes->size())) != 0) {
    // The context is cleared after freeing so that ~Module does not release a module that never
    // loaded.
    xmp_free_context(module->context);
    module->context = nullptr;
    return kNoModule;
  }
  module->path = path;
  module->bytes = std::move(*bytes);
  modules_.push_back(std::move(module));
  // The new size is the new index + 1, so the first module loaded gets handle 1.
  return ModuleId(modules_.size());
}

void XmpMusic::Play(ModuleId module, int sampleRate) {
  // Valid handles run from 1 to modules_.size(); 0, negative and larger values return before the
  // player is touched.
  if (module <= 0 || size_t(module) > modules_.size()) return;
  Module* next = modules_[size_t(module) - 1].get();
  std::lock_guard lock(mutex_);
  if (playingModule_) xmp_end_player(playingModule_->context);
  playingModule_ = nullptr;
  playing_ = kNoModule;
  // If starting fails nothing plays, because the previous module was already stopped above.
  if (xmp_start_player(next->context, sampleRate, 0) != 0) return;
  playingModule_ = next;
  playing_ = module;
}

void XmpMusic::Stop(ModuleId module) {
  std::lock_guard lock(mutex_);
  // A Stop for a handle other than the playing one does nothing, so it cannot silence the tune
  // that replaced it.
  if (module == kNoModule || module != playing_) return;
  xmp_end_player(playingModule_->context);
  playingModule_ = nullptr;
  playing_ = kNoModule;
}

ModuleId XmpMusic::Playing() const {
  std::lock_guard lock(mutex_);
  return playing_;
}

void XmpMusic::Render(uint8_t* stream, int len) {
  std::lock_guard lock(mutex_);
  if (!playingModule_) return;
  // With loop 0 the player follows the module's restart position for ever.
  xmp_play_buffer(playingModule_->context, stream, len, 0);
}

void XmpMusic::Hook(void* userData, uint8_t* stream, int len) {
  // userData must be the XmpMusic instance given to the mixer together with this hook.
  static_cast<XmpMusic*>(userData)->Render(stream, len);
}

}  // namespace platform::sdl
