// SPDX-License-Identifier: GPL-3.0-or-later
// Delta debugging of a failing storm: the shortest list of events that still fails.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>

#include "storm_events.h"

// Shortens `events`, for which `fails` is true, while `fails` stays true: first to the shortest
// failing beginning (up to `failed_at` when the failing event is known), then by dropping
// chunks of ever smaller size. Asks `fails` at most `max_trials` times.
StormEvents shrink_storm(StormEvents events, const std::function<bool(const StormEvents&)>& fails,
                         std::optional<std::size_t> failed_at, int max_trials = 600);
