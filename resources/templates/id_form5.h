// SPDX-License-Identifier: GPL-3.0-or-later
// Dialog template ID_Form5: the word retention exercise.
#pragma once

#include "wdialog_template.h"

// clang-format off
inline constexpr WTemplateControl kForm5Controls[] = {
    // id  name       kind                         x    y    w    h    text     font                style
    {101, "rtb_zs",  WControlKind::rich_text_box,   {0,   0,   48,  15},  "",      {},                 kStyleMultiLine | kStyleSunken | kStyleHidden},
    {102, "rtb_1",   WControlKind::rich_text_box,   {20,  30,  110, 150}, "",      {},                 kStyleMultiLine | kStyleSunken | kStyleHidden},
    {103, "cb_1",    WControlKind::command_button, {230, 160, 55,  25},  "Start", "14.MS Sans Serif", kStyleNone},
    {105, "label_1", WControlKind::label,         {85,  95,  330, 55},  "",      "14.MS Sans Serif", kStyleCentred | kStyleWordWrap},
    {106, "textb_1", WControlKind::text_box,       {165, 165, 127, 20},  "",      "10.MS Sans Serif", kStyleBorder | kStyleSunken | kStyleLowerCase | kStyleHidden},
    {107, "cb_2",    WControlKind::command_button, {300, 165, 40,  20},  "ok",    {},                 kStyleHidden},
    {108, "label_p", WControlKind::label,         {160, 50,  215, 29},  "",      "10.MS Sans Serif", kStyleCentred},
    {109, "label_2", WControlKind::label,         {95,  0,   340, 25},  "",      "24.MS Sans Serif", kStyleCentred},
    {110, "label_3", WControlKind::label,         {90,  25,  344, 15},  "",      "12.MS Sans Serif", kStyleCentred},
    // The height includes the opened list; the box itself is one line high.
    {112, "combo_1", WControlKind::combo_box,      {170, 160, 55,  116}, "",      "12.MS Sans Serif", kStyleEditable},
};

inline constexpr WDialogTemplate ID_Form5{"ID_Form5", "", 535, 341, "8.MS Sans Serif",
                                          kForm5Controls};
// clang-format on
