// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the picture memory window, offscreen: opening per variant, Start and the
// arrangements, picks as real mouse presses, the waits ticked by the test, the pointers,
// the result box and reopening.
#include "form4.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QTest>
#include <QWidget>
#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "exercise_window_test.h"
#include "memory_layouts.h"
#include "qt_bridge.h"
#include "wdialog_template.h"
#include "wtesting.h"
#include "wzoom.h"

namespace fs = std::filesystem;

namespace {

constexpr int kBack = 102;
constexpr int kHand = 100;
constexpr int kNoEntry = 101;
constexpr int kArrow = 102;

// The template places of the twenty card boxes, in dialog units: the homes of their slots.
constexpr struct {
  int x, y;
} kHomeSlots[20] = {
    {100, 60},  {170, 60},  {240, 60},  {310, 60},  {380, 60},  {100, 120}, {170, 121},
    {240, 120}, {310, 120}, {380, 120}, {100, 180}, {170, 180}, {240, 180}, {310, 180},
    {380, 180}, {100, 240}, {170, 240}, {240, 240}, {310, 240}, {380, 240},
};

QPoint home_of_slot(int slot) {
  const auto& home = kHomeSlots[slot - 1];
  return QPoint(dialog_units_to_pixels_x(home.x), dialog_units_to_pixels_y(home.y));
}

// The resource number among `first` .. `last` whose picture `image` is at the zoom, or 0 for none.
int picture_number_of(const QImage& image, const char* folder, int first, int last) {
  static std::map<std::tuple<std::string, int, int>, QImage> pictures;
  for (int id = first; id <= last; ++id) {
    auto [entry, added] = pictures.try_emplace({folder, id, WZoom::percent()});
    if (added) {
      entry->second = zoomed_resource_picture(folder, id, WZoom::percent() / 100.0).toImage();
    }
    if (!image.isNull() && entry->second == image) return id;
  }
  return 0;
}

class Form4Test : public ExerciseWindowTest<Form4> {
 protected:
  // Opens the window and ends its set-up wait, which covers the cards.
  void open_covered(const char* variant) {
    open(variant);
    ASSERT_TRUE(wtesting::tick(*form.timer_wait));
  }

  // Lets the layout counter step `steps` times, as its 100 ms timer would.
  void step_layout_counter(int steps) {
    for (int i = 0; i < steps; ++i) ASSERT_TRUE(wtesting::tick(*form.timer_layout));
  }

  // Ticks the wait timer `ticks` times; fails if it stops before.
  void tick_wait(int ticks) {
    for (int i = 0; i < ticks; ++i) ASSERT_TRUE(wtesting::tick(*form.timer_wait)) << i;
  }

  // Start with the counter where it is, then the whole preview.
  void start_and_end_preview() {
    press_start();
    tick_wait(50);
    ASSERT_FALSE(form.timer_wait->is_running());
  }

  // One failed attempt on cards `a` and `b`, waited out.
  void fail_once(int a, int b) {
    press_card(a);
    press_card(b);
    tick_wait(50);
  }

  void press_start() { QTest::mouseClick(form.cb_start->native(), Qt::LeftButton); }
  void press_card(int k) { QTest::mousePress(form.card_box(k)->native(), Qt::LeftButton); }
  // The second press of a double click, which the window system delivers as a double click
  // event instead of a press (QTest sends widgets that event alone).
  void double_click_press(int k) { QTest::mouseDClick(form.card_box(k)->native(), Qt::LeftButton); }
  void move_over_card(int k) {
    QTest::mouseMove(form.card_box(k)->native(), QPoint(20 + ++move_, 20));
  }
  // The left margin, beside the grid: the window's own background.
  void move_over_background() { QTest::mouseMove(form.native(), QPoint(30, 400 + ++move_)); }

