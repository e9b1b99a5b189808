/*
 * Tests a name-indexed collection whose items hash their names into buckets. These tests show that
 * lookups ignore case, and that the item named most recently wins among equal names. Deleting an
 * item renumbers the items after it, and clearing empties the index.
 */
#include "engine/hash_collection.h"

#include <gtest/gtest.h>

namespace {

struct Named : engine::THashCollectionItem {};
using Collection = engine::TTypedHashCollection<Named>;

TEST(HashCollection, BucketUsesLengthFirstAndSecondToLastCharacters) {
  // "FonMenu": 7 * 16 + 'n' + 'f' (lower-cased) = 112 + 110 + 102 = 324 -> 68.
  EXPECT_EQ(Collection::Bucket("FonMenu"), 68);
  EXPECT_EQ(Collection::Bucket("fonmenu"), 68);
  // With a single character only the length counts, 1 * 16; an empty name gives 0.
  EXPECT_EQ(Collection::Bucket("A"), 16);
  EXPECT_EQ(Collection::Bucket(""), 0);
}

TEST(HashCollection, LookupIgnoresCaseAndTheNameGivenLastWins) {
  Collection c;
  c.Add().SetName("FonMenu");
  c.Add().SetName("Start");
  c.Add().SetName("FONMENU");
  EXPECT_EQ(c.IndexOfName("fonmenu"), 2);
  EXPECT_EQ(c.IndexOfName("start"), 1);
  EXPECT_EQ(c.IndexOfName("Stop"), -1);
  c[0].SetName("FonMenu ");  // renamed away and back: it becomes the last named
  c[0].SetName("FonMenu");
  // The rename pair makes item 0 the newest holder of the name, ahead of item 2.
  EXPECT_EQ(c.IndexOfName("FonMenu"), 0);
}

TEST(HashCollection, DeletingShiftsTheIndexesOfLaterItems) {
  Collection c;
  for (const char* n : {"a1", "b2", "c3"})
    c.Add().SetName(n);
  // After Delete(0), IndexOfName reports shifted positions, and Index() of each later item moves
  // down with them.
  c.Delete(0);
  EXPECT_EQ(c.Count(), 2);
  EXPECT_EQ(c.IndexOfName("a1"), -1);
  EXPECT_EQ(c.IndexOfName("b2"), 0);
  EXPECT_EQ(c.IndexOfName("c3"), 1);
  EXPECT_EQ(c[1].Index(), 1);
  c.Clear();
  // Clear removes the names from the index too, not only the items.
  EXPECT_EQ(c.IndexOfName("c3"), -1);
}

}  // namespace
