// SPDX-License-Identifier: GPL-3.0-or-later
// The arithmetic exercise window: the opening, the answer presses, the result and the repeat.
#include "form3.h"

namespace {
constexpr const char* kFamilyName = "Rechenübung";
}  // namespace

Form3::Form3(VariantHandOff& hand_off, RoundRecorder& recorder)
    : hand_off_(hand_off), recorder_(recorder) {}
Form3::~Form3() = default;

void Form3::bind_control_events() {
  for (int k = 1; k <= kArithmeticTaskCount; ++k) {
    answer_button(k)->ClickEvent.add([this, k] { return answer_click(k); });
  }
  cb_start->ClickEvent.add([this] { return cb_start_click(); });
}

void Form3::on_form_created() {
  show_maximized();
  // A round of an earlier opening, finished or cut short by closing, is not this opening's:
  // without a hand-off the answer buttons must find no round to judge.
  exercise_.drop_round();
  set_title(kFamilyName);
  if (!take_hand_off()) return;
  start_round();
}

bool Form3::take_hand_off() {
  // Without a hand-off this opening has no round: template texts, no heading, no task.
  const auto text = hand_off_.read_variant();
  if (!text) return false;
  rtb_zs->set_text(WString(*text));
  if (const auto title = exercise_.select_variant(rtb_zs->get_text().str())) {
    label_1->set_text(WString(*title));
    set_title(WString(*title));
  }
  return true;
}

void Form3::start_round() {
  exercise_.start_round();
  cb_start->hide();
  for (int k = 1; k <= kArithmeticTaskCount; ++k) {
    answer_button(k)->set_text(WString(exercise_.button_text(k)));
  }
  show_answer_buttons(true);
  label_aufgabe->set_text(WString(exercise_.task_text()));
}

void Form3::show_result() {
  result_text_ = WString(exercise_.result_text());
  label_aufgabe->set_text(result_text_);
  cb_start->show();
  show_answer_buttons(false);
}

void Form3::record_round() {
  recorder_.record_round(ExerciseForm::Form3, exercise_.variant(),
                         RoundResult::graded(exercise_.points(), exercise_.grade_text()));
}

void Form3::show_answer_buttons(bool visible) {
  for (int k = 1; k <= kArithmeticTaskCount; ++k) answer_button(k)->set_visible(visible);
}

bool Form3::answer_click(int k) {
  // Outside a round (an opening without a hand-off, or a round over) the press is ignored: the
  // task box shows no task or the result, and a round is recorded once.
  if (!exercise_.round_running()) return false;
  // The round is timed from the first answer: the window has no Start for it.
  if (exercise_.current_task() == 1)
    recorder_.round_started(ExerciseForm::Form3, exercise_.variant());
  if (exercise_.press_answer(k)) {
    show_result();
    record_round();
  } else {
    label_aufgabe->set_text(WString(exercise_.task_text()));
  }
  return false;
}

bool Form3::cb_start_click() {
  start_round();
  return false;
}