  QPoint place_of(int k) const { return form.card_box(k)->native()->pos(); }
  int picture_of(int k) const {
    const auto* box = qobject_cast<const QLabel*>(form.card_box(k)->native());
    return picture_number_of(box->pixmap().toImage(), "bitmaps", 102, 142);
  }
  std::vector<int> pictures() const {
    std::vector<int> pictures;
    for (int k = 1; k <= 20; ++k) pictures.push_back(picture_of(k));
    return pictures;
  }
  int pointer() const {
    return picture_number_of(form.native()->cursor().pixmap().toImage(), "cursors", 100, 102);
  }

  int move_ = 0;  // makes every mouse move go somewhere new
};

const std::vector<int> kAllBacks(20, kBack);

// The faces cards 1 .. 20 show in variant "1": card k and k + 10 share face k.
std::vector<int> faces_of_variant1() {
  constexpr int kFaces[10] = {110, 111, 112, 103, 104, 105, 106, 107, 108, 109};
  std::vector<int> pictures;
  for (int k = 0; k < 20; ++k) pictures.push_back(kFaces[k % 10]);
  return pictures;
}

}  // namespace

TEST_F(Form4Test, OpensWithTheVariantsHeadingsAndCoversEveryCardAtTheFirstWaitTick) {
  struct VariantCase {
    const char* variant;
    const char* title;
    const char* subtitle;
    int face_of_card_13;
  };
  // clang-format off
  const VariantCase cases[] = {
      {"1", "Memory 1", "Symbole - Es wird nach Anzahl der Versuche bewertet.",           112},
      {"2", "Memory 2", "Allerlei - Es wird nach Anzahl der Versuche bewertet.",          125},
      {"3", "Memory 3", "Farbverlauf - Es wird nach Anzahl der Versuche bewertet.",       115},
      {"4", "Memory 4", "Symboldarstellung - Es wird nach Anzahl der Versuche bewertet.", 135},
  };
  // clang-format on
  for (const VariantCase& variant : cases) {
    SCOPED_TRACE(variant.variant);
    open(variant.variant);
    EXPECT_EQ(form.native()->windowTitle(), QString("Memory"));
    EXPECT_TRUE(form.native()->isMaximized());
    EXPECT_EQ(form.native()->palette().color(QPalette::Window), QColor(0, 0, 128));
    EXPECT_EQ(form.label_1->get_text(), WString(variant.title));
    EXPECT_EQ(form.label_2->get_text(), WString(variant.subtitle));
    EXPECT_TRUE(form.cb_start->is_visible());
    EXPECT_FALSE(form.label_m->is_visible());
    EXPECT_TRUE(form.timer_layout->is_running());
    EXPECT_EQ(form.timer_layout->interval(), 100);
    // Until the first wait tick the design-time pictures show.
    EXPECT_EQ(picture_of(1), kBack);
    EXPECT_EQ(picture_of(2), 111);
    EXPECT_EQ(picture_of(12), 111);

    ASSERT_TRUE(wtesting::tick(*form.timer_wait));
    EXPECT_EQ(pictures(), kAllBacks);
    EXPECT_FALSE(form.timer_wait->is_running());
    EXPECT_EQ(pointer(), kArrow);

    press_start();
    EXPECT_EQ(picture_of(13), variant.face_of_card_13);
    EXPECT_EQ(picture_of(3), variant.face_of_card_13);
    close();
  }
}

TEST_F(Form4Test, ControlsStackAndTabInTheWindowsOwnOrder) {
  open("1");
  std::vector<QString> from_top;
  const QObjectList children = form.native()->children();
  for (auto child = children.rbegin(); child != children.rend(); ++child) {
    if ((*child)->isWidgetType() && !(*child)->objectName().isEmpty())
      from_top.push_back((*child)->objectName());
  }
  const std::vector<QString> expected = {
      "rtb_zs",   "label_1",   "cb_start",   "pictb_1",  "pictb_2",  "pictb_3",  "pictb_4",
      "pictb_5",  "pictb_7",   "pictb_8",    "pictb_9",  "pictb_10", "pictb_11", "pictb_12",
      "pictb_13", "pictb_14",  "pictb_15",   "pictb_16", "pictb_17", "pictb_18", "pictb_19",
      "pictb_20", "cb_falsch", "cb_richtig", "pictb_6",  "label_m",  "label_2"};
  EXPECT_EQ(from_top, expected);
  // Start lies over the middle of the grid until it is hidden.
  const QPoint over_card_8 = place_of(8) + QPoint(20, 80);
  EXPECT_EQ(form.native()->childAt(over_card_8), form.cb_start->native());
  EXPECT_EQ(form.pictb_6->native(), form.native()->findChild<QWidget*>("pictb_6"));
}

