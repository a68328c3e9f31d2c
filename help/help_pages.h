// SPDX-License-Identifier: GPL-3.0-or-later
// The texts of the help window's two pages: how the game is played, and what it is.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "user_directories.h"

// "Hilfe": what each family of exercises asks, the keys, and where the game keeps what.
std::string help_page(const GameFiles& files);

// "Über Denkfalke 07": name, version, licence and where the pictures come from.
std::string about_page();

// How the help page names a file: a relative name lies in the folder the game was started in.
std::string describe_place(const std::optional<std::filesystem::path>& file);
