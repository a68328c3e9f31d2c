#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The game's command line, with no display at all: --help and --version print and end with 0,
# --export writes the recorded rounds and ends with 0, changing nothing of the record, or says in
# one line why it cannot (no record, or an export file it cannot write) and ends with 1, a wrong
# argument ends with 2, and a start without a display says so in one line and ends with 1,
# without Qt's advice to reinstall.
#   command_line_e2e.sh BINARY
set -uo pipefail
binary=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
out=$(mktemp)
err=$(mktemp)
# The export reads the progress record of the working directory, which must hold none.
play_dir=$(mktemp -d)
trap 'rm -f "$out" "$err"; rm -rf "$play_dir"' EXIT
cd "$play_dir" || exit 1

fail() {
  echo "FAIL: $*" >&2
  echo "stdout:" >&2 && cat "$out" >&2
  echo "stderr:" >&2 && cat "$err" >&2
  exit 1
}

# run EXPECTED_EXIT ARGUMENTS...: runs the game without any display.
run() {
  local expected=$1
  shift
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$binary" "$@" >"$out" 2>"$err"
  local code=$?
  [ "$code" -eq "$expected" ] || fail "denkfalke $* ended with $code, not $expected"
}

run 0 --help
grep -q '^Aufruf: denkfalke' "$out" || fail "--help printed no usage"
grep -q -- '--version' "$out" || fail "--help does not name --version"
[ ! -s "$err" ] || fail "--help wrote to stderr"

run 0 --version
[ "$(cat "$out")" = "denkfalke $(sed -n 's/^project(denkfalke VERSION \([0-9.]*\).*/\1/p' \
  "$here/../../CMakeLists.txt")" ] || fail "--version printed '$(cat "$out")'"

run 2 --no-such-option
grep -q -- '--no-such-option' "$err" || fail "the wrong argument is not named"

run 2 --export
grep -q -- '--export' "$err" || fail "--export without a file does not say so"

# No progress record where the game was started: said in one line, and none made for it.
run 1 --export runden.csv
[ "$(wc -l <"$err")" -eq 1 ] || fail "an export without a record printed more than one line"
grep -q 'Keine Datei mit aufgezeichneten Runden gefunden' "$err" ||
  fail "an export without a record does not say so"
[ ! -e runden.csv ] || fail "an export without a record wrote a file"
[ ! -e history.sqlite ] || fail "the export made a progress record"

# A record without rounds: the header line alone, and the record and its folder as they were.
: >history.sqlite
run 0 --export runden.csv
[ -s "$out" ] || [ -s "$err" ] && fail "a successful export printed something"
printf 'Zeit,Spieler,Übung,Ergebnis,Einheit,Falsch,Gezeigt,Note,Dauer\r\n' | cmp -s - runden.csv ||
  fail "the export of no rounds is not the header line: '$(cat runden.csv)'"
[ ! -s history.sqlite ] || fail "the export changed the progress record"
[ "$(ls)" = "$(printf 'history.sqlite\nrunden.csv')" ] ||
  fail "the export left files beside the record: $(ls)"

run 1 --export kein-ordner/runden.csv
[ "$(wc -l <"$err")" -eq 1 ] || fail "a failed export printed more than one line"
grep -q 'kein-ordner/runden.csv.*nicht schreiben' "$err" || fail "a failed export does not say why"
[ ! -s "$out" ] || fail "a failed export wrote to stdout"

run 1
[ "$(wc -l <"$err")" -eq 1 ] || fail "a start without a display printed more than one line"
grep -qi 'reinstall' "$err" && fail "a start without a display advises to reinstall"
grep -q 'Bildschirm' "$err" || fail "a start without a display does not say why"
[ ! -s "$out" ] || fail "a start without a display wrote to stdout"

echo "command line end-to-end: passed"
