// SPDX-License-Identifier: GPL-3.0-or-later
// The controls of a form: objects attached to the template controls of its window by id.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "wdialog_template.h"
#include "wevent.h"
#include "wgraphics.h"
#include "wstring.h"

class QWidget;
class WForm;

class WControl {
 public:
  virtual ~WControl();
  WControl(const WControl&) = delete;
  WControl& operator=(const WControl&) = delete;

  WEvent<> ClickEvent;                             // a button was clicked
  WEvent<const WMouseEvent&> LeftButtonDownEvent;  // the left mouse button went down on it
  // The mouse moved over it. While no handler is bound, the window reports the move as one
  // over its background instead.
  WEvent<const WMouseEvent&> MouseMoveEvent;

  // Binds this object to the template control `id` of `form`'s window; false if the window
  // has no control of that id and kind. Every other operation does nothing until then,
  // and again once the window is gone.
  bool attach(WForm& form, int id);
  bool is_attached() const;

  void set_text(const WString& text);
  WString get_text() const;
  void set_visible(bool visible);
  void show() { set_visible(true); }
  void hide() { set_visible(false); }
  bool is_visible() const;
  void set_font(const WFont& font);
  void set_fore_color(WColor color);
  void set_back_color(WColor color);
  // Position of the top left corner in pixels, relative to the window's client area.
  int get_left() const;
  int get_top() const;
  void set_left(int left);
  void set_top(int top);
  void set_focus();
  void set_tab_stop(bool tab_stop);
  // The member name ("cb_1"), kept as the control's object name. A screen reader reads the
  // control's visible text instead, or what set_accessible_name gave it.
  void set_name(const WString& name);
  const WString& get_name() const;
  // What a screen reader says of the control in place of its visible text: for one whose
  // text does not tell what it is, as a picture. Empty: its visible text again.
  void set_accessible_name(const WString& name);
  // A pressable label or picture acts as a button for the keyboard and for screen readers
  // (a path cell, a memory card): while shown it is a tab stop with a focus frame, Space on
  // it fires LeftButtonDownEvent as a left press in its middle does, the arrow keys move the
  // focus to the nearest pressable control in that direction in the same row or column, and
  // it is announced as a button. The mouse does not focus it and finds it as before.
  void set_pressable(bool pressable);

  QWidget* native() const;

 protected:
  explicit WControl(WControlKind kind);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

class WCommandButton : public WControl {
 public:
  WCommandButton() : WControl(WControlKind::command_button) {}
  void set_pushed(bool pushed);
};

class WLabel : public WControl {
 public:
  WLabel() : WControl(WControlKind::label) {}
  // Makes this label the one that names `control` (a box or list) for screen readers, which read
  // its text with the control's.
  void set_label_for(WControl& control);
};

class WPictureBox : public WControl {
 public:
  WPictureBox() : WControl(WControlKind::picture_box) {}
  // Shows the bitmap at its own size in the top left corner.
  void set_bitmap(const WBitmap& bitmap);
};

class WRichTextBox : public WControl {
 public:
  WRichTextBox() : WControl(WControlKind::rich_text_box) {}
  // Line `index` (from 0) of the box's text without its line end; empty past the end.
  WString get_line(int index) const;
  int get_line_count() const;
};

class WTextBox : public WControl {
 public:
  WTextBox() : WControl(WControlKind::text_box) {}

  WEvent<> ReturnPressedEvent;  // the Enter or Return key was pressed in the box
};

class WComboBox : public WControl {
 public:
  WComboBox() : WControl(WControlKind::combo_box) {}
  void add_item(const WString& item);
  // Removes every item; the edit field keeps its text.
  void clear_items();
  // Marks the item `item` as the one the opened list starts at; the edit field keeps its text.
  // False if there is no such item.
  bool mark_item(const WString& item);
  // The index of the item shown or marked; -1 for none.
  int current_index() const;
  // Fired when the player picks an item of the list.
  WEvent<> ItemPickedEvent;
  // Height in pixels of the box together with its opened list.
  void set_drop_down_height(int pixels);
};

class WTable : public WControl {
 public:
  WTable() : WControl(WControlKind::table) {}
  // Shows `count` rows under `headings`; `cell` gives the text of a cell when the table shows it,
  // so a table of many rows opens at once. With `more`, rows follow: MoreRowsWantedEvent asks
  // for them once the player scrolls to the end, and add_rows shows them.
  void set_rows(const std::vector<WString>& headings, int count,
                std::function<WString(int row, int column)> cell, bool more = false);
  // Shows `count` rows more after those shown, their texts from set_rows' `cell`, keeping the
  // current row and the scroll position; `more` as set_rows.
  void add_rows(int count, bool more);
  // Gives the cells a background of their own, now and after set_rows, where `color` gives one:
  // a light colour, as their text is black then.
  void set_cell_colors(std::function<std::optional<WColor>(int row, int column)> color);
  // The background `color` gave a cell; none for the table's own.
  std::optional<WColor> cell_color(int row, int column) const;
  // Fired once the player reached the end of rows that have more after them; again only after
  // add_rows or set_rows.
  WEvent<> MoreRowsWantedEvent;
  int row_count() const;
  // The text of a cell, as the table shows it.
  WString cell_text(int row, int column) const;

  // Fired with the row the player made the table's current one, by a click or the arrow keys.
  WEvent<int> RowChosenEvent;
  // Makes `row` the current one and scrolls to it, without RowChosenEvent; -1: none.
  void choose_row(int row);
  // The current row; -1 for none.
  int chosen_row() const;
};

// What a chart shows: a line of values, one a day, in front of bands of grades.
struct WChartPoint {
  std::int64_t day = 0;  // a day of the local calendar, counted from 1970-01-01
  double value = 0;
  WString tooltip;  // what the point tells when the pointer rests on it
};

struct WChartBand {
  double from = 0;  // the band covers values from .. to
  double to = 0;
  WString label;  // what the legend says of it ("Note 1")
  WColor color;
};

struct WChartData {
  WString value_axis;  // what the values count, and which way is better, beside the axis
  WString line;        // what the legend calls the line of values
  double lowest = 0;   // the range of the value axis
  double highest = 1;
  std::vector<WChartPoint> points;  // one a day, in the order of the days
  std::vector<WChartBand> bands;
};

class WChart : public WControl {
 public:
  WChart() : WControl(WControlKind::chart) {}
  // Shows `data`: each day shown on the time axis has one label, no two alike, as many as there
  // is room for; texts, axes and background in the desktop's colours, the bands in theirs. The
  // charts are drawn by a module loaded at the first chart shown, so that the program starts
  // without it; false, and `unavailable_text` shown instead, if it cannot be.
  bool show_data(const WChartData& data, const WString& unavailable_text);
  // Loads the charts' module on a thread of its own, if it is not loaded: for a window that will
  // show a chart soon, so that it does not wait for the module then. Returns at once.
  static void load_module_ahead();
};