TEST_F(Form4Test, WithoutAKnownVariantTheHeadingsStayEmptyAndNoFaceIsShown) {
  for (const char* variant : std::initializer_list<const char*>{"5", "", "1\n", nullptr}) {
    SCOPED_TRACE(variant ? variant : "no hand-off file");
    if (variant) {
      hand_off.write_variant(variant);
    } else {
      fs::remove("z.txt");
    }
    open_without_hand_off();
    ASSERT_TRUE(wtesting::tick(*form.timer_wait));
    EXPECT_EQ(form.label_1->get_text(), WString());
    EXPECT_EQ(form.label_2->get_text(), WString());
    EXPECT_TRUE(form.timer_layout->is_running());

    press_start();
    EXPECT_FALSE(form.cb_start->is_visible());
    EXPECT_EQ(pictures(), kAllBacks);
    EXPECT_EQ(form.timer_wait->interval(), 50);
    close();
  }
}

TEST_F(Form4Test, StartBeforeTheCounterStepsLeavesEveryCardHome) {
  open_covered("1");
  press_start();
  EXPECT_FALSE(form.cb_start->is_visible());
  for (int k = 1; k <= 20; ++k) EXPECT_EQ(place_of(k), home_of_slot(k)) << k;
  EXPECT_EQ(pictures(), faces_of_variant1());
  EXPECT_TRUE(form.timer_wait->is_running());
  EXPECT_EQ(form.timer_wait->interval(), 50);
}

TEST_F(Form4Test, AtTheZoomTheCardsMoveToTheirSlotsAndAPressInTheMiddleTurnsOne) {
  WZoom::set_percent(150);
  open_covered("1");
  step_layout_counter(1);
  start_and_end_preview();
  const MemoryLayout& layout = MemoryLayouts::kRows.front();
  for (int slot = 1; slot <= 20; ++slot) {
    const QPoint expected = home_of_slot(slot) * 1.5;
    const QPoint shown = place_of(layout.cards_in_slots[static_cast<std::size_t>(slot - 1)]);
    EXPECT_LE((shown - expected).manhattanLength(), 2) << "slot " << slot;
  }
  EXPECT_EQ(picture_of(1), 102);  // the back, drawn at the zoom
  press_card(1);
  EXPECT_EQ(picture_of(1), 110);  // card 1's face in the first set
  WZoom::reset();
  EXPECT_EQ(place_of(layout.cards_in_slots[0]), home_of_slot(1));
}

TEST_F(Form4Test, StartMovesTheCardsToTheArrangementOfTheCounter) {
  // The counter is never reset: one step at each opening walks it through layouts 1 .. 6.
  for (const MemoryLayout& layout : MemoryLayouts::kRows) {
    SCOPED_TRACE(layout.number);
    open_covered("2");
    for (int k = 1; k <= 20; ++k) ASSERT_EQ(place_of(k), home_of_slot(k)) << k;
    step_layout_counter(1);
    press_start();
    for (int slot = 1; slot <= 20; ++slot) {
      const int card = layout.cards_in_slots[static_cast<std::size_t>(slot - 1)];
      EXPECT_EQ(place_of(card), home_of_slot(slot)) << "card " << card << " in slot " << slot;
    }
    EXPECT_EQ(picture_of(1), 123);
    close();
  }
}

