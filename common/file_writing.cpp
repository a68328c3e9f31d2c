// SPDX-License-Identifier: GPL-3.0-or-later
// Writing whole texts to open files, and replacing files through a temporary name and a rename.
#include "file_writing.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <string>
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
  fs::path temporary;
  const int descriptor = create_temporary_beside(target, options.mode, temporary);
  if (descriptor < 0) return std::nullopt;
  return FileReplacement(descriptor, std::move(temporary), target, options.sync);
}

std::optional<FileReplacement> FileReplacement::begin(const fs::path& target) {
  return begin(target, Options{});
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
  failed_ = !write_all(descriptor_, bytes);
  return !failed_;
}

bool FileReplacement::commit() {
  if (descriptor_ < 0) return false;
  bool written = !failed_ && (sync_ == Sync::none || ::fsync(descriptor_) == 0);
  // A failed close may have lost the last writes.
  written = ::close(std::exchange(descriptor_, -1)) == 0 && written;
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
