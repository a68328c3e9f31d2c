// SPDX-License-Identifier: GPL-3.0-or-later
// The application object on QApplication.
#include "wapplication.h"

#include <cxxabi.h>

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QStyleFactory>
#include <QTranslator>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>

#include "qt_bridge.h"
#include "zoom_layout.h"

namespace {
WExeApplication* the_application = nullptr;

// One look everywhere, whatever the desktop: the Fusion style and the dialog font.
void configure_look() {
  QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
  set_layout_application_font(to_qfont(WFont("8.MS Sans Serif")));
  QApplication::setQuitOnLastWindowClosed(false);
}

// The toolkit's own texts, such as a text box's context menu, in German like every text of the
// program, whatever language the desktop speaks. Without the translations the English stay.
void speak_german() {
  auto* german = new QTranslator(qApp);
  if (german->load(QLocale(QLocale::German, QLocale::Germany), QStringLiteral("qtbase"),
                   QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QCoreApplication::installTranslator(german);
  } else {
    delete german;
  }
}

// Qt's own reports while it looks for the window system, which a failure would make a long and
// misleading story of: they are left to NoDisplayEvent.
QtMessageHandler desktop_handler = nullptr;

void report_platform_failure(QtMsgType type, const QMessageLogContext& context,
                             const QString& text) {
  if (type == QtFatalMsg) {
    if (WExeApplication* application = WExeApplication::instance()) {
      application->NoDisplayEvent.fire();
    }
    std::fflush(stderr);
    std::_Exit(kNoDisplayExitCode);
  }
  const std::string_view category = context.category ? context.category : "";
  if (category.starts_with("qt.qpa")) return;
  if (desktop_handler) desktop_handler(type, context, text);
}

// Tells in one line on stderr what escaped an event handler: its type and what it says.
void report_escaped(const char* type, const char* what) {
  std::string said = what ? what : "";
  for (char& c : said) {
    if (c == '\n' || c == '\r') c = ' ';
  }
  std::fprintf(stderr,
               "%s: Beim Behandeln eines Ereignisses entkam %s%s%s; das Spiel läuft weiter.\n",
               QCoreApplication::applicationName().toLocal8Bit().constData(), type,
               said.empty() ? "" : ": ", said.c_str());
  std::fflush(stderr);
}

// The type's name as the source writes it, where the compiler's own can be turned back.
std::string type_name(const std::type_info& type) {
  int status = 0;
  const std::unique_ptr<char, decltype(&std::free)> readable(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
  return status == 0 && readable ? readable.get() : type.name();
}

// The program's GUI application. An exception that escapes an event handler would otherwise
// end the program at once, with the rounds it still keeps in memory: it is told and the event
// counts as not handled.
class GameApplication : public QApplication {
 public:
  using QApplication::QApplication;

  bool notify(QObject* receiver, QEvent* event) override {
    try {
      return QApplication::notify(receiver, event);
    } catch (const std::exception& escaped) {
      report_escaped(type_name(typeid(escaped)).c_str(), escaped.what());
    } catch (...) {
      report_escaped("eine unbekannte Ausnahme", nullptr);
    }
    return false;
  }
};

// The GUI application, or none when it is there already (in the tests).
std::unique_ptr<QApplication> start_gui(int& argc, char** argv) {
  if (QCoreApplication::instance()) return nullptr;
  desktop_handler = qInstallMessageHandler(report_platform_failure);
  auto gui = std::make_unique<GameApplication>(argc, argv);
  qInstallMessageHandler(desktop_handler);
  return gui;
}

// Deletes the windows that were destroyed and are waiting for the event loop to remove them.
void delete_destroyed_windows() {
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
}  // namespace

WExeApplication::WExeApplication() {
  the_application = this;
}

WExeApplication::~WExeApplication() {
  if (the_application == this) the_application = nullptr;
}

WExeApplication* WExeApplication::instance() {
  return the_application;
}

int WExeApplication::run(int argc, char** argv) {
  const std::unique_ptr<QApplication> gui = start_gui(argc, argv);
  configure_look();
  speak_german();
  WApplicationEventData data;
  StartEvent.fire(data);
  if (!data.abort) RunEvent.fire(data);
  EndEvent.fire(data);
  delete_destroyed_windows();
  return data.exit_code;
}

int WExeApplication::run_message_loop() {
  if (!quit_request_) {
    loop_running_ = true;
    quit_request_ = QApplication::exec();
    loop_running_ = false;
  }
  return *std::exchange(quit_request_, std::nullopt);
}

void WExeApplication::post_quit(int exit_code) {
  quit_request_ = exit_code;
  // The loop ends once the event being handled is done. Asked of no running loop, Qt would
  // keep the request and end the next loop of any kind at once, a message box's among them.
  if (loop_running_) QCoreApplication::exit(exit_code);
}
