// SPDX-License-Identifier: GPL-3.0-or-later
// Qt's ini format, as the settings file is written in it: a text's entries, and a value's text
// escaped and quoted as Qt does, so that the file reads the same to Qt and to the game.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

// The values as the file writes them (escaped, perhaps quoted), under "group/key", or "key" for
// the file's group [General].
using IniEntries = std::map<std::string, std::string, std::less<>>;

// Whether `bytes` are UTF-8 lines of groups ("[words]"), keys with values ("tempo=2000"),
// comments or nothing, as a settings file of ours holds.
bool is_ini_text(std::string_view bytes);

// The entries of a text that is_ini_text accepts; a key's further levels, written with "\" in
// the file, are separated by "/".
IniEntries ini_entries_of(std::string_view text);

// The entries as an ini text: the keys without a group first, under [General], then each group's.
std::string ini_text_of(const IniEntries& entries);

// The text a value of the file holds, read as Qt reads it; none for what is not one text (a
// list, or a value of another type).
std::optional<std::string> text_of_ini_value(std::string_view value);

// The value the file holds for a text, written as Qt writes it.
std::string ini_value_of_text(std::string_view text);
