// SPDX-License-Identifier: GPL-3.0-or-later
// A PostgreSQL server of a test's own, from the machine's PostgreSQL packages: made in a fresh
// folder, listening on a socket there and on a loopback port, stopped and removed when it goes
// (and stopped by the kernel should the test process die first). As root, the server runs as
// the user "postgres", since PostgreSQL refuses to run as root.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fs = std::filesystem;

// The superuser of every test server; it logs in through the socket without a password.
inline constexpr std::string_view kTestAdmin = "denkfalke_admin";

struct ProgramResult {
  int status = -1;     // the exit status; -1 when the program did not end normally
  std::string output;  // what it wrote, standard output and error together
};

// Runs a program and waits for it.
ProgramResult run_program(const std::vector<std::string>& arguments);

// A certificate authority made with openssl for a test: its certificate and key.
struct TestAuthority {
  fs::path certificate;
  fs::path key;
};

// Makes a certificate authority called `name` (a word, which names its files too) in `folder`.
TestAuthority make_test_authority(const fs::path& folder, std::string_view name);

struct TestServerOptions {
  bool tls = false;  // serve TLS with a certificate for "localhost" from an authority of its own
  bool durable = false;  // flush each commit to the disk, as a school's server does
};

class TestServer {
 public:
  // Makes and starts the server; throws std::runtime_error, with the server's log, when it
  // cannot.
  explicit TestServer(TestServerOptions options = {});
  ~TestServer();
  TestServer(const TestServer&) = delete;
  TestServer& operator=(const TestServer&) = delete;

  // Stops the server (a fast shutdown: its connections are ended), and starts it again on the
  // same port with the same data.
  void stop();
  void start();
  bool running() const { return postmaster_ > 0; }

  const fs::path& folder() const { return folder_; }
  int port() const { return port_; }
  // The authority whose certificate the server shows, when it serves TLS.
  const std::optional<TestAuthority>& authority() const { return authority_; }

  // Connection strings: through the socket without a password, or over TCP to 127.0.0.1 with
  // one.
  std::string socket_connection(std::string_view login, std::string_view database) const;
  std::string tcp_connection(std::string_view login, std::string_view password,
                             std::string_view database) const;
  std::string admin_connection(std::string_view database) const {
    return socket_connection(kTestAdmin, database);
  }

  // A PostgreSQL program of the server's version (psql, pg_dump ...), run against the server as
  // the admin on `database`, with the arguments after the connection's.
  ProgramResult run_tool(std::string_view tool, std::string_view database,
                         const std::vector<std::string>& arguments) const;

  // Applies a schema file with psql as an admin does: -v ON_ERROR_STOP=1 -d database -f file.
  ProgramResult apply_schema(std::string_view database,
                             const fs::path& schema = DENKFALKE_SCHEMA_SQL) const;

  // Makes a database, a copy of `template_database` when given; throws when it cannot.
  void create_database(std::string_view database,
                       std::optional<std::string_view> template_database = std::nullopt) const;

 private:
  void make_cluster();
  // Starts the postmaster; false when it ended at once because its port was taken.
  bool try_start();

  TestServerOptions options_;
  fs::path folder_;
  fs::path bin_;
  int port_ = 0;
  pid_t postmaster_ = -1;
  std::optional<TestAuthority> authority_;
};
