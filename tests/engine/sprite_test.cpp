/*
 * Tests the sprite tree and the sprite engine. LogSprite writes each draw, move, free and hit into
 * a shared log, so tests compare the order of events. Sprites link themselves under their parent
 * when constructed, and the tree frees them through delete, FreeChildren or FreeDead. The later
 * tests cover image sprites with animation frames drawn from a picture list, the engine component
 * bound to a test display, and TSpriteRef.
 */
#include "engine/sprite.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/dxg_writer.h"
#include "engine/errors.h"
#include "engine/image_list.h"
#include "test_display.h"

namespace {

using engine::TImageSprite;
using engine::TRect;
using engine::TSprite;
using engine::TSpriteEngine;

// A sprite that writes what happens to it into a shared log.
class LogSprite : public TSprite {
 public:
  LogSprite(TSprite* parent, std::string name, std::vector<std::string>* log)
      : TSprite(parent), name_(std::move(name)), log_(log) {
    // A fixed 10x10 size is what the bounds, overlap and collision cases are computed against.
    Width = 10;
    Height = 10;
  }
  ~LogSprite() override { log_->push_back("free " + name_); }
  void DrawSelf() override { log_->push_back(name_); }
  void MoveSelf(int32_t moveCount) override {
    log_->push_back("move " + name_ + " " + std::to_string(moveCount));
    if (onMove) onMove(this);
  }
  void HandleCollision(TSprite* other, bool& done) override {
    log_->push_back(name_ + " hits " + static_cast<LogSprite*>(other)->name_);
    if (onHit) onHit(this, done);
  }
  const std::string& Name() const { return name_; }

  std::function<void(LogSprite*)> onMove;
  std::function<void(LogSprite*, bool&)> onHit;

 private:
  std::string name_;
  std::vector<std::string>* log_;
};

class SpriteTest : public ::testing::Test {
 protected:
  SpriteTest() { engine.SetSurface(&surface); }
  LogSprite* Make(const std::string& name, TSprite* parent = nullptr) {
    // The engine is the root parent, and the new sprite belongs to the tree, not to the caller.
    return new LogSprite(parent ? parent : &engine, name, &log);
  }
  std::vector<std::string> DrawOrder() {
    // Clearing first makes the result hold only this Draw's sprites.
    log.clear();
    engine.Draw();
    return log;
  }

