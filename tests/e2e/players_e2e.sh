#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# End-to-end test of who plays, in a real X server read through the desktop's accessibility bus:
# a second player is added in the dialog "Spieler verwalten" of the window "Fortschritt" and
# chosen in the menu's list; the arithmetic window's title then ends with the name, the round
# played there is recorded for that player, "Fortschritt" opens at that player's week, and the
# choice is kept in settings.ini.
#   players_e2e.sh BINARY
set -uo pipefail
binary=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)

source "$here/accessibility_bus.sh"
source "$here/x_session.sh"

# Dialog-unit places (x y w h): the menu's button "Fortschritt" and its list of players, the
# arithmetic window's first answer button.
readonly progress_button=(5 340 60 14)
readonly player_list=(162 340 110 14)
readonly answer_1=(210 260 40 21)

# keys WINDOW_TITLE KEY...: types the keys into the window of that title.
keys() {
  xdotool windowactivate --sync "$(window_named "$1")"
  shift
  xdotool key --clearmodifiers "$@"
}

start_x_session
start_accessibility_bus
start_game "$binary"
# One player: the menu names who plays; there is nothing to choose.
wait_for 20 "the menu naming who plays" viewed "Denkfalke 07" '^label|Spieler 1$'

click_du "$menu" "${progress_button[@]}"
wait_for 10 "the window Fortschritt" window_exists "Fortschritt"
wait_for 10 "an empty record told" viewed "Fortschritt" '^label|Noch keine Runde gespielt\.$'
press "Fortschritt" "Spieler verwalten …" || fail "no button Spieler verwalten to press"
wait_for 10 "the players' dialog" window_exists "Spieler verwalten"
# The name field has the keyboard focus; Return there adds nobody.
xdotool windowactivate --sync "$(window_named "Spieler verwalten")"
xdotool type --clearmodifiers "Lena"
keys "Spieler verwalten" Return
viewed "Spieler verwalten" 'ist dazugekommen' && fail "Return in the name field added a player"
press "Spieler verwalten" "Hinzufügen" || fail "no button Hinzufügen to press"
wait_for 10 "the new player told" viewed "Spieler verwalten" '^label|„Lena“ ist dazugekommen\.$'
# Escape closes the dialog, then the window, as their close boxes do.
keys "Spieler verwalten" Escape
wait_for 10 "the players' dialog to close" window_gone "Spieler verwalten"
keys "Fortschritt" Escape
wait_for 10 "the window Fortschritt to close" window_gone "Fortschritt"

# Two players: the menu's list chooses who plays.
wait_for 10 "the menu's list of players" viewed "Denkfalke 07" '^combo box|Spieler 1$'
click_du "$menu" "${player_list[@]}"
xdotool key --clearmodifiers Down Return
wait_for 10 "Lena chosen in the menu" viewed "Denkfalke 07" '^combo box|Lena$'
grep -qx 'player=Lena' settings.ini || fail "settings.ini does not keep Lena: $(cat settings.ini)"

open_exercise 300 225 76 21 1
wait_for 10 "the arithmetic window titled with who plays" window_exists "Rechenübung 1 – Lena"
for press in $(seq 1 15); do click_du "$exercise" "${answer_1[@]}"; done
wait_for 10 "the round's end" viewed "Rechenübung 1 – Lena" '^push button|Wiederholen$'
click_close_box "$exercise"
wait_for 10 "the exercise window to close" no_exercise_window

# Fortschritt opens at who plays, with this week's day, minutes and round.
click_du "$menu" "${progress_button[@]}"
wait_for 10 "the window Fortschritt" window_exists "Fortschritt"
wait_for 10 "Lena's week in Fortschritt" viewed "Fortschritt" \
  '^label|Diese Woche: 1 Tag, [0-9][0-9]* Minuten\?, 1 Runde$'
viewed "Fortschritt" '^combo box|Lena$' || fail "Fortschritt does not show Lena's progress"
keys "Fortschritt" Escape
wait_for 10 "the window Fortschritt to close" window_gone "Fortschritt"
end_game

# The round is Lena's in the record.
env -u DISPLAY "$binary" --export runden.csv || fail "the export failed"
tr -d '\r' <runden.csv | grep -q ',Lena,Rechenübung 1,1,' ||
  fail "the round is not recorded for Lena: $(cat runden.csv)"
echo "players end-to-end: passed"