TEST_F(Form4Test, StartAfterAYearWithTheWindowOpenCatchesTheCounterUpInOneStep) {
  open_covered("1");
  // A year of the counter's steps, owed at once.
  wtesting::advance_clock(std::chrono::hours(24 * 365));
  press_start();
  // 315,360,000 steps of 100 ms from 0 end at the last of the cycle of six.
  EXPECT_EQ(form.layout_counter().value(), 6);
}

TEST_F(Form4Test, AFailedPairTurnsBackAfterTheWaitAndIsCounted) {
  open_covered("1");
  start_and_end_preview();
  EXPECT_EQ(pictures(), kAllBacks);

  press_card(1);
  press_card(2);
  EXPECT_EQ(picture_of(1), 110);
  EXPECT_EQ(picture_of(2), 111);
  EXPECT_EQ(form.label_m->get_text(), WString("1"));
  EXPECT_FALSE(form.label_m->is_visible());
  EXPECT_EQ(form.timer_wait->interval(), 10);

  tick_wait(49);
  EXPECT_EQ(picture_of(1), 110);
  EXPECT_EQ(picture_of(2), 111);
  tick_wait(1);
  EXPECT_EQ(pictures(), kAllBacks);
  EXPECT_FALSE(form.timer_wait->is_running());

  fail_once(3, 4);
  EXPECT_EQ(form.label_m->get_text(), WString("2"));
}

TEST_F(Form4Test, AFoundPairStaysFaceUpThroughLaterWaits) {
  open_covered("1");
  start_and_end_preview();
  press_card(1);
  press_card(11);
  EXPECT_EQ(form.label_m->get_text(), WString());
  EXPECT_FALSE(form.timer_wait->is_running());

  fail_once(2, 3);
  std::vector<int> expected = kAllBacks;
  expected[0] = expected[10] = 110;
  EXPECT_EQ(pictures(), expected);
  // Presses on the found cards change nothing.
  press_card(1);
  press_card(11);
  EXPECT_EQ(pictures(), expected);
  EXPECT_EQ(form.label_m->get_text(), WString("1"));
}

TEST_F(Form4Test, BothPressesOfADoubleClickArePicks) {
  open_covered("1");
  start_and_end_preview();

  // A double click on one card: the second press picks it again, a failed attempt.
  QTest::mouseClick(form.card_box(5)->native(), Qt::LeftButton);
  double_click_press(5);
  EXPECT_EQ(form.label_m->get_text(), WString("1"));
  tick_wait(50);

  // Two cards hit quickly: the second arrives as a double click and still completes the pair.
  press_card(7);
  double_click_press(17);
  EXPECT_EQ(picture_of(7), 106);
  EXPECT_EQ(picture_of(17), 106);
  EXPECT_FALSE(form.timer_wait->is_running());
  EXPECT_EQ(form.label_m->get_text(), WString("1"));
}

TEST_F(Form4Test, TheLastPairShowsTheGradedResultAfterEveryCardIsShown) {
  open_covered("3");
  start_and_end_preview();
  for (int attempt = 0; attempt < 14; ++attempt) fail_once(1, 2);
  for (int pair = 1; pair <= 9; ++pair) {
    press_card(pair);
    press_card(pair + 10);
  }
  press_card(10);

  WString caption;
  WString text;
  std::vector<int> pictures_at_the_box;
  wtesting::confirm_next_message([&](const WString& box_caption, const WString& box_text) {
    caption = box_caption;
    text = box_text;
    pictures_at_the_box = pictures();
  });
  press_card(20);

  EXPECT_EQ(caption, WString("Ergebnis"));
  EXPECT_EQ(text, WString("Gratulation:\nDu hattest 14 Fehlversuche.\n"
                          "Das ist ein gutes Ergebnis.\nNote 2"));
  const std::vector<int> faces = {113, 114, 115, 116, 117, 118, 119, 120, 121, 122,
                                  113, 114, 115, 116, 117, 118, 119, 120, 121, 122};
  EXPECT_EQ(pictures_at_the_box, faces);
  EXPECT_EQ(pictures(), faces);
  EXPECT_EQ(form.label_m->get_text(), WString("14"));
  EXPECT_FALSE(form.cb_start->is_visible());
}

