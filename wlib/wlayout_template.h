// SPDX-License-Identifier: GPL-3.0-or-later
// Layout templates: declarative tables of a window whose controls stand in rows that Qt's layouts
// size to the window, for windows of reading and choosing rather than of play. The rows scroll
// when the window is too small for them; the button row below them never does.
#pragma once

#include <span>
#include <string_view>

#include "wdialog_template.h"

// Where a control of a layout template stands. The controls of one row stand side by side in the
// order of the table; the rows stand one below the other.
struct WLayoutPlace {
  int row = 0;           // from the top, from 0; kButtonRow: the row below that never scrolls
  int width_share = 0;   // its share of the row's width to spare; 0: its own width
  int height_share = 0;  // its share of the window's height to spare; 0: its own height
};

// The row below the scrolled rows, which stays in sight at every size: its controls stand at its
// right, as a dialog's buttons do.
inline constexpr int kButtonRow = -1;

struct WDialogSize {
  int width = 0;  // dialog units
  int height = 0;
};

// One control of a layout template; as a dialog template's control, with a place in the rows
// instead of a rectangle.
struct WLayoutControl {
  int id = 0;
  std::string_view name = {};
  WControlKind kind = WControlKind::label;
  WLayoutPlace place;
  std::string_view text = {};
  std::string_view font = {};  // a font description; empty: the window's font
  unsigned style = kStyleNone;
  WDialogSize least = {};  // the least size in dialog units, at the zoom; 0: what its content asks

  // The same control as a dialog template describes it, its least size as its rectangle's.
  constexpr WTemplateControl as_template_control() const {
    return {id, name, kind, {0, 0, least.width, least.height}, text, font, style};
  }
};

struct WLayoutTemplate {
  std::string_view name = {};
  std::string_view caption = {};
  int width = 0;   // the client area the window opens with, in dialog units; less where the
  int height = 0;  // screen has less room
  std::string_view font = "8.MS Sans Serif";
  std::span<const WLayoutControl> controls;
  // While the window is open its owner and the owner's other windows take no input: a dialog to
  // finish first.
  bool blocks_owner = false;

  // The control of this name, or nullptr.
  constexpr const WLayoutControl* find(std::string_view control_name) const {
    for (const WLayoutControl& control : controls) {
      if (control.name == control_name) return &control;
    }
    return nullptr;
  }
};
