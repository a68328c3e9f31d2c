// SPDX-License-Identifier: GPL-3.0-or-later
// Finding the user's home and the game's base directories, and creating them.
#include "user_directories.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <system_error>
#include <vector>

namespace {

namespace fs = std::filesystem;

// An environment variable that names an absolute path; relative ones are to be ignored.
std::optional<fs::path> absolute_path_from_environment(const char* name) {
  const char* value = std::getenv(name);
  if (!value) return std::nullopt;
  fs::path path(value);
  if (!path.is_absolute()) return std::nullopt;
  return path;
}

// The game's directory under the base directory that `variable` names, else under its default
// place below the home directory.
std::optional<fs::path> game_directory(const char* variable, const fs::path& default_below_home) {
  if (auto base = absolute_path_from_environment(variable)) return *base / kGameDirectoryName;
  if (auto home = home_directory()) return *home / default_below_home / kGameDirectoryName;
  return std::nullopt;
}

bool is_existing_directory(const fs::path& path) {
  std::error_code error;
  return fs::is_directory(path, error);
}

// mkdir applies the umask, which may take away more than the group and others' bits.
bool make_owner_only_directory(const fs::path& path) {
  if (::mkdir(path.c_str(), 0700) != 0) return errno == EEXIST && is_existing_directory(path);
  std::error_code error;
  fs::permissions(path, fs::perms::owner_all, fs::perm_options::replace, error);
  return !error;
}

}  // namespace

std::optional<fs::path> home_directory() {
  if (auto home = absolute_path_from_environment("HOME")) return home;
  return password_database_home(::getuid());
}

std::optional<fs::path> password_database_home(uid_t user) {
  const long suggested = ::sysconf(_SC_GETPW_R_SIZE_MAX);
  std::vector<char> buffer(suggested > 0 ? static_cast<std::size_t>(suggested) : 1024);
  constexpr std::size_t kLargestBuffer = 1 << 20;
  struct passwd entry {};
  struct passwd* found = nullptr;
  int error = 0;
  while ((error = ::getpwuid_r(user, &entry, buffer.data(), buffer.size(), &found)) == ERANGE &&
         buffer.size() < kLargestBuffer) {
    buffer.resize(buffer.size() * 2);
  }
  if (error != 0 || !found || !found->pw_dir) return std::nullopt;
  fs::path home(found->pw_dir);
  if (!home.is_absolute()) return std::nullopt;
  return home;
}

std::optional<fs::path> game_state_directory() {
  return game_directory("XDG_STATE_HOME", fs::path(".local") / "state");
}

std::optional<fs::path> game_data_directory() {
  return game_directory("XDG_DATA_HOME", fs::path(".local") / "share");
}

std::optional<fs::path> game_config_directory() {
  return game_directory("XDG_CONFIG_HOME", ".config");
}

bool create_owner_only_directories(const fs::path& directory) {
  fs::path partial;
  for (const fs::path& part : directory.lexically_normal()) {
    if (part.empty()) continue;  // after a trailing separator
    partial /= part;
    if (!is_existing_directory(partial) && !make_owner_only_directory(partial)) return false;
  }
  return true;
}

bool create_owner_only_folder_of(const std::filesystem::path& file) {
  return !file.has_parent_path() || create_owner_only_directories(file.parent_path());
}
