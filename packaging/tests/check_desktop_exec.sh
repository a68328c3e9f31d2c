#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Writes the desktop entry for the game at paths of every kind a prefix may give: the entry's
# Exec key must name that path as the desktop entry format quotes and escapes it, and the
# validator must have nothing to say; a path the key cannot hold is refused.
#   check_desktop_exec.sh SOURCE_DIR APP_ID
set -euo pipefail
source_dir=$1 app_id=$2
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=validators.sh
source "$here/validators.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# write_entry GAME: writes the entry for the game at GAME into $work; fails as the writer does.
write_entry() {
  cmake -DTEMPLATE="$source_dir/packaging/$app_id.desktop.in" -DOUTPUT="$work/$app_id.desktop" \
    -DGAME="$1" -P "$source_dir/cmake/desktop_entry.cmake"
}

# The game's path | the Exec key written for it (single quotes: nothing here is expanded).
# shellcheck disable=SC2016
cases=(
  '/usr/games/denkfalke|/usr/games/denkfalke'
  '/home/anna/.local/games/denkfalke|/home/anna/.local/games/denkfalke'
  '/home/anna/Meine Spiele/games/denkfalke|"/home/anna/Meine Spiele/games/denkfalke"'
  "/opt/Kinder's/games/denkfalke|\"/opt/Kinder's/games/denkfalke\""
  '/opt/a"b/$HOME/`x`/c\d/denkfalke|"/opt/a\\"b/\\$HOME/\\`x\\`/c\\\\d/denkfalke"'
  '/opt/100%/games/denkfalke|/opt/100%%/games/denkfalke'
  '/opt/50% (alt)/denkfalke|"/opt/50%% (alt)/denkfalke"'
)
for case in "${cases[@]}"; do
  game=${case%%|*} expected=${case#*|}
  write_entry "$game" >/dev/null || fail "no entry written for $game"
  exec_lines=$(sed -n 's/^Exec=//p' "$work/$app_id.desktop")
  # The entry's own command, then its action "Fortschritt".
  [ "$exec_lines" = "$expected"$'\n'"$expected --progress" ] ||
    fail "for $game: Exec=$exec_lines, not Exec=$expected and its action"
  report=$(desktop_entry_report "$work/$app_id.desktop")
  [ -z "$report" ] || fail "for $game: $report"
done

rm -f "$work/$app_id.desktop"
! write_entry $'/opt/two\nlines/denkfalke' >/dev/null 2>&1 || fail "a path with a line break was written"
[ ! -e "$work/$app_id.desktop" ] || fail "an entry was left for a path with a line break"

echo "PASS: ${#cases[@]} paths written as Exec keys; a line break refused"
