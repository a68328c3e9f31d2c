// SPDX-License-Identifier: GPL-3.0-or-later
// Measures the window "Klasse" on a school server of its own over loopback: thirty children,
// the menu's fifteen exercises and a school year of the class's rounds (100,000), from the call
// that opens it until it is painted with the class's table and its week. The first opening also
// connects its reader to the server; the later ones read on that connection.
//   class_window_bench
#include <QApplication>
#include <QWidget>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "class_form.h"
#include "school_year.h"
#include "server_reader.h"
#include "wsettings.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace school_year;

// The whole window, painted, reads included.
constexpr double kClassWindowGoalMs = 300;
constexpr int kLaterOpenings = 11;
// Wednesday of the year's last week, 10:00 at the rounds' offset.
constexpr LocalTime kNow{kLastWeekStart + 3 * 86400 + 10 * 3600, 120};

// The teacher's login of class 3a on the benchmark's server.
class BenchSchool final : public SchoolServer {
 public:
  explicit BenchSchool(std::string connection) : connection_(std::move(connection)) {}
  bool knows_children() const override { return true; }
  const std::vector<ServerPlayer>& children() const override { return none_; }
  const std::vector<ServerPlayer>& visible_children() const override { return none_; }
  const std::vector<std::string>& teacher_classes() const override { return classes_; }
  std::optional<ServerProblem> problem() const override { return std::nullopt; }
  std::unique_ptr<ServerReader> open_reader() override {
    return std::make_unique<PgServerReader>(connection_);
  }

 private:
  std::string connection_;
  std::vector<ServerPlayer> none_;
  std::vector<std::string> classes_{"3a"};
};

struct Opening {
  double ms = 0;        // from the call that opens it until painted with its class
  int week_rounds = 0;  // the rounds of this week it showed
};

// Opens the window, waits until it shows what it read, paints it whole, and closes it again.
Opening open_and_paint(ClassForm& form, BenchSchool& school) {
  const auto start = Clock::now();
  form.show(nullptr, school);
  while (form.is_reading()) QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
  form.native()->grab();
  QApplication::processEvents();
  const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  if (!form.label_meldung->get_text().str().empty() || form.tbl_klasse->row_count() != kChildren) {
    std::fprintf(stderr, "the class was not shown: %s\n",
                 form.label_meldung->get_text().str().c_str());
    std::exit(1);
  }
  const Opening opening{ms, form.tbl_woche->row_count()};
  form.destroy();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  return opening;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  WSettings::use_file(std::nullopt);
  TestServer server;
  prepare(server);
  fill_year(server);
  BenchSchool school(connection_of(server, "teacher"));

  ClassForm form([] { return kNow; });
  const Opening first_opening = open_and_paint(form, school);
  const double first = first_opening.ms;
  std::vector<double> later;
  for (int run = 0; run < kLaterOpenings; ++run) later.push_back(open_and_paint(form, school).ms);
  std::ranges::sort(later);
  const double median = later[later.size() / 2];
  const double worst = std::max(first, later.back());

  std::printf(
      "\nThe window \"Klasse\" (%s), opened until painted with its class: %d children, %zu "
      "exercises, %d rounds of a school year, %d of them this week:\n",
      QApplication::platformName().toUtf8().constData(), kChildren, kExerciseEntries.size(),
      kYearRounds, first_opening.week_rounds);
  std::printf("  %-44s %9.2f ms\n", "first opening (connects to the server)", first);
  std::printf("  %-44s %9.2f ms  (fastest %.2f, slowest %.2f)\n", "later openings, median of 11",
              median, later.front(), later.back());
  std::printf("  %-44s %9.2f ms  at most %.0f ms: %s\n", "the slowest opening", worst,
              kClassWindowGoalMs, worst <= kClassWindowGoalMs ? "met" : "MISSED");
}
