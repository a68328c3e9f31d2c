// SPDX-License-Identifier: GPL-3.0-or-later
// The stress tests' view of the exercise forms, through their read-only queries.
#include "menu_probe.h"

#include <QWidget>
#include <algorithm>
#include <string_view>

#include "form1.h"

namespace {

template <typename... Timers>
void AddRunning(std::vector<WTimer*>& running, const Timers&... timers) {
  for (WTimer* timer : {timers.get()...}) {
    if (timer && timer->IsRunning()) running.push_back(timer);
  }
}

std::string InRange(const char* what, long long value, long long low, long long high) {
  if (low <= value && value <= high) return {};
  return std::string(what) + " is " + std::to_string(value) + ", outside " + std::to_string(low) +
         ".." + std::to_string(high);
}

std::string PathFailure(const Form2& form) {
  const PathExercise& rules = form.exercise();
  const int cells = rules.cell_count();
  const int variant_cells = rules.variant() ? rules.variant()->cells : path_default_cells;
  if (cells != variant_cells)
    return InRange("path cell count", cells, variant_cells, variant_cells);
  for (const std::string& failure :
       {InRange("path next cell", rules.next_cell(), 0, cells),
        InRange("path time count", rules.ticks(), 0, 1 << 30),
        InRange("path layout", rules.layout(), 0, 4),
        InRange("path layout counter", form.layout_counter().value(), 0, 4)}) {
    if (!failure.empty()) return failure;
  }
  const std::vector<int> visible = rules.visible_cells();
  const std::size_t expected_visible = rules.running() ? static_cast<std::size_t>(cells) : 0;
  if (visible.size() != expected_visible) return "path shows the wrong cells for its round";
  for (int k = 1; k <= 28; ++k) {
    if (rules.found(k) && k > rules.next_cell()) return "path cell found beyond the next cell";
    if (form.HasWindow() && form.cell(k)->IsVisible() != rules.cell_visible(k)) {
      return "path window shows cell " + std::to_string(k) + " unlike its rules";
    }
  }
  return {};
}

std::string ArithmeticFailure(const Form3& form) {
  const ArithmeticExercise& rules = form.exercise();
  if (auto failure = InRange("arithmetic task", rules.current_task(), 0, 16); !failure.empty())
    return failure;
  const int answered = std::max(rules.current_task() - 1, 0);
  const int most_points = rules.current_task() == 0 ? 15 : answered;
  return InRange("arithmetic points", rules.points(), 0, most_points);
}

std::string MemoryFailure(const Form4& form) {
  const MemoryExercise& rules = form.exercise();
  for (const std::string& failure :
       {InRange("memory found pairs", rules.found_pairs(), 0, memory_pair_count),
        InRange("memory failed attempts", rules.failed_attempts(), 0, 1 << 30),
        InRange("memory first card", rules.first_card(), 0, memory_card_count),
        InRange("memory wait", rules.wait_count(), 0, memory_wait_ticks),
        InRange("memory layout", rules.layout(), 0, 6),
        InRange("memory layout counter", form.layout_counter().value(), 0, 6)}) {
    if (!failure.empty()) return failure;
  }
  int found = 0;
  for (int pair = 1; pair <= memory_pair_count; ++pair) {
    if (!rules.found(pair)) continue;
    ++found;
    if (!rules.face_up(pair) || !rules.face_up(partner(pair))) return "memory found pair covered";
  }
  if (found != rules.found_pairs()) return "memory counts its found pairs wrong";
  if (rules.first_card() != 0 && rules.found(pair_of(rules.first_card())))
    return "memory first card belongs to a found pair";
  return {};
}

std::string WordsFailure(const Form5& form) {
  const WordExercise& rules = form.exercise();
  const auto list_words = std::count(rules.list().begin(), rules.list().end(), '\n') + 1;
  for (const std::string& failure :
       {InRange("words shown", rules.shown(), 0, rules.list().empty() ? 0 : list_words),
        InRange("words right", rules.right(), 0, rules.shown()),
        InRange("words entries", rules.right() + rules.wrong(), 0, std::max(rules.shown(), 1)),
        InRange("word group counter", form.group_counter().value(), 0, 5)}) {
    if (!failure.empty()) return failure;
  }
  if (rules.named().size() != static_cast<std::size_t>(rules.right()))
    return "words named differ from the right count";
  return {};
}

std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const auto end = text.find('\n');
    lines.push_back(text.substr(0, end));
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

QWidget* Shown(const WControl* control) {
  return control && control->IsVisible() ? control->native() : nullptr;
}

PlayerMove ClickOn(QWidget* widget) {
  PlayerMove move;
  move.click = widget;
  return move;
}

PlayerMove TypeInto(QWidget* entry, std::string text) {
  PlayerMove move;
  move.entry = entry;
  move.text = std::move(text);
  return move;
}

PlayerMove PathMove(const Form2& form, int choice) {
  if (QWidget* start = Shown(form.cb_start.get())) return ClickOn(start);
  const int next = form.exercise().next_cell() + 1;
  const int k = choice % 5 == 0 ? 1 + choice % 28 : next;
  return ClickOn(form.cell(std::min(k, 28))->native());
}

PlayerMove ArithmeticMove(const Form3& form, int choice) {
  const ArithmeticExercise& rules = form.exercise();
  if (!rules.round_running()) return ClickOn(Shown(form.cb_start.get()));
  const int k = choice % 4 == 0 ? 1 + choice % 15 : rules.current_task();
  return ClickOn(form.answer_button(k)->native());
}

PlayerMove MemoryMove(const Form4& form, int choice) {
  const MemoryExercise& rules = form.exercise();
  if (QWidget* start = Shown(form.cb_start.get())) return ClickOn(start);
  if (rules.first_card() != 0 && choice % 3 != 0) {
    return ClickOn(form.card_box(partner(rules.first_card()))->native());
  }
  for (int step = 0; step < memory_card_count; ++step) {
    const int card = 1 + (choice + step) % memory_card_count;
    if (!rules.found(pair_of(card))) return ClickOn(form.card_box(card)->native());
  }
  return {};
}

PlayerMove WordsMove(const Form5& form, int choice) {
  if (QWidget* start = Shown(form.cb_1.get())) return ClickOn(start);
  QWidget* entry = Shown(form.textb_1.get());
  if (!entry) return {};
  const auto words = Lines(form.exercise().list());
  if (words.empty() || choice % 4 == 0) return TypeInto(entry, "Quatsch");
  return TypeInto(entry, std::string(words[static_cast<std::size_t>(choice) % words.size()]));
}

}  // namespace

