// SPDX-License-Identifier: GPL-3.0-or-later
// Writing whole texts to open files, and replacing files through a temporary name and a rename.
#include "file_writing.h"

#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <string>
#include <system_error>
#include <utility>

namespace fs = std::filesystem;

namespace {

// A name beside `file` that no other replacement of any running process uses: this process's
// id and a number that no earlier replacement of this process took.
fs::path unique_name_beside(const fs::path& file) {
  static std::atomic<unsigned long> next_number{0};
  fs::path name = file;
  name += "." + std::to_string(::getpid()) + "-" + std::to_string(next_number++) + ".new";
  return name;
}

// The permissions of the regular file `file`; none when there is no such file.
std::optional<mode_t> permissions_of_regular_file(const fs::path& file) {
  struct stat status {};
  if (::lstat(file.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
  return status.st_mode & 0777;
}

// Gives the file just created with 0666 less the umask, which is to replace `file`, the
// permissions `mode` asks for.
bool set_permissions(int descriptor, const fs::path& file, FileReplacement::Mode mode) {
  struct stat status {};
  switch (mode) {
    case FileReplacement::Mode::like_an_editor:
      if (const std::optional<mode_t> kept = permissions_of_regular_file(file)) {
        return ::fchmod(descriptor, *kept) == 0;
      }
      return true;
    case FileReplacement::Mode::owner_read_write:
      // A umask such as 0477 withholds them at creation; the group's and others' bits stay as
      // the umask left them.
      if (::fstat(descriptor, &status) != 0) return false;
      return ::fchmod(descriptor, (status.st_mode & 07777) | S_IRUSR | S_IWUSR) == 0;
  }
  return false;
}

// A new file of its own beside `file`, named in `name`; -1 when none could be made. Creating
// it exclusively never opens anything that is already there, a symbolic link included; a name
// taken (left over from a process that died mid-write) is passed over for the next.
int create_temporary_beside(const fs::path& file, FileReplacement::Mode mode, fs::path& name) {
  constexpr int kAttempts = 100;
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    name = unique_name_beside(file);
    const int created =
        ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (created >= 0) {
      if (set_permissions(created, file, mode)) return created;
      ::close(created);
      ::unlink(name.c_str());
      return -1;
    }
    if (errno != EEXIST) break;
  }
  return -1;
}

// A pipe or a character device opened for writing; -1 when it cannot be, or nobody reads the
// pipe, or `target` has become something else since it was looked at.
int open_to_write_into(const fs::path& target) {
  // Without O_NONBLOCK, opening a pipe waits until somebody reads it, for ever if nobody does.
  const int descriptor = ::open(target.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (descriptor < 0) return -1;
  struct stat status {};
  const int flags = ::fcntl(descriptor, F_GETFL);
  if (::fstat(descriptor, &status) != 0 || !(S_ISFIFO(status.st_mode) || S_ISCHR(status.st_mode)) ||
      flags < 0 || ::fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK) != 0) {
    ::close(descriptor);
    return -1;
  }
  return descriptor;
}

// The name the chain of symbolic links that `target` may be ends in, whether or not a file is
// there; `target` when it is no link. None for a loop of links.
std::optional<fs::path> end_of_links(fs::path target) {
  constexpr int kMostLinks = 40;  // as many as the kernel follows
  for (int link = 0; link <= kMostLinks; ++link) {
    struct stat status {};
    if (::lstat(target.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) return target;
    std::error_code error;
    const fs::path next = fs::read_symlink(target, error);
    if (error) return std::nullopt;
    // A relative link leads from the folder it is in.
    target = next.is_absolute() ? next : target.parent_path() / next;
  }
  return std::nullopt;
}

// Writes like write_all, but a pipe whose reader has gone fails the write instead of ending the
// process by SIGPIPE.
bool write_all_without_sigpipe(int descriptor, std::string_view content) {
  sigset_t pipe_signal;
  sigset_t previous;
  ::sigemptyset(&pipe_signal);
  ::sigaddset(&pipe_signal, SIGPIPE);
  ::pthread_sigmask(SIG_BLOCK, &pipe_signal, &previous);
  const bool written = write_all(descriptor, content);
  if (!written && errno == EPIPE) {
    // The signal the write raised waits while it is blocked; it is taken here so that it never
    // arrives.
    const timespec no_wait{0, 0};
    while (::sigtimedwait(&pipe_signal, nullptr, &no_wait) < 0 && errno == EINTR) {
    }
  }
  ::pthread_sigmask(SIG_SETMASK, &previous, nullptr);
  return written;
}

}  // namespace

bool write_all(int descriptor, std::string_view content) {
  while (!content.empty()) {
    const ssize_t written = ::write(descriptor, content.data(), content.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    content.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

std::optional<FileReplacement> FileReplacement::begin(const fs::path& target, Options options) {
  if (options.at_target == AtTarget::replaced) return begin_beside(target, options);
  struct stat status {};
  if (::stat(target.c_str(), &status) == 0) {
    if (S_ISFIFO(status.st_mode) || S_ISCHR(status.st_mode)) {
      const int descriptor = open_to_write_into(target);
      if (descriptor < 0) return std::nullopt;
      return FileReplacement(descriptor, {}, target, Sync::none);
    }
    // A block device is a disk, never meant to be written over by a file's content; a folder
    // or a socket cannot be.
    if (!S_ISREG(status.st_mode)) return std::nullopt;
  } else if (errno != ENOENT) {
    return std::nullopt;
  }
  const std::optional<fs::path> file = end_of_links(target);
  if (!file) return std::nullopt;
  return begin_beside(*file, options);
}

std::optional<FileReplacement> FileReplacement::begin(const fs::path& target) {
  return begin(target, Options{});
}

std::optional<FileReplacement> FileReplacement::begin_beside(const fs::path& file,
                                                             Options options) {
  fs::path temporary;
  const int descriptor = create_temporary_beside(file, options.mode, temporary);
  if (descriptor < 0) return std::nullopt;
  return FileReplacement(descriptor, std::move(temporary), file, options.sync);
}

FileReplacement::FileReplacement(int descriptor, fs::path temporary, fs::path target, Sync sync)
    : descriptor_(descriptor),
      temporary_(std::move(temporary)),
      target_(std::move(target)),
      sync_(sync) {}

FileReplacement::FileReplacement(FileReplacement&& other) noexcept
    : descriptor_(std::exchange(other.descriptor_, -1)),
      temporary_(std::exchange(other.temporary_, {})),
      target_(std::move(other.target_)),
      sync_(other.sync_),
      failed_(other.failed_) {}

FileReplacement& FileReplacement::operator=(FileReplacement&& other) noexcept {
  if (this != &other) {
    discard();
    descriptor_ = std::exchange(other.descriptor_, -1);
    temporary_ = std::exchange(other.temporary_, {});
    target_ = std::move(other.target_);
    sync_ = other.sync_;
    failed_ = other.failed_;
  }
  return *this;
}

FileReplacement::~FileReplacement() {
  discard();
}

bool FileReplacement::write(std::string_view bytes) {
  if (descriptor_ < 0 || failed_) return false;
  failed_ = !write_all_without_sigpipe(descriptor_, bytes);
  return !failed_;
}

bool FileReplacement::commit() {
  if (descriptor_ < 0) return false;
  bool written = !failed_ && (sync_ == Sync::none || ::fsync(descriptor_) == 0);
  // A failed close may have lost the last writes.
  written = ::close(std::exchange(descriptor_, -1)) == 0 && written;
  if (temporary_.empty()) return written;
  // A rename replaces the name itself, at once: a symbolic link there is not followed, and a
  // reader sees the old content or the new, never a part.
  if (!written || ::rename(temporary_.c_str(), target_.c_str()) != 0) {
    discard();
    return false;
  }
  temporary_.clear();
  return true;
}

void FileReplacement::discard() {
  if (descriptor_ >= 0) ::close(std::exchange(descriptor_, -1));
  if (!temporary_.empty()) ::unlink(std::exchange(temporary_, {}).c_str());
}
