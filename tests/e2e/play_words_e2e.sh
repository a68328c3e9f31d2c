#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# End-to-end test of the word retention window in a real X server, played with xdotool: the
# menu's "Merkfähigkeitsübung 1" opens the red window, the fastest tempo is chosen, the words
# pass, the entry line appears and an entry typed with the keyboard is scored. Checked by
# colours and the hand-off file.
#   play_words_e2e.sh BINARY
set -uo pipefail
binary=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
source "$here/x_session.sh"

readonly red="255,0,0"
readonly entry_white="255,255,255"
readonly score_yellow="255,255,0"
# Dialog-unit places: the tempo box, Start, the entry box and the score line.
readonly tempo_box=(170 160 40 14)
readonly start_button=(230 160 55 25)
readonly entry_box=(165 165 127 20)
readonly score_line=(160 50 215 29)

start_x_session
start_game "$binary"

open_exercise 5 255 85 19 1
words=$exercise
wait_for 10 "the red window" window_shows_colour "$words" "$red"
wait_for 10 "the tempo box" window_shows_colour "$words" "$entry_white" "${tempo_box[@]}"

# The fastest tempo, typed over "Tempo"; then Start.
click_du "$words" "${tempo_box[@]}"
xdotool key --clearmodifiers ctrl+a
xdotool type --clearmodifiers "500"
click_du "$words" "${start_button[@]}"

# The nine words pass at half a second each; then the entry line has the keyboard focus.
wait_for 20 "the entry line" window_shows_colour "$words" "$entry_white" "${entry_box[@]}"
[ "$(share_of_colour "$words" "$score_yellow" "${score_line[@]}")" -eq 0 ] ||
  fail "a score shows before any entry"
xdotool type --clearmodifiers "Auto"
xdotool key --clearmodifiers Return
wait_for 10 "the yellow score line" window_shows_colour "$words" "$score_yellow" "${score_line[@]}"

end_game
echo "play words end-to-end: passed"
