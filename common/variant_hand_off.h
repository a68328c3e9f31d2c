// SPDX-License-Identifier: GPL-3.0-or-later
// VariantHandOff: the one-byte file through which the menu tells an exercise window
// which variant to play.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

class VariantHandOff {
 public:
  // The hand-off file's name.
  static constexpr const char* kFileName = "z.txt";

  // The file `kFileName` in the working directory, unless another is named.
  explicit VariantHandOff(std::filesystem::path file = kFileName);

  // A hand-off that writes no file at all and keeps every variant here, for a game that has
  // no place of its own to write to.
  static VariantHandOff in_memory_only();

  // Replaces the file by one holding exactly the variant's bytes, readable and writable by its
  // owner whatever the umask. The new content appears whole or not at all, through a temporary
  // file of this write's own beside it, so that two copies of the game writing at once never
  // disturb each other's writes; a symbolic link in the file's place is replaced, never
  // followed. If the file cannot be written, the variant is kept here instead, so that the
  // windows opened until a write succeeds still play what the player chose.
  void write_variant(std::string_view variant);

  // The text the exercise window now opening plays: the variant kept after a failed write;
  // else the file's bytes unchanged (possibly empty), or none when there is no regular file.
  // The first read after a successful write takes the variant just written if the file no
  // longer holds it (another copy of the game wrote since) or cannot be read; that read uses
  // it up, so later reads without a write of their own take the file as it is.
  // Reads at most kMaxRead bytes and never blocks on a pipe or device.
  std::optional<std::string> read_variant();

  // The file the variants pass through; none when they stay in memory.
  const std::optional<std::filesystem::path>& file() const { return file_; }

  // Longer texts match no variant anyway.
  static constexpr std::size_t kMaxRead = 4096;

 private:
  bool replace_file(std::string_view content) const;
  std::optional<std::string> read_file() const;

  std::optional<std::filesystem::path> file_;  // none: the variants stay in memory
  std::optional<std::string> unwritten_variant_;
  std::optional<std::string> just_written_variant_;
};
