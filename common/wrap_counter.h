// SPDX-License-Identifier: GPL-3.0-or-later
// The fast-cycling counters whose value at the press on Start picks one of a few fixed tables.
#pragma once

#include <cstdint>

// Runs 1, 2, .. Top, 1, ... one step per tick of its window's timer; 0 before the first step.
template <int Top>
class WrapCounter {
 public:
  static_assert(Top >= 1);

  // Back to 0, the value before the first step.
  void reset() { value_ = 0; }

  // One step: after Top (or anything above it) comes 1, otherwise the value grows by 1.
  void advance() { value_ = value_ >= Top ? 1 : value_ + 1; }

  // As many steps as `steps` calls of advance(), in constant time: a window left open for days
  // owes its timer billions of ticks.
  void advance_by(std::uint64_t steps) {
    if (steps == 0) return;
    // The first step may start from 0; after it the value lies in 1 .. Top and simply cycles.
    advance();
    const auto rest = static_cast<int>((steps - 1) % Top);
    value_ = (value_ - 1 + rest) % Top + 1;
  }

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
