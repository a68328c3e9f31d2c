// SPDX-License-Identifier: GPL-3.0-or-later
// WForm and WModelessDialog: windows built from a dialog template.
#pragma once

#include <memory>
#include <span>

#include "wdialog_template.h"
#include "wevent.h"
#include "wgraphics.h"
#include "wlayout_template.h"
#include "wstring.h"

class QWidget;

class WForm {
 public:
  WForm();
  virtual ~WForm();
  WForm(const WForm&) = delete;
  WForm& operator=(const WForm&) = delete;

  WEvent<> CreateEvent;   // the window and its template controls exist; set them up
  WEvent<> CloseEvent;    // the player asks to close; unhandled, the window is destroyed
  WEvent<> DestroyEvent;  // the window is going; its owned windows are already gone
  WEvent<const WMouseEvent&> MouseMoveEvent;  // over the window's own background
  // Once per window, soon after it was first drawn: for work that must not hold up its first
  // frame.
  WEvent<> FirstFrameEvent;

  // Creates the window from `dialog` at its template size, owned by `owner` (none: a window of
  // its own), and fires CreateEvent before returning. An owned window stays in front of its
  // owner, is hidden while the owner is minimised and is destroyed with it.
  // Fails, with last_error() "The window has already been created.", if this object has one,
  // and with the reason given to fail_creation if a creation handler gave one.
  bool create(const WDialogTemplate& dialog, WForm* owner);
  // Creates the window from `layout` as create does from a dialog template: its controls stand in
  // rows that grow and shrink with the window and scroll when it is too small, its button row
  // stays in sight, and Escape closes it as its close box does.
  bool create(const WLayoutTemplate& layout, WForm* owner);
  // Destroys the owned windows, fires DestroyEvent and removes the window; false if none.
  bool destroy();
  bool has_window() const;
  // The close handling every window of the program shares: destroys the window and, if this
  // is the application's main form, posts the quit request with code 0. Returns true, so
  // that no default close processing follows.
  bool close_window();
  const WString& last_error() const;

  // Centres the window over its owner's client area, or over the work area without owner,
  // keeping it inside the work area; a maximised or minimised window stays as it is.
  void center_window();
  void show_maximized();
  // A window of a layout template takes the size its rows ask for now, within the screen's free
  // area, and is centred again; another window stays as it is.
  void fit_to_rows();
  // Shows the window in front of the program's others, restored if it was minimised, and gives
  // it the keyboard focus.
  void bring_to_front();
  void set_visible(bool visible);
  void set_font(const WFont& font);
  void set_back_color(WColor color);
  void set_fore_color(WColor color);
  void set_icon(int resource_id);
  // Sets the mouse pointer over the window at once and keeps it.
  void set_pointer(const WCursor& cursor);
  void set_name(const WString& name);
  const WString& get_name() const;
  // Names the window after what it shows: screen readers hear `title`, and a window whose
  // template has no caption shows it in its title bar, and so in the taskbar.
  void set_title(const WString& title);
  // A text that this form's windows end their title with, now and at later openings, after the
  // template's caption or the title set: " – Lena". Empty: none.
  void set_title_ending(const WString& ending);
  // Puts the shown pressable controls (WControl::set_pressable) next to each other in the
  // keyboard order in which they are read on screen: row by row from the top, each row from the
  // left. Call it again after moving or showing them.
  void order_pressable_controls_by_place();
  // Keyboard (Tab) and stacking order of the template controls: the first id is on top.
  void set_control_order(std::span<const int> ids);

  // Tells, after firing one of this form's events, whether a handler deleted the form.
  WLifeWatch watch() const;

  // The window, or nullptr; for the library's controls and for tests.
  QWidget* native() const;
  // The template control with this id in the current window, or nullptr.
  QWidget* template_control(int id) const;

 protected:
  // Called by a creation handler that cannot set the window up: once the handlers are done
  // the window is destroyed and create fails with `reason`, which is also logged, as it tells
  // of a fault in the program.
  void fail_creation(const WString& reason);

 private:
  // Makes the window of a template with `caption` and `font`, its client area `width` by
  // `height` dialog units; none if this form has one already.
  QWidget* begin_window(std::string_view caption, std::string_view font, int width, int height,
                        WForm* owner);
  // Takes the window built, fires CreateEvent and ends the creation as a handler decided.
  bool finish_creation(WForm* owner);
  // Shows the title and its ending where the window and screen readers show them.
  void show_title();

  struct Impl;
  std::unique_ptr<Impl> impl_;
  friend struct WFormAccess;
};

// A window created from a dialog template that does not block the rest of the application.
class WModelessDialog : public WForm {};
