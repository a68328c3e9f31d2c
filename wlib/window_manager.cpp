// SPDX-License-Identifier: GPL-3.0-or-later
// Asking the X server whether a window manager runs: a manager following the desktops' common
// rules (EWMH) makes the root window name a window of its own, which names itself.
#include "window_manager.h"

#include <xcb/xcb.h>

#include <QGuiApplication>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>

namespace {

struct FreeReply {
  void operator()(void* reply) const { std::free(reply); }
};

xcb_atom_t atom(xcb_connection_t* connection, const char* name) {
  const std::unique_ptr<xcb_intern_atom_reply_t, FreeReply> reply(xcb_intern_atom_reply(
      connection, xcb_intern_atom(connection, 1, std::strlen(name), name), nullptr));
  return reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
}

// The window that `window`'s property `check` names, if it names one.
std::optional<xcb_window_t> named_window(xcb_connection_t* connection, xcb_window_t window,
                                         xcb_atom_t check) {
  const std::unique_ptr<xcb_get_property_reply_t, FreeReply> reply(xcb_get_property_reply(
      connection, xcb_get_property(connection, 0, window, check, XCB_ATOM_WINDOW, 0, 1), nullptr));
  if (!reply || reply->type != XCB_ATOM_WINDOW || xcb_get_property_value_length(reply.get()) < 4) {
    return std::nullopt;
  }
  return *static_cast<xcb_window_t*>(xcb_get_property_value(reply.get()));
}

}  // namespace

bool window_manager_runs() {
  const auto* x11 =
      qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
  if (!connection) return true;
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
  const xcb_atom_t check = atom(connection, "_NET_SUPPORTING_WM_CHECK");
  const std::optional<xcb_window_t> manager = named_window(connection, root, check);
  // A manager that has gone leaves the root's property behind, naming a window that is gone.
  return manager && named_window(connection, *manager, check) == manager;
}
