// SPDX-License-Identifier: GPL-3.0-or-later
// Writing and reading the hand-off file.
#include "variant_hand_off.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <memory>
#include <system_error>

namespace {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// A name beside the target for the new content; "x" makes opening fail rather than
// follow anything already there.
File create_exclusively(const std::filesystem::path& path) {
  return File(std::fopen(path.c_str(), "wbx"));
}

bool write_all(const std::filesystem::path& path, std::string_view content) {
  File file = create_exclusively(path);
  if (!file) {
    // Left over from an interrupted write of ours; start afresh.
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
    file = create_exclusively(path);
  }
  if (!file) return false;
  const bool written = std::fwrite(content.data(), 1, content.size(), file.get()) == content.size();
  return std::fclose(file.release()) == 0 && written;
}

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

void VariantHandOff::write_variant(std::string_view variant) {
  if (replace_file(variant)) {
    unwritten_variant_.reset();
  } else {
    unwritten_variant_ = std::string(variant);
  }
}

bool VariantHandOff::replace_file(std::string_view content) const {
  std::filesystem::path temporary = file_;
  temporary += ".new";
  std::error_code error;
  if (write_all(temporary, content)) {
    // A rename replaces the name itself: a symbolic link there is not followed.
    std::filesystem::rename(temporary, file_, error);
    if (!error) return true;
  }
  std::filesystem::remove(temporary, error);
  return false;
}

std::optional<std::string> VariantHandOff::read_variant() const {
  if (unwritten_variant_) return unwritten_variant_;
  // Only a regular file is read: opening a pipe or a device could block or never end. The name
  // may change between this test and the open, so the open does not wait either, and what was
  // opened is tested again.
  std::error_code error;
  if (!std::filesystem::is_regular_file(file_, error)) return std::nullopt;
  const Descriptor file(::open(file_.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  struct stat status {};
  if (file.get() < 0 || ::fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode)) {
    return std::nullopt;
  }
  return read_at_most(file.get(), kMaxRead);
}
