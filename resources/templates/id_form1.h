// SPDX-License-Identifier: GPL-3.0-or-later
// Dialog template ID_Form1: the main menu. The exercise buttons take their ids and captions
// from the exercise catalogue; here they get their places.
#pragma once

#include "exercise_catalogue.h"
#include "wdialog_template.h"

// A framed exercise button of the menu; a name the catalogue does not know fails to compile.
constexpr WTemplateControl MenuButton(std::string_view button, WDialogRect rect) {
  const ExerciseEntry entry = ExerciseCatalogue::find_entry(button).value();
  return {entry.button_id, entry.button, WControlKind::CommandButton, rect, entry.caption, {},
          kStyleFramed};
}

inline constexpr unsigned kMenuText = kStyleTransparent | kStyleWordWrap;

// clang-format off
inline constexpr WTemplateControl kForm1Controls[] = {
    // id  name       kind                       x    y    w    h    text font style
    {101, "pictb_1", WControlKind::PictureBox,  {70,  5,   380, 51}},
    {102, "pictb_2", WControlKind::PictureBox,  {225, 100, 64,  51}},
    MenuButton("cb_1",                          {5,   60,  65,  20}),
    MenuButton("cb_2",                          {5,   160, 80,  20}),
    MenuButton("cb_3",                          {80,  60,  70,  20}),
    MenuButton("cb_4",                          {90,  160, 77,  20}),
    MenuButton("cb_5",                          {295, 60,  56,  20}),
    MenuButton("cb_6",                          {355, 60,  56,  20}),
    MenuButton("cb_7",                          {300, 140, 55,  21}),
    MenuButton("cb_8",                          {360, 140, 55,  20}),
    MenuButton("cb_9",                          {300, 225, 76,  21}),
    MenuButton("cb_10",                         {380, 225, 70,  20}),
    {113, "rtb_zs",  WControlKind::RichTextBox, {170, 95,  48,  15}, "", {}, kStyleMultiLine | kStyleSunken | kStyleHidden},
    MenuButton("cb_12",                         {160, 60,  70,  20}),
    MenuButton("cb_13",                         {170, 160, 80,  20}),
    {120, "label_1", WControlKind::Label,       {5,   85,  210, 70}, "", {}, kMenuText},
    {121, "label_2", WControlKind::Label,       {295, 85,  220, 50}, "", {}, kMenuText},
    {122, "label_3", WControlKind::Label,       {5,   185, 246, 65}, "", {}, kMenuText},
    {123, "label_4", WControlKind::Label,       {300, 165, 215, 55}, "", {}, kMenuText},
    {124, "label_5", WControlKind::Label,       {300, 250, 220, 50}, "", {}, kMenuText},
    MenuButton("cb_11",                         {5,   255, 85,  19}),
    {127, "label_6", WControlKind::Label,       {5,   280, 246, 55}, "", {}, kMenuText},
    MenuButton("cb_14",                         {90,  255, 85,  19}),
    MenuButton("cb_15",                         {175, 255, 86,  19}),
};

// The controls reach beyond the template size: the layout is seen whole when maximised.
inline constexpr WDialogTemplate ID_Form1{"ID_Form1", "Denkfalke 07", 257, 214, "8.MS Sans Serif",
                                          kForm1Controls};
// clang-format on
