// SPDX-License-Identifier: GPL-3.0-or-later
// Dialog template ID_Form1: the main menu. The exercise buttons take their ids and captions
// from the exercise catalogue; here they get their places.
#pragma once

#include "exercise_catalogue.h"
#include "wdialog_template.h"

// A framed exercise button of the menu; a name the catalogue does not know fails to compile.
constexpr WTemplateControl menu_button(std::string_view button, WDialogRect rect) {
  const ExerciseEntry entry = ExerciseCatalogue::find_entry(button).value();
  return {entry.button_id, entry.button, WControlKind::command_button, rect, entry.caption, {},
          kStyleFramed};
}

inline constexpr unsigned kMenuText = kStyleTransparent | kStyleWordWrap;

// clang-format off
inline constexpr WTemplateControl kForm1Controls[] = {
    // id  name       kind                       x    y    w    h    text font style
    {101, "pictb_1", WControlKind::picture_box,  {70,  5,   380, 51}},
    {102, "pictb_2", WControlKind::picture_box,  {225, 100, 64,  51}},
    menu_button("cb_1",                          {5,   60,  65,  20}),
    menu_button("cb_2",                          {5,   160, 80,  20}),
    menu_button("cb_3",                          {80,  60,  70,  20}),
    menu_button("cb_4",                          {90,  160, 77,  20}),
    menu_button("cb_5",                          {295, 60,  56,  20}),
    menu_button("cb_6",                          {355, 60,  56,  20}),
    menu_button("cb_7",                          {300, 140, 55,  21}),
    menu_button("cb_8",                          {360, 140, 55,  20}),
    menu_button("cb_9",                          {300, 225, 76,  21}),
    menu_button("cb_10",                         {380, 225, 70,  20}),
    {113, "rtb_zs",  WControlKind::rich_text_box, {170, 95,  48,  15}, "", {}, kStyleMultiLine | kStyleSunken | kStyleHidden},
    menu_button("cb_12",                         {160, 60,  70,  20}),
    menu_button("cb_13",                         {170, 160, 80,  20}),
    {120, "label_1", WControlKind::label,       {5,   85,  210, 70}, "", {}, kMenuText},
    {121, "label_2", WControlKind::label,       {295, 85,  220, 50}, "", {}, kMenuText},
    {122, "label_3", WControlKind::label,       {5,   185, 246, 65}, "", {}, kMenuText},
    {123, "label_4", WControlKind::label,       {300, 165, 215, 55}, "", {}, kMenuText},
    {124, "label_5", WControlKind::label,       {300, 250, 220, 50}, "", {}, kMenuText},
    menu_button("cb_11",                         {5,   255, 85,  19}),
    {127, "label_6", WControlKind::label,       {5,   280, 246, 55}, "", {}, kMenuText},
    menu_button("cb_14",                         {90,  255, 85,  19}),
    menu_button("cb_15",                         {175, 255, 86,  19}),
    // Below the layout above: the progress window and the help, for the grown-ups, and who plays:
    // the name alone while there is one player, a list to choose from while there are more.
    {130, "cb_fortschritt", WControlKind::command_button, {5,   340, 60,  14}, "Fortschritt", {}, kStyleFramed},
    {131, "cb_hilfe",       WControlKind::command_button, {70,  340, 45,  14}, "Hilfe",       {}, kStyleFramed},
    {132, "label_spieler",  WControlKind::label,          {125, 342, 36,  10}, "Es spielt:",  {}, kStyleTransparent},
    {133, "label_name",     WControlKind::label,          {162, 342, 150, 10}, "",            {}, kStyleTransparent},
    {134, "combo_spieler",  WControlKind::combo_box,      {162, 340, 110, 100}},
};

// The controls reach beyond the template size: the layout is seen whole when maximised.
inline constexpr WDialogTemplate ID_Form1{"ID_Form1", "Denkfalke 07", 257, 214, "8.MS Sans Serif",
                                          kForm1Controls};
// clang-format on
