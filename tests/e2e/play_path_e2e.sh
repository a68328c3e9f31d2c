#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# End-to-end test of the real program in a real X server with a window manager, played with
# xdotool as a child would: the welcome message, the hand-off of "Zahlenstraße 3", a whole
# round of "Buchstabenstraße 1" and the close boxes. What it sees is checked by meaning:
# window titles, the colours of the windows and cells, and the hand-off file.
#   play_e2e.sh BINARY
set -uo pipefail
binary=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
source "$here/x_session.sh"

readonly menu_pink="255,128,128"
readonly description_yellow="255,255,0"
readonly path_mauve="177,159,185"
readonly cell_yellow="255,255,128"
readonly found_green="128,255,0"
readonly result_white="255,255,255"

# Home slots 1 .. 28 of the path window, in dialog units: x y w h.
path_slots=(
  "105 90 36 25" "160 55 35 25" "320 60 35 26" "250 50 35 25" "385 85 36 25"
  "195 165 36 25" "215 95 36 24" "295 110 35 25" "350 165 35 25" "125 135 35 24"
  "270 170 35 24" "260 225 35 25" "360 210 35 24" "160 215 35 25" "385 130 36 25"
  "235 130 35 25" "160 100 35 25" "415 180 35 25" "125 175 35 24" "305 200 36 25"
  "210 200 35 25" "85 50 35 24" "385 50 36 25" "340 115 35 25" "90 225 35 25"
  "315 250 35 25" "185 260 36 26" "370 260 35 26")
letter_cells=15

# slot_colours WINDOW FIRST LAST: the colour inside each slot's left edge, clear of the letter.
slot_colours() {
  snapshot "$1"
  local slot x y w h
  for slot in "${path_slots[@]:$(($2 - 1)):$(($3 - $2 + 1))}"; do
    read -r x y w h <<<"$slot"
    pixel_of_snapshot $(($(du_x "$x") + 5)) $(($(du_y "$y") + $(du_y "$h") / 2)); echo
  done
}

count_of() { grep -cx "$1" || true; }

# The letter cells stand in the first fifteen slots, whatever arrangement the round took, and
# no cell stands in the other slots.
letter_cells_shown() {
  [ "$(slot_colours "$1" 1 "$letter_cells" | count_of "$cell_yellow")" -eq "$letter_cells" ] &&
    [ "$(slot_colours "$1" $((letter_cells + 1)) 28 | count_of "$path_mauve")" -eq $((28 - letter_cells)) ]
}

# The white result box stands above the Start button.
result_box_shown() {
  snapshot "$1"
  [ "$(pixel_of_snapshot "$(du_x 110)" "$(du_y 140)")" = "$result_white" ]
}

letter_found_or_round_over() {
  [ "$(slot_colours "$1" 1 "$letter_cells" | count_of "$found_green")" -gt 0 ] ||
    result_box_shown "$1"
}

start_x_session
start_game "$binary"

# The pink menu; the descriptions appear once the welcome is confirmed.
snapshot "$menu"
[ "$(pixel_of_snapshot 3 3)" = "$menu_pink" ] || fail "the menu is not pink"
wait_for 10 "the yellow description texts" window_shows_colour "$menu" "$description_yellow"

# "Zahlenstraße 3" hands over the one byte "5" and opens the mauve path window.
open_exercise 160 60 70 20 5
path=$exercise
wait_for 10 "the mauve path window" window_shows_colour "$path" "$path_mauve"
click_close_box "$path"
wait_for 10 "the path window to close" no_exercise_window

# "Buchstabenstraße 1": Start shows the fifteen letter cells.
open_exercise 5 160 80 20 2
path=$exercise
wait_for 10 "the Start button" window_shows_colour "$path" "$path_mauve"
click_du "$path" 225 155 85 30
wait_for 10 "fifteen letter cells" letter_cells_shown "$path"

# One xdotool call presses every slot in turn, each low in its cell, clear of the Start
# button that comes back when the round ends. Each pass presses the next letter at least once.
press_all_slots=()
for slot in "${path_slots[@]:0:$letter_cells}"; do
  read -r x y w h <<<"$slot"
  press_all_slots+=(mousemove --window "$path" $(($(du_x "$x") + $(du_x "$w") / 2))
                    $(($(du_y "$y") + 34)) click 1)
done
xdotool "${press_all_slots[@]}"
# A letter pressed in turn turns its cell green, unless the first pass ended the round.
wait_for 10 "a green cell or the result" letter_found_or_round_over "$path"
for pass in $(seq 2 16); do
  result_box_shown "$path" && break
  [ "$pass" -lt 16 ] || fail "the round did not end"
  xdotool "${press_all_slots[@]}"
done
wait_for 10 "the result box" result_box_shown "$path"

end_game
echo "play path end-to-end: passed"
