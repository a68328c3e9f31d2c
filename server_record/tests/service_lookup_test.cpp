// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the service lookup through the environment and temporary files, and that the game's
// side of the server record loads no libpq.
#include "service_lookup.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include "service_cases.h"

namespace fs = std::filesystem;

TEST(ServiceLookup, FindsTheServiceWhereLibpqLooksInLibpqsOrder) {
  ServiceFolder files;
  for (const ServiceCase& service_case : kServiceCases) {
    SCOPED_TRACE(service_case.what);
    files.lay_out(service_case);
    EXPECT_EQ(defines_service(service_files_from_environment(), kServiceName),
              service_case.defined);
  }
}

TEST(ServiceLookup, TheFilesFollowTheEnvironment) {
  ServiceFolder files;
  files.lay_out({"the home's file", Named::unset, {}, kDefines, {}, true});
  EXPECT_EQ(service_files_from_environment().user_file,
            files.folder() / "home" / ".pg_service.conf");
  EXPECT_EQ(service_files_from_environment().system_file,
            files.folder() / "etc" / "pg_service.conf");

  ::unsetenv("PGSYSCONFDIR");
  EXPECT_EQ(service_files_from_environment().system_file,
            fs::path(DENKFALKE_PG_SYSCONFDIR_FOR_TESTS) / "pg_service.conf");
}

TEST(ServiceLookup, TheSettingsConnectionStringComesBeforeTheService) {
  ServiceFolder files;
  files.lay_out({"the home's file", Named::unset, {}, kDefines, {}, true});
  EXPECT_EQ(server_connection("host=school dbname=denkfalke"), "host=school dbname=denkfalke");
  EXPECT_EQ(server_connection("  host=school  "), "host=school");
  EXPECT_EQ(server_connection("   "), "service=denkfalke");
  EXPECT_EQ(server_connection(std::nullopt), "service=denkfalke");

  files.lay_out({"no file", Named::unset, {}, {}, {}, false});
  EXPECT_EQ(server_connection(std::nullopt), std::nullopt);
  EXPECT_EQ(server_connection(""), std::nullopt);
  EXPECT_EQ(server_connection("service=denkfalke"), "service=denkfalke");
}

// The game links this side of the server record; libpq comes only with the module.
TEST(ServerRecordApi, LoadsNoLibpq) {
  EXPECT_EQ(::dlopen("libpq.so.5", RTLD_LAZY | RTLD_NOLOAD), nullptr);
}
