// SPDX-License-Identifier: GPL-3.0-or-later
// The service cases' folder and variables.
#include "service_cases.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>

namespace fs = std::filesystem;

namespace {

constexpr const char* kVariables[] = {"PGSERVICEFILE", "HOME", "PGSYSCONFDIR"};

void write(const fs::path& file, std::string_view text) {
  std::ofstream(file) << text;
}

}  // namespace

ServiceFolder::ServiceFolder()
    : folder_(fs::temp_directory_path() / ("service_files_" + std::to_string(::getpid()))) {
  fs::remove_all(folder_);
  fs::create_directories(folder_ / "home");
  fs::create_directories(folder_ / "etc");
  for (const char* name : kVariables) {
    const char* value = std::getenv(name);
    kept_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
  }
}

ServiceFolder::~ServiceFolder() {
  for (const auto& [name, value] : kept_) {
    if (value) {
      ::setenv(name.c_str(), value->c_str(), 1);
    } else {
      ::unsetenv(name.c_str());
    }
  }
  fs::remove_all(folder_);
}

void ServiceFolder::lay_out(const ServiceCase& service_case) {
  const fs::path named = folder_ / "named.conf";
  const fs::path home = folder_ / "home" / ".pg_service.conf";
  const fs::path system = folder_ / "etc" / "pg_service.conf";
  for (const fs::path& file : {named, home, system}) fs::remove(file);
  if (service_case.named == Named::unset) {
    ::unsetenv("PGSERVICEFILE");
  } else {
    ::setenv("PGSERVICEFILE", named.c_str(), 1);
  }
  if (service_case.named == Named::file) write(named, service_case.named_file.value_or(""));
  ::setenv("HOME", (folder_ / "home").c_str(), 1);
  if (service_case.home_file) write(home, *service_case.home_file);
  ::setenv("PGSYSCONFDIR", (folder_ / "etc").c_str(), 1);
  if (service_case.system_file) write(system, *service_case.system_file);
}
