// SPDX-License-Identifier: GPL-3.0-or-later
// Dialog templates: declarative tables of a window and its controls, in dialog units.
#pragma once

#include <span>
#include <string_view>

// 4 horizontal dialog units are 6 pixels and 8 vertical units 13 pixels at 96 DPI (the
// average character width and the height of 8-point MS Sans Serif).
constexpr int dialog_units_to_pixels_x(int units) {
  return (units * 6 + (units >= 0 ? 2 : -2)) / 4;
}
constexpr int dialog_units_to_pixels_y(int units) {
  return (units * 13 + (units >= 0 ? 4 : -4)) / 8;
}

enum class WControlKind {
  command_button,
  label,
  picture_box,
  rich_text_box,
  text_box,
  combo_box,
  table,  // rows of texts under column headings
  chart,  // a line of values over time before bands of grades
};

// Style flags of a template control; combine with |.
// clang-format off
inline constexpr unsigned kStyleNone        = 0;
inline constexpr unsigned kStyleFramed      = 1u << 0;   // raised double border
inline constexpr unsigned kStyleSunken      = 1u << 1;   // sunken edge
inline constexpr unsigned kStyleBorder      = 1u << 2;   // thin border
inline constexpr unsigned kStyleCentred     = 1u << 3;   // text centred
inline constexpr unsigned kStyleHidden      = 1u << 4;   // not shown at creation
inline constexpr unsigned kStyleWordWrap    = 1u << 5;   // text breaks at the control's right edge
inline constexpr unsigned kStyleTransparent = 1u << 6;   // the window's colour shows through
inline constexpr unsigned kStyleMultiLine   = 1u << 7;   // text of several lines
inline constexpr unsigned kStyleLowerCase   = 1u << 8;   // typed letters become lower case
inline constexpr unsigned kStyleEditable    = 1u << 9;   // drop-down list with an edit field
inline constexpr unsigned kStyleReadOnly    = 1u << 10;  // text read, selected, copied, not changed
// clang-format on

struct WDialogRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

// One control of a template. Its name is the member name of the form's object that is bound
// to it ("cb_start"), which finds it by that name.
struct WTemplateControl {
  int id = 0;
  std::string_view name = {};
  WControlKind kind = WControlKind::label;
  WDialogRect rect;
  std::string_view text = {};
  std::string_view font = {};  // a font description; empty: the dialog's font
  unsigned style = kStyleNone;
};

struct WDialogTemplate {
  std::string_view name = {};
  std::string_view caption = {};
  int width = 0;  // client area, in dialog units
  int height = 0;
  std::string_view font = "8.MS Sans Serif";
  std::span<const WTemplateControl> controls;

  // The control of this name, or nullptr.
  constexpr const WTemplateControl* find(std::string_view control_name) const {
    for (const WTemplateControl& control : controls) {
      if (control.name == control_name) return &control;
    }
    return nullptr;
  }
};
