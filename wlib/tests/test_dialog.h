// SPDX-License-Identifier: GPL-3.0-or-later
// A small dialog template for the library's own tests.
#pragma once

#include "wdialog_template.h"

// clang-format off
inline constexpr WTemplateControl kTestControls[] = {
    // id  name       kind                         x    y    w   h    text     font                style
    {101, "cb_start", WControlKind::CommandButton, {10,  10,  40, 14},  "Start"},
    {102, "label_7",  WControlKind::Label,         {60,  10,  36, 24},  "7",     "14.MS Sans Serif", kStyleFramed | kStyleCentred},
    {103, "rtb_zs",   WControlKind::RichTextBox,   {0,   0,   48, 15},  "",      {},                 kStyleHidden | kStyleMultiLine},
    {104, "pictb_1",  WControlKind::PictureBox,    {10,  40,  64, 51}},
    {105, "textb_1",  WControlKind::TextBox,       {10,  100, 80, 12},  "",      {},                 kStyleBorder | kStyleLowerCase},
    {106, "combo_1",  WControlKind::ComboBox,      {100, 100, 55, 116}, "Tempo", {},                 kStyleEditable},
    {107, "cb_2",     WControlKind::CommandButton, {100, 10,  40, 14},  "ok",    {},                 kStyleFramed},
};

inline constexpr WDialogTemplate kTestDialog{"ID_Test", "Test", 200, 150, "8.MS Sans Serif",
                                             kTestControls};
// clang-format on
