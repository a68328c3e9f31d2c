// SPDX-License-Identifier: GPL-3.0-or-later
// Writing to an open file whole, for the files the game replaces by a rename.
#pragma once

#include <string_view>

// Writes all of `content` to the open file `descriptor`, going on after interrupted and partial
// writes; false when a write fails.
bool write_all(int descriptor, std::string_view content);
