// SPDX-License-Identifier: GPL-3.0-or-later
// The stress tests' view of the exercise forms, through their read-only queries.
#include "menu_probe.h"

#include <QWidget>
#include <algorithm>
#include <string_view>

#include "form1.h"

namespace {

template <typename... Timers>
void add_running(std::vector<WTimer*>& running, const Timers&... timers) {
  for (WTimer* timer : {timers.get()...}) {
    if (timer && timer->is_running()) running.push_back(timer);
  }
}

std::string in_range(const char* what, long long value, long long low, long long high) {
  if (low <= value && value <= high) return {};
  return std::string(what) + " is " + std::to_string(value) + ", outside " + std::to_string(low) +
         ".." + std::to_string(high);
}

std::string path_failure(const Form2& form) {
  const PathExercise& rules = form.exercise();
  const int cells = rules.cell_count();
  const int variant_cells = rules.variant() ? rules.variant()->cells : kPathDefaultCells;
  if (cells != variant_cells)
    return in_range("path cell count", cells, variant_cells, variant_cells);
  for (const std::string& failure :
       {in_range("path next cell", rules.next_cell(), 0, cells),
        in_range("path time count", rules.ticks(), 0, 1 << 30),
        in_range("path layout", rules.layout(), 0, 4),
        in_range("path layout counter", form.layout_counter().value(), 0, 4)}) {
    if (!failure.empty()) return failure;
  }
  const std::vector<int> visible = rules.visible_cells();
  const std::size_t expected_visible = rules.running() ? static_cast<std::size_t>(cells) : 0;
  if (visible.size() != expected_visible) return "path shows the wrong cells for its round";
  for (int k = 1; k <= 28; ++k) {
    if (rules.found(k) && k > rules.next_cell()) return "path cell found beyond the next cell";
    if (form.has_window() && form.cell(k)->is_visible() != rules.cell_visible(k)) {
      return "path window shows cell " + std::to_string(k) + " unlike its rules";
    }
  }
  return {};
}

std::string arithmetic_failure(const Form3& form) {
  const ArithmeticExercise& rules = form.exercise();
  if (auto failure = in_range("arithmetic task", rules.current_task(), 0, 16); !failure.empty())
    return failure;
  const int answered = std::max(rules.current_task() - 1, 0);
  const int most_points = rules.current_task() == 0 ? 15 : answered;
  return in_range("arithmetic points", rules.points(), 0, most_points);
}

std::string memory_failure(const Form4& form) {
  const MemoryExercise& rules = form.exercise();
  for (const std::string& failure :
       {in_range("memory found pairs", rules.found_pairs(), 0, kMemoryPairCount),
        in_range("memory failed attempts", rules.failed_attempts(), 0, 1 << 30),
        in_range("memory first card", rules.first_card(), 0, kMemoryCardCount),
        in_range("memory wait", rules.wait_count(), 0, kMemoryWaitTicks),
        in_range("memory layout", rules.layout(), 0, 6),
        in_range("memory layout counter", form.layout_counter().value(), 0, 6)}) {
    if (!failure.empty()) return failure;
  }
  int found = 0;
  for (int pair = 1; pair <= kMemoryPairCount; ++pair) {
    if (!rules.found(pair)) continue;
    ++found;
    if (!rules.face_up(pair) || !rules.face_up(partner(pair))) return "memory found pair covered";
  }
  if (found != rules.found_pairs()) return "memory counts its found pairs wrong";
  if (rules.first_card() != 0 && rules.found(pair_of(rules.first_card())))
    return "memory first card belongs to a found pair";
  return {};
}

std::string words_failure(const Form5& form) {
  const WordExercise& rules = form.exercise();
  const auto list_words = std::count(rules.list().begin(), rules.list().end(), '\n') + 1;
  for (const std::string& failure :
       {in_range("words shown", rules.shown(), 0, rules.list().empty() ? 0 : list_words),
        in_range("words right", rules.right(), 0, rules.shown()),
        in_range("words entries", rules.right() + rules.wrong(), 0, std::max(rules.shown(), 1)),
        in_range("word group counter", form.group_counter().value(), 0, 5)}) {
    if (!failure.empty()) return failure;
  }
  if (rules.named().size() != static_cast<std::size_t>(rules.right()))
    return "words named differ from the right count";
  return {};
}

std::vector<std::string_view> lines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const auto end = text.find('\n');
    lines.push_back(text.substr(0, end));
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

QWidget* shown(const WControl* control) {
  return control && control->is_visible() ? control->native() : nullptr;
}

PlayerMove click_on(QWidget* widget) {
  PlayerMove move;
  move.click = widget;
  return move;
}

PlayerMove type_into(QWidget* entry, std::string text) {
  PlayerMove move;
  move.entry = entry;
  move.text = std::move(text);
  return move;
}

PlayerMove path_move(const Form2& form, int choice) {
  if (QWidget* start = shown(form.cb_start.get())) return click_on(start);
  const int next = form.exercise().next_cell() + 1;
  const int k = choice % 5 == 0 ? 1 + choice % 28 : next;
  return click_on(form.cell(std::min(k, 28))->native());
}

PlayerMove arithmetic_move(const Form3& form, int choice) {
  const ArithmeticExercise& rules = form.exercise();
  if (!rules.round_running()) return click_on(shown(form.cb_start.get()));
  const int k = choice % 4 == 0 ? 1 + choice % 15 : rules.current_task();
  return click_on(form.answer_button(k)->native());
}

PlayerMove memory_move(const Form4& form, int choice) {
  const MemoryExercise& rules = form.exercise();
  if (QWidget* start = shown(form.cb_start.get())) return click_on(start);
  if (rules.first_card() != 0 && choice % 3 != 0) {
    return click_on(form.card_box(partner(rules.first_card()))->native());
  }
  for (int step = 0; step < kMemoryCardCount; ++step) {
    const int card = 1 + (choice + step) % kMemoryCardCount;
    if (!rules.found(pair_of(card))) return click_on(form.card_box(card)->native());
  }
  return {};
}

PlayerMove words_move(const Form5& form, int choice) {
  if (QWidget* start = shown(form.cb_1.get())) return click_on(start);
  QWidget* entry = shown(form.textb_1.get());
  if (!entry) return {};
  const auto words = lines(form.exercise().list());
  if (words.empty() || choice % 4 == 0) return type_into(entry, "Quatsch");
  return type_into(entry, std::string(words[static_cast<std::size_t>(choice) % words.size()]));
}

}  // namespace

