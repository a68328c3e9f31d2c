// SPDX-License-Identifier: GPL-3.0-or-later
// A round read back from the school server as the progress windows show it. Plain C++.
#pragma once

#include <string>

#include "round_record.h"
#include "server_record.h"

// The round `stored`, as the record's rounds are, for the player named `player`.
RoundRecord round_record_of(const StoredRound& stored, const std::string& player);
