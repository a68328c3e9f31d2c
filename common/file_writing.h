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
// A pipe or a device is written into instead (see AtTarget).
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

  // What becomes of a symbolic link, a pipe or a device in the file's place.
  enum class AtTarget {
    // A link is followed to its file, which is replaced beside it, so that the link stays a
    // link; a pipe or a character device (/dev/stdout, /dev/null) is written into as it is,
    // without a temporary name. A folder, a block device or a socket cannot be replaced.
    followed,
    // The name is replaced, whatever it names: a link there is never followed.
    replaced,
  };

  struct Options {
    Mode mode = Mode::like_an_editor;
    Sync sync = Sync::to_disk;
    AtTarget at_target = AtTarget::followed;
  };

  // Begins replacing `target`; none when that cannot begin (a missing or read-only folder, a
  // folder, a block device or a socket in its place, a pipe that nobody reads). Never waits for
  // a pipe's reader.
  static std::optional<FileReplacement> begin(const std::filesystem::path& target, Options options);
  // As above, with the default options.
  static std::optional<FileReplacement> begin(const std::filesystem::path& target);

  FileReplacement(FileReplacement&& other) noexcept;
  FileReplacement& operator=(FileReplacement&& other) noexcept;
  FileReplacement(const FileReplacement&) = delete;
  FileReplacement& operator=(const FileReplacement&) = delete;
  // Discards what was written unless it was committed; what went into a pipe or a device
  // cannot be taken back.
  ~FileReplacement();

  // Appends `bytes` to the new content; false when the write failed (and then commit fails),
  // also when a pipe's reader went away, which never ends the process by SIGPIPE.
  bool write(std::string_view bytes);

  // Puts the content written into the file's place; false when any write, the sync or the
  // rename failed (a folder in the file's place, say), and then a file is as it was. Only the
  // first commit can succeed.
  bool commit();

 private:
  // Begins replacing `file` itself by a new file made beside it.
  static std::optional<FileReplacement> begin_beside(const std::filesystem::path& file,
                                                     Options options);
  FileReplacement(int descriptor, std::filesystem::path temporary, std::filesystem::path target,
                  Sync sync);
  void discard();

  int descriptor_ = -1;
  std::filesystem::path temporary_;  // empty when writing into a pipe or a device
  std::filesystem::path target_;     // the name the temporary file takes
  Sync sync_ = Sync::none;
  bool failed_ = false;
};
