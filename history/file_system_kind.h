// SPDX-License-Identifier: GPL-3.0-or-later
// Whether a file lies on this computer's own file system or on one reached over a network, where
// SQLite's write-ahead log does not work.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

enum class FileSystemKind {
  local,    // this computer's own: its disks, memory, or one it alone uses
  network,  // reached over a network, possibly shared with other computers
};

// Tells the kind of the file system a file lies, or would lie, on.
using FileSystemClassifier = std::function<FileSystemKind(const std::filesystem::path& file)>;

// The kind of a file system by the number statfs(2) gives it (f_type) and, for FUSE, whose
// number tells no more, by the type its mount names ("fuse.sshfs"); local for any other.
FileSystemKind kind_of_file_system(std::uint32_t magic, std::string_view mount_type);

// The type (as "ext4", "fuse.sshfs") of the mount of device `major`:`minor` in `mountinfo`, a
// text laid out as /proc/self/mountinfo; empty when no line names that device.
std::string mount_type_of(std::string_view mountinfo, unsigned major, unsigned minor);

// The kind of the file system the folder of `file` lies on, asked of the system (statfs(2) and,
// for FUSE, /proc/self/mountinfo); local when that cannot be told, say for a missing folder.
FileSystemKind file_system_kind_of(const std::filesystem::path& file);
