// SPDX-License-Identifier: GPL-3.0-or-later
// ApplicationClass: starts the game with its main menu and ends it when the menu closes.
#pragma once

#include <memory>
#include <optional>

#include "command_line.h"
#include "form1.h"
#include "game_files.h"
#include "round_outbox.h"
#include "server_link.h"
#include "wapplication.h"

class ApplicationClass : public WExeApplication {
 public:
  // The game keeps its files in that place.
  explicit ApplicationClass(FilePlace file_place = FilePlace::working_directory);
  ~ApplicationClass() override;

  // The zoom this start asks for (--zoom); without it, the zoom kept from the last start.
  void ask_for_zoom(std::optional<ZoomChoice> zoom) { zoom_request_ = zoom; }
  // Whether the progress window opens with the menu (--progress).
  void ask_for_progress(bool show) { show_progress_ = show; }

  // The link to the school server, once the menu's first frame is shown where one is
  // configured; none otherwise.
  ServerLink* server_link() { return server_link_.get(); }

 private:
  bool on_start(WApplicationEventData& data);
  bool on_run(WApplicationEventData& data);
  bool on_end(WApplicationEventData& data);
  // Creates the menu, keeping its files in `files`, its rounds recorded for the player kept in
  // the settings, and its window; leaves no main form when that fails.
  void create_main_form(const GameFiles& files);
  // Shows the windows at the zoom asked for or kept, and keeps every change of it from now on.
  void take_zoom();
  // Starts sending the rounds to the school server, where one is configured.
  void link_school_server();

  const FilePlace file_place_;
  std::optional<ZoomChoice> zoom_request_;
  bool show_progress_ = false;
  std::optional<WEvent<int>::HandlerId> zoom_keeper_;
  std::unique_ptr<Form1> main_form_;
  // The outbox of the menu's record, and the link that empties it; both go before the menu.
  std::unique_ptr<RoundOutbox> outbox_;
  std::unique_ptr<ServerLink> server_link_;
};