TEST_F(Form4Test, TheTenthPairRecordsTheRoundBeforeTheResultBoxOpens) {
  struct Case {
    const char* variant;
    int failed_attempts;
    std::optional<RoundRecord> round;  // none: the menu offers no such exercise
  };
  const Case cases[] = {
      {"3", 14, recorded("Memory 3", 14, "Note 2")},
      {"2", 26, recorded("Memory 2", 26, "Ohne Bewertung")},
      {"9", 0, std::nullopt},
  };
  std::vector<RoundRecord> expected;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.variant);
    open_covered(c.variant);
    start_and_end_preview();
    for (int attempt = 0; attempt < c.failed_attempts; ++attempt) fail_once(1, 2);
    for (int pair = 1; pair <= 9; ++pair) {
      press_card(pair);
      press_card(pair + 10);
    }
    press_card(10);
    EXPECT_EQ(recorded_rounds(), expected) << "before the tenth pair";
    if (c.round) expected.push_back(*c.round);
    std::vector<RoundRecord> recorded_at_the_box;
    wtesting::confirm_next_message(
        [&](const WString&, const WString&) { recorded_at_the_box = recorded_rounds(); });
    press_card(20);
    EXPECT_EQ(recorded_at_the_box, expected);
    close();
  }
}

TEST_F(Form4Test, ARoundIsRecordedWithTheSecondsFromItsStartToItsTenthPair) {
  clock_now = before_round_end(400);
  open_covered("1");
  clock_now = before_round_end(120);
  start_and_end_preview();
  fail_once(1, 2);
  for (int pair = 1; pair <= 9; ++pair) {
    press_card(pair);
    press_card(pair + 10);
  }
  press_card(10);
  clock_now = kRoundEnd;
  wtesting::confirm_next_message([](const WString&, const WString&) {});
  press_card(20);

  const std::vector<RoundRecord> rounds = recorded_rounds();
  ASSERT_EQ(rounds.size(), 1u);
  EXPECT_EQ(rounds[0].exercise, "Memory 1");
  EXPECT_EQ(rounds[0].duration_seconds, 120);
}

TEST_F(Form4Test, ARoundBrokenOffByClosingTheWindowIsNotRecorded) {
  open_covered("1");
  start_and_end_preview();
  fail_once(1, 2);
  for (int pair = 1; pair <= 9; ++pair) {
    press_card(pair);
    press_card(pair + 10);
  }
  close();
  EXPECT_TRUE(recorded_rounds().empty());
}

TEST_F(Form4Test, TheResultBoxOpensWithTheWaitOfTheLastFailedAttemptStillRunning) {
  open_covered("1");
  start_and_end_preview();
  for (int pair = 1; pair <= 9; ++pair) {
    press_card(pair);
    press_card(pair + 10);
  }
  // Card 10 picked twice is a failed attempt; its partner, picked during the wait, is judged
  // against the same first card and completes the tenth pair.
  press_card(10);
  press_card(10);
  WString text;
  bool waiting_at_the_box = false;
  WString count_at_the_box;
  wtesting::confirm_next_message([&](const WString&, const WString& box_text) {
    text = box_text;
    waiting_at_the_box = form.timer_wait->is_running();
    count_at_the_box = form.label_m->get_text();
  });
  press_card(20);

  EXPECT_EQ(text, WString("Gratulation:\nDu hattest 1 Fehlversuche.\n"
                          "Das ist ein sehr gutes Ergebnis.\nNote 1"));
  EXPECT_TRUE(waiting_at_the_box);
  EXPECT_EQ(count_at_the_box, WString("1"));
  // The wait ends without covering anything.
  tick_wait(50);
  EXPECT_EQ(pictures(), faces_of_variant1());
  EXPECT_EQ(pointer(), kArrow);
}

