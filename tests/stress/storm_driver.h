// SPDX-License-Identifier: GPL-3.0-or-later
// StormDriver: plays a list of storm events on the real menu and its exercise windows,
// offscreen, and checks after every event that the program is still sound.
#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include "storm_events.h"

class QTimer;
class QWidget;
class Form1;

namespace wtesting {
class TemporaryWorkingDirectory;
}

struct StormOutcome {
  std::size_t events_run = 0;
  // What broke first, and at which event (counted from 0); empty while all is well.
  std::string failure;
  std::size_t failed_at = 0;
  // How far the storm got: rounds finished per family (path, arithmetic, memory, words),
  // message boxes seen and other modal dialogs cancelled.
  std::array<int, 4> rounds_finished{};
  int message_boxes = 0;
  int dialogs_cancelled = 0;
};

class StormDriver {
 public:
  StormDriver();
  ~StormDriver();
  StormDriver(const StormDriver&) = delete;
  StormDriver& operator=(const StormDriver&) = delete;

  // Opens the menu in a fresh working directory, plays `events` in order (the ones that come
  // while a message box is open are played inside its loop; any other modal dialog is
  // cancelled), answers what is left open, and closes the menu. Stops at the first broken
  // invariant.
  StormOutcome run(const StormEvents& events);

  // Where a crash (an abort, a fault) or a hang in `run` notes the index of the event it came
  // at, as a decimal line, for a parent process that cannot learn it otherwise; -1: nowhere.
  // After the last event the index is the list's length.
  void note_crashes_in(int descriptor);

 private:
  void run_next();
  // Lets the answers still being read off the GUI thread arrive.
  void wait_for_reads();
  void run_event(const StormEvent& event);
  void pump_inside_modal_dialog();

  void open_menu();
  void click(const StormEvent& event, bool twice);
  void mouse_move(const StormEvent& event);
  void press_key(const StormEvent& event);
  void type_text(const StormEvent& event);
  void paste(const StormEvent& event);
  void press_menu_button(const StormEvent& event);
  void close_window(const StormEvent& event);
  void tick_timer(const StormEvent& event);
  void change_hand_off(const StormEvent& event);
  void play_move(const StormEvent& event);

  // The first broken invariant, or empty.
  std::string check_invariants();
  std::string check_windows();
  std::string check_rules() const;
  std::string check_hand_off();
  void count_progress();

  const StormEvents* events_ = nullptr;
  std::size_t next_ = 0;
  StormOutcome outcome_;
  bool inside_pump_ = false;
  std::unique_ptr<wtesting::TemporaryWorkingDirectory> directory_;
  std::unique_ptr<Form1> menu_;
  std::unique_ptr<QTimer> pump_;
  // The hand-off file as last seen (none: absent); the program may change it only to a variant.
  std::optional<std::string> hand_off_seen_;
  std::array<bool, 4> rounds_over_{};
  const QWidget* last_box_ = nullptr;
  int crash_note_ = -1;
};
