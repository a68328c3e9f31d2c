// SPDX-License-Identifier: GPL-3.0-or-later
// Dialog template ID_Help: the help window, with its two pages "Hilfe" and "Über" and the choice
// of the windows' size.
#pragma once

#include "wdialog_template.h"

// clang-format off
inline constexpr WTemplateControl kHelpControls[] = {
    // id  name         kind                         x    y    w    h    text                 font                style
    {101, "cb_hilfe",   WControlKind::command_button, {5,   5,   60,  14},  "Hilfe"},
    {102, "cb_ueber",   WControlKind::command_button, {70,  5,   90,  14},  "Über Denkfalke 07"},
    {103, "rtb_text",   WControlKind::rich_text_box,   {5,   24,  330, 200}, "",                  "10.MS Sans Serif", kStyleMultiLine | kStyleSunken | kStyleReadOnly},
    {104, "label_zoom", WControlKind::label,          {5,   232, 75,  10},  "Größe der Fenster:"},
    // The height includes the opened list; the box itself is one line high.
    {105, "combo_zoom", WControlKind::combo_box,      {80,  230, 60,  120}},
    {106, "cb_ok",      WControlKind::command_button, {275, 230, 60,  14},  "Schließen"},
};

inline constexpr WDialogTemplate ID_Help{"ID_Help", "Hilfe", 340, 250, "8.MS Sans Serif",
                                         kHelpControls};
// clang-format on
