// SPDX-License-Identifier: GPL-3.0-or-later
// The test server: initdb, postgres and the client programs from /usr/lib/postgresql/<version>,
// started as child processes.
#include "test_server.h"

#include <fcntl.h>
#include <grp.h>
#include <libpq-fe.h>
#include <netinet/in.h>
#include <pwd.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "sql_client.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::chrono::seconds kStartWait{60};
constexpr std::chrono::seconds kStopWait{30};
constexpr int kPortAttempts = 5;

// Who the server runs as: the user "postgres" when this process is root, else this user.
struct ServerUser {
  bool switch_to = false;
  uid_t uid = 0;
  gid_t gid = 0;
};

ServerUser server_user() {
  if (::geteuid() != 0) return {};
  const passwd* postgres = ::getpwnam("postgres");
  if (postgres == nullptr) {
    throw std::runtime_error(
        "running as root, but there is no user \"postgres\" to run the test "
        "server as (the postgresql package makes it)");
  }
  return {true, postgres->pw_uid, postgres->pw_gid};
}

// The newest PostgreSQL's programs, /usr/lib/postgresql/<version>/bin.
fs::path server_programs() {
  std::optional<std::pair<int, fs::path>> newest;
  std::error_code ignored;
  for (const auto& entry : fs::directory_iterator("/usr/lib/postgresql", ignored)) {
    const std::string version = entry.path().filename().string();
    if (version.empty() || !std::all_of(version.begin(), version.end(), ::isdigit)) continue;
    if (!fs::exists(entry.path() / "bin" / "postgres")) continue;
    if (!newest || std::stoi(version) > newest->first) {
      newest = {std::stoi(version), entry.path() / "bin"};
    }
  }
  if (!newest) throw std::runtime_error("no PostgreSQL server under /usr/lib/postgresql");
  return newest->second;
}

// A loopback port that was free a moment ago.
int free_port() {
  const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof address;
  if (::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
    ::close(probe);
    throw std::runtime_error("no free loopback port");
  }
  ::close(probe);
  return ntohs(address.sin_port);
}

std::vector<char*> argv_of(const std::vector<std::string>& arguments) {
  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  return argv;
}

// In a new child: becomes the server's user, asks the kernel to end the child with the test
// process, sends its output to `output`, and runs the program. Never returns.
[[noreturn]] void exec_child(const ServerUser& user, const std::vector<std::string>& arguments,
                             int output, pid_t parent) {
  if (user.switch_to &&
      (::setgroups(0, nullptr) != 0 || ::setgid(user.gid) != 0 || ::setuid(user.uid) != 0)) {
    ::_exit(126);
  }
  // Set after the change of user, which clears it.
  ::prctl(PR_SET_PDEATHSIG, SIGQUIT);
  if (::getppid() != parent) ::_exit(126);
  ::dup2(output, STDOUT_FILENO);
  ::dup2(output, STDERR_FILENO);
  const int nothing = ::open("/dev/null", O_RDONLY);
  ::dup2(nothing, STDIN_FILENO);
  std::vector<char*> argv = argv_of(arguments);
  ::execv(argv[0], argv.data());
  ::_exit(127);
}

ProgramResult run_as(const ServerUser& user, const std::vector<std::string>& arguments) {
  int pipe_ends[2];
  if (::pipe2(pipe_ends, O_CLOEXEC) != 0) throw std::runtime_error("no pipe");
  const pid_t parent = ::getpid();
  const pid_t child = ::fork();
  if (child < 0) throw std::runtime_error("no fork");
  if (child == 0) exec_child(user, arguments, pipe_ends[1], parent);
  ::close(pipe_ends[1]);
  ProgramResult result;
  char buffer[4096];
  for (ssize_t n; (n = ::read(pipe_ends[0], buffer, sizeof buffer)) != 0;) {
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) break;
    result.output.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(pipe_ends[0]);
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  if (WIFEXITED(status)) result.status = WEXITSTATUS(status);
  return result;
}

