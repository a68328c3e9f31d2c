// SPDX-License-Identifier: GPL-3.0-or-later
// The id a round gets where it is played, so that a round stored or sent twice is kept once: by
// the progress record, and by the school server.
#pragma once

#include <string>

// A new random UUID (version 4) in its lower-case text form,
// "1b4e28ba-2fa1-41d2-883f-0016d3cca427".
std::string new_round_id();
