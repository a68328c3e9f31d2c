// SPDX-License-Identifier: GPL-3.0-or-later
// The fast-cycling counters whose value at the press on Start picks one of a few fixed tables.
#pragma once

// Runs 1, 2, .. Top, 1, ... one step per tick of its window's timer; 0 before the first step.
template <int Top>
class WrapCounter {
 public:
  static_assert(Top >= 1);

  // Back to 0, the value before the first step.
  void reset() { value_ = 0; }

  // One step: after Top (or anything above it) comes 1, otherwise the value grows by 1.
  void advance() { value_ = value_ >= Top ? 1 : value_ + 1; }

  // The current value, 0 .. Top.
  int value() const { return value_; }

 private:
  int value_ = 0;
};

// The path window's counter: picks one of four cell arrangements.
using LayoutCounter = WrapCounter<4>;
// The memory window's counter: picks one of six card arrangements; never reset, it keeps
// cycling across openings of the window.
using MemoryLayoutCounter = WrapCounter<6>;
// The word window's counter: picks one of five groups of word lists.
using GroupCounter = WrapCounter<5>;
