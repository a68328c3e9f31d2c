#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# End-to-end test of a seat of a school server, in a real X server: the game finds the server
# through the libpq service "denkfalke" of the user's service file, with the password in
# ~/.pgpass and the server's certificate checked against the school's authority (verify-full);
# it logs in as the seat only once its menu is on the screen, "player=Anna" plays as Anna of
# class 3a, among the children of the seat's class, a round of "Rechenübung 1" played for her is
# found in the server's view of the rounds, and the seat leaves when the game ends. With a wrong password, and with the server away, the game plays on and libpq's
# words are on its standard error.
#   school_server_e2e.sh BINARY CLASSROOM_SERVER
set -uo pipefail
binary=$(realpath "$1")
classroom_server=$(realpath "$2")
here=$(cd "$(dirname "$0")" && pwd)

source "$here/x_session.sh"

# The classroom's server: its port, the admin's connection, the authority's certificate and
# its log, a line each; it goes when its input closes. It logs every connection and its end.
coproc classroom { "$classroom_server"; }
read -r port <&"${classroom[0]}" || fail "the classroom server did not start"
read -r admin_connection <&"${classroom[0]}"
read -r authority <&"${classroom[0]}"
read -r server_log <&"${classroom[0]}"
psql "$admin_connection" -XAtqc "ALTER SYSTEM SET log_connections = on" \
  -c "ALTER SYSTEM SET log_disconnections = on" -c "SELECT pg_reload_conf()" >/dev/null ||
  fail "the server does not log connections"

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

# The seat's logins over TLS, and the ends of its sessions, in the server's log so far.
seat_logins() { grep -c 'connection authorized: user=seat_3a .*SSL enabled' "$server_log"; }
seat_session_ends() { grep -c 'disconnection: .* user=seat_3a ' "$server_log"; }
seat_logged_in() { [ "$(seat_logins)" -ge 1 ]; }
seat_gone() { [ "$(seat_session_ends)" -eq "$(seat_logins)" ]; }
game_says() { grep -q "$1" "$work_dir/game.err"; }
# errors_kept PROGRAM...: runs the program, its standard error kept in game.err.
errors_kept() { exec "$@" 2>"$work_dir/game.err"; }

start_x_session

# anna_rounds_on_server: how many rounds of Anna's arithmetic the teacher's view shows.
anna_rounds_on_server() {
  psql "$admin_connection" -XAtqc "SELECT count(*) FROM denkfalke.rounds
    WHERE class = '3a' AND player = 'Anna' AND exercise = 'Rechenübung 1' AND figure = 1"
}
anna_round_on_server() { [ "$(anna_rounds_on_server)" = 1 ]; }
readonly teal="102,179,179"
readonly answer_1=(210 260 40 21)
readonly repeat_button=(25 45 100 20)
# round_over WINDOW: the arithmetic's answers are gone and its repeat button shows.
round_over() {
  [ "$(share_of_colour "$1" "$teal" "${answer_1[@]}")" -eq 100 ] &&
    [ "$(share_of_colour "$1" "$teal" "${repeat_button[@]}")" -lt 50 ]
}

pgpass_says geheim
printf 'player=Anna\n' >"$work_dir/settings.ini"
start_game_in "$work_dir" "$binary" errors_kept
wait_for 30 "the seat to log in" seat_logged_in
# Fifteen presses on the first answer button, which answers the first task alone: one point.
open_exercise 300 225 76 21 1
# The menu offers the seat's children, and "player=Anna" plays as the one Anna of class 3a.
wait_for 30 "Anna of 3a playing" window_exists 'Rechenübung 1 – Anna \(3a\)'
for press in $(seq 1 15); do click_du "$exercise" "${answer_1[@]}"; done
wait_for 10 "the end of the round" round_over "$exercise"
wait_for 30 "Anna's round on the server" anna_round_on_server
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
