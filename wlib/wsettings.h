// SPDX-License-Identifier: GPL-3.0-or-later
// WSettings: what the program keeps across starts, as texts under keys in one ini file.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

class WSettings {
 public:
  // Keeps the settings in `file` from now on, reading it now, once; none: they last as long as
  // the program runs. Only a regular file of at most 64 KiB is read, and opening it never waits:
  // anything else counts as damaged.
  static void use_file(std::optional<std::filesystem::path> file);
  // The file the settings are kept in; none while they last as long as the program.
  static const std::optional<std::filesystem::path>& file();

  // The text kept under `key`, as the file held it when it was read (with this program's changes
  // since); none when there is none, or when the file was missing, could not be read or was
  // damaged: a bad file gives the defaults and never stops the program.
  static std::optional<std::string> text(std::string_view key);

  // Keeps `value` under `key`, writing the whole file anew. A file that another copy of the game
  // has changed since it was read is read again first, so that its keys stay. A damaged file is
  // set aside ("<file>.damaged") for a new one; a file that cannot be read or written keeps
  // nothing, and says nothing.
  static void set_text(std::string_view key, std::string_view value);
};
