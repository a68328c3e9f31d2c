#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# End-to-end test of the installed game started as the desktop menu starts it: in the user's
# home, which has no state directory yet. The menu must hand the variant over in
# ~/.local/state/denkfalke07, made with owner-only permissions, and leave no file in the home.
#   play_installed_e2e.sh COMMAND    the game's path, as the desktop entry's Exec key names it
set -uo pipefail
command=$1
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../../tests/e2e/x_session.sh
source "$here/../../tests/e2e/x_session.sh"

# The game runs in the work directory (see start_game), which is its home here.
export HOME="$work_dir"
unset XDG_STATE_HOME
state_dir="$HOME/.local/state/denkfalke07"

start_x_session
start_game "$command"

# "Zahlenstraße 3" hands over the one byte "5".
click_du "$menu" 160 60 70 20
wait_for 10 "the exercise window" exercise_window
[ "$(od -An -c "$state_dir/z.txt" 2>/dev/null | tr -d ' ')" = 5 ] ||
  fail "$state_dir/z.txt does not hold the one byte 5"
for directory in "$HOME/.local" "$HOME/.local/state" "$state_dir"; do
  [ "$(stat -c %a "$directory")" = 700 ] || fail "$directory has mode $(stat -c %a "$directory")"
done
[ ! -e "$HOME/z.txt" ] || fail "the game left z.txt in its working directory, the home"

end_game
echo "PASS: the installed game hands the variant over in $state_dir"
