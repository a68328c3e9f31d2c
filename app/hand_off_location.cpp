// SPDX-License-Identifier: GPL-3.0-or-later
// Finding and creating the installed game's state directory.
#include "hand_off_location.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <system_error>

namespace {

constexpr const char* kGameDirectoryName = "denkfalke07";

// An environment variable that names an absolute path; relative ones are to be ignored.
std::optional<std::filesystem::path> AbsolutePathFromEnvironment(const char* name) {
  const char* value = std::getenv(name);
  if (!value) return std::nullopt;
  std::filesystem::path path(value);
  if (!path.is_absolute()) return std::nullopt;
  return path;
}

bool IsDirectory(const std::filesystem::path& path) {
  std::error_code error;
  return std::filesystem::is_directory(path, error);
}

// mkdir applies the umask, which may take away more than the group and others' bits.
bool MakeOwnerOnlyDirectory(const std::filesystem::path& path) {
  if (::mkdir(path.c_str(), 0700) != 0) return errno == EEXIST && IsDirectory(path);
  std::error_code error;
  std::filesystem::permissions(path, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::replace, error);
  return !error;
}

}  // namespace

std::optional<std::filesystem::path> GameStateDirectory() {
  if (auto state_home = AbsolutePathFromEnvironment("XDG_STATE_HOME"))
    return *state_home / kGameDirectoryName;
  if (auto home = AbsolutePathFromEnvironment("HOME"))
    return *home / ".local" / "state" / kGameDirectoryName;
  return std::nullopt;
}

bool CreateOwnerOnlyDirectories(const std::filesystem::path& directory) {
  std::filesystem::path partial;
  for (const std::filesystem::path& part : directory.lexically_normal()) {
    if (part.empty()) continue;  // after a trailing separator
    partial /= part;
    if (!IsDirectory(partial) && !MakeOwnerOnlyDirectory(partial)) return false;
  }
  return true;
}

VariantHandOff HandOffFor(HandOffPlace place) {
  const std::optional<std::filesystem::path> directory =
      place == HandOffPlace::kStateDirectory ? GameStateDirectory() : std::nullopt;
  if (!directory) return VariantHandOff();
  // A failure here shows later as failing writes, which the hand-off survives.
  CreateOwnerOnlyDirectories(*directory);
  return VariantHandOff(*directory / VariantHandOff::kFileName);
}