void run_or_throw(const ServerUser& user, const std::vector<std::string>& arguments) {
  const ProgramResult result = run_as(user, arguments);
  if (result.status != 0) {
    throw std::runtime_error(arguments[0] + " failed (" + std::to_string(result.status) + "):\n" +
                             result.output);
  }
}

void give_to(const ServerUser& user, const fs::path& path) {
  if (user.switch_to && ::chown(path.c_str(), user.uid, user.gid) != 0) {
    throw std::runtime_error("cannot give " + path.string() + " to the server's user");
  }
}

void write_file(const fs::path& file, std::string_view text) {
  std::ofstream out(file, std::ios::trunc);
  out << text;
  if (!out.flush()) throw std::runtime_error("cannot write " + file.string());
}

std::string read_file(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string quoted(std::string_view identifier) {
  std::string text = "\"";
  for (char c : identifier) text += c == '"' ? std::string("\"\"") : std::string(1, c);
  return text + "\"";
}

// The server's certificate for "localhost" and 127.0.0.1, signed by the authority: a request
// for the name, then the authority's signature with the addresses added.
void make_server_certificate(const TestAuthority& authority, const fs::path& folder) {
  const fs::path request = folder / "server.csr";
  const fs::path names = folder / "server.ext";
  write_file(names, "subjectAltName=DNS:localhost,IP:127.0.0.1\n");
  run_or_throw({}, {"/usr/bin/openssl", "req", "-new", "-newkey", "ec", "-pkeyopt",
                    "ec_paramgen_curve:prime256v1", "-nodes", "-subj", "/CN=localhost", "-keyout",
                    (folder / "server.key").string(), "-out", request.string()});
  run_or_throw(
      {}, {"/usr/bin/openssl", "x509", "-req", "-in", request.string(), "-CA",
           authority.certificate.string(), "-CAkey", authority.key.string(), "-CAcreateserial",
           "-days", "2", "-extfile", names.string(), "-out", (folder / "server.crt").string()});
}

}  // namespace

ProgramResult run_program(const std::vector<std::string>& arguments) {
  return run_as({}, arguments);
}

TestAuthority make_test_authority(const fs::path& folder, std::string_view name) {
  fs::create_directories(folder);
  TestAuthority authority{folder / (std::string(name) + ".crt"),
                          folder / (std::string(name) + ".key")};
  run_or_throw({}, {"/usr/bin/openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt",
                    "ec_paramgen_curve:prime256v1", "-nodes", "-days", "2", "-subj",
                    "/CN=" + std::string(name), "-keyout", authority.key.string(), "-out",
                    authority.certificate.string()});
  return authority;
}

TestServer::TestServer(TestServerOptions options) : options_(options), bin_(server_programs()) {
  std::string pattern = (fs::temp_directory_path() / "denkfalke-pg-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no temporary folder");
  folder_ = pattern;
  try {
    make_cluster();
    for (int attempt = 0; attempt < kPortAttempts && !running(); ++attempt) {
      port_ = free_port();
      try_start();
    }
    if (!running()) throw std::runtime_error("no free port for the test server");
  } catch (...) {
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
    throw;
  }
}

TestServer::~TestServer() {
  if (running()) stop();
  std::error_code ignored;
  fs::remove_all(folder_, ignored);
}

void TestServer::make_cluster() {
  const ServerUser user = server_user();
  give_to(user, folder_);
  run_or_throw(user, {(bin_ / "initdb").string(), "-D", (folder_ / "data").string(), "-U",
                      std::string(kTestAdmin), "--auth=trust", "--no-sync", "--encoding=UTF8",
                      "--locale=C", "--no-instructions"});
  // The socket lets anyone in as anyone; a password is asked over TCP.
  write_file(folder_ / "data" / "pg_hba.conf",
             "local all all trust\n"
             "host all all 127.0.0.1/32 scram-sha-256\n");
  if (options_.tls) {
    authority_ = make_test_authority(folder_ / "authority", "test_authority");
    make_server_certificate(*authority_, folder_ / "data");
    give_to(user, folder_ / "data" / "server.key");
    fs::permissions(folder_ / "data" / "server.key",
                    fs::perms::owner_read | fs::perms::owner_write);
  }
}

