// SPDX-License-Identifier: GPL-3.0-or-later
// The progress record's one reading of the clock, for the windows to pass in as "now".
#pragma once

#include "local_time.h"

// The current instant with the offset of the local time zone at that instant.
LocalTime local_now();
