#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# End-to-end test of the arithmetic window in a real X server, played with xdotool: the
# menu's "Rechenübung 1" opens the teal window, fifteen answer presses end the round, the
# answer buttons vanish and "Wiederholen" appears. Checked by colours and the hand-off file.
# Each finished round, and no round broken off, is then found in `denkfalke --export` with
# its exercise, points and grade.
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
# Answer button k, the one that scores for task k, is element k.
readonly answer_buttons=("" "210 260 40 21" "140 170 40 21" "250 215 40 20" "180 215 40 21"
  "335 86 40 20" "160 126 40 20" "185 86 40 20" "355 126 40 20" "385 170 40 21" "260 126 40 20"
  "340 215 40 21" "215 170 40 21" "265 86 40 19" "300 170 40 21" "300 260 40 21")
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

# Each task answered by its own button: fifteen points.
for task in $(seq 1 15); do
  # shellcheck disable=SC2086 # the four numbers of the place
  click_du "$arithmetic" ${answer_buttons[$task]}
done
wait_for 10 "the end of the second round" answers_gone_and_repeat_shown "$arithmetic"

# A third round, broken off by closing the window, is not recorded.
click_du "$arithmetic" "${repeat_button[@]}"
wait_for 10 "the answers of a third round" answers_shown "$arithmetic"
click_du "$arithmetic" "${answer_1[@]}"
end_game

# The progress record lies beside the hand-off file; the export, which needs no display, finds
# the two finished rounds in the order played.
[ -s history.sqlite ] || fail "no progress record beside z.txt"
env -u DISPLAY "$binary" --export runden.csv || fail "the export failed"
tr -d '\r' <runden.csv >runden.txt
[ "$(head -n 1 runden.txt)" = "Zeit,Spieler,Übung,Ergebnis,Einheit,Falsch,Gezeigt,Note,Dauer" ] ||
  fail "the export's header line is '$(head -n 1 runden.txt)'"
# The time played, the last field, depends on how fast the test played; it is left out.
expected_rounds=$'Spieler 1,Rechenübung 1,1,Punkte von 15,,,Note 6  ungenügend\n'
expected_rounds+='Spieler 1,Rechenübung 1,15,Punkte von 15,,,Note 1   Sehr gut'
[ "$(tail -n +2 runden.txt | cut -d, -f2-8)" = "$expected_rounds" ] ||
  fail "the export holds these rounds: $(tail -n +2 runden.txt)"
iso_time='^[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9]{2}:[0-9]{2}:[0-9]{2}[+-][0-9]{2}:[0-9]{2}$'
tail -n +2 runden.txt | cut -d, -f1 | grep -Evq "$iso_time" &&
  fail "a time is not local ISO 8601 with its offset: $(cut -d, -f1 runden.txt)"

echo "play arithmetic end-to-end: passed"
