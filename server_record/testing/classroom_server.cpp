// SPDX-License-Identifier: GPL-3.0-or-later
// The classroom of the server tests on a server of its own, for the end-to-end tests: prints
// the server's TCP port, its admin's connection to the classroom's database, its authority's
// certificate and its log file, a line each; then takes "stop" and "start" on its input, answering
// each with "done", and stops the server and removes it when its input ends.
//   classroom_server
#include <cstdio>
#include <exception>
#include <iostream>
#include <string>

#include "server_test_support.h"

int main() {
  try {
    TestServer& server = shared_server();
    std::cout << server.port() << '\n'
              << server.admin_connection("classroom") << '\n'
              << server.authority()->certificate.string() << '\n'
              << (server.folder() / "server.log").string() << std::endl;
    for (std::string command; std::getline(std::cin, command);) {
      if (command == "stop") server.stop();
      if (command == "start") server.start();
      std::cout << "done" << std::endl;
    }
    return 0;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "classroom_server: %s\n", error.what());
    return 1;
  }
}
