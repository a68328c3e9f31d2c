// SPDX-License-Identifier: GPL-3.0-or-later
// first_window: starts a program and reports how long it took until its first window was
// mapped on the X display, and the program's process id; the program keeps running.
//   first_window PROGRAM [ARGUMENTS...]   prints "<milliseconds> <pid>"
#include <unistd.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

struct Disconnect {
  void operator()(xcb_connection_t* connection) const { xcb_disconnect(connection); }
};

// Asks to hear of every window mapped on the root window, the window manager's frames included.
bool watch_maps(xcb_connection_t* connection) {
  xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
  const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
  xcb_void_cookie_t cookie =
      xcb_change_window_attributes_checked(connection, screen->root, XCB_CW_EVENT_MASK, &mask);
  std::unique_ptr<xcb_generic_error_t, decltype(&std::free)> error(
      xcb_request_check(connection, cookie), &std::free);
  return !error;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: first_window PROGRAM [ARGUMENTS...]\n");
    return 2;
  }
  std::unique_ptr<xcb_connection_t, Disconnect> connection(xcb_connect(nullptr, nullptr));
  if (xcb_connection_has_error(connection.get()) || !watch_maps(connection.get())) {
    std::fprintf(stderr, "first_window: no X display\n");
    return 2;
  }
  xcb_flush(connection.get());
  const auto launched = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    execvp(argv[1], argv + 1);
    std::perror("first_window: exec");
    _exit(127);
  }
  while (xcb_generic_event_t* event = xcb_wait_for_event(connection.get())) {
    const bool mapped = (event->response_type & 0x7f) == XCB_MAP_NOTIFY;
    std::free(event);
    if (!mapped) continue;
    const std::chrono::duration<double, std::milli> took =
        std::chrono::steady_clock::now() - launched;
    std::printf("%.1f %d\n", took.count(), static_cast<int>(pid));
    return 0;
  }
  std::fprintf(stderr, "first_window: the display went away\n");
  return 1;
}
