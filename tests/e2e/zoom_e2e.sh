#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# End-to-end test of the zoom in a real X server: Ctrl+Plus three times shows the menu at 150 %,
# a button is pressed where it then stands and opens its exercise, and the next start of the
# game shows the menu at the zoom kept in its settings.
#   zoom_e2e.sh BINARY
set -uo pipefail
binary=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
source "$here/x_session.sh"

readonly menu_pink="255,128,128"
# "Rechenübung 1" in dialog units; at 150 % its middle lies where the menu is pink at 100 %.
readonly arithmetic_button=(300 225 76 21)

# button_stands WINDOW: the arithmetic button's middle, at the zoom of the moment, is no longer
# the menu's pink.
button_stands() {
  snapshot "$1"
  [ "$(pixel_of_snapshot $(($(du_x 300) + $(du_x 76) / 2)) $(($(du_y 225) + $(du_y 21) / 2)))" != "$menu_pink" ]
}

start_x_session
start_game "$binary"
zoom_percent=150
button_stands "$menu" && fail "the menu shows a button at 150 % before any zoom"
xdotool windowactivate --sync "$menu"
xdotool key --clearmodifiers ctrl+plus ctrl+equal ctrl+KP_Add
wait_for 10 "the menu at 150 %" button_stands "$menu"

open_exercise "${arithmetic_button[@]}" 1
[ "$(xdotool getwindowname "$exercise")" = "Rechenübung 1" ] ||
  fail "the button where Rechenübung 1 stands at 150 % opened '$(xdotool getwindowname "$exercise")'"
grep -qx 'zoom=150' "$work_dir/settings.ini" || fail "the zoom is not kept: $(cat "$work_dir/settings.ini")"
end_game

# The next start shows the menu at the zoom kept.
start_game "$binary"
wait_for 10 "the menu at the kept 150 %" button_stands "$menu"
xdotool windowactivate --sync "$menu"
xdotool key --clearmodifiers ctrl+0
zoom_percent=100
wait_for 10 "Ctrl+0 to show the menu at 100 %" button_stands "$menu"
click_close_box "$menu"
wait_for 10 "the program to end" bash -c "! kill -0 $app_pid"
echo "zoom end-to-end: passed"
