#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# End-to-end test of a seat of a school server, in a real X server: the game finds the server
# through the libpq service "denkfalke" of the user's service file, with the password in
# ~/.pgpass and the server's certificate checked against the school's authority (verify-full);
# it logs in as the seat only once its menu is on the screen, and leaves when the game ends. With
# a wrong password, and with the server away, the game plays on and libpq's words are on its
# standard error.
#   school_server_e2e.sh BINARY CLASSROOM_SERVER
set -uo pipefail
binary=$(realpath "$1")
classroom_server=$(realpath "$2")
here=$(cd "$(dirname "$0")" && pwd)

source "$here/x_session.sh"

# The classroom's server: its port, the admin's connection and the authority's certificate,
# a line each; it goes when its input closes.
coproc classroom { "$classroom_server"; }
read -r port <&"${classroom[0]}" || fail "the classroom server did not start"
read -r admin_connection <&"${classroom[0]}"
read -r authority <&"${classroom[0]}"

# tell_server COMMAND: has the classroom's server stop or start, and waits until it has.
tell_server() {
  echo "$1" >&"${classroom[1]}"
  local answer
  read -r answer <&"${classroom[0]}" && [ "$answer" = done ] || fail "the server did not $1"
}

# The seat's set-up, as docs/school-server.md tells an admin: a service file, the password in
# ~/.pgpass of the user the children play as, nothing else.
export HOME="$work_dir/home" PGSERVICEFILE="$work_dir/pg_service.conf" PGSYSCONFDIR="$work_dir"
mkdir -p "$HOME"
printf '[denkfalke]\nhost=localhost\nport=%s\ndbname=classroom\nuser=seat_3a\nsslmode=verify-full\nsslrootcert=%s\n' \
  "$port" "$authority" >"$PGSERVICEFILE"
# pgpass_says PASSWORD: the seat's password in ~/.pgpass, which libpq reads only at mode 600.
pgpass_says() {
  printf 'localhost:%s:classroom:seat_3a:%s\n' "$port" "$1" >"$HOME/.pgpass"
  chmod 600 "$HOME/.pgpass"
}

# The seat's connections to the server now.
seat_connections() {
  psql "$admin_connection" -XAtc "SELECT count(*) FROM pg_stat_activity WHERE usename = 'seat_3a'"
}
seat_connected() { [ "$(seat_connections)" -ge 1 ]; }
seat_gone() { [ "$(seat_connections)" -eq 0 ]; }
game_says() { grep -q "$1" "$work_dir/game.err"; }
# errors_kept PROGRAM...: runs the program, its standard error kept in game.err.
errors_kept() { exec "$@" 2>"$work_dir/game.err"; }

start_x_session

pgpass_says geheim
start_game_in "$work_dir" "$binary" errors_kept
wait_for 30 "the seat to log in" seat_connected
grep -q 'denkfalke: Schulserver' "$work_dir/game.err" && fail "the seat told a problem: $(cat "$work_dir/game.err")"
end_game
wait_for 10 "the seat to leave the server" seat_gone

pgpass_says falsch
start_game_in "$work_dir" "$binary" errors_kept
wait_for 30 "the refused login on the game's standard error" game_says '28P01'
open_exercise 300 225 76 21 1
end_game

pgpass_says geheim
tell_server stop
start_game_in "$work_dir" "$binary" errors_kept
wait_for 30 "the unreachable server on the game's standard error" game_says 'Schulserver: connection to server'
open_exercise 300 225 76 21 1
end_game
tell_server start

echo "school server end-to-end: passed"
