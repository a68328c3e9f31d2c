// SPDX-License-Identifier: GPL-3.0-or-later
// The picture memory window: Start, picks on the cards, the waits, the pointers and the result.
#include "form4.h"

#include <numeric>

#include "memory_picture_names.h"
#include "wmessagebox.h"

namespace {
constexpr int kLayoutStepMs = 100;
constexpr int kHandPointer = 100;
constexpr int kNoEntryPointer = 101;
constexpr int kArrowPointer = 102;
// The slots of the window stand in rows of five, numbered row by row from the top left.
constexpr int kSlotsPerRow = 5;
constexpr const char* kFamilyName = "Memory";
}  // namespace

Form4::Form4(VariantHandOff& hand_off, RoundRecorder& recorder)
    : hand_off_(hand_off), recorder_(recorder) {
  std::iota(slot_of_.begin(), slot_of_.end(), 1);
  // The window's own event stays bound for the object's life, across openings.
  MouseMoveEvent.add([this](const WMouseEvent&) { return form_mouse_move(); });
}

Form4::~Form4() = default;

void Form4::bind_control_events() {
  for (int k = 1; k <= kMemoryCardCount; ++k) {
    card_box(k)->LeftButtonDownEvent.add(
        [this, k](const WMouseEvent&) { return card_left_button_down(k); });
    card_box(k)->MouseMoveEvent.add([this, k](const WMouseEvent&) { return card_mouse_move(k); });
  }
  cb_start->ClickEvent.add([this] { return cb_start_click(); });
  cb_falsch->ClickEvent.add([this] { return cb_falsch_click(); });
  cb_richtig->ClickEvent.add([this] { return cb_richtig_click(); });
  timer_wait->TimerEvent.add([this] { return timer_wait_tick(); });
  timer_layout->TimerEvent.add([this] { return timer_layout_tick(); });
}

void Form4::on_form_created() {
  apply(exercise_.set_up());
  show_maximized();
  back_picture_ = WBitmap(kMemoryBackPicture);
  pointers_.emplace(
      Pointers{WCursor(kHandPointer), WCursor(kNoEntryPointer), WCursor(kArrowPointer)});
  pointer_hand_ = false;
  record_home_slots();
  set_title(kFamilyName);
  take_hand_off();
  for (int k = 1; k <= kMemoryCardCount; ++k) describe_card(k);
  // The counter matters only at the press on Start, which catches it up in one step.
  timer_layout->start_lazy(kLayoutStepMs);
}

void Form4::take_hand_off() {
  // Without a card set of its own the window loads no faces: every card shows its back.
  face_pictures_.clear();
  const auto text = hand_off_.read_variant();
  if (!text) return;
  rtb_zs->set_text(WString(*text));
  variant_text_ = rtb_zs->get_text();
  if (const auto set = exercise_.select_variant(variant_text_.str())) show_card_set(*set);
}

void Form4::show_card_set(const MemoryCardSet& set) {
  label_1->set_text(WString(set.title));
  set_title(WString(set.title));
  label_2->set_text(WString(set.subtitle));
  for (int picture : set.faces) face_pictures_.emplace_back(picture);
}

void Form4::record_home_slots() {
  for (int k = 1; k <= kMemoryCardCount; ++k) {
    home_[static_cast<std::size_t>(k - 1)] = Place{card_box(k)->get_left(), card_box(k)->get_top()};
    slot_of_[static_cast<std::size_t>(k - 1)] = k;
  }
}

void Form4::move_cards(const MemoryArrangement& arrangement) {
  for (const SlotCard& placement : arrangement) {
    const Place& home = home_[static_cast<std::size_t>(placement.slot - 1)];
    card_box(placement.card)->set_left(home.left);
    card_box(placement.card)->set_top(home.top);
    slot_of_[static_cast<std::size_t>(placement.card - 1)] = placement.slot;
  }
  order_pressable_controls_by_place();
  for (int k = 1; k <= kMemoryCardCount; ++k) describe_card(k);
}

