// SPDX-License-Identifier: GPL-3.0-or-later
// Dialog template ID_Progress: the progress window "Fortschritt": the player and the period, the
// players' names, per exercise the rounds, the last and the best, the chart of one exercise and
// the table of the rounds.
#pragma once

#include "wdialog_template.h"

inline constexpr unsigned kProgressTable = kStyleSunken;

// clang-format off
inline constexpr WTemplateControl kProgressControls[] = {
    // id  name             kind                          x    y    w    h    text                           font                style
    {101, "label_titel",    WControlKind::label,          {5,   3,   200, 16},  "Fortschritt",                 "14.MS Sans Serif"},
    {102, "label_spieler",  WControlKind::label,          {5,   26,  32,  10},  "Spieler:"},
    {103, "combo_spieler",  WControlKind::combo_box,      {40,  24,  100, 100}},
    {104, "label_zeitraum", WControlKind::label,          {150, 26,  38,  10},  "Zeitraum:"},
    {105, "combo_zeitraum", WControlKind::combo_box,      {190, 24,  90,  60}},
    {106, "cb_export",      WControlKind::command_button, {505, 23,  130, 14},  "Als CSV-Datei speichern …"},
    {107, "label_name",     WControlKind::label,          {5,   42,  32,  10},  "Name:"},
    {108, "textb_name",     WControlKind::text_box,       {40,  40,  100, 13},  "",                            {},                 kStyleBorder},
    {109, "cb_neu",         WControlKind::command_button, {145, 40,  55,  14},  "Hinzufügen"},
    {110, "cb_umbenennen",  WControlKind::command_button, {204, 40,  60,  14},  "Umbenennen"},
    {111, "cb_entfernen",   WControlKind::command_button, {268, 40,  55,  14},  "Entfernen"},
    {112, "label_meldung",  WControlKind::label,          {5,   57,  630, 16},  "",                            {},                 kStyleWordWrap},
    {113, "tbl_uebungen",   WControlKind::table,          {5,   75,  630, 96},  "",                            {},                 kProgressTable},
    {114, "label_verlauf",  WControlKind::label,          {5,   178, 32,  10},  "Verlauf:"},
    {115, "combo_uebung",   WControlKind::combo_box,      {40,  176, 150, 150}},
    {116, "chart_verlauf",  WControlKind::chart,          {5,   192, 630, 118}},
    {117, "label_runden",   WControlKind::label,          {5,   314, 200, 10},  "Die Runden des Zeitraums:"},
    {118, "tbl_runden",     WControlKind::table,          {5,   325, 630, 92},  "",                            {},                 kProgressTable},
    {119, "cb_ok",          WControlKind::command_button, {575, 421, 60,  14},  "Schließen"},
};

inline constexpr WDialogTemplate ID_Progress{"ID_Progress", "Fortschritt", 640, 440,
                                             "8.MS Sans Serif", kProgressControls};
// clang-format on
