// SPDX-License-Identifier: GPL-3.0-or-later
// Writing files whole: all of a text to an open file, and a file replaced by new content that
// appears whole or not at all.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

// Writes all of `content` to the open file `descriptor`, going on after interrupted and partial
// writes; false when a write fails.
bool write_all(int descriptor, std::string_view content);

// A file being replaced: the new content is written under a temporary name of this replacement's
// own beside the file, then renamed over it, so that readers see the old content or the new,
// never a part. One dropped without commit leaves the file as it was and nothing beside it.
class FileReplacement {
 public:
  // The permissions of the new file.
  enum class Mode {
    // As an editor saves: a regular file that is there keeps its permissions; a new one gets
    // 0666 less the umask (0600 with the umask 077).
    like_an_editor,
    // 0666 less the umask, and read and write for the owner whatever the umask.
    owner_read_write,
  };

  // Whether the new content is on the disk before it takes the file's place.
  enum class Sync { none, to_disk };

  struct Options {
    Mode mode = Mode::like_an_editor;
    Sync sync = Sync::to_disk;
  };

  // Begins replacing `target`, whatever its name names: a symbolic link there is replaced,
  // never followed. None when that cannot begin (a missing or read-only folder).
  static std::optional<FileReplacement> begin(const std::filesystem::path& target, Options options);
  // As above, with the default options.
  static std::optional<FileReplacement> begin(const std::filesystem::path& target);

  FileReplacement(FileReplacement&& other) noexcept;
  FileReplacement& operator=(FileReplacement&& other) noexcept;
  FileReplacement(const FileReplacement&) = delete;
  FileReplacement& operator=(const FileReplacement&) = delete;
  // Discards what was written unless it was committed.
  ~FileReplacement();

  // Appends `bytes` to the new content; false when the write failed (and then commit fails).
  bool write(std::string_view bytes);

  // Puts the content written into the file's place; false when any write, the sync or the
  // rename failed (a folder in the file's place, say), and then the file is as it was. Only the
  // first commit can succeed.
  bool commit();

 private:
  FileReplacement(int descriptor, std::filesystem::path temporary, std::filesystem::path target,
                  Sync sync);
  void discard();

  int descriptor_ = -1;
  std::filesystem::path temporary_;
  std::filesystem::path target_;  // the name the temporary file takes
  Sync sync_ = Sync::none;
  bool failed_ = false;
};
