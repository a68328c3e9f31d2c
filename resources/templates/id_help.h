// SPDX-License-Identifier: GPL-3.0-or-later
// Layout template ID_Help: the help window, with its two pages "Hilfe" and "Über", the choice of
// the windows' size, and "Schließen", which stays in sight at every size.
#pragma once

#include "wlayout_template.h"

// clang-format off
inline constexpr WLayoutControl kHelpControls[] = {
    // id  name         kind                          row         width height  text                  font                style                                             least
    {101, "cb_hilfe",   WControlKind::command_button, {0},                      "Hilfe"},
    {102, "cb_ueber",   WControlKind::command_button, {0},                      "Über Denkfalke 07"},
    {103, "rtb_text",   WControlKind::rich_text_box,  {1,          1,    1},    "",                   "10.MS Sans Serif", kStyleMultiLine | kStyleSunken | kStyleReadOnly, {120, 60}},
    {104, "label_zoom", WControlKind::label,          {2},                      "Größe der Fenster:"},
    {105, "combo_zoom", WControlKind::combo_box,      {2},                      "",                   {},                 kStyleNone,                                       {60, 0}},
    {106, "cb_ok",      WControlKind::command_button, {kButtonRow},             "Schließen"},
};

inline constexpr WLayoutTemplate ID_Help{"ID_Help", "Hilfe", 340, 250, "8.MS Sans Serif",
                                         kHelpControls};
// clang-format on