bool TestServer::try_start() {
  std::vector<std::string> settings{"listen_addresses=127.0.0.1", "shared_buffers=16MB",
                                    "max_connections=40"};
  // Nothing of a test server's data needs to survive a crash.
  if (!options_.durable) {
    settings.insert(settings.end(),
                    {"fsync=off", "synchronous_commit=off", "full_page_writes=off"});
  }
  if (options_.tls) {
    settings.insert(settings.end(),
                    {"ssl=on", "ssl_cert_file=server.crt", "ssl_key_file=server.key"});
  }
  std::vector<std::string> arguments{(bin_ / "postgres").string(),
                                     "-D",
                                     (folder_ / "data").string(),
                                     "-p",
                                     std::to_string(port_),
                                     "-k",
                                     folder_.string()};
  for (const std::string& setting : settings) arguments.insert(arguments.end(), {"-c", setting});
  const fs::path log = folder_ / "server.log";
  const int output = ::open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  const ServerUser user = server_user();
  const pid_t parent = ::getpid();
  const pid_t child = ::fork();
  if (child < 0) throw std::runtime_error("no fork");
  if (child == 0) exec_child(user, arguments, output, parent);
  ::close(output);
  postmaster_ = child;

  const std::string ping = admin_connection("postgres");
  for (const auto give_up = Clock::now() + kStartWait; Clock::now() < give_up;) {
    if (PQping(ping.c_str()) == PQPING_OK) return true;
    int status = 0;
    if (::waitpid(child, &status, WNOHANG) == child) {
      postmaster_ = -1;
      const std::string said = read_file(log);
      if (said.find("could not bind") != std::string::npos) return false;
      throw std::runtime_error("the test server ended at its start:\n" + said);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  throw std::runtime_error("the test server did not answer in time:\n" + read_file(log));
}

void TestServer::start() {
  if (running()) return;
  if (!try_start()) throw std::runtime_error("the test server's port is taken");
}

void TestServer::stop() {
  if (!running()) return;
  ::kill(postmaster_, SIGINT);
  int status = 0;
  for (const auto give_up = Clock::now() + kStopWait; Clock::now() < give_up;) {
    if (::waitpid(postmaster_, &status, WNOHANG) == postmaster_) {
      postmaster_ = -1;
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ::kill(postmaster_, SIGKILL);
  ::waitpid(postmaster_, &status, 0);
  postmaster_ = -1;
}

std::string TestServer::socket_connection(std::string_view login, std::string_view database) const {
  return "host=" + folder_.string() + " port=" + std::to_string(port_) +
         " user=" + std::string(login) + " dbname=" + std::string(database);
}

std::string TestServer::tcp_connection(std::string_view login, std::string_view password,
                                       std::string_view database) const {
  return "host=127.0.0.1 port=" + std::to_string(port_) + " user=" + std::string(login) +
         " password=" + std::string(password) + " dbname=" + std::string(database);
}

ProgramResult TestServer::run_tool(std::string_view tool, std::string_view database,
                                   const std::vector<std::string>& arguments) const {
  std::vector<std::string> command{(bin_ / tool).string(), "-h", folder_.string(),        "-p",
                                   std::to_string(port_),  "-U", std::string(kTestAdmin), "-d",
                                   std::string(database)};
  command.insert(command.end(), arguments.begin(), arguments.end());
  return run_program(command);
}

ProgramResult TestServer::apply_schema(std::string_view database, const fs::path& schema) const {
  return run_tool("psql", database, {"-X", "-q", "-v", "ON_ERROR_STOP=1", "-f", schema.string()});
}

void TestServer::create_database(std::string_view database,
                                 std::optional<std::string_view> template_database) const {
  std::string sql = "CREATE DATABASE " + quoted(database);
  if (template_database) sql += " TEMPLATE " + quoted(*template_database);
  SqlClient admin(admin_connection("postgres"));
  const SqlOutcome outcome = admin.run(sql);
  if (!outcome.ok) throw std::runtime_error(sql + " failed: " + outcome.message);
}
