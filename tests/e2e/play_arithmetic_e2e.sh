#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# End-to-end test of the arithmetic window in a real X server, played with xdotool: the
# menu's "Rechenübung 1" opens the teal window, fifteen answer presses end the round, the
# answer buttons vanish and "Wiederholen" appears. Checked by colours and the hand-off file.
#   play_arithmetic_e2e.sh BINARY
set -uo pipefail
binary=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
source "$here/x_session.sh"

readonly teal="102,179,179"
readonly task_box_white="255,255,255"
# Dialog-unit places of the window's controls: x y w h.
readonly task_box=(140 35 285 39)
readonly answer_1=(210 260 40 21)
readonly repeat_button=(25 45 100 20)

# answers_gone_and_repeat_shown WINDOW: where answer button 1 stood only teal is left, and
# the repeat button stands at the upper left.
answers_gone_and_repeat_shown() {
  [ "$(share_of_colour "$1" "$teal" "${answer_1[@]}")" -eq 100 ] &&
    [ "$(share_of_colour "$1" "$teal" "${repeat_button[@]}")" -lt 50 ]
}

# answers_shown WINDOW: answer button 1 stands at its place.
answers_shown() {
  [ "$(share_of_colour "$1" "$teal" "${answer_1[@]}")" -lt 100 ]
}

start_x_session
start_game "$binary"

open_exercise 300 225 76 21 1
arithmetic=$exercise
wait_for 10 "the teal window" window_shows_colour "$arithmetic" "$teal"
wait_for 10 "the white task box" window_shows_colour "$arithmetic" "$task_box_white" "${task_box[@]}"
[ "$(share_of_colour "$arithmetic" "$teal" "${repeat_button[@]}")" -eq 100 ] ||
  fail "the repeat button shows before the round is over"

# Fifteen answers, one press each, all on answer button 1.
for press in $(seq 1 15); do
  answers_gone_and_repeat_shown "$arithmetic" && fail "the round ended after $((press - 1)) presses"
  click_du "$arithmetic" "${answer_1[@]}"
done
wait_for 10 "the repeat button instead of the answers" answers_gone_and_repeat_shown "$arithmetic"

# "Wiederholen" brings the answers back for a new round.
click_du "$arithmetic" "${repeat_button[@]}"
wait_for 10 "the answers of a new round" answers_shown "$arithmetic"

end_game
echo "play arithmetic end-to-end: passed"
