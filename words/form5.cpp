// SPDX-License-Identifier: GPL-3.0-or-later
// The word retention window: tempo and Start, the words one by one, the entries and the result.
#include "form5.h"

#include "word_tempo.h"
#include "wsettings.h"

namespace {
constexpr int kGroupStepMs = 10;
// Where the tempo of the last round is kept across starts.
constexpr const char* kTempoSetting = "words/tempo";
constexpr const char* kEntryPrompt = "Schreibe jetzt die Objekte die dir noch einfallen!";
constexpr const char* kFamilyName = "Merkfähigkeitsübung";
}  // namespace

Form5::Form5(VariantHandOff& hand_off, RoundRecorder& recorder)
    : hand_off_(hand_off), recorder_(recorder) {}
Form5::~Form5() = default;

void Form5::bind_control_events() {
  cb_1->ClickEvent.add([this] { return cb_1_click(); });
  timer_word->TimerEvent.add([this] { return timer_word_tick(); });
  cb_2->ClickEvent.add([this] { return cb_2_click(); });
  // Enter in the entry box is the same as "ok".
  textb_1->ReturnPressedEvent.add([this] { return cb_2_click(); });
  timer_fast->TimerEvent.add([this] { return timer_fast_tick(); });
}

void Form5::on_form_created() {
  combo_1->set_text(WString(kTempoPrompt));
  // The tempo of the last round stands marked in the list, behind the prompt.
  if (const auto tempo = WSettings::text(kTempoSetting)) combo_1->mark_item(WString(*tempo));
  show_maximized();
  set_title(kFamilyName);
  take_hand_off();
  group_counter_.reset();
  // The counter matters only at the press on Start, which catches it up in one step.
  timer_fast->start_lazy(kGroupStepMs);
}

void Form5::take_hand_off() {
  // Without a hand-off the variant of the previous opening stays in force, with its headings.
  std::string variant_text = exercise_.variant_text();
  if (const auto text = hand_off_.read_variant()) {
    rtb_zs->set_text(WString(*text));
    variant_text = rtb_zs->get_text().str();
  }
  if (const auto variant = exercise_.select_variant(variant_text)) {
    label_2->set_text(WString(variant->title));
    set_title(WString(variant->title));
    label_3->set_text(WString(variant->subtitle));
  }
}

void Form5::end_presentation() {
  timer_word->stop();
  label_1->set_text(kEntryPrompt);
  textb_1->show();
  cb_2->show();
  textb_1->set_text(WString());
  focus_entry();
}

void Form5::show_result() {
  textb_1->hide();
  cb_2->hide();
  label_1->set_text(WString(exercise_.result_text()));
}

void Form5::record_round() {
  recorder_.record_round(
      ExerciseForm::Form5, exercise_.variant_text(),
      RoundResult::of_words(exercise_.right(), exercise_.wrong(), exercise_.shown()));
}

void Form5::focus_entry() {
  textb_1->set_tab_stop(true);
  textb_1->set_focus();
}

bool Form5::cb_1_click() {
  group_counter_.advance_by(timer_fast->take_owed_ticks());
  const WString tempo = combo_1->get_text();
  if (tempo.view() != kTempoPrompt) WSettings::set_text(kTempoSetting, tempo.view());
  exercise_.start_round(group_counter_.value(), tempo.view());
  recorder_.round_started(ExerciseForm::Form5, exercise_.variant_text());
  if (!exercise_.list().empty()) rtb_1->set_text(WString(exercise_.list()));
  cb_1->hide();
  combo_1->hide();
  timer_word->start(exercise_.tempo_ms());
  return false;
}

bool Form5::timer_word_tick() {
  // The box holds the list one word per line; the line after the last word shown is next.
  const WString line = rtb_1->get_line(exercise_.shown());
  if (exercise_.next_word_from(line.view())) {
    label_1->set_text(line);
  } else {
    end_presentation();
  }
  return false;
}

bool Form5::cb_2_click() {
  // The result stands until the window is closed, and the round is recorded once.
  if (exercise_.round_over()) return false;
  const EntryJudgement judgement = exercise_.judge_entry(textb_1->get_text().view());
  if (judgement.result != EntryResult::ignored) label_p->set_text(WString(exercise_.score_text()));
  textb_1->set_text(WString());
  if (judgement.round_over) {
    show_result();
    record_round();
  } else {
    focus_entry();
  }
  return false;
}

bool Form5::timer_fast_tick() {
  group_counter_.advance();
  return false;
}
