// SPDX-License-Identifier: GPL-3.0-or-later
// Delta debugging: a binary search for the failing beginning, then chunks dropped while the
// rest still fails.
#include "storm_shrink.h"

#include <algorithm>

namespace {

StormEvents first_events(const StormEvents& events, std::size_t length) {
  return {events.begin(), events.begin() + static_cast<std::ptrdiff_t>(length)};
}

StormEvents without(const StormEvents& events, std::size_t from, std::size_t length) {
  StormEvents rest(events.begin(), events.begin() + static_cast<std::ptrdiff_t>(from));
  rest.insert(rest.end(), events.begin() + static_cast<std::ptrdiff_t>(from + length),
              events.end());
  return rest;
}

}  // namespace

StormEvents shrink_storm(StormEvents events, const std::function<bool(const StormEvents&)>& fails,
                         std::optional<std::size_t> failed_at, int max_trials) {
  int trials = 0;
  const auto still_fails = [&](const StormEvents& candidate) {
    ++trials;
    return fails(candidate);
  };
  if (failed_at && *failed_at + 1 < events.size()) {
    StormEvents beginning = first_events(events, *failed_at + 1);
    if (still_fails(beginning)) events = std::move(beginning);
  }
  // The shortest failing beginning, if failing grows with length as it mostly does.
  std::size_t low = 0, high = events.size();
  while (low < high && trials < max_trials) {
    const std::size_t middle = (low + high) / 2;
    if (middle > 0 && still_fails(first_events(events, middle))) {
      high = middle;
    } else {
      low = middle + 1;
    }
  }
  events = first_events(events, high);
  // Then chunks from anywhere, halving their size when none can go.
  std::size_t chunk = std::max<std::size_t>(events.size() / 2, 1);
  while (trials < max_trials && !events.empty()) {
    bool dropped = false;
    for (std::size_t from = 0; from < events.size() && trials < max_trials;) {
      StormEvents rest = without(events, from, std::min(chunk, events.size() - from));
      if (!rest.empty() && still_fails(rest)) {
        events = std::move(rest);
        dropped = true;
      } else {
        from += chunk;
      }
    }
    if (!dropped) {
      if (chunk == 1) break;
      chunk = std::max<std::size_t>(chunk / 2, 1);
    }
  }
  return events;
}