void Form4::describe_card(int k) {
  // By its place, never by its number: the number would tell its pair.
  const int slot = slot_of_[static_cast<std::size_t>(k - 1)];
  WString name = WString::format("Karte %d (Reihe %d, Spalte %d)", slot,
                                 (slot - 1) / kSlotsPerRow + 1, (slot - 1) % kSlotsPerRow + 1);
  // A face is named only while it is shown.
  const WBitmap& shown = bitmap_of(exercise_.picture_of(k));
  if (shown.id() != kMemoryBackPicture) {
    name =
        WString::format("%s: %s", name.c_str(), WString(memory_picture_name(shown.id())).c_str());
  }
  card_box(k)->set_accessible_name(name);
}

void Form4::apply(const MemoryWindowUpdate& update) {
  for (int card : update.redraw_cards) {
    card_box(card)->set_bitmap(bitmap_of(exercise_.picture_of(card)));
    describe_card(card);
  }
  apply(update.wait_timer);
}

void Form4::apply(const WaitTimerRequest& request) {
  switch (request.action) {
    case WaitTimerAction::restart:
      timer_wait->start(request.interval_ms);
      break;
    case WaitTimerAction::stop:
      timer_wait->stop();
      break;
    case WaitTimerAction::leave:
      break;
  }
}

const WBitmap& Form4::bitmap_of(int picture) const {
  for (const WBitmap& face : face_pictures_) {
    if (face.id() == picture) return face;
  }
  // The back, and the face of any set whose pictures were not loaded.
  return back_picture_;
}

void Form4::use_pointer(const WCursor& pointer, bool hand) {
  set_pointer(pointer);
  pointer_hand_ = hand;
}

void Form4::record_round() {
  const int failed = exercise_.failed_attempts();
  recorder_.record_round(ExerciseForm::Form4, exercise_.variant_text(),
                         RoundResult::graded(failed, exercise_.grade_text(failed)));
}

bool Form4::cb_start_click() {
  layout_counter_.advance_by(timer_layout->take_owed_ticks());
  const MemoryStart start = exercise_.start_round(layout_counter_.value());
  recorder_.round_started(ExerciseForm::Form4, exercise_.variant_text());
  cb_start->hide();
  if (start.arrangement) move_cards(*start.arrangement);
  apply(start.update);
  return false;
}

bool Form4::card_left_button_down(int k) {
  const MemoryPick pick = exercise_.pick_card(k);
  apply(pick.update);
  switch (pick.result) {
    case PickResult::failed:
      cb_falsch_click();
      break;
    case PickResult::finished:
      // Recorded before the result box, whose own event loop may outlast the window.
      record_round();
      cb_richtig_click();
      break;
    case PickResult::match:
      cb_richtig_click();
      break;
    case PickResult::first:
    case PickResult::refused:
      break;
  }
  return false;
}

bool Form4::card_mouse_move(int /*k*/) {
  if (!pointer_hand_) use_pointer(pointers_->hand, true);
  return false;
}

bool Form4::form_mouse_move() {
  if (!pointer_hand_) return false;
  // During a wait the no-entry sign stays, over the cards too, until the wait ends.
  if (exercise_.wait_count() != 0) {
    use_pointer(pointers_->no_entry, true);
  } else {
    use_pointer(pointers_->arrow, false);
  }
  return false;
}

bool Form4::cb_falsch_click() {
  // The rules have already restarted the wait; the hidden count follows them.
  label_m->set_text(WString::format("%d", exercise_.failed_attempts()));
  return false;
}

bool Form4::cb_richtig_click() {
  if (!exercise_.round_over()) return false;
  result_text_ = WString(exercise_.last_result_text());
  // The box runs its own event loop in which the timers keep ticking: everything the last
  // pick changed is on screen before it opens.
  show_message_box("Ergebnis", result_text_, this);
  return false;
}

bool Form4::timer_wait_tick() {
  const MemoryTick tick = exercise_.wait_tick();
  apply(tick.update);
  if (tick.wait_ended) use_pointer(pointers_->arrow, false);
  return false;
}

bool Form4::timer_layout_tick() {
  layout_counter_.advance();
  return false;
}
