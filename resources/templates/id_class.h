// SPDX-License-Identifier: GPL-3.0-or-later
// Layout template ID_Class: the window "Klasse" of the window "Fortschritt", for a teacher's
// login: which class, what stops the server, the table of the class's children by exercises
// (each cell the child's last grade in its colour), and the class's rounds of this week.
#pragma once

#include "wlayout_template.h"

// clang-format off
inline constexpr WLayoutControl kClassControls[] = {
    // id  name            kind                          row         width height  text                         font  style           least
    {101, "label_klasse",  WControlKind::label,          {0},                      "Klasse:"},
    {102, "combo_klasse",  WControlKind::combo_box,      {0},                      "",                          {},   kStyleNone,     {50, 0}},
    {103, "label_meldung", WControlKind::label,          {1,          1},          "",                          {},   kStyleWordWrap},
    {104, "label_noten",   WControlKind::label,          {2,          1},          "Die letzte Note jedes Kindes in jeder Übung. Wer ein Kind wählt, sieht im Fortschritt dessen Runden.", {}, kStyleWordWrap},
    {105, "tbl_klasse",    WControlKind::table,          {3,          1,    3},    "",                          {},   kStyleSunken,   {0, 90}},
    {106, "label_woche",   WControlKind::label,          {4,          1},          "Die Runden dieser Woche:"},
    {107, "tbl_woche",     WControlKind::table,          {5,          1,    2},    "",                          {},   kStyleSunken,   {0, 60}},
    {108, "cb_ok",         WControlKind::command_button, {kButtonRow},             "Schließen"},
};

inline constexpr WLayoutTemplate ID_Class{"ID_Class", "Klasse", 720, 400, "8.MS Sans Serif",
                                          kClassControls};
// clang-format on
