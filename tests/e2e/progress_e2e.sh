#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# End-to-end test of the progress record in a real X server: a round of "Rechenübung 1" played
# with xdotool is found in the window "Fortschritt", opened by the menu's button, in its summary
# and in its table of rounds, read through the desktop's accessibility bus as a screen reader
# reads it; started again with --progress, the window opens by itself and still shows the round.
#   progress_e2e.sh BINARY
set -uo pipefail
binary=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)

source "$here/accessibility_bus.sh"
source "$here/x_session.sh"

# Dialog-unit places (x y w h): the arithmetic window's first answer button, the menu's button.
readonly answer_1=(210 260 40 21)
readonly progress_button=(5 340 60 14)

# The rows the window shows for one round of fifteen presses on the first answer button: the
# overview's exactly (a first round has nothing to be compared with), the table's with the time
# it was played and how long it took, where the record keeps that.
readonly summary_row='row|Rechenübung 1|1|1 von 15 Punkten|Note 6  ungenügend|1 von 15 Punkten|Note 6  ungenügend|– kein Vergleich'
# The overview's first line, with the minutes the round took (under half a minute: none).
readonly week_line='^label\|Diese Woche: 1 Tag, [0-9]+ Minuten?, 1 Runde$'
readonly round_row='^row\|[0-9]{2}\.[0-9]{2}\.[0-9]{4} [0-9]{2}:[0-9]{2}\|Rechenübung 1\|1 von 15 Punkten\|Note 6  ungenügend\|(–|[0-9]+:[0-9]{2})$'

# shows_the_round: the window "Fortschritt" counts the round in this week's line and lists it in
# both of its tables.
shows_the_round() {
  window_view "Fortschritt" >"$work_dir/progress.txt"
  grep -Eq "$week_line" "$work_dir/progress.txt" && grep -Fxq "$summary_row" "$work_dir/progress.txt" &&
    grep -Eq "$round_row" "$work_dir/progress.txt"
}

start_x_session
start_accessibility_bus
start_game "$binary"

open_exercise 300 225 76 21 1
for press in $(seq 1 15); do click_du "$exercise" "${answer_1[@]}"; done
wait_for 10 "the round's end" viewed "Rechenübung 1" '^push button|Wiederholen$'
click_close_box "$exercise"
wait_for 10 "the exercise window to close" no_exercise_window

click_du "$menu" "${progress_button[@]}"
wait_for 10 "the window Fortschritt" window_exists "Fortschritt"
wait_for 10 "the round in the window Fortschritt" shows_the_round
# Ctrl+W closes it, as it closes an exercise window.
xdotool windowactivate --sync "$(window_named Fortschritt)"
xdotool key --clearmodifiers ctrl+w
wait_for 10 "the window Fortschritt to close" window_gone "Fortschritt"
end_game

game_arguments=(--progress)
start_game "$binary"
wait_for 10 "the window Fortschritt, opened by --progress" window_exists "Fortschritt"
wait_for 10 "the round, recorded in the last run" shows_the_round
end_game

echo "progress end-to-end: passed"
