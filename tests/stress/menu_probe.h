// SPDX-License-Identifier: GPL-3.0-or-later
// What the stress tests see of the menu and its exercise windows: the running timers, the
// rules' invariants and a move that takes a round forward.
#pragma once

#include <array>
#include <string>
#include <vector>

class Form1;
class QWidget;
class WTimer;

// The timers of the open exercise windows that run now, always in the same order.
std::vector<WTimer*> running_timers(const Form1& menu);

// The first rule of the round state that an exercise form breaks, or empty: values in their
// ranges, counters within their cycle, and the window showing what the rules say.
std::string rules_invariant_failure(const Form1& menu);

// Which families' windows show a finished round now: path, arithmetic, memory, words.
std::array<bool, 4> rounds_over(const Form1& menu);

// A move that takes the round in open exercise window `pick` (modulo the open ones) forward:
// a click on the control to press (Start, the next cell, the right answer, a partner card)
// and, in the word window's entry, a text to type with Return. `choice` varies the move,
// now and then choosing a wrong one.
struct PlayerMove {
  QWidget* click = nullptr;
  QWidget* entry = nullptr;
  std::string text;
};
PlayerMove next_move(const Form1& menu, int pick, int choice);
