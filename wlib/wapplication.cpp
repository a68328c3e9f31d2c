// SPDX-License-Identifier: GPL-3.0-or-later
// The application object on QApplication.
#include "wapplication.h"

#include <QApplication>
#include <QStyleFactory>
#include <memory>
#include <utility>

#include "qt_bridge.h"

namespace {
WExeApplication* the_application = nullptr;

// One look everywhere, whatever the desktop: the Fusion style and the dialog font.
void ConfigureLook() {
  QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
  QApplication::setFont(ToQFont(WFont("8.MS Sans Serif")));
  QApplication::setQuitOnLastWindowClosed(false);
}

// Deletes the windows that were destroyed and are waiting for the event loop to remove them.
void DeleteDestroyedWindows() {
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
}  // namespace

WExeApplication::WExeApplication() {
  the_application = this;
}

WExeApplication::~WExeApplication() {
  if (the_application == this) the_application = nullptr;
}

WExeApplication* WExeApplication::Instance() {
  return the_application;
}

int WExeApplication::Run(int argc, char** argv) {
  std::unique_ptr<QApplication> gui;
  if (!QCoreApplication::instance()) gui = std::make_unique<QApplication>(argc, argv);
  ConfigureLook();
  WApplicationEventData data;
  StartEvent.Fire(data);
  if (!data.abort) RunEvent.Fire(data);
  EndEvent.Fire(data);
  DeleteDestroyedWindows();
  return data.exit_code;
}

int WExeApplication::RunMessageLoop() {
  if (!quit_request_) {
    loop_running_ = true;
    quit_request_ = QApplication::exec();
    loop_running_ = false;
  }
  return *std::exchange(quit_request_, std::nullopt);
}

void WExeApplication::PostQuit(int exit_code) {
  quit_request_ = exit_code;
  // The loop ends once the event being handled is done. Asked of no running loop, Qt would
  // keep the request and end the next loop of any kind at once, a message box's among them.
  if (loop_running_) QCoreApplication::exit(exit_code);
}
