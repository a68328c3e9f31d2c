// SPDX-License-Identifier: GPL-3.0-or-later
// The game's own modules: libraries it loads only when they are needed (the charts, the school
// server's record), from lib/games/denkfalke beside the program's folder.
#pragma once

#include <filesystem>
#include <vector>

// The folders the modules are looked for in, in order: lib/games/denkfalke beside the program's
// folder (/usr/games/denkfalke finds /usr/lib/games/denkfalke), then one folder further up (the
// programs and tests of the build tree find build/lib/games/denkfalke). Call it on the GUI
// thread.
std::vector<std::filesystem::path> game_module_folders();

// The entry `entry` of the module `name` ("denkfalke_chart" is libdenkfalke_chart.so) in the
// first of `folders` that has it, the module loaded for as long as the program runs; null when
// none has. Callable from any thread: loading a module with the libraries it brings may take a
// while.
void* game_module_entry(const std::vector<std::filesystem::path>& folders, const char* name,
                        const char* entry);
