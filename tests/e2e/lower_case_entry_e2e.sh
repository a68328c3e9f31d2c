#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# End-to-end test of the word window's entry box in a real X server: letters arrive in lower
# case whichever way they come in, typed, pasted with Ctrl+V or pasted from the primary
# selection with the middle button. What the box holds is read as a screen reader reads it.
#   lower_case_entry_e2e.sh BINARY
set -uo pipefail
binary=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
source "$here/accessibility_bus.sh"
source "$here/x_session.sh"

readonly words_title="Merkfähigkeitsübung 1"
readonly entry_box=(165 165 127 20)

# entry_holds TEXT: the entry box holds exactly TEXT.
entry_holds() { viewed "$words_title" "^text|Wort eingeben|$1\$"; }

start_x_session
start_accessibility_bus
start_game "$binary"

open_exercise 5 255 85 19 1
click_du "$exercise" 170 160 40 14
xdotool key --clearmodifiers ctrl+a
xdotool type --clearmodifiers "500"
click_du "$exercise" 230 160 55 25
wait_for 20 "the entry box" entry_holds ""

xdotool type --clearmodifiers "Hund"
wait_for 10 "the typed word in lower case" entry_holds "hund"

printf 'AUTO' | xclip -selection clipboard
xdotool key --clearmodifiers ctrl+a ctrl+v
wait_for 10 "the word pasted with Ctrl+V in lower case" entry_holds "auto"

xdotool key --clearmodifiers ctrl+a BackSpace
wait_for 10 "the entry box emptied" entry_holds ""
# Set after the box's own selection, which is the primary selection while it lasts.
printf 'SIRENE' | xclip -selection primary
xdotool mousemove --window "$exercise" $(($(du_x "${entry_box[0]}") + 20)) \
  $(($(du_y "${entry_box[1]}") + $(du_y "${entry_box[3]}") / 2))
wait_for 10 "the pointer over the word window" pointer_over "$exercise"
xdotool click 2
wait_for 10 "the primary selection pasted with the middle button in lower case" entry_holds "sirene"

end_game
echo "lower case entry end-to-end: passed"