  engine::Surface surface{800, 600};
  std::vector<std::string> log;
  TSpriteEngine engine;
};

TEST_F(SpriteTest, CreationLinksIntoTheTreeAndCountsSprites) {
  LogSprite* a = Make("a");
  LogSprite* b = Make("b", a);
  EXPECT_EQ(a->Engine(), &engine);
  EXPECT_EQ(b->Engine(), &engine);
  EXPECT_EQ(b->Parent(), a);
  // Both sprites count, the child included. The engine is the root and is counted neither here nor
  // as having an Engine() of its own; its size comes from the surface.
  EXPECT_EQ(engine.SpriteCount, 2);
  EXPECT_TRUE(a->Collides && a->Moves && a->Visible);
  EXPECT_EQ(engine.Width, 800);
  EXPECT_EQ(engine.Height, 600);
  EXPECT_EQ(engine.Engine(), nullptr);
}

TEST_F(SpriteTest, DrawOrderFollowsZAndTheNewestOfEqualZGoesFirst) {
  struct Case {
    std::vector<int> zs;  // Z of sprites 0, 1, 2... created in that order
    std::vector<std::string> order;
  };
  // Sprites are drawn in ascending Z, and among equal Z the newest goes first. In the last case
  // the two -3 sprites draw as 2 then 0, and the two 7 sprites as 3 then 1.
  const std::vector<Case> cases = {
      {{0, 0, 0}, {"2", "1", "0"}},
      {{1, 0, 2}, {"1", "0", "2"}},
      {{5, 5, 1}, {"2", "1", "0"}},
      {{-3, 7, -3, 7}, {"2", "0", "3", "1"}},
  };
  for (const Case& c : cases) {
    engine.FreeChildren();
    for (size_t i = 0; i < c.zs.size(); ++i)
      Make(std::to_string(i))->SetZ(c.zs[i]);
    EXPECT_EQ(DrawOrder(), c.order) << "first Z " << c.zs[0];
  }
}

TEST_F(SpriteTest, SetZToTheSameValueKeepsTheOrderAndBackAgainGoesBeforeItsEquals) {
  LogSprite* a = Make("a");
  Make("b");
  Make("c");
  ASSERT_EQ(DrawOrder(), (std::vector<std::string>{"c", "b", "a"}));
  // Setting the current Z changes nothing. Moving to 3 and back to 0 re-inserts a as the newest of
  // Z 0, so it now draws before c and b.
  a->SetZ(0);
  EXPECT_EQ(DrawOrder(), (std::vector<std::string>{"c", "b", "a"}));
  a->SetZ(3);
  EXPECT_EQ(DrawOrder(), (std::vector<std::string>{"c", "b", "a"}));
  a->SetZ(0);
  EXPECT_EQ(DrawOrder(), (std::vector<std::string>{"a", "c", "b"}));
  EXPECT_EQ(a->Z(), 0);
}

TEST_F(SpriteTest, InvisibleParentsHideTheirChildrenAndOffSurfaceParentsStillWalkThem) {
  LogSprite* hidden = Make("hidden");
  Make("hiddenChild", hidden);
  hidden->Visible = false;
  LogSprite* away = Make("away");
  away->X = -100;  // entirely left of the surface
  LogSprite* back = Make("back", away);
  back->X = 150;  // absolute x 50
  // The off-surface parent is not drawn, yet its child at absolute 50 is; the hidden parent
  // suppresses its child entirely.
  EXPECT_EQ(DrawOrder(), (std::vector<std::string>{"back"}));
  EXPECT_EQ(engine.DrawnCount, 1);
  EXPECT_DOUBLE_EQ(back->AbsX(), 50.0);
}

TEST_F(SpriteTest, DrawingNeedsAStrictOverlapWithTheSurface) {
  struct Case {
    int x, y;
    bool drawn;
  };
  // Drawing needs a strict overlap. At x = -10 the 10-wide sprite ends exactly at 0 and is
  // skipped; at -9 one column overlaps.
  const std::vector<Case> cases = {
      {0, 0, true},     {-10, 0, false}, {-9, 0, true},   {800, 0, false},
      {799, 599, true}, {0, 600, false}, {0, -10, false}, {0, -9, true},
  };
  LogSprite* s = Make("s");
  for (const Case& c : cases) {
    s->X = c.x;
    s->Y = c.y;
    EXPECT_EQ(DrawOrder().size(), c.drawn ? 1u : 0u) << c.x << "," << c.y;
    EXPECT_EQ(engine.DrawnCount, c.drawn ? 1 : 0);
  }
}

TEST_F(SpriteTest, MoveSkipsStoppedSpritesWithTheirChildrenAndPassesTheCountOn) {
  LogSprite* a = Make("a");
  Make("a1", a);
  LogSprite* b = Make("b");
  Make("b1", b);
  b->Moves = false;
  engine.Move(7);
  // b's Moves = false skips b and its child b1, and the count reaches every sprite that moves
  // unchanged.
  EXPECT_EQ(log, (std::vector<std::string>{"move a 7", "move a1 7"}));
}

TEST_F(SpriteTest, ASpriteCreatedDuringMoveWaitsForTheNextMove) {
  LogSprite* a = Make("a");
  bool born = false;
  a->onMove = [&](LogSprite*) {
    if (!born) Make("born");
    born = true;
  };
  engine.Move(1);
  // The sprite born inside the first Move is not reached until the next one.
  EXPECT_EQ(log, (std::vector<std::string>{"move a 1"}));
  log.clear();
  engine.Move(2);
  EXPECT_EQ(log, (std::vector<std::string>{"move a 2", "move born 2"}));
}

TEST_F(SpriteTest, MarkDeadQueuesOnceAndFreeDeadFreesAfterTheMove) {
  LogSprite* a = Make("a");
  LogSprite* b = Make("b");
  engine.FreeDead();  // nothing queued: nothing happens
  EXPECT_EQ(engine.SpriteCount, 2);
  a->MarkDead();
  a->MarkDead();
  b->MarkDead();
  // A second MarkDead on the same sprite adds nothing, so the list holds two.
  EXPECT_EQ(engine.DeadSprites.size(), 2u);
  EXPECT_TRUE(a->IsDead());
  // A dead sprite still draws until it is freed.
  EXPECT_EQ(DrawOrder(), (std::vector<std::string>{"b", "a"}));
  log.clear();
  engine.FreeDead();
  // The log shows the sprites freed in the reverse of their marking order, and SpriteCount drops
  // to 0.
  EXPECT_EQ(log, (std::vector<std::string>{"free b", "free a"}));
  EXPECT_TRUE(engine.DeadSprites.empty());
  EXPECT_EQ(engine.SpriteCount, 0);
  EXPECT_EQ(engine.ChildCount(), 0);
}

TEST_F(SpriteTest, DestroyingASpriteFreesItsChildrenLastFirstAndLeavesTheDeadList) {
  LogSprite* a = Make("a");
  Make("a1", a);
  LogSprite* a2 = Make("a2", a);
  Make("a21", a2);
  a2->MarkDead();
  delete a;
  // Each sprite logs before its children go: a2 (with a21) is freed before a1.
  EXPECT_EQ(log, (std::vector<std::string>{"free a", "free a2", "free a21", "free a1"}));
  // Destroying a2 through its parent also takes it off the dead list, so a later FreeDead will not
  // free it twice.
  EXPECT_TRUE(engine.DeadSprites.empty());
  EXPECT_EQ(engine.SpriteCount, 0);
}

TEST_F(SpriteTest, RemovingTheLastChildReleasesBothListsAndChildReportsBothErrors) {
  LogSprite* a = Make("a");
  LogSprite* a1 = Make("a1", a);
  ASSERT_NE(a->DrawList(), nullptr);
  EXPECT_EQ(a->Child(0), a1);
  try {
    a->Child(3);
    FAIL() << "no error for index 3";
  } catch (const engine::ESpriteError& e) {
    // With children present the range error has this wording; once the last child is gone, the
    // next check reports the other message.
    EXPECT_STREQ(e.what(), "List index out of bounds (3)");
  }
  delete a1;
  EXPECT_EQ(a->ChildCount(), 0);
  // Removing the last child also drops the draw list, not just the count.
  EXPECT_EQ(a->DrawList(), nullptr);
  try {
    a->Child(0);
    FAIL() << "no error for index 0";
  } catch (const engine::ESpriteError& e) {
    EXPECT_STREQ(e.what(), "Index of the list exceeds the range. (0)");
  }
}

TEST_F(SpriteTest, PositionsAddUpThroughTheTree) {
  LogSprite* a = Make("a");
  a->X = 10;
  a->Y = -4;
  LogSprite* b = Make("b", a);
  b->X = 5;
  b->Y = 6;
  EXPECT_DOUBLE_EQ(b->AbsX(), 15.0);
  EXPECT_DOUBLE_EQ(b->AbsY(), 2.0);
  // Bounds are the absolute position plus the 10x10 size.
  EXPECT_EQ(b->GetBounds(), (TRect{15, 2, 25, 12}));
}

TEST_F(SpriteTest, CollisionsNeedAStrictOverlapOfCollidingSprites) {
  struct Case {
    int x, y;
    bool targetCollides;
    int hits;
  };
  // The probe covers (100,100)-(110,110); the target is 10x10 at (x, y).
  const std::vector<Case> cases = {
      {105, 105, true, 1}, {110, 100, true, 0}, {90, 100, true, 0},   {100, 110, true, 0},
      {100, 90, true, 0},  {109, 109, true, 1}, {105, 105, false, 0}, {91, 91, true, 1},
  };
  LogSprite* probe = Make("p");
  probe->X = probe->Y = 100;
  LogSprite* target = Make("t");
  for (const Case& c : cases) {
    target->X = c.x;
    target->Y = c.y;
    target->Collides = c.targetCollides;
    log.clear();
    EXPECT_EQ(probe->CheckCollisions(), c.hits) << c.x << "," << c.y;
    EXPECT_EQ(log.size(), size_t(c.hits));
  }
}

TEST_F(SpriteTest, ADeadOrNonCollidingProbeFindsNothingButADeadTargetIsStillHit) {
  LogSprite* probe = Make("p");
  LogSprite* target = Make("t");
  target->MarkDead();
  // A dead target is still hit, but a probe that is dead or has Collides off finds nothing.
  EXPECT_EQ(probe->CheckCollisions(), 1);
  EXPECT_EQ(log, (std::vector<std::string>{"p hits t"}));
  log.clear();
  probe->Collides = false;
  EXPECT_EQ(probe->CheckCollisions(), 0);
  probe->Collides = true;
  probe->MarkDead();
  EXPECT_EQ(probe->CheckCollisions(), 0);
  EXPECT_TRUE(log.empty());
}

TEST_F(SpriteTest, ProbeDoneStopsOnlyTheDescentIntoTheSpriteJustHit) {
  LogSprite* probe = Make("p");
  LogSprite* a = Make("a");
  Make("a1", a);
  LogSprite* b = Make("b");
  Make("b1", b);
  probe->onHit = [](LogSprite*, bool& done) { done = true; };
  // Setting done stops the walk into a's children, so a1 is not hit, but the walk goes on to b.
  // ProbeDone and Probe stay set after the call.
  EXPECT_EQ(probe->CheckCollisions(), 2);
  EXPECT_EQ(log, (std::vector<std::string>{"p hits a", "p hits b"}));
  EXPECT_TRUE(engine.ProbeDone);
  EXPECT_EQ(engine.Probe, probe);

  // A probe that dies in its handler also stops descending.
  log.clear();
  probe->onHit = [](LogSprite* self, bool&) { self->MarkDead(); };
  EXPECT_EQ(probe->CheckCollisions(), 2);
  EXPECT_EQ(log, (std::vector<std::string>{"p hits a", "p hits b"}));
}

TEST_F(SpriteTest, CollisionsWalkChildrenOfSpritesThatWereNotHit) {
  LogSprite* probe = Make("p");
  LogSprite* far = Make("far");
  far->X = 500;
  LogSprite* child = Make("child", far);
  child->X = -498;  // absolute x 2, over the probe
  // far is not hit but its child is, so the walk descends into sprites it did not hit, unless they
  // have Collides off.
  EXPECT_EQ(probe->CheckCollisions(), 1);
  EXPECT_EQ(log, (std::vector<std::string>{"p hits child"}));
  far->Collides = false;  // a sprite that does not collide hides its children
  log.clear();
  EXPECT_EQ(probe->CheckCollisions(), 0);
}

TEST(ImageSprite, AnimationRoundsHalvesToEvenAndLoopsOrClamps) {
  struct Case {
    int frames;
    bool loop;
    int frame;
    double rate;
    int moveCount;
    int frameAfter;
    double rateAfter;
  };
  // Move adds AnimRate * moveCount to the frame and rounds halves to even. Looping wraps modulo
  // AnimFrames, so 3 + 3.5 gives 7, which wraps to 3, and -1 wraps to 3. Without a loop the frame
  // is clamped, and AnimRate drops to 0 when a move starts on the last frame or there are no
  // frames.
  const std::vector<Case> cases = {
      {4, false, 7, 0.0, 1, 3, 0.0},   // clamped to the last frame, stops
      {4, false, -2, 0.0, 1, 0, 0.0},  // clamped to the first frame
      {4, true, 0, 0.5, 3, 2, 0.5},    // 1.5 rounds to 2
      {4, true, 0, 0.5, 5, 2, 0.5},    // 2.5 rounds to 2
      {4, true, 3, 0.5, 7, 3, 0.5},    // 3 + 4 (3.5 rounds to 4) wraps to 3
      {4, true, 0, -1.0, 1, 3, -1.0},  // a negative remainder wraps upwards
      {0, true, 5, 1.0, 1, 0, 1.0},    // nothing to loop over
      {0, false, 0, 1.0, 1, 0, 0.0},   // no frames: stays at 0 and stops
      {4, false, 1, 1.0, 1, 2, 1.0},   // ordinary step
      {4, false, 2, 1.0, 1, 3, 1.0},   // reaches the last frame
      {4, false, 3, 1.0, 1, 3, 0.0},   // and stops there
      {4, false, 0, 0.5, 1, 0, 0.5},   // 0.5 rounds to 0
  };
  TSpriteEngine engine;
  for (const Case& c : cases) {
    auto* s = new TImageSprite(&engine);
    s->AnimFrames = c.frames;
    s->AnimLoop = c.loop;
    s->AnimFrame = c.frame;
    s->AnimRate = c.rate;
    s->Move(c.moveCount);
    EXPECT_EQ(s->AnimFrame, c.frameAfter) << c.frames << " " << c.frame << " " << c.rate;
    EXPECT_DOUBLE_EQ(s->AnimRate, c.rateAfter);
    delete s;
  }
}

// A picture item with one 10x10 pattern per colour, uploaded to a test display.
class ImageSpriteDraw : public ::testing::Test {
 protected:
  ImageSpriteDraw() {
    engine::Surface strip(20, 10);
    strip.FillRect({0, 0, 10, 10}, 0x00FF0000);
    strip.FillRect({10, 0, 20, 10}, 0x000000FF);
    // Pattern 0 gets a key-coloured corner, while pattern 1 is solid.
    strip.SetPixel(0, 0, 0);  // a transparent corner (the key is black)
    engine::TDxgItem item;
    item.Name = "Strip";
    item.PatternWidth = 10;
    item.PatternHeight = 10;
    item.PictureData = engine::DibPictureData(strip);
    // Images are uploaded because the display is initialized before LoadFromStream; the sprite
    // engine is then bound to the same display.
    const std::vector<uint8_t> file = engine::WriteDxg(std::span(&item, 1));
    images.SetDXDraw(&display);
    display.Initialize();
    images.Items().LoadFromStream(file);
    sprites.SetDXDraw(&display);
  }