std::vector<WTimer*> running_timers(const Form1& menu) {
  std::vector<WTimer*> running;
  if (menu.form2_) add_running(running, menu.form2_->timer_sec, menu.form2_->timer_fast);
  if (menu.form4_) add_running(running, menu.form4_->timer_layout, menu.form4_->timer_wait);
  if (menu.form5_) add_running(running, menu.form5_->timer_word, menu.form5_->timer_fast);
  return running;
}

std::string rules_invariant_failure(const Form1& menu) {
  // The exercise forms exist while the menu's window does.
  if (!menu.form2_ || !menu.form3_ || !menu.form4_ || !menu.form5_) return {};
  for (const std::string& failure : {path_failure(*menu.form2_), arithmetic_failure(*menu.form3_),
                                     memory_failure(*menu.form4_), words_failure(*menu.form5_)}) {
    if (!failure.empty()) return failure;
  }
  return {};
}

std::array<bool, 4> rounds_over(const Form1& menu) {
  if (!menu.form2_ || !menu.form3_ || !menu.form4_ || !menu.form5_) return {};
  // A finished path round clears its cells; its result shows until the next start.
  const WRichTextBox* path_result = menu.form2_->rtb_ergebnis.get();
  return {path_result && path_result->is_visible() && !menu.form2_->exercise().running(),
          menu.form3_->exercise().round_over(), menu.form4_->exercise().round_over(),
          menu.form5_->exercise().round_over()};
}

PlayerMove next_move(const Form1& menu, int pick, int choice) {
  std::vector<int> open;
  if (menu.form2_ && menu.form2_->has_window()) open.push_back(2);
  if (menu.form3_ && menu.form3_->has_window()) open.push_back(3);
  if (menu.form4_ && menu.form4_->has_window()) open.push_back(4);
  if (menu.form5_ && menu.form5_->has_window()) open.push_back(5);
  if (open.empty()) return {};
  switch (open[static_cast<std::size_t>(pick) % open.size()]) {
    case 2:
      return path_move(*menu.form2_, choice);
    case 3:
      return arithmetic_move(*menu.form3_, choice);
    case 4:
      return memory_move(*menu.form4_, choice);
    default:
      return words_move(*menu.form5_, choice);
  }
}
