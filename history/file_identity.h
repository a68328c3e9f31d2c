// SPDX-License-Identifier: GPL-3.0-or-later
// FileIdentity: which file a name stood for, to notice that another copy of the game replaced it.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>

struct FileIdentity {
  dev_t device;
  ino_t inode;

  friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

// The file the name stands for now; none when there is none.
std::optional<FileIdentity> identity_of(const std::filesystem::path& file);
