// SPDX-License-Identifier: GPL-3.0-or-later
// Where service files lie and what they hold, case by case, with whether the service
// "denkfalke" is defined there; read by the lookup's own test and by the test that holds it to
// libpq's.
#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// A file's text; none for no file.
using FileText = std::optional<std::string_view>;

// What PGSERVICEFILE says: nothing, a file that is not there, or a file.
enum class Named { unset, missing, file };

struct ServiceCase {
  std::string_view what;
  Named named;
  FileText named_file;   // the text of the file PGSERVICEFILE names
  FileText home_file;    // ~/.pg_service.conf, through HOME
  FileText system_file;  // pg_service.conf in PGSYSCONFDIR
  bool defined;
};

inline constexpr std::string_view kDefines = "# the school\n[denkfalke]\nhost=/nonexistent\n";
inline constexpr std::string_view kOthers = "[other]\nhost=/nonexistent\n";

// clang-format off
inline constexpr std::array kServiceCases{
    //          what                                     PGSERVICEFILE   its file  home      system    defined
    ServiceCase{"the file PGSERVICEFILE names",          Named::file,    kDefines, {},       {},       true},
    ServiceCase{"the system file after PGSERVICEFILE's", Named::file,    kOthers,  {},       kDefines, true},
    ServiceCase{"PGSERVICEFILE names no file",           Named::missing, {},       {},       kDefines, false},
    ServiceCase{"PGSERVICEFILE comes before the home",   Named::file,    kOthers,  kDefines, {},       false},
    ServiceCase{"the home's file",                       Named::unset,   {},       kDefines, {},       true},
    ServiceCase{"the system file after the home's",      Named::unset,   {},       kOthers,  kDefines, true},
    ServiceCase{"the system file alone",                 Named::unset,   {},       {},       kDefines, true},
    ServiceCase{"no file",                               Named::unset,   {},       {},       {},       false},
    ServiceCase{"other services only",                   Named::unset,   {},       kOthers,  kOthers,  false},
    ServiceCase{"a section with blanks around it",       Named::unset,   {},       "  [denkfalke]  \nport=1\n", {}, true},
    ServiceCase{"a longer name",                         Named::unset,   {},       "[denkfalke2]\nport=1\n",    {}, false},
    ServiceCase{"a shorter name",                        Named::unset,   {},       "[denkfalk]\nport=1\n",      {}, false},
    ServiceCase{"a comment",                             Named::unset,   {},       "#[denkfalke]\nport=1\n",    {}, false},
};
// clang-format on

// A folder of its own for the files of the cases, and the variables libpq's lookup reads
// (PGSERVICEFILE, HOME, PGSYSCONFDIR), put back as they were when it goes.
class ServiceFolder {
 public:
  ServiceFolder();
  ~ServiceFolder();
  ServiceFolder(const ServiceFolder&) = delete;
  ServiceFolder& operator=(const ServiceFolder&) = delete;

  // Lays the case's files out, and points the variables at them.
  void lay_out(const ServiceCase& service_case);

  const std::filesystem::path& folder() const { return folder_; }

 private:
  std::filesystem::path folder_;
  std::vector<std::pair<std::string, std::optional<std::string>>> kept_;
};
