// SPDX-License-Identifier: GPL-3.0-or-later
// Writing and reading the hand-off file.
#include "variant_hand_off.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <utility>

#include "file_writing.h"

namespace {

// Closes a file descriptor when it goes out of scope.
class Descriptor {
 public:
  explicit Descriptor(int descriptor) : descriptor_(descriptor) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() {
    if (descriptor_ >= 0) ::close(descriptor_);
  }
  int get() const { return descriptor_; }

 private:
  int descriptor_;
};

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
  // Each write has a temporary file of its own, so two copies of the game writing at once never
  // disturb each other; a symbolic link in the file's place is replaced, never followed.
  std::optional<FileReplacement> replacement =
      FileReplacement::begin(*file_, {.mode = FileReplacement::Mode::owner_read_write,
                                      .sync = FileReplacement::Sync::none,
                                      .at_target = FileReplacement::AtTarget::replaced});
  return replacement && replacement->write(content) && replacement->commit();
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