  testing_display::TestDisplay display;
  engine::TDXImageList images;
  engine::TDXSpriteEngine sprites;
};

TEST_F(ImageSpriteDraw, DrawsItsFrameCentredOnItsBounds) {
  display.surface.Fill(0x00123456);
  auto* s = new TImageSprite(sprites.Engine());
  s->Image = &images.Items().Find("strip");
  s->X = 100;
  s->Y = 50;
  s->Width = 20;  // the 10x10 pattern is shifted by (5, 2)
  s->Height = 15;
  s->AnimFirst = 1;
  // The pattern is centred in the 20x15 box: (20 - 10) / 2 = 5 and (15 - 10) / 2 = 2, the half
  // dropped. DrawRect still has the sprite's full size.
  EXPECT_EQ(s->DrawRect(), (TRect{105, 52, 125, 67}));
  sprites.Draw();
  EXPECT_EQ(sprites.Engine()->DrawnCount, 1);
  EXPECT_EQ(display.surface.Pixel(104, 52), 0x00123456u);
  EXPECT_EQ(display.surface.Pixel(105, 52), 0x000000FFu);
  EXPECT_EQ(display.surface.Pixel(114, 61), 0x000000FFu);
  // Only the 10x10 pattern is drawn; the rest of the rectangle keeps the background.
  EXPECT_EQ(display.surface.Pixel(115, 61), 0x00123456u);

  // Frame 0 has a transparent corner; a frame past the patterns draws nothing.
  s->AnimFirst = 0;
  sprites.Draw();
  // The key corner of frame 0 leaves the previous frame's pixel showing, while the next pixel
  // takes frame 0's colour.
  EXPECT_EQ(display.surface.Pixel(105, 52), 0x000000FFu);
  EXPECT_EQ(display.surface.Pixel(106, 52), 0x00FF0000u);
  display.surface.Fill(0);
  // With AnimFirst 0, frame 2 is beyond the two patterns, so nothing is drawn.
  s->AnimFrame = 2;
  sprites.Draw();
  EXPECT_EQ(display.surface.Pixel(106, 53), 0u);
}

TEST_F(ImageSpriteDraw, TheComponentFollowsTheDisplay) {
  TSpriteEngine& engine = *sprites.Engine();
  EXPECT_EQ(engine.Surface, &display.surface);
  EXPECT_EQ(engine.SurfaceBounds, (TRect{0, 0, 800, 600}));
  auto* s = new TImageSprite(&engine);
  s->Image = &images.Items().Find("Strip");
  s->Width = s->Height = 10;
  display.Finalize();
  EXPECT_EQ(engine.Surface, nullptr);
  // DrawnCount = -1 is a marker: it survives only if Draw returns before drawing anything.
  engine.DrawnCount = -1;
  sprites.Draw();  // the display is not initialized: nothing happens
  EXPECT_EQ(engine.DrawnCount, -1);
  display.Initialize();
  sprites.Draw();
  EXPECT_EQ(engine.DrawnCount, 1);
  // Destroying the display unbinds the component and clears the engine's surface.
  display.Destroy();
  EXPECT_EQ(sprites.DXDraw(), nullptr);
  EXPECT_EQ(engine.Surface, nullptr);
}

TEST(DXSpriteEngine, LetsGoOfTheDisplayWhenItIsDestroyedFirstOrLast) {
  testing_display::TestDisplay display;
  {
    engine::TDXSpriteEngine sprites;
    sprites.SetDXDraw(&display);
    EXPECT_EQ(display.ListenerCount(), 1);
  }
  // Destroying the component removes its listener from the display.
  EXPECT_EQ(display.ListenerCount(), 0);
}

}  // namespace

namespace {

TEST(SpriteRef, ReadsNullOnceTheSpriteIsFreed) {
  engine::TSpriteEngine root;
  auto* sprite = new engine::TSprite(&root);
  engine::TSpriteRef<engine::TSprite> ref = sprite;
  engine::TSpriteRef<engine::TSprite> copy = ref;
  EXPECT_EQ(ref.get(), sprite);
  ref.MarkDead();
  ref.MarkDead();  // still alive, still queued once
  EXPECT_EQ(root.DeadSprites.size(), 1u);
  root.FreeDead();
  // Once FreeDead has freed the sprite, the reference and every copy of it read null, and MarkDead
  // through them queues nothing.
  EXPECT_FALSE(ref);
  EXPECT_EQ(copy.get(), nullptr);
  copy.MarkDead();  // nothing left to mark
  EXPECT_TRUE(root.DeadSprites.empty());
}

}  // namespace