TEST_F(Form4Test, ThePointerIsAHandOverCardsANoEntrySignDuringAWaitAndAnArrowOtherwise) {
  open_covered("1");
  EXPECT_EQ(pointer(), kArrow);
  move_over_card(3);
  EXPECT_EQ(pointer(), kHand);
  move_over_background();
  EXPECT_EQ(pointer(), kArrow);
  // Over the labels and Start, which do not handle moves, it is the background too.
  move_over_card(3);
  QTest::mouseMove(form.label_1->native(), QPoint(5, 5));
  EXPECT_EQ(pointer(), kArrow);

  press_start();
  tick_wait(1);
  move_over_card(4);
  EXPECT_EQ(pointer(), kHand);
  move_over_background();
  EXPECT_EQ(pointer(), kNoEntry);
  // The sign stays over the cards while the wait runs, and a press there still picks.
  move_over_card(4);
  EXPECT_EQ(pointer(), kNoEntry);
  tick_wait(49);
  EXPECT_EQ(pointer(), kArrow);
  move_over_card(4);
  EXPECT_EQ(pointer(), kHand);

  // Resting on a card through a whole wait: the hand stays until the wait ends.
  press_card(4);
  press_card(5);
  tick_wait(49);
  EXPECT_EQ(pointer(), kHand);
  tick_wait(1);
  EXPECT_EQ(pointer(), kArrow);
  move_over_card(4);
  EXPECT_EQ(pointer(), kHand);
}

TEST_F(Form4Test, ACardPressedUnderTheNoEntrySignIsPicked) {
  open_covered("1");
  press_start();
  tick_wait(50);
  press_card(1);
  press_card(2);
  tick_wait(1);
  move_over_card(3);
  move_over_background();
  ASSERT_EQ(pointer(), kNoEntry);
  press_card(3);
  EXPECT_EQ(picture_of(3), 112);
  EXPECT_EQ(form.label_m->get_text(), WString("2"));
}

TEST_F(Form4Test, ReopeningAfterAFinishedRoundShowsCoveredCardsAtHomeAndStart) {
  open_covered("1");
  step_layout_counter(3);
  start_and_end_preview();
  for (int pair = 1; pair <= 10; ++pair) {
    if (pair == 10) wtesting::confirm_next_message(nullptr);
    press_card(pair);
    press_card(pair + 10);
  }
  ASSERT_EQ(pictures(), faces_of_variant1());
  close();
  EXPECT_FALSE(form.has_window());

  open_covered("4");
  EXPECT_EQ(form.label_1->get_text(), WString("Memory 4"));
  EXPECT_TRUE(form.cb_start->is_visible());
  EXPECT_EQ(pictures(), kAllBacks);
  for (int k = 1; k <= 20; ++k) EXPECT_EQ(place_of(k), home_of_slot(k)) << k;
  EXPECT_EQ(form.label_m->get_text(), WString());
  press_start();
  EXPECT_EQ(picture_of(1), 133);
  // A new round: its first pair is a match, not a card refused as found before.
  tick_wait(50);
  press_card(1);
  press_card(11);
  EXPECT_EQ(picture_of(11), 133);
}

TEST_F(Form4Test, ClosingDuringAWaitStopsBothTimers) {
  open_covered("1");
  press_start();
  close();
  EXPECT_EQ(form.timer_wait.get(), nullptr);
  EXPECT_EQ(form.timer_layout.get(), nullptr);
  // The next opening begins with the set-up wait again.
  open("1");
  EXPECT_TRUE(form.timer_wait->is_running());
  EXPECT_TRUE(form.cb_start->is_visible());
}

namespace {

// The card that layout `number` puts into `slot`.
int card_in_slot(int number, int slot) {
  return MemoryLayouts::kRows[static_cast<std::size_t>(number - 1)]
      .cards_in_slots[static_cast<std::size_t>(slot - 1)];
}

class Form4KeyboardTest : public Form4Test {
 protected:
  QString name_of(int k) const { return wtesting::accessible_name(form.card_box(k)->native()); }
};

}  // namespace

