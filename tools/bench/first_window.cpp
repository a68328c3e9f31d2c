// SPDX-License-Identifier: GPL-3.0-or-later
// first_window: starts a program and reports, in milliseconds from the launch, when its first
// window was mapped on the X display, when the program first drew into that window, and when it
// then answered a ping through its event loop; and the program's process id. The program keeps
// running.
//   first_window PROGRAM [ARGUMENTS...]   prints "<mapped> <drawn> <answered> <pid>"
//
// The ping is the window manager's (_NET_WM_PING): the toolkit answers it from the thread that
// runs the event loop, so the answer tells that the program has painted its window and handles
// events again, as it would a click.
#include <poll.h>
#include <unistd.h>
#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <optional>

namespace {

using Clock = std::chrono::steady_clock;

// A program that shows nothing within this long is taken as failed to start.
constexpr std::chrono::seconds kPatience{120};

struct Disconnect {
  void operator()(xcb_connection_t* connection) const { xcb_disconnect(connection); }
};
using Connection = std::unique_ptr<xcb_connection_t, Disconnect>;

template <typename Reply>
using ReplyPtr = std::unique_ptr<Reply, decltype(&std::free)>;

double ms_since(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

xcb_atom_t atom(xcb_connection_t* connection, const char* name) {
  const ReplyPtr<xcb_intern_atom_reply_t> reply(
      xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, std::strlen(name), name),
                            nullptr),
      &std::free);
  return reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
}

// What the display offers and what is watched on it.
struct Display {
  xcb_connection_t* connection;
  xcb_window_t root;
  xcb_atom_t wm_protocols;
  xcb_atom_t net_wm_ping;
  uint8_t damage_notify;  // the response type of the damage extension's event
};

// Asks to hear of every window made, reparented and mapped on the root window, the window
// manager's frames included, and of the ping answers, which the toolkit sends to the root window
// for those who watch its structure.
bool watch_root(const Display& display) {
  const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_STRUCTURE_NOTIFY;
  const xcb_void_cookie_t cookie = xcb_change_window_attributes_checked(
      display.connection, display.root, XCB_CW_EVENT_MASK, &mask);
  const ReplyPtr<xcb_generic_error_t> error(xcb_request_check(display.connection, cookie),
                                            &std::free);
  return !error;
}

std::optional<Display> open_display(xcb_connection_t* connection) {
  if (xcb_connection_has_error(connection)) return std::nullopt;
  const xcb_query_extension_reply_t* damage = xcb_get_extension_data(connection, &xcb_damage_id);
  if (!damage || !damage->present) return std::nullopt;
  const ReplyPtr<xcb_damage_query_version_reply_t> version(
      xcb_damage_query_version_reply(connection, xcb_damage_query_version(connection, 1, 1),
                                     nullptr),
      &std::free);
  if (!version) return std::nullopt;
  const Display display{connection, xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root,
                        atom(connection, "WM_PROTOCOLS"), atom(connection, "_NET_WM_PING"),
                        static_cast<uint8_t>(damage->first_event + XCB_DAMAGE_NOTIFY)};
  if (!watch_root(display)) return std::nullopt;
  return display;
}

