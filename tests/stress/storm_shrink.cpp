// SPDX-License-Identifier: GPL-3.0-or-later
// Delta debugging: a binary search for the failing beginning, then chunks dropped while the
// rest still fails; each trial asked only while the limits allow another.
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

// Counts the trials and tells when the limits allow no more.
class TrialBudget {
 public:
  explicit TrialBudget(const ShrinkLimits& limits)
      : limits_(limits), deadline_(limits.now() + limits.time) {}

  bool spent() const { return trials_ >= limits_.max_trials || limits_.now() >= deadline_; }
  void count() { ++trials_; }

 private:
  const ShrinkLimits& limits_;
  std::chrono::steady_clock::time_point deadline_;
  int trials_ = 0;
};

}  // namespace

ShrunkStorm shrink_storm(StormEvents events, const std::function<bool(const StormEvents&)>& fails,
                         std::optional<std::size_t> failed_at, const ShrinkLimits& limits) {
  TrialBudget budget(limits);
  const auto still_fails = [&](const StormEvents& candidate) {
    budget.count();
    return fails(candidate);
  };
  // Where the failing event is known, the beginning up to it is the shortest failing one: the
  // shorter ones were played without failing on the way to it.
  const bool event_known = failed_at && *failed_at < events.size();
  bool beginning_known = event_known && *failed_at + 1 == events.size();
  if (event_known && !beginning_known && !budget.spent()) {
    StormEvents beginning = first_events(events, *failed_at + 1);
    beginning_known = still_fails(beginning);
    if (beginning_known) events = std::move(beginning);
  }
  // Otherwise the shortest failing beginning, if failing grows with length as it mostly does.
  std::size_t low = beginning_known ? events.size() : 0, high = events.size();
  while (low < high && !budget.spent()) {
    const std::size_t middle = (low + high) / 2;
    if (middle > 0 && still_fails(first_events(events, middle))) {
      high = middle;
    } else {
      low = middle + 1;
    }
  }
  events = first_events(events, high);
  // Then chunks from anywhere, halving their size when none can go; minimal once no single
  // event can go.
  std::size_t chunk = std::max<std::size_t>(events.size() / 2, 1);
  while (!budget.spent() && !events.empty()) {
    bool dropped = false;
    for (std::size_t from = 0; from < events.size() && !budget.spent();) {
      StormEvents rest = without(events, from, std::min(chunk, events.size() - from));
      if (!rest.empty() && still_fails(rest)) {
        events = std::move(rest);
        dropped = true;
      } else {
        from += chunk;
      }
    }
    if (budget.spent()) break;
    if (!dropped) {
      if (chunk == 1) return {std::move(events), true};
      chunk = std::max<std::size_t>(chunk / 2, 1);
    }
  }
  const bool minimal = events.size() <= 1;
  return {std::move(events), minimal};
}
