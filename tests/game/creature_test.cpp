// What every creature shares: it lives only on the play screens and in its own
// level, it keeps still while play is frozen (the dress checks the freeze
// first), the spawner's calls create it, and a missing picture never stops
// the game. Also the still scenery: the window cat and the wave.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <utility>

#include "creature_fixture.h"
#include "game/animals.h"
#include "game/birds.h"
#include "game/fish.h"
#include "game/objects.h"
#include "game/scenery.h"
#include "game/spawn.h"

namespace {

using creaturetest::CreatureTest;

struct Creature {
  const char* name;
  std::function<engine::TImageSprite*(engine::TSprite*)> create;
  bool freezeCheckFirst;  // the dress waits frozen even in a new level
};

const Creature kCreatures[] = {
    {"fish", [](engine::TSprite* root) { return new game::TFish(root); }, false},
    {"dress", [](engine::TSprite* root) { return new game::TDress(root, true, 1); }, true},
    {"object", [](engine::TSprite* root) { return new game::TObjcts(root); }, false},
    {"animal", [](engine::TSprite* root) { return new game::TAnimals(root); }, false},
    {"bird", [](engine::TSprite* root) { return new game::TPtc(root); }, false},
    {"dropping", [](engine::TSprite* root) { return new game::TKakashka(root, 100, 300); }, false},
};

class CreatureLifeTest : public CreatureTest {
 protected:
  // The hook down in the water, so a dress on it is still on its way up.
  CreatureLifeTest() { angler->Hook->Y = 500; }
};

TEST_F(CreatureLifeTest, LivesOnlyOnThePlayScreens) {
  const std::pair<const char*, bool> screens[] = {
      {"Game", true},       {"ExitGame?", true}, {"GameOver", false}, {"GameOver2", false},
      {"EnterName", false}, {"Menu", false},     {"HiScores", false}};
  for (const Creature& c : kCreatures)
    for (auto [screen, lives] : screens) {
      game::CurScreen = "Game";
      engine::TImageSprite* sprite = c.create(&Root());
      game::CurScreen = screen;
      sprite->MoveSelf(1);
      EXPECT_EQ(sprite->IsDead(), !lives) << c.name << " on " << screen;
      sprite->MarkDead();
      Root().FreeDead();
    }
}

TEST_F(CreatureLifeTest, GoesWithItsLevelAndOnlyTheDressWaitsForTheFreezeToEnd) {
  for (const Creature& c : kCreatures)
    for (bool frozen : {false, true}) {
      engine::TImageSprite* sprite = c.create(&Root());
      ++game::Level;
      form->Timer2.SetEnabled(frozen);
      sprite->MoveSelf(1);
      const bool waits = frozen && c.freezeCheckFirst;
      EXPECT_EQ(sprite->IsDead(), !waits) << c.name << (frozen ? " frozen" : "");
      form->Timer2.SetEnabled(false);
      sprite->MoveSelf(2);
      EXPECT_TRUE(sprite->IsDead()) << c.name;
      Root().FreeDead();
    }
}

TEST_F(CreatureLifeTest, KeepsStillWhilePlayIsFrozen) {
  form->Timer2.SetEnabled(true);
  for (const Creature& c : kCreatures) {
    engine::TImageSprite* sprite = c.create(&Root());
    sprite->X = 300;
    sprite->Y = 300;
    for (int32_t count = 1; count <= 20; ++count)
      sprite->MoveSelf(count);
    EXPECT_FALSE(sprite->IsDead()) << c.name;
    EXPECT_EQ(sprite->X, 300) << c.name;
    EXPECT_EQ(sprite->Y, 300) << c.name;
    EXPECT_EQ(sprite->AnimFrame, 0) << c.name;
  }
}

TEST_F(CreatureLifeTest, TheSpawnerCallsCreateEachKindOnTheRoot) {
  const int before = Root().ChildCount();
  EXPECT_NE(game::CreateFish(), nullptr);
  EXPECT_NE(game::CreateAnimal(), nullptr);
  EXPECT_NE(game::CreateObject(), nullptr);
  EXPECT_NE(game::CreateBird(), nullptr);
  ASSERT_EQ(Root().ChildCount(), before + 4);
  EXPECT_NE(dynamic_cast<game::TFish*>(Root().Child(before)), nullptr);
  EXPECT_NE(dynamic_cast<game::TAnimals*>(Root().Child(before + 1)), nullptr);
  EXPECT_NE(dynamic_cast<game::TObjcts*>(Root().Child(before + 2)), nullptr);
  EXPECT_NE(dynamic_cast<game::TPtc*>(Root().Child(before + 3)), nullptr);
}

TEST_F(CreatureLifeTest, MissingPicturesAreReportedOnceAndPlayGoesOn) {
  // An image list with the angler's pictures but none of the creatures'. The
  // pictures are replaced, so the angler who shows the old ones goes first.
  angler->Remove();
  Root().FreeDead();
  form->GameImgs.Items().LoadFromStream(playtest::BuildDxg(playtest::GamePictures()));
  game::ResetPictureReports();
  angler = &CreateAngler();
  angler->Visible = true;
  for (int round = 0; round < 2; ++round) {
    for (const Creature& c : kCreatures) {
      engine::TImageSprite* sprite = c.create(&Root());
      EXPECT_EQ(sprite->Image, nullptr) << c.name;
      EXPECT_EQ(sprite->Width, 0) << c.name;
    }
    new game::TKotVOkne(&Root());
    new game::TVolna(&Root());
  }
  // Hook everything that can be hooked and play on.
  for (int frame = 0; frame < 400; ++frame) {
    if (frame % 50 == 0) {
      game::CreateFish();
      game::CreateAnimal();
      game::CreateObject();
      game::CreateBird();
    }
    Frame();
  }
  std::set<std::string> texts;
  for (const auto& m : fake.messageBoxes.Shown())
    EXPECT_TRUE(texts.insert(m.text).second) << "reported twice: " << m.text;
  for (const char* name : {"Kakashka", "KotVOkne", "Volna", "PtcR", "DressR1"})
    EXPECT_TRUE(texts.count("Image '" + std::string(name) + "' not found")) << name;
}

class SceneryTest : public CreatureTest {};

TEST_F(SceneryTest, TheWindowCatSitsInAWindowAndStaysStill) {
  std::set<std::pair<int, int>> places;
  for (int i = 0; i < 300; ++i) {
    game::LastMouseX = 57;
    auto* cat = new game::TKotVOkne(&Root());
    EXPECT_EQ(game::LastMouseX, -1);
    places.insert({cat->X, cat->Y});
    EXPECT_EQ(cat->Image, Item("KotVOkne"));
    EXPECT_EQ(cat->Width, Width("KotVOkne"));
    EXPECT_EQ(cat->AnimFrames, Patterns("KotVOkne"));
    EXPECT_FALSE(cat->AnimLoop);
    EXPECT_EQ(cat->AnimRate, 0);
    cat->MarkDead();
  }
  Root().FreeDead();
  // The places of the window table: six fixed ones and two blocks of 3 x 2.
  EXPECT_EQ(places.size(), 18u);
  EXPECT_TRUE(places.count({316, 132}));
  EXPECT_TRUE(places.count({690, 425}));

  auto* cat = new game::TKotVOkne(&Root());
  Frames(40);
  EXPECT_EQ(cat->AnimFrame, 0);
}

TEST_F(SceneryTest, TheWaveCoversTheScreenFromItsCorner) {
  game::LastMouseX = 300;
  auto* wave = new game::TVolna(&Root());
  EXPECT_EQ(game::LastMouseX, -1);
  EXPECT_EQ(wave->X, 0);
  EXPECT_EQ(wave->Y, 0);
  EXPECT_EQ(wave->Z(), 0);
  EXPECT_EQ(wave->Image, Item("Volna"));
  EXPECT_EQ(wave->AnimFrames, Patterns("Volna"));
  Frames(40);
  EXPECT_EQ(wave->AnimFrame, 0);
}

}  // namespace
