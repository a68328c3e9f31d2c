// SPDX-License-Identifier: GPL-3.0-or-later
#include "file_writing.h"

#include <unistd.h>

#include <cerrno>

bool write_all(int descriptor, std::string_view content) {
  while (!content.empty()) {
    const ssize_t written = ::write(descriptor, content.data(), content.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    content.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}
