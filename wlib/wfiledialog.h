// SPDX-License-Identifier: GPL-3.0-or-later
// The dialog in which the player names a file to write.
#pragma once

#include <filesystem>
#include <optional>

#include "wstring.h"

class WForm;

// Asks where to save a file of `kind` (for example "CSV-Dateien (*.csv)"), starting at
// `suggested`; modal for the whole application. None if the player cancels.
std::optional<std::filesystem::path> ask_file_to_save(const WString& caption,
                                                      const std::filesystem::path& suggested,
                                                      const WString& kind, WForm* owner);
