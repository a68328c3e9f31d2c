// SPDX-License-Identifier: GPL-3.0-or-later
// What a seat tells a parent or teacher when the school server cannot be used: one plain German
// sentence for each problem, saying what happened and what becomes of the rounds.
#pragma once

#include <string_view>

#include "server_record.h"

// The sentence that tells `problem`.
std::string_view problem_sentence(ServerProblem problem);
