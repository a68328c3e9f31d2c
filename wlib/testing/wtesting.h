// SPDX-License-Identifier: GPL-3.0-or-later
// Test support, linked only by the tests: drive the timers, clock, message boxes, questions and
// file dialogs of the real forms from a test, and read what screen readers and eyes find.
#pragma once

#include <QAccessible>
#include <QString>
#include <QStringList>
#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "wstring.h"

class QWidget;
class WForm;
class WTimer;

namespace wtesting {

// From now on timers tick only when a test calls tick (start and stop still record the state),
// or, with false, by themselves again.
void use_manual_timers(bool manual = true);
// One tick of `timer`, as if its interval had passed; false (and nothing fired) if it is stopped.
bool tick(WTimer& timer);
// With manual timers: moves the clock that lazy timers count their owed ticks by, as if that
// much time had passed.
void advance_clock(std::chrono::milliseconds time);
// Deletes the windows that were destroyed and are waiting for the event loop to remove them.
void flush_destroyed_windows();
// When the next message box opens: calls `inspect` with its caption and text, then confirms it.
void confirm_next_message(std::function<void(const WString& caption, const WString& text)> inspect);
// When the next question opens: calls `inspect`, if given, with its text, then answers it "Ja"
// (true) or "Nein".
void answer_next_question(bool yes, std::function<void(const WString& question)> inspect = {});
// When the next secret is asked for: types `secret` and confirms it, or cancels with none; tells
// `was_masked`, if given, whether the field showed dots for what was typed.
void answer_next_secret(std::optional<std::string> secret, bool* was_masked = nullptr);
// Answers the next secrets asked for, one after the other, as answer_next_secret does.
void answer_next_secrets(std::vector<std::optional<std::string>> secrets);
// When the next file dialog opens: names `file` in it and accepts it, or cancels it with none.
void answer_next_file_dialog(std::optional<std::filesystem::path> file);

// What a screen reader is told of `widget`, asked through Qt's accessibility interface.
QString accessible_name(QWidget* widget);
QAccessible::Role accessible_role(QWidget* widget);
// The name of what a screen reader is told labels `widget`; empty if nothing does.
QString accessible_label(QWidget* widget);
// The object names of the controls of `window` in the order a screen reader reads them.
QStringList accessible_reading_order(QWidget* window);
// The object names of the controls shown in `window` that a screen reader would find nameless;
// empty labels, which show nothing, are left out.
QStringList shown_controls_without_accessible_name(QWidget* window);

// The contrast ratio of two colours as accessibility guidelines define it: 1 (the same
// lightness) to 21 (black on white).
double contrast_ratio(const QColor& a, const QColor& b);
// The object names of the shown labels with text in `window` whose text, as drawn, does not
// stand out from the background around it by at least `least_contrast`, or is not drawn in the
// label's own text colour.
QStringList labels_hard_to_read(QWidget* window, double least_contrast);

// Whether all of `control` is in sight: inside the free area of its window's screen and inside
// its window, cut by no edge of a scrolled area and covered by no other control.
bool wholly_in_sight(QWidget* control);
// The zoom steps at which `control` of `form`'s window, centred anew at each step, is not wholly
// in sight; the zoom is 100 % again afterwards.
std::vector<int> zoom_steps_hiding(WForm& form, QWidget* control);

// Makes a fresh empty directory the working directory for as long as it lives, as the
// forms write and read their hand-off file there; then goes back and removes it.
class TemporaryWorkingDirectory {
 public:
  TemporaryWorkingDirectory();
  ~TemporaryWorkingDirectory();
  TemporaryWorkingDirectory(const TemporaryWorkingDirectory&) = delete;
  TemporaryWorkingDirectory& operator=(const TemporaryWorkingDirectory&) = delete;
  const std::filesystem::path& path() const { return directory_; }

 private:
  std::filesystem::path previous_;
  std::filesystem::path directory_;
};

}  // namespace wtesting

// Lets a failing test print a QString as its text.
inline void PrintTo(const QString& text, std::ostream* out) {
  *out << '"' << text.toStdString() << '"';
}
