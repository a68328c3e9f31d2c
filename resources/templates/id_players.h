// SPDX-License-Identifier: GPL-3.0-or-later
// Layout template ID_Players: the dialog "Spieler verwalten", where a parent adds, renames and
// removes players; a dialog of the window "Fortschritt", which waits while it is open. Its message
// has room for two lines from the start.
#pragma once

#include "wlayout_template.h"

// clang-format off
inline constexpr WLayoutControl kPlayersControls[] = {
    // id  name            kind                          row         width height  text           font  style           least
    {101, "label_spieler", WControlKind::label,          {0},                      "Spieler:",    {},   kStyleNone,     {45, 0}},
    {102, "combo_spieler", WControlKind::combo_box,      {0,          1},          "",            {},   kStyleNone,     {100, 0}},
    {103, "label_name",    WControlKind::label,          {1},                      "Neuer Name:", {},   kStyleNone,     {45, 0}},
    {104, "textb_name",    WControlKind::text_box,       {1,          1},          "",            {},   kStyleBorder,   {100, 0}},
    {105, "cb_neu",        WControlKind::command_button, {2},                      "Hinzufügen"},
    {106, "cb_umbenennen", WControlKind::command_button, {2},                      "Umbenennen"},
    {107, "cb_entfernen",  WControlKind::command_button, {2},                      "Entfernen …"},
    {108, "label_meldung", WControlKind::label,          {3,          1},          "",            {},   kStyleWordWrap, {0, 20}},
    {109, "cb_ok",         WControlKind::command_button, {kButtonRow},             "Schließen"},
};

inline constexpr WLayoutTemplate ID_Players{"ID_Players", "Spieler verwalten", 260, 95,
                                            "8.MS Sans Serif", kPlayersControls, true};
// clang-format on
