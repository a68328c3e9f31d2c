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

Form4::Form4(VariantHandOff& hand_off) : hand_off_(hand_off) {
  std::iota(slot_of_.begin(), slot_of_.end(), 1);
  // The window's own event stays bound for the object's life, across openings.
  MouseMoveEvent.Add([this](const WMouseEvent&) { return form_mouse_move(); });
}

Form4::~Form4() = default;

void Form4::BindControlEvents() {
  for (int k = 1; k <= memory_card_count; ++k) {
    card_box(k)->LeftButtonDownEvent.Add(
        [this, k](const WMouseEvent&) { return card_left_button_down(k); });
    card_box(k)->MouseMoveEvent.Add([this, k](const WMouseEvent&) { return card_mouse_move(k); });
  }
  cb_start->ClickEvent.Add([this] { return cb_start_click(); });
  cb_falsch->ClickEvent.Add([this] { return cb_falsch_click(); });
  cb_richtig->ClickEvent.Add([this] { return cb_richtig_click(); });
  timer_wait->TimerEvent.Add([this] { return timer_wait_tick(); });
  timer_layout->TimerEvent.Add([this] { return timer_layout_tick(); });
}

void Form4::OnFormCreated() {
  apply(exercise_.set_up());
  ShowMaximized();
  back_picture_ = WBitmap(memory_back_picture);
  pointers_.emplace(
      Pointers{WCursor(kHandPointer), WCursor(kNoEntryPointer), WCursor(kArrowPointer)});
  pointer_hand_ = false;
  record_home_slots();
  SetTitle(kFamilyName);
  take_hand_off();
  for (int k = 1; k <= memory_card_count; ++k) describe_card(k);
  // The counter matters only at the press on Start, which catches it up in one step.
  timer_layout->StartLazy(kLayoutStepMs);
}

void Form4::take_hand_off() {
  // Without a card set of its own the window loads no faces: every card shows its back.
  face_pictures_.clear();
  const auto text = hand_off_.read_variant();
  if (!text) return;
  rtb_zs->SetText(WString(*text));
  variant_text_ = rtb_zs->GetText();
  if (const auto set = exercise_.select_variant(variant_text_.str())) show_card_set(*set);
}

void Form4::show_card_set(const MemoryCardSet& set) {
  label_1->SetText(WString(set.title));
  SetTitle(WString(set.title));
  label_2->SetText(WString(set.subtitle));
  for (int picture : set.faces) face_pictures_.emplace_back(picture);
}

void Form4::record_home_slots() {
  for (int k = 1; k <= memory_card_count; ++k) {
    home_[static_cast<std::size_t>(k - 1)] = Place{card_box(k)->GetLeft(), card_box(k)->GetTop()};
    slot_of_[static_cast<std::size_t>(k - 1)] = k;
  }
}

void Form4::move_cards(const MemoryArrangement& arrangement) {
  for (const SlotCard& placement : arrangement) {
    const Place& home = home_[static_cast<std::size_t>(placement.slot - 1)];
    card_box(placement.card)->SetLeft(home.left);
    card_box(placement.card)->SetTop(home.top);
    slot_of_[static_cast<std::size_t>(placement.card - 1)] = placement.slot;
  }
  OrderPressableControlsByPlace();
  for (int k = 1; k <= memory_card_count; ++k) describe_card(k);
}

void Form4::describe_card(int k) {
  // By its place, never by its number: the number would tell its pair.
  const int slot = slot_of_[static_cast<std::size_t>(k - 1)];
  WString name = WString::Format("Karte %d (Reihe %d, Spalte %d)", slot,
                                 (slot - 1) / kSlotsPerRow + 1, (slot - 1) % kSlotsPerRow + 1);
  // A face is named only while it is shown.
  const WBitmap& shown = bitmap_of(exercise_.picture_of(k));
  if (shown.Id() != memory_back_picture) {
    name =
        WString::Format("%s: %s", name.c_str(), WString(memory_picture_name(shown.Id())).c_str());
  }
  card_box(k)->SetAccessibleName(name);
}

void Form4::apply(const MemoryWindowUpdate& update) {
  for (int card : update.redraw_cards) {
    card_box(card)->SetBitmap(bitmap_of(exercise_.picture_of(card)));
    describe_card(card);
  }
  apply(update.wait_timer);
}

void Form4::apply(const WaitTimerRequest& request) {
  switch (request.action) {
    case WaitTimerAction::restart:
      timer_wait->Start(request.interval_ms);
      break;
    case WaitTimerAction::stop:
      timer_wait->Stop();
      break;
    case WaitTimerAction::leave:
      break;
  }
}

const WBitmap& Form4::bitmap_of(int picture) const {
  for (const WBitmap& face : face_pictures_) {
    if (face.Id() == picture) return face;
  }
  // The back, and the face of any set whose pictures were not loaded.
  return back_picture_;
}

void Form4::set_pointer(const WCursor& pointer, bool hand) {
  SetPointer(pointer);
  pointer_hand_ = hand;
}

bool Form4::cb_start_click() {
  layout_counter_.advance_by(timer_layout->TakeOwedTicks());
  const MemoryStart start = exercise_.start_round(layout_counter_.value());
  cb_start->Hide();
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
    case PickResult::match:
    case PickResult::finished:
      cb_richtig_click();
      break;
    case PickResult::first:
    case PickResult::refused:
      break;
  }
  return false;
}

bool Form4::card_mouse_move(int /*k*/) {
  if (!pointer_hand_) set_pointer(pointers_->hand, true);
  return false;
}

bool Form4::form_mouse_move() {
  if (!pointer_hand_) return false;
  // During a wait the no-entry sign stays, over the cards too, until the wait ends.
  if (exercise_.wait_count() != 0) {
    set_pointer(pointers_->no_entry, true);
  } else {
    set_pointer(pointers_->arrow, false);
  }
  return false;
}

bool Form4::cb_falsch_click() {
  // The rules have already restarted the wait; the hidden count follows them.
  label_m->SetText(WString::Format("%d", exercise_.failed_attempts()));
  return false;
}

bool Form4::cb_richtig_click() {
  if (!exercise_.round_over()) return false;
  result_text_ = WString(exercise_.last_result_text());
  // The box runs its own event loop in which the timers keep ticking: everything the last
  // pick changed is on screen before it opens.
  ShowMessageBox("Ergebnis", result_text_, this);
  return false;
}

bool Form4::timer_wait_tick() {
  const MemoryTick tick = exercise_.wait_tick();
  apply(tick.update);
  if (tick.wait_ended) set_pointer(pointers_->arrow, false);
  return false;
}

bool Form4::timer_layout_tick() {
  layout_counter_.advance();
  return false;
}
