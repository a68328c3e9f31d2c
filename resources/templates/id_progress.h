// SPDX-License-Identifier: GPL-3.0-or-later
// Layout template ID_Progress: the window "Fortschritt": whose progress (with a teacher's login,
// "Klasse" beside it) and which period; the players' dialog, the export (plain, or for a
// spreadsheet) and the parents' PIN; this week and the last, per exercise the last and the best
// with the way it goes and what to practise next; the chart of one exercise, a point a day; the
// table of the rounds, and apart those with a time in the future; "Schließen", which stays in
// sight at every size.
#pragma once

#include "wlayout_template.h"

inline constexpr unsigned kProgressTable = kStyleSunken;
inline constexpr unsigned kProgressText = kStyleWordWrap;

// clang-format off
inline constexpr WLayoutControl kProgressControls[] = {
    // id  name              kind                          row         width height  text                           font                     style            least
    {101, "label_titel",     WControlKind::label,          {0},                      "Fortschritt",                 "14.MS Sans Serif"},
    {102, "label_spieler",   WControlKind::label,          {1},                      "Fortschritt von:"},
    {103, "combo_spieler",   WControlKind::combo_box,      {1},                      "",                            {},                      kStyleNone,      {90, 0}},
    {122, "cb_klasse",       WControlKind::command_button, {1},                      "Klasse"},
    {104, "label_zeitraum",  WControlKind::label,          {1},                      "Zeitraum:"},
    {105, "combo_zeitraum",  WControlKind::combo_box,      {1},                      "",                            {},                      kStyleNone,      {80, 0}},
    {106, "cb_spieler",      WControlKind::command_button, {2},                      "Spieler verwalten …"},
    {107, "cb_export",       WControlKind::command_button, {2},                      "Als CSV-Datei speichern …"},
    {108, "cb_export_tabelle", WControlKind::command_button, {2},                    "Für Tabellenkalkulation speichern …"},
    {109, "cb_pin",          WControlKind::command_button, {2},                      "Eltern-PIN …"},
    {110, "label_meldung",   WControlKind::label,          {3,          1},          "",                            {},                      kProgressText},
    {111, "label_woche",     WControlKind::label,          {4,          1},          "",                            "10.MS Sans Serif.Bold", kProgressText},
    {112, "label_vorwoche",  WControlKind::label,          {5,          1},          "",                            {},                      kProgressText},
    {113, "label_naechstes", WControlKind::label,          {6,          1},          "",                            "10.MS Sans Serif.Bold", kProgressText},
    {114, "tbl_uebungen",    WControlKind::table,          {7,          1},          "",                            {},                      kProgressTable,  {0, 50}},
    {115, "label_verlauf",   WControlKind::label,          {8,          1},          "",                            {},                      kProgressText},
    {116, "chart_verlauf",   WControlKind::chart,          {9,          1,    3},    "",                            {},                      kStyleNone,      {0, 110}},
    {117, "label_runden",    WControlKind::label,          {10},                     "Die Runden des Zeitraums:"},
    {118, "tbl_runden",      WControlKind::table,          {11,         1,    2},    "",                            {},                      kProgressTable,  {0, 60}},
    {119, "label_zukunft",   WControlKind::label,          {12},                     "Runden mit einer Uhrzeit in der Zukunft"},
    {120, "tbl_zukunft",     WControlKind::table,          {13,         1,    1},    "",                            {},                      kProgressTable,  {0, 40}},
    {121, "cb_ok",           WControlKind::command_button, {kButtonRow},             "Schließen"},
};

inline constexpr WLayoutTemplate ID_Progress{"ID_Progress", "Fortschritt", 640, 440,
                                             "8.MS Sans Serif", kProgressControls};
// clang-format on
