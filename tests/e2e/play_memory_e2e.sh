#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# End-to-end test of the memory window in a real X server, played with xdotool: the menu's
# "Memory 1" opens the navy window with twenty covered cards, Start shows and covers them
# again, and a press on a card turns it. Checked by colours and the hand-off file.
#   play_memory_e2e.sh BINARY
set -uo pipefail
binary=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
source "$here/x_session.sh"

readonly navy="0,0,128"
readonly checker_blue="0,0,255"
# Dialog-unit places: the inside of the card box in the top left slot, and Start.
readonly first_slot=(103 63 56 47)
readonly start_button=(205 160 125 35)

# The card back is a fine checker of white and pure blue: half of its pixels are blue.
first_slot_covered() { [ "$(share_of_colour "$1" "$checker_blue" "${first_slot[@]}")" -ge 40 ]; }
start_gone() { [ "$(share_of_colour "$1" "$navy" "${start_button[@]}")" -gt 0 ]; }
first_slot_turned() { [ "$(share_of_colour "$1" "$checker_blue" "${first_slot[@]}")" -le 20 ]; }

start_x_session
start_game "$binary"

open_exercise 295 60 56 20 1
memory=$exercise
wait_for 10 "the navy window" window_shows_colour "$memory" "$navy"
wait_for 10 "the covered cards" first_slot_covered "$memory"

# Start gives way at once and shows every face for a moment; the cards covered after that have
# had their first look.
click_du "$memory" "${start_button[@]}"
wait_for 10 "Start to give way to the round" start_gone "$memory"
wait_for 10 "the cards covered after the first look" first_slot_covered "$memory"

# A press on the card in the first slot turns it.
click_du "$memory" "${first_slot[@]}"
wait_for 10 "the card to turn" first_slot_turned "$memory"

end_game
echo "play memory end-to-end: passed"
