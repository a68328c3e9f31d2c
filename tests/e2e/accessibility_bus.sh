# SPDX-License-Identifier: GPL-3.0-or-later
# Shared by the end-to-end tests that read the game as a screen reader does, through the
# desktop's accessibility bus. Source it first thing: it runs the test again on a session bus of
# its own; then source x_session.sh and call start_accessibility_bus.

if [ -z "${DENKFALKE_SESSION_BUS:-}" ]; then
  exec env DENKFALKE_SESSION_BUS=1 dbus-run-session -- "$0" "$@"
fi

# Qt speaks to the accessibility bus even where no screen reader has asked it to.
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1

# start_accessibility_bus: the bus screen readers listen on, for the rest of the test.
start_accessibility_bus() {
  /usr/libexec/at-spi-bus-launcher --launch-immediately >"$work_dir/bus.log" 2>&1 &
  bus_pid=$!
  trap 'kill $bus_pid 2>/dev/null; end_x_session' EXIT
}

# window_view TITLE: what a screen reader finds of the window with that title (see
# screen_reader_view.py).
window_view() {
  "$here/screen_reader_view.py" >"$work_dir/view.txt" 2>"$work_dir/view.log" &&
    sed -n "/^== $1\$/,/^== /{/^== /!p}" "$work_dir/view.txt"
}

# viewed TITLE PATTERN: a line of the window's view matches PATTERN.
viewed() { window_view "$1" | grep -q -- "$2"; }

# press TITLE NAME: presses the control named NAME in the window titled TITLE as a screen reader
# does (see press_control.py).
press() { "$here/press_control.py" "$1" "$2"; }
