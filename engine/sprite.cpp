/*
 * Builds and runs a tree of sprites rooted at a TSpriteEngine. Each sprite keeps its children
 * twice: in creation order for moving and collision tests, and sorted by Z for drawing. A sprite
 * with an engine is counted in it. Move, Draw and collision probing walk the tree recursively, and
 * CheckCollisions keeps the probe's rectangle, hit count and stop flag in the engine, where every
 * visited sprite reads them. A deleted sprite unlinks itself from its parent's lists and the
 * engine's dead list, which is how MarkDead followed by FreeDead frees sprites outside the walks.
 */
#include "engine/sprite.h"

#include <algorithm>
#include <string>

#include "core/random.h"
#include "engine/display_notify.h"
#include "engine/errors.h"
#include "engine/image_list.h"

namespace engine {
namespace {

void Erase(std::vector<TSprite*>& list, TSprite* sprite) {
  auto it = std::find(list.begin(), list.end(), sprite);
  if (it != list.end()) list.erase(it);
}

}  // namespace

// ---------------------------------------------------------------- TSprite

TSprite::TSprite(TSprite* parent) : parent_(parent) {
  if (parent_) {
    parent_->AddChild(this);
    // The engine is the parent itself when it is a TSpriteEngine, otherwise the parent's engine,
    // so all sprites under one root share it.
    engine_ = dynamic_cast<TSpriteEngine*>(parent_);
    if (!engine_) engine_ = parent_->engine_;
    // A parent outside any engine has nobody to count for.
    if (engine_) ++engine_->SpriteCount;
  }
}

TSprite::~TSprite() {
  // Zeroing the shared cell makes every TSpriteRef to this sprite read null from now on.
  if (handle_) *handle_ = nullptr;
  // Children go first, while this sprite's lists still exist, because each child's destructor
  // calls RemoveChild on this sprite.
  FreeChildren();
  if (parent_) {
    if (engine_) {
      --engine_->SpriteCount;
      // Leaving DeadSprites here lets FreeDead's delete-the-back loop advance, and keeps a dead
      // sprite freed with its parent from being deleted twice.
      Erase(engine_->DeadSprites, this);
    }
    parent_->RemoveChild(this);
  }
}

const std::shared_ptr<TSprite*>& TSprite::Handle() {
  // Created on first request; later calls return the same cell, so all references share one
  // pointer.
  if (!handle_) handle_ = std::make_shared<TSprite*>(this);
  return handle_;
}

void TSprite::AddChild(TSprite* child) {
  if (!children_) {
    // Both lists are created here and dropped together in RemoveChild, so drawList_ is non-null
    // exactly when children_ is.
    children_ = std::make_unique<std::vector<TSprite*>>();
    drawList_ = std::make_unique<std::vector<TSprite*>>();
  }
  children_->push_back(child);
  InsertIntoDrawList(child);
}

void TSprite::RemoveChild(TSprite* child) {
  if (!children_) return;
  Erase(*children_, child);
  Erase(*drawList_, child);
  if (children_->empty()) {
    children_.reset();
    drawList_.reset();
  }
}

// Binary search for the first place whose Z is not below the child's: among equal
// Z the sprite inserted last goes first (is drawn underneath).
void TSprite::InsertIntoDrawList(TSprite* child) {
  std::vector<TSprite*>& list = *drawList_;
  int low = 0, high = int(list.size()) - 1;
  while (low <= high) {
    int mid = (low + high) / 2;
    // The 64-bit difference cannot overflow for distant Z values. Example: Zs [1,3,3,5], child Z
    // 3: mid 1 gives high 0, mid 0 gives low 1, so the child goes before both 3s.
    if (int64_t(list[size_t(mid)]->z_) - int64_t(child->z_) < 0)
      low = mid + 1;
    else
      high = mid - 1;
  }
  list.insert(list.begin() + low, child);
}

void TSprite::HandleCollision(TSprite*, bool&) {}
void TSprite::DrawSelf() {}
void TSprite::MoveSelf(int32_t) {}
bool TSprite::CanCollideWith(TSprite*) {
  return true;
}

TRect TSprite::GetBounds() {
  return Bounds(int32_t(AbsX()), int32_t(AbsY()), Width, Height);
}

void TSprite::Move(int32_t moveCount) {
  // With Moves off, the sprite's whole subtree stands still too.
  if (!Moves) return;
  MoveSelf(moveCount);
  // Sprites added during the pass wait for the next one. A sprite freed directly
  // (not through MarkDead) shortens the list; stop at its end rather than overrun.
  const int n = ChildCount();
  for (int i = 0; i < n && i < ChildCount(); ++i)
    (*children_)[size_t(i)]->Move(moveCount);
}

void TSprite::Draw() {
  if (!Visible) return;
  // Only the sprite's own picture is culled by the surface; children are still visited. Parents
  // draw before their children, and children in ascending Z, so higher Z ends up on top.
  if (engine_ && OverlapRect(GetBounds(), engine_->SurfaceBounds)) {
    DrawSelf();
    ++engine_->DrawnCount;
  }
  if (!drawList_) return;
  // drawList_ and its size are read again each round, so the loop stops if the list shrinks or is
  // dropped during the pass.
  for (size_t i = 0; drawList_ && i < drawList_->size(); ++i)
    (*drawList_)[i]->Draw();
}

int32_t TSprite::CheckCollisions() {
  // These cases return 0 without touching the engine's probe state.
  if (!engine_ || isDead_ || !Collides) return 0;
  TSpriteEngine& e = *engine_;
  // The probe state is reset on each call, so the returned count covers this call only.
  e.HitCount = 0;
  e.ProbeDone = false;
  e.ProbeRect = GetBounds();
  e.Probe = this;
  const int n = e.ChildCount();
  for (int i = 0; i < n && i < e.ChildCount(); ++i)
    (*e.children_)[size_t(i)]->VisitForCollision(this);
  return e.HitCount;
}

void TSprite::VisitForCollision(TSprite* probe) {
  // A non-colliding sprite also hides its children from the probe.
  if (!Collides) return;
  TSpriteEngine& e = *probe->engine_;
  // Both sides' CanCollideWith must agree. The hit is counted before HandleCollision runs.
  if (this != probe && OverlapRect(GetBounds(), e.ProbeRect) && probe->CanCollideWith(this) &&
      CanCollideWith(probe)) {
    ++e.HitCount;
    probe->HandleCollision(this, e.ProbeDone);
    // Once ProbeDone is set, no sprite visited afterwards descends into its children.
    if (!probe->Collides || probe->isDead_) e.ProbeDone = true;
  }
  if (e.ProbeDone) return;
  for (int i = 0; i < ChildCount(); ++i)
    (*children_)[size_t(i)]->VisitForCollision(probe);
}

void TSprite::MarkDead() {
  // Only the engine frees dead sprites, so a sprite without one cannot be queued.
  if (!engine_ || isDead_) return;
  isDead_ = true;
  engine_->DeadSprites.push_back(this);
}

void TSprite::SetZ(int32_t value) {
  if (value == z_) return;
  z_ = value;
  // Re-sorting uses the same search, so the sprite lands before siblings of equal Z, like a newly
  // added one.
  if (parent_ && parent_->drawList_) {
    Erase(*parent_->drawList_, this);
    parent_->InsertIntoDrawList(this);
  }
}

double TSprite::AbsX() const {
  // Sums X up the parent chain, the root's included. Example: parent X 10, child X 5 gives 15
  // under a root at 0.
  return parent_ ? parent_->AbsX() + X : double(X);
}
double TSprite::AbsY() const {
  return parent_ ? parent_->AbsY() + Y : double(Y);
}

TSprite* TSprite::Child(int index) const {
  if (!children_)
    throw ESpriteError("Index of the list exceeds the range. (" + std::to_string(index) + ")");
  if (index < 0 || index >= ChildCount())
    throw ESpriteError("List index out of bounds (" + std::to_string(index) + ")");
  return (*children_)[size_t(index)];
}

void TSprite::FreeChildren() {
  // Each child unlinks itself, and the lists go away with the last one.
  while (children_)
    delete children_->back();
}

// ---------------------------------------------------------------- TImageSprite

TImageSprite::TImageSprite(TSprite* parent) : TSprite(parent) {}

TRect TImageSprite::GetBounds() {
  return TSprite::GetBounds();
}

bool TImageSprite::CanCollideWith(TSprite*) {
  return true;
}

void TImageSprite::MoveSelf(int32_t moveCount) {
  // The sum wraps like the 32-bit counter it is rather than overflowing.
  int64_t step = core::RoundHalfEven(AnimRate * double(moveCount));
  AnimFrame = int32_t(uint32_t(int64_t(AnimFrame) + step));
  if (AnimLoop) {
    if (AnimFrames > 0) {
      // Example: 4 frames, frame 2 plus step 3 gives 5 % 4 = 1. Frame -1 gives -1 % 4 = -1, then
      // 3.
      AnimFrame %= AnimFrames;
      if (AnimFrame < 0) AnimFrame += AnimFrames;
    } else {
      AnimFrame = 0;
    }
    return;
  }
  // Without looping, the frame is clamped and AnimRate zeroed, which ends the animation. With 0
  // frames, this gives -1 and the next test brings it to 0.
  if (AnimFrame >= AnimFrames) {
    AnimFrame = AnimFrames - 1;
    AnimRate = 0;
  }
  if (AnimFrame < 0) {
    AnimFrame = 0;
    AnimRate = 0;
  }
}

TRect TImageSprite::DrawRect() {
  TRect r = GetBounds();
  if (!Image) return r;
  // A 32-wide image in 40-wide bounds gives dx 4. A larger image gives a negative offset and
  // overhangs.
  const int32_t dx = (Width - Image->Width()) / 2, dy = (Height - Image->Height()) / 2;
  return {r.Left + dx, r.Top + dy, r.Right + dx, r.Bottom + dy};
}

void TImageSprite::DrawSelf() {
  // A sprite without a picture, or an engine without a surface, has nothing to draw on.
  if (!Image || !Engine() || !Engine()->Surface) return;
  const TRect r = DrawRect();
  Image->Draw(*Engine()->Surface, r.Left, r.Top, DrawIndex());
}

// ---------------------------------------------------------------- TSpriteEngine

TSpriteEngine::TSpriteEngine() : TSprite(nullptr) {}

TSpriteEngine::~TSpriteEngine() {
  // The children still need this engine's lists while they unlink.
  FreeChildren();
}

void TSpriteEngine::Draw() {
  // Draw is not virtual, so the reset happens only when it is called through a TSpriteEngine.
  DrawnCount = 0;
  TSprite::Draw();
}

void TSpriteEngine::FreeDead() {
  // Each delete removes the sprite from DeadSprites through ~TSprite, so the loop ends. Dead
  // children freed with it leave the list as well.
  while (!DeadSprites.empty())
    delete DeadSprites.back();
}

void TSpriteEngine::SetSurface(engine::Surface* surface) {
  Surface = surface;
  if (surface) {
    // A null surface leaves SurfaceBounds, Width and Height as they were.
    SurfaceBounds = {0, 0, surface->Width(), surface->Height()};
    Width = surface->Width();
    Height = surface->Height();
  }
}

// ---------------------------------------------------------------- TDXSpriteEngine

TDXSpriteEngine::TDXSpriteEngine() : engine_(std::make_unique<TSpriteEngine>()) {}

TDXSpriteEngine::~TDXSpriteEngine() {
  // Unregistering keeps the display from calling the lambda, which captures this, after
  // destruction.
  SetDXDraw(nullptr);
}

void TDXSpriteEngine::SetDXDraw(TDisplayNotifier* dxDraw) {
  if (dxDraw == dxDraw_) return;
  if (dxDraw_) {
    dxDraw_->UnRegisterNotifyEvent(this);
    engine_->SetSurface(nullptr);
  }
  dxDraw_ = dxDraw;
  if (!dxDraw_) return;
  // The key this matches the one UnRegisterNotifyEvent uses.
  dxDraw_->RegisterNotifyEvent(this, [this](TDXDrawNotifyType type) {
    switch (type) {
      case TDXDrawNotifyType::dxntInitialize:
        engine_->SetSurface(dxDraw_->DrawSurface());
        break;
      case TDXDrawNotifyType::dxntFinalize:
        engine_->SetSurface(nullptr);
        break;
      case TDXDrawNotifyType::dxntDestroying:
        // The display goes away; it forgets its listeners itself.
        engine_->SetSurface(nullptr);
        dxDraw_ = nullptr;
        break;
      default:
        break;
    }
  });
}

void TDXSpriteEngine::Draw() {
  if (dxDraw_ && dxDraw_->Initialized()) engine_->Draw();
}

}  // namespace engine
