// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the names of the card faces.
#include "memory_picture_names.h"

#include <gtest/gtest.h>

#include <set>

#include "memory_card_set.h"

// Names are gathered per set into a std::set. Equal sizes mean no two faces of one set share a
// name, though a name may recur in another set.
TEST(MemoryPictureNamesTest, EveryFaceOfEverySetHasANameOfItsOwnWithinItsSet) {
  for (const MemoryCardSet& set : kMemoryCardSets) {
    SCOPED_TRACE(set.variant);
    std::set<std::string_view> names;
    for (int picture : set.faces) {
      EXPECT_FALSE(memory_picture_name(picture).empty()) << picture;
      names.insert(memory_picture_name(picture));
    }
    EXPECT_EQ(names.size(), set.faces.size());
  }
}

// The back picture and 0 both give an empty name.
TEST(MemoryPictureNamesTest, NamesFollowThePicturesAndTheBackHasNone) {
  EXPECT_EQ(memory_picture_name(104), "Herz");
  EXPECT_EQ(memory_picture_name(105), "Mond");
  EXPECT_EQ(memory_picture_name(123), "Igel");
  EXPECT_EQ(memory_picture_name(142), "Sonne, Ansicht 10");
  EXPECT_EQ(memory_picture_name(kMemoryBackPicture), "");
  EXPECT_EQ(memory_picture_name(0), "");
}
