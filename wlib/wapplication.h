// SPDX-License-Identifier: GPL-3.0-or-later
// WExeApplication: the application object that starts, runs and ends the program.
#pragma once

#include <optional>

#include "wevent.h"

class WForm;

// The exit code of a program that finds no window system to show its windows on.
inline constexpr int kNoDisplayExitCode = 1;

// What the start handler decides about the run.
struct WApplicationEventData {
  int exit_code = 0;   // the process's exit code
  bool abort = false;  // set during StartEvent to skip RunEvent
};

class WExeApplication {
 public:
  WExeApplication();
  virtual ~WExeApplication();
  WExeApplication(const WExeApplication&) = delete;
  WExeApplication& operator=(const WExeApplication&) = delete;

  WEvent<WApplicationEventData&> StartEvent;  // create the main window
  WEvent<WApplicationEventData&> RunEvent;    // run the message loop
  WEvent<WApplicationEventData&> EndEvent;    // clean up
  WEvent<> HelpEvent;                         // F1 was pressed in one of the program's windows
  // The window system cannot be reached, so no window can open: after the handlers (which tell
  // the player why) the process ends with kNoDisplayExitCode.
  WEvent<> NoDisplayEvent;

  // Sets up the GUI (or uses the one already there), fires StartEvent, then RunEvent
  // unless aborted, then EndEvent, and returns the exit code. In the GUI set up here, an
  // exception that escapes an event handler is told on stderr in one line, and the program goes
  // on.
  int run(int argc, char** argv);
  // Handles events until a quit request arrives; returns the request's code.
  int run_message_loop();
  // Asks the message loop to end with `exit_code`; a loop that is not running yet ends as
  // soon as it runs.
  void post_quit(int exit_code);

  void set_main_form(WForm* form) { main_form_ = form; }
  WForm* main_form() const { return main_form_; }

  // The application object of this process, or nullptr.
  static WExeApplication* instance();

 private:
  WForm* main_form_ = nullptr;
  // A quit request that no running loop has taken yet.
  std::optional<int> quit_request_;
  bool loop_running_ = false;
};
