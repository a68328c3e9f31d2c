// SPDX-License-Identifier: GPL-3.0-or-later
// Writing and reading the hand-off file.
#include "variant_hand_off.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <string>
#include <system_error>
#include <utility>

#include "file_writing.h"

namespace {

// Closes a file descriptor when it goes out of scope, unless it was closed before.
class Descriptor {
 public:
  explicit Descriptor(int descriptor) : descriptor_(descriptor) {}
  Descriptor(Descriptor&& other) noexcept : descriptor_(std::exchange(other.descriptor_, -1)) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() { close(); }
  int get() const { return descriptor_; }

  // Closes it now; false when closing reports an error (the last writes may be lost).
  bool close() {
    const int descriptor = std::exchange(descriptor_, -1);
    return descriptor < 0 || ::close(descriptor) == 0;
  }

 private:
  int descriptor_;
};

// A name beside `file` that no other write of any running copy uses: this process's id and
// a number that no earlier write of this process took.
std::filesystem::path unique_name_beside(const std::filesystem::path& file) {
  static std::atomic<unsigned long> next_number{0};
  std::filesystem::path name = file;
  name += "." + std::to_string(::getpid()) + "-" + std::to_string(next_number++) + ".new";
  return name;
}

// Gives the owner read and write permission, which a umask such as 0477 withholds at creation;
// the group's and others' bits stay as the umask left them.
bool let_owner_read_and_write(int descriptor) {
  struct stat status {};
  if (::fstat(descriptor, &status) != 0) return false;
  return ::fchmod(descriptor, (status.st_mode & 07777) | S_IRUSR | S_IWUSR) == 0;
}

// A new file of its own beside `file`, named in `name`. Creating it exclusively never opens
// anything that is already there, a symbolic link included; a name taken (left over from a
// copy that died mid-write) is passed over for the next.
Descriptor create_temporary_beside(const std::filesystem::path& file, std::filesystem::path& name) {
  constexpr int kAttempts = 100;
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    name = unique_name_beside(file);
    Descriptor created(
        ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
    if (created.get() >= 0) {
      if (let_owner_read_and_write(created.get())) return created;
      created.close();
      ::unlink(name.c_str());
      return Descriptor(-1);
    }
    if (errno != EEXIST) break;
  }
  return Descriptor(-1);
}

// Up to `limit` bytes from the start of an open file.
std::string read_at_most(int descriptor, std::size_t limit) {
  std::string text(limit, '\0');
  std::size_t length = 0;
  while (length < limit) {
    const ssize_t n = ::read(descriptor, text.data() + length, limit - length);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    length += static_cast<std::size_t>(n);
  }
  text.resize(length);
  return text;
}

}  // namespace

VariantHandOff::VariantHandOff(std::filesystem::path file) : file_(std::move(file)) {}

VariantHandOff VariantHandOff::in_memory_only() {
  VariantHandOff hand_off;
  hand_off.file_.reset();
  return hand_off;
}

void VariantHandOff::write_variant(std::string_view variant) {
  if (replace_file(variant)) {
    unwritten_variant_.reset();
    // What a read of the file would give.
    just_written_variant_ = std::string(variant.substr(0, kMaxRead));
  } else {
    unwritten_variant_ = std::string(variant);
    just_written_variant_.reset();
  }
}

bool VariantHandOff::replace_file(std::string_view content) const {
  if (!file_) return false;
  std::filesystem::path temporary;
  Descriptor file = create_temporary_beside(*file_, temporary);
  if (file.get() < 0) return false;
  const bool written = write_all(file.get(), content);
  // A rename replaces the name itself, at once: a symbolic link there is not followed, and a
  // reader sees the old content or the new, never a part.
  if (file.close() && written && ::rename(temporary.c_str(), file_->c_str()) == 0) return true;
  ::unlink(temporary.c_str());
  return false;
}

std::optional<std::string> VariantHandOff::read_variant() {
  if (unwritten_variant_) return unwritten_variant_;
  const std::optional<std::string> in_file = read_file();
  const std::optional<std::string> just_written = std::exchange(just_written_variant_, {});
  if (just_written && in_file != just_written) return just_written;
  return in_file;
}

std::optional<std::string> VariantHandOff::read_file() const {
  if (!file_) return std::nullopt;
  // Only a regular file is read: opening a pipe or a device could block or never end. The name
  // may change between this test and the open, so the open does not wait either, and what was
  // opened is tested again.
  std::error_code error;
  if (!std::filesystem::is_regular_file(*file_, error)) return std::nullopt;
  const Descriptor file(::open(file_->c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  struct stat status {};
  if (file.get() < 0 || ::fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode)) {
    return std::nullopt;
  }
  return read_at_most(file.get(), kMaxRead);
}
