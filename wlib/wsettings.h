// SPDX-License-Identifier: GPL-3.0-or-later
// WSettings: what the program keeps across starts, as texts under keys in one ini file.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

class WSettings {
 public:
  // Keeps the settings in `file` from now on; none: they last as long as the program runs.
  static void use_file(std::optional<std::filesystem::path> file);
  // The file the settings are kept in; none while they last as long as the program.
  static const std::optional<std::filesystem::path>& file();

  // The text kept under `key`; none when there is none, or when the file is missing, cannot be
  // read or is damaged: a bad file gives the defaults and never stops the program.
  static std::optional<std::string> text(std::string_view key);

  // Keeps `value` under `key`. A damaged file is set aside ("<file>.damaged") for a new one; a
  // file that cannot be written keeps nothing, and says nothing.
  static void set_text(std::string_view key, std::string_view value);
};