// Reports drawing into `window` from now on, before anything can be drawn into it: a window is
// watched as soon as it is made.
void watch_drawing(const Display& display, xcb_window_t window) {
  xcb_damage_create(display.connection, xcb_generate_id(display.connection), window,
                    XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
}

// Asks `window` for the window manager's ping; the program answers to the root window.
void ping(const Display& display, xcb_window_t window) {
  xcb_client_message_event_t message{};
  message.response_type = XCB_CLIENT_MESSAGE;
  message.format = 32;
  message.window = window;
  message.type = display.wm_protocols;
  message.data.data32[0] = display.net_wm_ping;
  message.data.data32[1] = XCB_CURRENT_TIME;
  message.data.data32[2] = window;
  xcb_send_event(display.connection, 0, window, XCB_EVENT_MASK_NO_EVENT,
                 reinterpret_cast<const char*>(&message));
  xcb_flush(display.connection);
}

bool is_ping_answer(const Display& display, const xcb_client_message_event_t& message,
                    xcb_window_t window) {
  return message.type == display.wm_protocols && message.format == 32 &&
         message.data.data32[0] == display.net_wm_ping && message.data.data32[2] == window;
}

// The next event, or none when the display went away or nothing came before the deadline.
xcb_generic_event_t* next_event(xcb_connection_t* connection, Clock::time_point deadline) {
  while (true) {
    if (xcb_generic_event_t* event = xcb_poll_for_event(connection)) return event;
    if (xcb_connection_has_error(connection)) return nullptr;
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() <= 0) return nullptr;
    pollfd wait{xcb_get_file_descriptor(connection), POLLIN, 0};
    ::poll(&wait, 1, static_cast<int>(left.count()));
  }
}

struct Times {
  double mapped_ms = -1;
  double drawn_ms = -1;
  double answered_ms = -1;
};

// Follows the program's first window from its map to the answer to a ping sent once it is drawn.
std::optional<Times> follow_first_window(const Display& display, Clock::time_point launched) {
  std::map<xcb_window_t, xcb_window_t> client_in_frame;  // the window manager's frames
  std::optional<xcb_window_t> first;                     // the program's own first window
  Times times;
  const Clock::time_point deadline = launched + kPatience;
  while (xcb_generic_event_t* event = next_event(display.connection, deadline)) {
    const std::unique_ptr<xcb_generic_event_t, decltype(&std::free)> owned(event, &std::free);
    const uint8_t type = event->response_type & 0x7f;
    if (type == XCB_CREATE_NOTIFY) {
      watch_drawing(display, reinterpret_cast<xcb_create_notify_event_t*>(event)->window);
      xcb_flush(display.connection);
    } else if (type == XCB_REPARENT_NOTIFY) {
      const auto* reparent = reinterpret_cast<xcb_reparent_notify_event_t*>(event);
      client_in_frame[reparent->parent] = reparent->window;
    } else if (type == XCB_MAP_NOTIFY && !first) {
      const xcb_window_t mapped = reinterpret_cast<xcb_map_notify_event_t*>(event)->window;
      times.mapped_ms = ms_since(launched);
      const auto framed = client_in_frame.find(mapped);
      first = framed == client_in_frame.end() ? mapped : framed->second;
    } else if (type == display.damage_notify && first && times.drawn_ms < 0 &&
               reinterpret_cast<xcb_damage_notify_event_t*>(event)->drawable == *first) {
      times.drawn_ms = ms_since(launched);
      ping(display, *first);
    } else if (type == XCB_CLIENT_MESSAGE && times.drawn_ms >= 0 &&
               is_ping_answer(display, *reinterpret_cast<xcb_client_message_event_t*>(event),
                              *first)) {
      times.answered_ms = ms_since(launched);
      return times;
    }
  }
  return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: first_window PROGRAM [ARGUMENTS...]\n");
    return 2;
  }
  const Connection connection(xcb_connect(nullptr, nullptr));
  const std::optional<Display> display = open_display(connection.get());
  if (!display) {
    std::fprintf(stderr, "first_window: no X display with the damage extension\n");
    return 2;
  }
  xcb_flush(connection.get());
  const Clock::time_point launched = Clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    execvp(argv[1], argv + 1);
    std::perror("first_window: exec");
    _exit(127);
  }
  const std::optional<Times> times = follow_first_window(*display, launched);
  if (!times) {
    std::fprintf(stderr, "first_window: the program showed and painted no window in time\n");
    return 1;
  }
  std::printf("%.1f %.1f %.1f %d\n", times->mapped_ms, times->drawn_ms, times->answered_ms,
              static_cast<int>(pid));
  return 0;
}
