// SPDX-License-Identifier: GPL-3.0-or-later
// The identity of the file a name stands for.
#include "file_identity.h"

#include <sys/stat.h>

std::optional<FileIdentity> identity_of(const std::filesystem::path& file) {
  struct stat status {};
  if (::stat(file.c_str(), &status) != 0) return std::nullopt;
  return FileIdentity{status.st_dev, status.st_ino};
}
