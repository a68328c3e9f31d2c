// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up and shutdown of the game.
#include "application_class.h"

#include <cstdio>
#include <optional>
#include <string>
#include <utility>

#include "player_choice.h"
#include "service_lookup.h"
#include "wsettings.h"
#include "wzoom.h"

namespace {
// Where the zoom is kept across starts, as zoom_choice_of reads it.
constexpr const char* kZoomSetting = "zoom";
// A libpq connection string naming the school server, which comes before the service.
constexpr const char* kServerSetting = "server";
}  // namespace

ApplicationClass::ApplicationClass(FilePlace file_place) : file_place_(file_place) {
  StartEvent.add([this](WApplicationEventData& data) { return on_start(data); });
  RunEvent.add([this](WApplicationEventData& data) { return on_run(data); });
  EndEvent.add([this](WApplicationEventData& data) { return on_end(data); });
  NoDisplayEvent.add([] {
    std::fputs(
        "denkfalke: Kein Bildschirm erreichbar: Das Spiel braucht eine grafische "
        "Oberfläche (DISPLAY oder WAYLAND_DISPLAY).\n",
        stderr);
    return true;
  });
  HelpEvent.add([this] {
    if (main_form_) main_form_->show_help();
    return true;
  });
}

ApplicationClass::~ApplicationClass() = default;

bool ApplicationClass::on_start(WApplicationEventData& data) {
  const GameFiles files = game_files_for(file_place_);
  keep_settings_in(files.settings);
  take_zoom();
  // The welcome message is shown while the menu's window is created.
  create_main_form(files);
  if (!main_form_) {
    data.exit_code = -1;
    data.abort = true;
  } else if (show_progress_) {
    main_form_->show_progress();
  }
  return true;
}

bool ApplicationClass::on_run(WApplicationEventData& data) {
  data.exit_code = run_message_loop();
  return true;
}

bool ApplicationClass::on_end(WApplicationEventData&) {
  if (main_form_) main_form_->use_school_server(nullptr);
  server_link_.reset();
  outbox_.reset();
  main_form_.reset();
  set_main_form(nullptr);
  if (zoom_keeper_) WZoom::ChangedEvent().remove(*std::exchange(zoom_keeper_, std::nullopt));
  return true;
}

void ApplicationClass::take_zoom() {
  const std::optional<std::string> kept = WSettings::text(kZoomSetting);
  const ZoomChoice zoom =
      zoom_request_.value_or(kept ? zoom_choice_of(*kept).value_or(ZoomChoice{}) : ZoomChoice{});
  if (zoom.fit) {
    WZoom::fit(Form1::layout());
  } else {
    WZoom::set_percent(zoom.percent);
  }
  zoom_keeper_ = WZoom::ChangedEvent().add([](int percent) {
    WSettings::set_text(kZoomSetting, text_of(ZoomChoice{WZoom::is_fitted(), percent}));
    return false;
  });
}

void ApplicationClass::create_main_form(const GameFiles& files) {
  // The progress record is opened after the menu's first frame, not here: start-up stays quick.
  RoundRecorder recorder(files.history);
  // Who played last plays on.
  if (const std::optional<std::string> player = kept_player()) recorder.set_player(*player);
  main_form_ = std::make_unique<Form1>(hand_off_through(files.hand_off), std::move(recorder));
  // Nor is the school server contacted before the menu is on the screen.
  main_form_->FirstFrameEvent.add([this] {
    link_school_server();
    return false;
  });
  set_main_form(main_form_.get());
  if (!main_form_->create(nullptr)) {
    set_main_form(nullptr);
    main_form_.reset();
  }
}

void ApplicationClass::link_school_server() {
  const std::optional<std::string> connection = server_connection(WSettings::text(kServerSetting));
  if (!connection) return;
  RoundRecorder& recorder = main_form_->recorder();
  // From now on each round also waits in the record's outbox until the server has it.
  recorder.store().queue_for_server(true);
  outbox_ = round_outbox_of(recorder);
  server_link_ = std::make_unique<ServerLink>(*connection, installed_server_module(), *outbox_);
  recorder.on_round_recorded([this] {
    if (server_link_) server_link_->round_recorded();
  });
  main_form_->use_school_server(server_link_.get());
  server_link_->start();
}
