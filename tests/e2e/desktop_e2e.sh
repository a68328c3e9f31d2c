#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# End-to-end test of the game on an ordinary desktop, in a real X server with a window manager:
# every exercise window is a dialog of the menu (WM_TRANSIENT_FOR), titled with its exercise,
# stays in front of the menu when the menu is clicked, hides while the menu is minimised and
# closes with Ctrl+W; F1 opens the help window and Ctrl+Q ends the game.
#   desktop_e2e.sh BINARY
set -uo pipefail
binary=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
source "$here/x_session.sh"

# transient_for WINDOW: the window WINDOW is a dialog of, in decimal; nothing if none.
transient_for() {
  local id
  id=$(xprop -id "$1" WM_TRANSIENT_FOR | sed -n 's/.*window id # \(0x[0-9a-f]*\).*/\1/p')
  [ -z "$id" ] || printf '%d' "$id"
}

# above WINDOW OTHER: WINDOW lies above OTHER in the window manager's stacking order.
above() {
  local stacking
  stacking=$(xprop -root _NET_CLIENT_LIST_STACKING | tr -d ',' | cut -d'#' -f2)
  local position=0 window_at=-1 other_at=-1 id
  for id in $stacking; do
    [ "$(printf '%d' "$id")" = "$1" ] && window_at=$position
    [ "$(printf '%d' "$id")" = "$2" ] && other_at=$position
    position=$((position + 1))
  done
  [ "$window_at" -gt "$other_at" ] && [ "$other_at" -ge 0 ]
}

viewable() { xwininfo -id "$1" | grep -q 'Map State: IsViewable'; }
hidden() { ! viewable "$1"; }
maximised() { xprop -id "$1" _NET_WM_STATE | grep -q '_NET_WM_STATE_MAXIMIZED_VERT'; }

start_x_session
start_game "$binary"

# Each family's window: a dialog of the menu, titled with its exercise, closed with Ctrl+W.
families=("5 60 65 20|1|Zahlenstraße 1" "300 225 76 21|1|Rechenübung 1" "295 60 56 20|1|Memory"
          "5 255 85 19|1|Merkfähigkeitsübung 1")
for family in "${families[@]}"; do
  IFS='|' read -r place digit title <<<"$family"
  # shellcheck disable=SC2086
  open_exercise $place "$digit"
  [ "$(xdotool getwindowname "$exercise")" = "$title" ] ||
    fail "the window of $title is titled '$(xdotool getwindowname "$exercise")'"
  [ "$(transient_for "$exercise")" = "$menu" ] ||
    fail "the window of $title is no dialog of the menu (WM_TRANSIENT_FOR '$(transient_for "$exercise")')"
  wait_for 10 "the window of $title maximised" maximised "$exercise"
  xdotool key --clearmodifiers ctrl+w
  wait_for 10 "Ctrl+W to close the window of $title" no_exercise_window
done

# A click on the menu leaves the exercise window, no longer maximised, in front of it.
open_exercise 80 60 70 20 3
wmctrl -i -r "$exercise" -b remove,maximized_vert,maximized_horz
wait_for 10 "the path window no longer maximised" bash -c "! xprop -id $exercise _NET_WM_STATE | grep -q MAXIMIZED_VERT"
xdotool mousemove --window "$menu" 1250 990
click_when_over "$menu"
wait_for 10 "the menu to be active" window_has_focus "$menu"
above "$exercise" "$menu" || fail "a click on the menu put it over the path window"
viewable "$exercise" || fail "a click on the menu hid the path window"

# Minimised, the menu takes its exercise window along; restored, it brings it back.
xdotool windowminimize "$menu"
wait_for 10 "the path window hidden with the menu" hidden "$exercise"
wmctrl -i -a "$menu"
wait_for 10 "the path window back with the menu" viewable "$exercise"

# F1 opens the help window, a dialog of the menu; Ctrl+Q in the path window ends the game.
xdotool windowactivate --sync "$exercise"
xdotool key --clearmodifiers F1
wait_for 10 "the help window" window_exists "Hilfe"
[ "$(transient_for "$(window_named "Hilfe")")" = "$menu" ] || fail "the help window is no dialog of the menu"
xdotool windowactivate --sync "$exercise"
xdotool key --clearmodifiers ctrl+q
game_ends "Ctrl+Q"
echo "desktop end-to-end: passed"
