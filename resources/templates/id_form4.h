// SPDX-License-Identifier: GPL-3.0-or-later
// Dialog template ID_Form4: the picture memory.
#pragma once

#include "wdialog_template.h"

inline constexpr std::string_view kMemoryStartFont = "14.MS Sans Serif";

// clang-format off
inline constexpr WTemplateControl kForm4Controls[] = {
    // id  name          kind                         x    y    w    h    text       font                style
    {101, "rtb_zs",     WControlKind::rich_text_box,   {0,   0,   48,  15}, "",        {},                 kStyleSunken | kStyleHidden},
    {102, "label_1",    WControlKind::label,         {95,  0,   340, 25}, "",        "24.MS Sans Serif", kStyleCentred},
    {104, "cb_start",   WControlKind::command_button, {205, 160, 125, 35}, "Start",   kMemoryStartFont,   kStyleFramed},
    {105, "pictb_1",    WControlKind::picture_box,    {100, 60,  62,  53}, "",        {},                 kStyleFramed},
    {106, "pictb_2",    WControlKind::picture_box,    {170, 60,  62,  53}, "",        {},                 kStyleFramed},
    {107, "pictb_3",    WControlKind::picture_box,    {240, 60,  62,  53}, "",        {},                 kStyleFramed},
    {108, "pictb_4",    WControlKind::picture_box,    {310, 60,  63,  53}, "",        {},                 kStyleFramed},
    {109, "pictb_5",    WControlKind::picture_box,    {380, 60,  63,  53}, "",        {},                 kStyleFramed},
    {110, "pictb_7",    WControlKind::picture_box,    {170, 121, 63,  53}, "",        {},                 kStyleFramed},
    {111, "pictb_8",    WControlKind::picture_box,    {240, 120, 63,  52}, "",        {},                 kStyleFramed},
    {112, "pictb_9",    WControlKind::picture_box,    {310, 120, 63,  52}, "",        {},                 kStyleFramed},
    {113, "pictb_10",   WControlKind::picture_box,    {380, 120, 63,  52}, "",        {},                 kStyleFramed},
    {114, "pictb_11",   WControlKind::picture_box,    {100, 180, 62,  53}, "",        {},                 kStyleFramed},
    {115, "pictb_12",   WControlKind::picture_box,    {170, 180, 62,  53}, "",        {},                 kStyleFramed},
    {116, "pictb_13",   WControlKind::picture_box,    {240, 180, 62,  53}, "",        {},                 kStyleFramed},
    {117, "pictb_14",   WControlKind::picture_box,    {310, 180, 63,  53}, "",        {},                 kStyleFramed},
    {118, "pictb_15",   WControlKind::picture_box,    {380, 180, 63,  53}, "",        {},                 kStyleFramed},
    {119, "pictb_16",   WControlKind::picture_box,    {100, 240, 63,  52}, "",        {},                 kStyleFramed},
    {120, "pictb_17",   WControlKind::picture_box,    {170, 240, 63,  52}, "",        {},                 kStyleFramed},
    {121, "pictb_18",   WControlKind::picture_box,    {240, 240, 63,  52}, "",        {},                 kStyleFramed},
    {122, "pictb_19",   WControlKind::picture_box,    {310, 240, 63,  52}, "",        {},                 kStyleFramed},
    {123, "pictb_20",   WControlKind::picture_box,    {380, 240, 63,  52}, "",        {},                 kStyleFramed},
    {124, "cb_falsch",  WControlKind::command_button, {30,  45,  40,  13}, "falsch",  {},                 kStyleHidden},
    {125, "cb_richtig", WControlKind::command_button, {25,  65,  40,  14}, "richtig", {},                 kStyleHidden},
    {126, "pictb_6",    WControlKind::picture_box,    {100, 120, 63,  52}, "",        {},                 kStyleFramed},
    {128, "label_m",    WControlKind::label,         {0,   50,  75,  20}, "",        {},                 kStyleCentred | kStyleHidden},
    {130, "label_2",    WControlKind::label,         {95,  25,  340, 14}, "",        "12.MS Sans Serif", kStyleCentred},
};

inline constexpr WDialogTemplate ID_Form4{"ID_Form4", "Memory",          533,
                                          337,        "8.MS Sans Serif", kForm4Controls};
// clang-format on
