// SPDX-License-Identifier: GPL-3.0-or-later
// Delta debugging of a failing storm: the shortest list of events that still fails.
#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <optional>

#include "storm_events.h"

// How long a shrinking may go on: a count of trials and a time, measured by `now` (a test gives
// a clock of its own). A trial already begun is played to its end.
struct ShrinkLimits {
  int max_trials = 600;
  std::chrono::steady_clock::duration time = std::chrono::minutes(3);
  std::function<std::chrono::steady_clock::time_point()> now = std::chrono::steady_clock::now;
};

struct ShrunkStorm {
  StormEvents events;  // fails, as every list the shrinking keeps
  // True where no single event of `events` can go; false where a limit ended the shrinking.
  bool minimal = false;
};

// Shortens `events`, for which `fails` is true, while `fails` stays true: first to the shortest
// failing beginning (up to `failed_at` when the failing event is known), then by dropping
// chunks of ever smaller size. Past a limit, the shortest failing list found so far.
ShrunkStorm shrink_storm(StormEvents events, const std::function<bool(const StormEvents&)>& fails,
                         std::optional<std::size_t> failed_at, const ShrinkLimits& limits = {});
