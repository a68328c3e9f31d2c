// SPDX-License-Identifier: GPL-3.0-or-later
// A small dialog template for the library's own tests.
#pragma once

#include "wdialog_template.h"

// clang-format off
inline constexpr WTemplateControl kTestControls[] = {
    // id  name       kind                         x    y    w   h    text     font                style
    {101, "cb_start", WControlKind::command_button, {10,  10,  40, 14},  "Start"},
    {102, "label_7",  WControlKind::label,         {60,  10,  36, 24},  "7",     "14.MS Sans Serif", kStyleFramed | kStyleCentred},
    {103, "rtb_zs",   WControlKind::rich_text_box,   {0,   0,   48, 15},  "",      {},                 kStyleHidden | kStyleMultiLine},
    {104, "pictb_1",  WControlKind::picture_box,    {10,  40,  64, 51}},
    {105, "textb_1",  WControlKind::text_box,       {10,  100, 80, 12},  "",      {},                 kStyleBorder | kStyleLowerCase},
    {106, "combo_1",  WControlKind::combo_box,      {100, 100, 55, 116}, "Tempo", {},                 kStyleEditable},
    {107, "cb_2",     WControlKind::command_button, {100, 10,  40, 14},  "ok",    {},                 kStyleFramed},
};

inline constexpr WDialogTemplate kTestDialog{"ID_Test", "Test", 200, 150, "8.MS Sans Serif",
                                             kTestControls};
// clang-format on
