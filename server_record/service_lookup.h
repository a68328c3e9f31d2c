// SPDX-License-Identifier: GPL-3.0-or-later
// Whether a school server is configured, told without connecting and without libpq: the libpq
// connection service "denkfalke" looked up in the files libpq reads, in libpq's order, or the
// connection string of the game's settings.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// The service the game connects with when it is defined.
inline constexpr std::string_view kServiceName = "denkfalke";

// The service files libpq reads, in its order.
struct ServiceFiles {
  // PGSERVICEFILE when set, else ~/.pg_service.conf when that exists. libpq fails when it
  // cannot read this file, and looks no further.
  std::optional<std::filesystem::path> user_file;
  // pg_service.conf in PGSYSCONFDIR when set, else in the folder libpq was built with.
  std::filesystem::path system_file;
};

// The service files as libpq finds them through this process's environment.
ServiceFiles service_files_from_environment();

// Whether libpq would find the service in the files: the user file when it has a section
// "[service]", else the system file when it has. Reads no further than that section.
bool defines_service(const ServiceFiles& files, std::string_view service);

// The connection string to use: the settings' `server=` value when not blank, else the
// service when it is defined; none when the game keeps its record on this computer alone.
std::optional<std::string> server_connection(std::optional<std::string_view> settings_server,
                                             const ServiceFiles& files);
std::optional<std::string> server_connection(std::optional<std::string_view> settings_server);
