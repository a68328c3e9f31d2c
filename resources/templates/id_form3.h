// SPDX-License-Identifier: GPL-3.0-or-later
// Dialog template ID_Form3: the arithmetic exercise.
#pragma once

#include "wdialog_template.h"

// clang-format off
inline constexpr WTemplateControl kForm3Controls[] = {
    // id  name             kind                         x    y    w    h    text           font                style
    {101, "rtb_zs",        WControlKind::rich_text_box,   {0,   0,   48,  15}, "",            {},                 kStyleMultiLine | kStyleSunken | kStyleHidden},
    {102, "cb_start",      WControlKind::command_button, {25,  45,  100, 20}, "Wiederholen", "12.MS Sans Serif", kStyleHidden},
    {103, "cb_1",          WControlKind::command_button, {210, 260, 40,  21}, "1"},
    {104, "label_aufgabe", WControlKind::label,         {140, 35,  285, 39}, "",            "14.MS Sans Serif", kStyleCentred},
    {105, "cb_2",          WControlKind::command_button, {140, 170, 40,  21}, "2"},
    {106, "cb_3",          WControlKind::command_button, {250, 215, 40,  20}, "3"},
    {107, "cb_4",          WControlKind::command_button, {180, 215, 40,  21}, "4"},
    {108, "cb_5",          WControlKind::command_button, {335, 86,  40,  20}, "5"},
    {109, "cb_6",          WControlKind::command_button, {160, 126, 40,  20}, "6"},
    {110, "cb_7",          WControlKind::command_button, {185, 86,  40,  20}, "7"},
    {111, "cb_8",          WControlKind::command_button, {355, 126, 40,  20}, "8"},
    {112, "cb_9",          WControlKind::command_button, {385, 170, 40,  21}, "9"},
    {113, "cb_10",         WControlKind::command_button, {260, 126, 40,  20}, "10"},
    {114, "cb_11",         WControlKind::command_button, {340, 215, 40,  21}, "11"},
    {115, "cb_12",         WControlKind::command_button, {215, 170, 40,  21}, "12"},
    {116, "cb_13",         WControlKind::command_button, {265, 86,  40,  19}, "13"},
    {117, "cb_14",         WControlKind::command_button, {300, 170, 40,  21}, "14"},
    {118, "cb_15",         WControlKind::command_button, {300, 260, 40,  21}, "15"},
    {119, "label_1",       WControlKind::label,         {140, 0,   281, 30}, "",            "24.MS Sans Serif", kStyleCentred | kStyleTransparent},
};

inline constexpr WDialogTemplate ID_Form3{"ID_Form3",    "", 257, 216, "8.MS Sans Serif",
                                          kForm3Controls};
// clang-format on
