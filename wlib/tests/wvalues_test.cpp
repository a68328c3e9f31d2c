// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the value types: text formatting, font descriptions, dialog units, resources.
#include <gtest/gtest.h>

#include "wdialog_template.h"
#include "wgraphics.h"
#include "wstring.h"

TEST(WStringTest, FormatsLikePrintfAndComparesExactly) {
  EXPECT_EQ(WString::format("Zeit: %d", 12), WString("Zeit: 12"));
  EXPECT_EQ(WString::format("%d von %d", 3, 15).str(), "3 von 15");
  // Equality compares the bytes exactly: a difference in case or a trailing newline is enough to
  // make two strings unequal.
  EXPECT_FALSE(WString("Start") == WString("start"));
  EXPECT_FALSE(WString("1") == WString("1\n"));
  EXPECT_EQ(WString("Zahlenstraße").str().size(), 13u);  // UTF-8: ß takes two bytes
}

// One row of the font table: a description handed to WFont, then the point size, face, boldness
// and pixel height the font must report for it.
struct FontCase {
  const char* description;
  int point_size;
  const char* face;
  bool bold;
  int pixel_size;
};

TEST(WFontTest, ReadsDescriptionStrings) {
  // The expected heights follow point size times 4/3, rounded to the nearest pixel: 8 points give
  // 10.67, so 11, and 14 give 18.67, so 19. The italic row expects no bold; its italic is checked
  // on its own below.
  const FontCase cases[] = {
      {"8.MS Sans Serif", 8, "MS Sans Serif", false, 11},
      {"10.MS Sans Serif.Bold", 10, "MS Sans Serif", true, 13},
      {"14.MS Sans Serif", 14, "MS Sans Serif", false, 19},
      {"24.MS Sans Serif", 24, "MS Sans Serif", false, 32},
      {"12.Liberation Sans.Italic", 12, "Liberation Sans", false, 16},
      // Unreadable descriptions give the dialog font.
      {"", 8, "MS Sans Serif", false, 11},
      {"MS Sans Serif", 8, "MS Sans Serif", false, 11},
      {"-3.MS Sans Serif", 8, "MS Sans Serif", false, 11},
      {"14x.MS Sans Serif", 8, "MS Sans Serif", false, 11},
  };
  for (const FontCase& expected : cases) {
    SCOPED_TRACE(expected.description);
    const WFont font(expected.description);
    EXPECT_EQ(font.point_size(), expected.point_size);
    EXPECT_EQ(font.face(), WString(expected.face));
    EXPECT_EQ(font.is_bold(), expected.bold);
    EXPECT_EQ(font.pixel_size(), expected.pixel_size);
  }
  EXPECT_TRUE(WFont("12.Liberation Sans.Italic").is_italic());
}

// Across, a dialog unit is 1.5 pixels; down, it is 1.625, rounded to the nearest: 51 gives 82.875,
// so 83, and 335 gives 544.375, so 544.
TEST(DialogUnitsTest, FourAcrossAreSixPixelsAndEightDownAreThirteen) {
  EXPECT_EQ(dialog_units_to_pixels_x(4), 6);
  EXPECT_EQ(dialog_units_to_pixels_y(8), 13);
  EXPECT_EQ(dialog_units_to_pixels_x(380), 570);  // the menu banner's box
  EXPECT_EQ(dialog_units_to_pixels_y(51), 83);
  EXPECT_EQ(dialog_units_to_pixels_x(520), 780);  // the menu's whole layout
  EXPECT_EQ(dialog_units_to_pixels_y(335), 544);
  EXPECT_EQ(dialog_units_to_pixels_x(0), 0);
}

TEST(WBitmapTest, UnknownResourceNumberLoadsNothing) {
  const WBitmap missing(9999);
  EXPECT_FALSE(missing.is_loaded());
  EXPECT_EQ(missing.width(), 0);
}
