// SPDX-License-Identifier: GPL-3.0-or-later
// The service file lookup, following libpq's own: the user's file first, then the system's.
#include "service_lookup.h"

#include <pwd.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::optional<std::string> environment(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

// HOME when set and not empty, else the home of the user this process runs as.
std::optional<fs::path> home_folder() {
  if (auto home = environment("HOME"); home && !home->empty()) return fs::path(*home);
  std::vector<char> buffer(16384);
  passwd entry{};
  passwd* found = nullptr;
  if (::getpwuid_r(::geteuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found) {
    return std::nullopt;
  }
  return fs::path(found->pw_dir);
}

std::string_view trimmed(std::string_view line) {
  const auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  while (!line.empty() && blank(line.front())) line.remove_prefix(1);
  while (!line.empty() && blank(line.back())) line.remove_suffix(1);
  return line;
}

// Whether the line opens the service's section; libpq looks no further than the closing
// bracket.
bool opens_section(std::string_view line, std::string_view service) {
  return line.size() > service.size() + 1 && line[0] == '[' &&
         line.substr(1, service.size()) == service && line[service.size() + 1] == ']';
}

enum class FileAnswer { unreadable, defines, lacks };

FileAnswer look_in(const fs::path& file, std::string_view service) {
  std::ifstream in(file);
  if (!in) return FileAnswer::unreadable;
  for (std::string line; std::getline(in, line);) {
    if (opens_section(trimmed(line), service)) return FileAnswer::defines;
  }
  return in.bad() ? FileAnswer::unreadable : FileAnswer::lacks;
}

}  // namespace

ServiceFiles service_files_from_environment() {
  ServiceFiles files;
  if (auto named = environment("PGSERVICEFILE")) {
    files.user_file = fs::path(*named);
  } else if (auto home = home_folder()) {
    std::error_code ignored;
    const fs::path file = *home / ".pg_service.conf";
    if (fs::exists(file, ignored)) files.user_file = file;
  }
  const std::string folder = environment("PGSYSCONFDIR").value_or(DENKFALKE_PG_SYSCONFDIR);
  files.system_file = fs::path(folder) / "pg_service.conf";
  return files;
}

bool defines_service(const ServiceFiles& files, std::string_view service) {
  if (files.user_file) {
    const FileAnswer answer = look_in(*files.user_file, service);
    if (answer != FileAnswer::lacks) return answer == FileAnswer::defines;
  }
  return look_in(files.system_file, service) == FileAnswer::defines;
}

std::optional<std::string> server_connection(std::optional<std::string_view> settings_server,
                                             const ServiceFiles& files) {
  if (settings_server && !trimmed(*settings_server).empty()) {
    return std::string(trimmed(*settings_server));
  }
  if (defines_service(files, kServiceName)) return "service=" + std::string(kServiceName);
  return std::nullopt;
}

std::optional<std::string> server_connection(std::optional<std::string_view> settings_server) {
  return server_connection(settings_server, service_files_from_environment());
}