std::vector<WTimer*> RunningTimers(const Form1& menu) {
  std::vector<WTimer*> running;
  if (menu.form2_) AddRunning(running, menu.form2_->timer_sec, menu.form2_->timer_fast);
  if (menu.form4_) AddRunning(running, menu.form4_->timer_layout, menu.form4_->timer_wait);
  if (menu.form5_) AddRunning(running, menu.form5_->timer_word, menu.form5_->timer_fast);
  return running;
}

std::string RulesInvariantFailure(const Form1& menu) {
  // The exercise forms exist while the menu's window does.
  if (!menu.form2_ || !menu.form3_ || !menu.form4_ || !menu.form5_) return {};
  for (const std::string& failure : {PathFailure(*menu.form2_), ArithmeticFailure(*menu.form3_),
                                     MemoryFailure(*menu.form4_), WordsFailure(*menu.form5_)}) {
    if (!failure.empty()) return failure;
  }
  return {};
}

std::array<bool, 4> RoundsOver(const Form1& menu) {
  if (!menu.form2_ || !menu.form3_ || !menu.form4_ || !menu.form5_) return {};
  // A finished path round clears its cells; its result shows until the next start.
  const WRichTextBox* path_result = menu.form2_->rtb_ergebnis.get();
  return {path_result && path_result->IsVisible() && !menu.form2_->exercise().running(),
          menu.form3_->exercise().round_over(), menu.form4_->exercise().round_over(),
          menu.form5_->exercise().round_over()};
}

PlayerMove NextMove(const Form1& menu, int pick, int choice) {
  std::vector<int> open;
  if (menu.form2_ && menu.form2_->HasWindow()) open.push_back(2);
  if (menu.form3_ && menu.form3_->HasWindow()) open.push_back(3);
  if (menu.form4_ && menu.form4_->HasWindow()) open.push_back(4);
  if (menu.form5_ && menu.form5_->HasWindow()) open.push_back(5);
  if (open.empty()) return {};
  switch (open[static_cast<std::size_t>(pick) % open.size()]) {
    case 2:
      return PathMove(*menu.form2_, choice);
    case 3:
      return ArithmeticMove(*menu.form3_, choice);
    case 4:
      return MemoryMove(*menu.form4_, choice);
    default:
      return WordsMove(*menu.form5_, choice);
  }
}
