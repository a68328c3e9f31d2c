// SPDX-License-Identifier: GPL-3.0-or-later
// The path exercise window: Start, presses on the cells, the time count and the result.
#include "form2.h"

namespace {
// Back colour of a cell pressed in order during the round; show_cells and the press handler both
// paint with it through col_found_.
constexpr WColor kFoundCell{128, 255, 0};
constexpr WColor kNormalCell{255, 255, 128};
// Period of timer_fast; each of its ticks advances layout_counter_, whose value at Start picks the
// round's arrangement.
constexpr int kLayoutStepMs = 10;
// Period of timer_sec; each tick adds one to the round's count, which the grade tables judge, so
// the count steps once every 1.5 seconds.
constexpr int kTimeCountMs = 1500;
// Window title until a variant is taken; show_variant replaces it with the variant's own title.
constexpr const char* kFamilyName = "Zahlen- und Buchstabenstraße";
}  // namespace

// Both are held by reference, so each must outlive the form.
Form2::Form2(VariantHandOff& hand_off, RoundRecorder& recorder)
    : hand_off_(hand_off), recorder_(recorder) {}
Form2::~Form2() = default;

void Form2::bind_control_events() {
  // Each handler captures its own k, so a press reports the cell number 1 .. 28 and not the label.
  for (int k = 1; k <= kPathCellCount; ++k) {
    cell(k)->LeftButtonDownEvent.add(
        [this, k](const WMouseEvent&) { return cell_left_button_down(k); });
  }
  cb_start->ClickEvent.add([this] { return cb_start_click(); });
  cb_farbe->ClickEvent.add([this] { return cb_farbe_click(); });
  cb_ende->ClickEvent.add([this] { return cb_ende_click(); });
  timer_sec->TimerEvent.add([this] { return timer_sec_tick(); });
  timer_fast->TimerEvent.add([this] { return timer_fast_tick(); });
}

void Form2::on_form_created() {
  layout_counter_.reset();
  // The counter matters only at the press on Start, which catches it up in one step.
  timer_fast->start_lazy(kLayoutStepMs);
  show_maximized();
  col_found_ = kFoundCell;
  col_normal_ = kNormalCell;
  exercise_.set_idle();
  show_cells();
  cb_start->show();
  set_title(kFamilyName);
  take_hand_off();
  // Taken before any round has moved a cell, so home_ holds each label's place as the window
  // created it.
  record_home_slots();
}

void Form2::take_hand_off() {
  // Without a hand-off the variant of the previous opening stays in force.
  const auto text = hand_off_.read_variant();
  if (!text) return;
  // The variant is looked up by the text read back from rtb_zs; an unknown text still becomes the
  // variant text but leaves the titles and cell texts as they were.
  rtb_zs->set_text(WString(*text));
  if (const auto variant = exercise_.select_variant(rtb_zs->get_text().str()))
    show_variant(*variant);
}

void Form2::show_variant(const PathVariant& variant) {
  label_titel->set_text(WString(variant.title));
  set_title(WString(variant.title));
  label_titel2->set_text(WString(variant.subtitle));
  // Only cells 1 .. variant.cells get new texts; the others keep theirs.
  for (int k = 1; k <= variant.cells; ++k) cell(k)->set_text(WString(exercise_.cell_text(k)));
}

void Form2::record_home_slots() {
  for (int k = 1; k <= kPathCellCount; ++k) {
    home_[static_cast<std::size_t>(k - 1)] = Place{cell(k)->get_left(), cell(k)->get_top()};
  }
}

void Form2::show_cells() {
  for (int k = 1; k <= kPathCellCount; ++k) {
    WLabel* label = cell(k);
    label->set_back_color(exercise_.found(k) ? col_found_ : col_normal_);
    label->set_visible(exercise_.cell_visible(k));
  }
}

void Form2::move_cells(const PathArrangement& arrangement) {
  for (const PathPlacement& placement : arrangement) {
    // Slot s has its home at home_[s - 1]; cells the arrangement does not name stay where they
    // are.
    const Place& home = home_[static_cast<std::size_t>(placement.slot - 1)];
    cell(placement.cell)->set_left(home.left);
    cell(placement.cell)->set_top(home.top);
  }
}

void Form2::record_round() {
  const int ticks = exercise_.ticks();
  recorder_.record_round(ExerciseForm::Form2, exercise_.variant_text(),
                         RoundResult::graded(ticks, exercise_.grade_text(ticks)));
}

bool Form2::cb_start_click() {
  // Advancing first brings the counter up to date with the ticks timer_fast owes, so the layout
  // depends on the time since the window was created.
  layout_counter_.advance_by(timer_fast->take_owed_ticks());
  const auto arrangement = exercise_.start_round(layout_counter_.value());
  recorder_.round_started(ExerciseForm::Form2, exercise_.variant_text());
  rtb_ergebnis->hide();
  cb_start->hide();
  show_cells();
  // Without a variant or without a layout row, the cells stay where they were.
  if (arrangement) move_cells(*arrangement);
  // Tab goes over the cells as they stand, not in their order, which is the player's to find.
  order_pressable_controls_by_place();
  // Started after start_round zeroed the count, so the first tick shows "Zeit: 1".
  timer_sec->start(kTimeCountMs);
  return false;
}

bool Form2::cell_left_button_down(int k) {
  const PressResult result = exercise_.press_cell(k);
  if (result == PressResult::ignored) return false;
  cell(k)->set_back_color(col_found_);
  if (result == PressResult::finished) {
    // The round is over: every cell goes, the last one's mark unseen.
    show_cells();
    // cb_ende_click stops timer_sec before record_round reads the count, so the recorded count is
    // the one in the result shown.
    cb_ende_click();
    record_round();
  }
  return false;
}

bool Form2::timer_sec_tick() {
  time_text_ = WString::format("Zeit: %d", exercise_.count_tick());
  label_zeit->set_text(time_text_);
  return false;
}

bool Form2::timer_fast_tick() {
  layout_counter_.advance();
  return false;
}

bool Form2::cb_farbe_click() {
  show_cells();
  return false;
}

bool Form2::cb_ende_click() {
  // Pressing Ende mid-round stops the count and shows the result for the count so far, but leaves
  // the round running and records nothing.
  timer_sec->stop();
  cb_start->show();
  result_text_ = WString(exercise_.result_text(exercise_.ticks()));
  rtb_ergebnis->show();
  rtb_ergebnis->set_text(result_text_);
  return false;
}
