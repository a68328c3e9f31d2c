// SPDX-License-Identifier: GPL-3.0-or-later
// Dialog template ID_Form2: the number and letter path.
#pragma once

#include "wdialog_template.h"

inline constexpr unsigned kPathCell = kStyleFramed | kStyleCentred;
inline constexpr std::string_view kPathCellFont = "14.MS Sans Serif";

// clang-format off
inline constexpr WTemplateControl kForm2Controls[] = {
    // id  name            kind                         x    y    w    h    text     font                style
    {101, "rtb_zs",       WControlKind::rich_text_box,   {0,   0,   48,  15}, "",      {},                 kStyleSunken | kStyleHidden},
    {102, "label_1",      WControlKind::label,         {105, 90,  36,  25}, "1",     kPathCellFont,      kPathCell},
    {103, "label_2",      WControlKind::label,         {160, 55,  35,  25}, "2",     kPathCellFont,      kPathCell},
    {104, "label_3",      WControlKind::label,         {320, 60,  35,  26}, "3",     kPathCellFont,      kPathCell},
    {105, "label_4",      WControlKind::label,         {250, 50,  35,  25}, "4",     kPathCellFont,      kPathCell},
    {106, "label_5",      WControlKind::label,         {385, 85,  36,  25}, "5",     kPathCellFont,      kPathCell},
    {107, "label_6",      WControlKind::label,         {195, 165, 36,  25}, "6",     kPathCellFont,      kPathCell},
    {108, "label_7",      WControlKind::label,         {215, 95,  36,  24}, "7",     kPathCellFont,      kPathCell},
    {109, "label_8",      WControlKind::label,         {295, 110, 35,  25}, "8",     kPathCellFont,      kPathCell},
    {110, "label_9",      WControlKind::label,         {350, 165, 35,  25}, "9",     kPathCellFont,      kPathCell},
    {111, "label_10",     WControlKind::label,         {125, 135, 35,  24}, "10",    kPathCellFont,      kPathCell},
    {112, "label_11",     WControlKind::label,         {270, 170, 35,  24}, "11",    kPathCellFont,      kPathCell},
    {113, "label_12",     WControlKind::label,         {260, 225, 35,  25}, "12",    kPathCellFont,      kPathCell},
    {114, "label_13",     WControlKind::label,         {360, 210, 35,  24}, "13",    kPathCellFont,      kPathCell},
    {115, "label_14",     WControlKind::label,         {160, 215, 35,  25}, "14",    kPathCellFont,      kPathCell},
    {116, "label_15",     WControlKind::label,         {385, 130, 36,  25}, "15",    kPathCellFont,      kPathCell},
    {117, "label_16",     WControlKind::label,         {235, 130, 35,  25}, "16",    kPathCellFont,      kPathCell},
    {118, "label_17",     WControlKind::label,         {160, 100, 35,  25}, "17",    kPathCellFont,      kPathCell},
    {119, "label_18",     WControlKind::label,         {415, 180, 35,  25}, "18",    kPathCellFont,      kPathCell},
    {120, "label_19",     WControlKind::label,         {125, 175, 35,  24}, "19",    kPathCellFont,      kPathCell},
    {121, "label_20",     WControlKind::label,         {305, 200, 36,  25}, "20",    kPathCellFont,      kPathCell},
    {122, "cb_farbe",     WControlKind::command_button, {280, 5,   40,  14}, "",      {},                 kStyleHidden},
    {123, "cb_start",     WControlKind::command_button, {225, 155, 85,  30}, "Start", kPathCellFont,      kStyleFramed},
    {124, "label_21",     WControlKind::label,         {210, 200, 35,  25}, "21",    kPathCellFont,      kPathCell},
    {125, "label_22",     WControlKind::label,         {85,  50,  35,  24}, "22",    kPathCellFont,      kPathCell},
    {126, "label_23",     WControlKind::label,         {385, 50,  36,  25}, "23",    kPathCellFont,      kPathCell},
    {127, "label_24",     WControlKind::label,         {340, 115, 35,  25}, "24",    kPathCellFont,      kPathCell},
    {128, "label_25",     WControlKind::label,         {90,  225, 35,  25}, "25",    kPathCellFont,      kPathCell},
    {129, "label_26",     WControlKind::label,         {315, 250, 35,  25}, "26",    kPathCellFont,      kPathCell},
    {130, "label_27",     WControlKind::label,         {185, 260, 36,  26}, "27",    kPathCellFont,      kPathCell},
    {131, "label_28",     WControlKind::label,         {370, 260, 35,  26}, "28",    kPathCellFont,      kPathCell},
    {132, "label_titel",  WControlKind::label,         {135, 0,   240, 25}, "",      "24.MS Sans Serif", kStyleCentred},
    {134, "label_zeit",   WControlKind::label,         {0,   0,   60,  15}, "",      "10.MS Sans Serif"},
    {135, "cb_ende",      WControlKind::command_button, {440, 45,  40,  13}, "ende",  {},                 kStyleHidden},
    {136, "rtb_ergebnis", WControlKind::rich_text_box,   {100, 65,  325, 85}, "",      "12.MS Sans Serif", kStyleMultiLine | kStyleHidden},
    {137, "label_titel2", WControlKind::label,         {135, 25,  235, 15}, "",      "12.MS Sans Serif", kStyleCentred},
};

inline constexpr WDialogTemplate ID_Form2{"ID_Form2", "", 533, 340, "8.MS Sans Serif",
                                          kForm2Controls};
// clang-format on
