/*
 * Checks the dictionary's answers to duplicate, null and missing entries, and a full walk with
 * Next.
 */
#include <gtest/gtest.h>

#include <set>

#include "VekHashDico.h"

TEST(VekHashDico, KeysAreUniqueAndRemovable) {
  VekHashDico dico(10);
  int a = 1, b = 2;
  EXPECT_EQ(dico.Insert("one", &a), 1);
  EXPECT_EQ(dico.Insert("one", &b), 0);  // the first value stays
  // The refused null leaves the key absent, as the Locate below confirms.
  EXPECT_EQ(dico.Insert("two", nullptr), 0);
  EXPECT_EQ(dico.Locate("one"), &a);
  EXPECT_EQ(dico.Locate("two"), nullptr);
  EXPECT_EQ(dico.Remove("one"), 1);
  EXPECT_EQ(dico.Remove("one"), 0);
  EXPECT_EQ(dico.Insert("one", &b), 1);
  EXPECT_EQ(dico.Locate("one"), &b);
  EXPECT_EQ(dico.Size(), 1);
}

// More keys than buckets: the walk meets every value once, then answers null.
TEST(VekHashDico, WalkMeetsEveryValueOnce) {
  VekHashDico dico(3);
  int values[25];
  // 25 keys in 3 buckets put at least 9 into one, so collisions are certain.
  for (int i = 0; i < 25; ++i) ASSERT_EQ(dico.Insert(VekUnicodeString().BuildFromNum(i), &values[i]), 1);
  std::set<void*> met;
  int position = 0;
  while (void* v = dico.Next(position)) EXPECT_TRUE(met.insert(v).second);
  EXPECT_EQ(met.size(), 25u);
  // The finished walk leaves the position at 25, so asking again still answers null.
  EXPECT_EQ(dico.Next(position), nullptr);
  dico.RemoveAll();
  position = 0;
  EXPECT_EQ(dico.Next(position), nullptr);
  EXPECT_EQ(dico.Size(), 0);
}