TEST_F(Form4KeyboardTest, TheWindowAndEveryShownControlHaveNamesAndRoles) {
  open_covered("1");
  EXPECT_EQ(wtesting::accessible_name(form.native()), QString("Memory 1"));
  EXPECT_EQ(form.native()->windowTitle(), QString("Memory"));
  EXPECT_EQ(wtesting::shown_controls_without_accessible_name(form.native()), QStringList());
  EXPECT_EQ(wtesting::accessible_name(form.cb_start->native()), QString("Start"));
  EXPECT_EQ(wtesting::accessible_role(form.cb_start->native()), QAccessible::Button);
  EXPECT_EQ(wtesting::accessible_name(form.label_1->native()), QString("Memory 1"));
  EXPECT_EQ(wtesting::accessible_role(form.label_1->native()), QAccessible::StaticText);
  for (int k = 1; k <= 20; ++k) {
    EXPECT_EQ(wtesting::accessible_role(form.card_box(k)->native()), QAccessible::Button) << k;
  }
  EXPECT_EQ(name_of(1), QString("Karte 1 (Reihe 1, Spalte 1)"));
  EXPECT_EQ(name_of(7), QString("Karte 7 (Reihe 2, Spalte 2)"));
  EXPECT_EQ(name_of(20), QString("Karte 20 (Reihe 4, Spalte 5)"));
  close();

  fs::remove("z.txt");
  open_without_hand_off();
  EXPECT_EQ(wtesting::accessible_name(form.native()), QString("Memory"));
}

TEST_F(Form4KeyboardTest, ACardIsNamedByItsPlaceAndWhileItsFaceShowsByItsPicture) {
  open_covered("2");
  step_layout_counter(1);
  press_start();
  // During the preview every face shows: slot 1 holds card 3, slot 12 card 18 (face 8).
  EXPECT_EQ(name_of(card_in_slot(1, 1)), QString("Karte 1 (Reihe 1, Spalte 1): Küken im Ei"));
  EXPECT_EQ(name_of(card_in_slot(1, 12)), QString("Karte 12 (Reihe 3, Spalte 2): Teddybär"));
  tick_wait(50);
  EXPECT_EQ(name_of(card_in_slot(1, 12)), QString("Karte 12 (Reihe 3, Spalte 2)"));
}

TEST_F(Form4KeyboardTest, ArrowsAndSpacePickTwoCardsAsTwoPressesOfTheMouseDo) {
  open_covered("1");
  step_layout_counter(1);
  activate();
  tab_to(form.cb_start->native());
  press_key(Qt::Key_Space);
  ASSERT_FALSE(form.cb_start->is_visible());
  tick_wait(50);

  // The cards follow each other in the keyboard order as they stand on screen.
  tab_to(form.card_box(card_in_slot(1, 1))->native());
  press_key(Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), form.card_box(card_in_slot(1, 2))->native());

  // Slot 2 (card 6, the moon), then down to slot 7 (card 1, the cylinder): a failed attempt.
  const int first = card_in_slot(1, 2);
  const int second = card_in_slot(1, 7);
  press_key(Qt::Key_Space);
  EXPECT_EQ(picture_of(first), 105);
  EXPECT_EQ(name_of(first), QString("Karte 2 (Reihe 1, Spalte 2): Mond"));
  press_key(Qt::Key_Down);
  ASSERT_EQ(QApplication::focusWidget(), form.card_box(second)->native());
  press_key(Qt::Key_Space);
  EXPECT_EQ(picture_of(second), 110);
  EXPECT_EQ(form.label_m->get_text(), WString("1"));
  EXPECT_EQ(form.timer_wait->interval(), 10);
  tick_wait(50);
  EXPECT_EQ(pictures(), kAllBacks);
}
