#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# End-to-end test of what a screen reader finds: the real program in a real X server with the
# desktop's accessibility bus, read through it as a screen reader reads it. The menu's controls
# come in the order they stand on screen and its descriptions by their texts; the path window's
# time count is read by its text as it counts.
#   screen_reader_e2e.sh BINARY
set -uo pipefail
binary=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)

source "$here/accessibility_bus.sh"
source "$here/x_session.sh"

start_x_session
start_accessibility_bus
start_game "$binary"

# The menu, row by row from the top, each row from the left; its descriptions by their texts;
# last, who plays.
wait_for 20 "the menu's descriptions" viewed "Denkfalke 07" '^label|Merkfähigkeitsübung\.'
window_view "Denkfalke 07" | cut -d'|' -f2 >"$work_dir/menu.txt"
# How each of the menu's controls begins, in the order they are read.
expected=(
  "Ein Detektiv mit Lupe" "Zahlenstraße 1" "Zahlenstraße 2" "Zahlenstraße 3" "Memory 1" "Memory 2"
  "Bei der Konzentrationsübung Zahlenstraße" "Ein Mädchen spielt Memory"
  "Gedächtnissübung Memory 1 und 2" "Memory 3" "Memory 4" "Buchstabenstraße 1"
  "Buchstabenstraße 2" "Buchstabenstraße 3" "Gedächtnissübung Memory 3 und 4"
  "Bei der Konzentrationsübung Buchstabenstraße" "Rechenübung 1" "Rechenübung 2"
  "Merkfähigkeitsübung 1" "Merkfähigkeitsübung 2" "Merkfähigkeitsübung 3"
  "Konzentration Rechenübung." "Merkfähigkeitsübung.\nEine gute"
  "Fortschritt" "Hilfe" "Es spielt:" "Spieler 1")
mapfile -t read_out <"$work_dir/menu.txt"
[ ${#read_out[@]} -eq ${#expected[@]} ] ||
  fail "the menu is read as ${#read_out[@]} controls, not ${#expected[@]}: $(cat "$work_dir/menu.txt")"
for i in "${!expected[@]}"; do
  [[ "${read_out[$i]}" == "${expected[$i]}"* ]] ||
    fail "control $((i + 1)) of the menu is read as '${read_out[$i]}', not '${expected[$i]}…'"
done

# The path window: its headings, then its cells, and the time count read as it counts.
open_exercise 5 60 65 20 1
wait_for 10 "the path window read by its title" viewed "Zahlenstraße 1" '^label|Zahlenstraße 1$'
click_du "$exercise" 225 155 85 30
wait_for 10 "the time count read by its text" viewed "Zahlenstraße 1" '^label|Zeit: [1-9]'
# The time count in the top left corner, then the title beside it, before any cell.
window_view "Zahlenstraße 1" | head -n 3 | grep -q '^label|Zahlenstraße 1$' ||
  fail "the path window's title is not read first: $(window_view "Zahlenstraße 1" | head -n 3)"

end_game
echo "screen reader end-to-end: passed"
