// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up and shutdown of the game.
#include "application_class.h"

#include <cstdio>

ApplicationClass::ApplicationClass(HandOffPlace hand_off_place) : hand_off_place_(hand_off_place) {
  StartEvent.Add([this](WApplicationEventData& data) { return OnStart(data); });
  RunEvent.Add([this](WApplicationEventData& data) { return OnRun(data); });
  EndEvent.Add([this](WApplicationEventData& data) { return OnEnd(data); });
  NoDisplayEvent.Add([] {
    std::fputs(
        "denkfalke: Kein Bildschirm erreichbar: Das Spiel braucht eine grafische "
        "Oberfläche (DISPLAY oder WAYLAND_DISPLAY).\n",
        stderr);
    return true;
  });
  HelpEvent.Add([this] {
    if (main_form_) main_form_->show_help();
    return true;
  });
}

ApplicationClass::~ApplicationClass() = default;

bool ApplicationClass::OnStart(WApplicationEventData& data) {
  // The welcome message is shown while the menu's window is created.
  CreateMainForm();
  if (!main_form_) {
    data.exit_code = -1;
    data.abort = true;
  }
  return true;
}

bool ApplicationClass::OnRun(WApplicationEventData& data) {
  data.exit_code = RunMessageLoop();
  return true;
}

bool ApplicationClass::OnEnd(WApplicationEventData&) {
  main_form_.reset();
  SetMainForm(nullptr);
  return true;
}

void ApplicationClass::CreateMainForm() {
  main_form_ = std::make_unique<Form1>(HandOffFor(hand_off_place_));
  SetMainForm(main_form_.get());
  if (!main_form_->Create(nullptr)) {
    SetMainForm(nullptr);
    main_form_.reset();
  }
}
