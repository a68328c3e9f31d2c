#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# End-to-end test of the game on a bare X server, as kiosk set-ups run it: with no window
# manager to maximise them, the menu and the exercise windows take the whole screen
# themselves, an exercise window closes with Ctrl+W and the game ends with Ctrl+Q.
#   no_window_manager_e2e.sh BINARY
set -uo pipefail
binary=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
source "$here/x_session.sh"

# geometry WINDOW: its place and size on screen, "x y width height".
geometry() {
  xwininfo -id "$1" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4}
                           /Width:/ {w=$2} /Height:/ {h=$2} END {print x, y, w, h}'
}
fills_the_screen() { [ "$(geometry "$1")" = "0 0 1280 1024" ]; }

start_bare_x_session
window_manager_running && fail "a window manager runs on the bare server"
cd "$work_dir" || fail "no working directory"
"$binary" &
app_pid=$!
wait_for 30 "the welcome message" window_exists "WARNUNG!!!"
xdotool key --window "$(window_named "WARNUNG!!!")" Return
wait_for 10 "the welcome message to close" window_gone "WARNUNG!!!"
menu=$(window_named "Denkfalke 07")
wait_for 10 "the menu to fill the screen ($(geometry "$menu"))" fills_the_screen "$menu"

# "Rechenübung 1"; with no window manager there is no active window to wait for.
click_du "$menu" 300 225 76 21
wait_for 10 "the arithmetic window" exercise_window
exercise=$(exercise_window)
wait_for 10 "the arithmetic window to fill the screen" fills_the_screen "$exercise"
xdotool mousemove --window "$exercise" 640 900
xdotool key --clearmodifiers ctrl+w
wait_for 10 "Ctrl+W to close the arithmetic window" no_exercise_window

xdotool mousemove --window "$menu" 1200 1000
xdotool key --clearmodifiers ctrl+q
game_ends "Ctrl+Q"
echo "no window manager end-to-end: passed"
