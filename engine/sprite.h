// The sprite tree. Every object on screen is a TSprite hanging under one
// TSpriteEngine; the engine moves, draws and collision-tests the whole tree and
// frees sprites marked dead at one safe point of the frame.
//
// Ownership: a sprite created with a parent belongs to that parent and is freed
// with it. Game code never deletes a sprite itself while lists are being walked;
// it calls MarkDead and the frame loop's FreeDead frees it.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/geometry.h"
#include "engine/surface.h"

namespace engine {

class TSpriteEngine;
class TPictureCollectionItem;
class TDisplayNotifier;

class TSprite {
 public:
  // Links the new sprite into parent's lists (parent may be null).
  explicit TSprite(TSprite* parent);
  // Frees the children (last first) and unlinks this sprite from its parent.
  virtual ~TSprite();
  TSprite(const TSprite&) = delete;
  TSprite& operator=(const TSprite&) = delete;

  // Called on the probing sprite once per sprite it hits; may set done.
  virtual void HandleCollision(TSprite* other, bool& done);
  // Draws this sprite only.
  virtual void DrawSelf();
  // One movement step of this sprite only.
  virtual void MoveSelf(int32_t moveCount);
  // Bounding rectangle in surface coordinates.
  virtual TRect GetBounds();
  // Fine test once the rectangles overlap.
  virtual bool CanCollideWith(TSprite* other);

  // Recursive passes over this sprite and its children.
  void Move(int32_t moveCount);
  void Draw();
  // Tests this sprite against the whole tree; returns the number of hits.
  int32_t CheckCollisions();
  // Queues the sprite for the engine's FreeDead. Marking twice does nothing more.
  void MarkDead();
  // Changes Z and re-sorts the sprite among its siblings (only if Z really changes).
  void SetZ(int32_t value);

  double AbsX() const;
  double AbsY() const;
  int ChildCount() const { return children_ ? int(children_->size()) : 0; }
  // Child by index in creation order.
  TSprite* Child(int index) const;
  void FreeChildren();

  TSpriteEngine* Engine() const { return engine_; }
  TSprite* Parent() const { return parent_; }
  bool IsDead() const { return isDead_; }
  int32_t Z() const { return z_; }
  // The children sorted by ascending Z (null while there are none).
  const std::vector<TSprite*>* DrawList() const { return drawList_.get(); }
  // A handle that reads null once this sprite is freed (see TSpriteRef).
  const std::shared_ptr<TSprite*>& Handle();

  bool Collides = true;
  bool Moves = true;
  bool Visible = true;
  int32_t X = 0;
  int32_t Y = 0;
  int32_t Width = 0;
  int32_t Height = 0;

 private:
  friend class TSpriteEngine;
  void AddChild(TSprite* child);
  void RemoveChild(TSprite* child);
  void InsertIntoDrawList(TSprite* child);
  void VisitForCollision(TSprite* probe);

  TSpriteEngine* engine_ = nullptr;
  TSprite* parent_ = nullptr;
  std::unique_ptr<std::vector<TSprite*>> children_;  // owns the sprites it lists
  bool isDead_ = false;
  std::unique_ptr<std::vector<TSprite*>> drawList_;  // the same sprites, by Z
  int32_t z_ = 0;
  std::shared_ptr<TSprite*> handle_;
};

// A reference to a sprite that turns null when the sprite is freed. The game keeps
// its screens' sprites (buttons, the question box, backgrounds) in such references,
// so a reference to a sprite that another path has already removed and freed can
// never reach freed memory.
template <class T>
class TSpriteRef {
 public:
  TSpriteRef() = default;
  TSpriteRef(T* sprite) { *this = sprite; }  // NOLINT: a sprite converts to its reference
  TSpriteRef& operator=(T* sprite) {
    handle_ = sprite ? sprite->Handle() : nullptr;
    return *this;
  }
  void Reset() { handle_.reset(); }
  T* get() const { return handle_ && *handle_ ? static_cast<T*>(*handle_) : nullptr; }
  T* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }
  // MarkDead on the sprite if it still exists.
  void MarkDead() const {
    if (T* sprite = get()) sprite->MarkDead();
  }

 private:
  std::shared_ptr<TSprite*> handle_;
};

// A sprite that draws one pattern of a picture item and can step an animation.
class TImageSprite : public TSprite {
 public:
  explicit TImageSprite(TSprite* parent);

  void DrawSelf() override;
  void MoveSelf(int32_t moveCount) override;
  TRect GetBounds() override;
  bool CanCollideWith(TSprite* other) override;

  // The pattern drawn now: AnimFirst + AnimFrame.
  int32_t DrawIndex() const { return AnimFirst + AnimFrame; }
  // Where the pattern goes: the bounds, with the pattern centred on them.
  TRect DrawRect();

  int32_t AnimFrames = 0;
  bool AnimLoop = false;
  int32_t AnimFrame = 0;
  double AnimRate = 0.0;
  int32_t AnimFirst = 0;
  TPictureCollectionItem* Image = nullptr;  // not owned
};

// The root of the tree.
class TSpriteEngine : public TSprite {
 public:
  TSpriteEngine();
  ~TSpriteEngine() override;

  // Sets DrawnCount to 0, then draws the tree.
  void Draw();
  // Frees every sprite marked dead, last marked first.
  void FreeDead();
  // Binds the drawing surface (null unbinds).
  void SetSurface(engine::Surface* surface);

  int32_t SpriteCount = 0;
  int32_t HitCount = 0;
  bool ProbeDone = false;
  TRect ProbeRect;
  TSprite* Probe = nullptr;
  std::vector<TSprite*> DeadSprites;  // the sprites are owned by the tree
  int32_t DrawnCount = 0;
  engine::Surface* Surface = nullptr;  // the display's drawing surface, not owned
  TRect SurfaceBounds;
};

// The sprite engine component: owns one engine and binds it to the display.
class TDXSpriteEngine {
 public:
  TDXSpriteEngine();
  ~TDXSpriteEngine();
  TDXSpriteEngine(const TDXSpriteEngine&) = delete;
  TDXSpriteEngine& operator=(const TDXSpriteEngine&) = delete;

  TSpriteEngine* Engine() const { return engine_.get(); }
  TDisplayNotifier* DXDraw() const { return dxDraw_; }
  // Registers with the display for its notifications (null drops the binding).
  void SetDXDraw(TDisplayNotifier* dxDraw);

  void Move(int32_t moveCount) { engine_->Move(moveCount); }
  void FreeDead() { engine_->FreeDead(); }
  // Draws the tree only while the bound display is initialized.
  void Draw();

 private:
  std::unique_ptr<TSpriteEngine> engine_;
  TDisplayNotifier* dxDraw_ = nullptr;
};

}  // namespace engine
