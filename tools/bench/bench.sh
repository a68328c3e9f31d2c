#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The start-up and running-cost benchmark: the game against the floor window, side by side in
# the same private X server (Xvfb with openbox), each started RUNS times (7 unless set):
#   - instructions until the first frame (callgrind), with what they were spent on: counts that
#     are the same on a busy machine as on a quiet one; and the CPU time until then, over three
#     times as many launches;
#   - first window: from launch until its first window is mapped, and until the program has
#     painted it and answers an event (a ping), over three times as many launches, the two
#     programs in turn, as start times on a shared machine scatter widely;
#   - resident memory 5 s later;
#   - CPU used over 10 s of idling: the menu alone, and (game only) with one window of each
#     family open and a round running.
# It ends with the goals for the game's ratios to the floor, and whether they were met.
#   bench.sh GAME FLOOR FIRST_WINDOW FIRST_FRAME_EXIT
set -uo pipefail
game=$(realpath "$1")
floor=$(realpath "$2")
first_window=$(realpath "$3")
first_frame_exit=$(realpath "$4")
runs=${RUNS:-7}
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../tests/e2e/x_session.sh"

# The game's ratio to the floor that each start-up figure should stay within.
ratio_goal=1.10

clock_ticks=$(getconf CLK_TCK)
page_kib=$(($(getconf PAGESIZE) / 1024))

rss_mib() { awk -v page="$page_kib" '{printf "%.1f", $2 * page / 1024}' "/proc/$1/statm"; }
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }

# idle_cpu_percent PID: the share of one core the process used over the next 10 s.
idle_cpu_percent() {
  local before after
  before=$(cpu_ticks "$1")
  sleep 10
  after=$(cpu_ticks "$1")
  awk -v d=$((after - before)) -v hz="$clock_ticks" 'BEGIN {printf "%.2f", 100 * d / hz / 10}'
}

stop() {
  kill "$1" 2>/dev/null
  wait_for 10 "the program to end" bash -c "! kill -0 $1 2>/dev/null"
}

# launch PROGRAM: starts it in a fresh directory; sets mapped_ms (its first window mapped),
# answered_ms (that window painted and a ping answered) and pid.
launch() {
  local run_dir drawn_ms
  run_dir=$(mktemp -d "$work_dir/run.XXXX")
  read -r mapped_ms drawn_ms answered_ms pid < <(cd "$run_dir" && "$first_window" "$1")
  [ -n "${pid:-}" ] || fail "$1 showed no window"
}

# cpu_to_first_frame PROGRAM: the CPU time, in ms, the program takes until its first frame.
cpu_to_first_frame() {
  local run_dir
  run_dir=$(mktemp -d "$work_dir/run.XXXX")
  (cd "$run_dir" && FIRST_FRAME_REPORT="$run_dir/cpu" LD_PRELOAD="$first_frame_exit" "$1" \
    >/dev/null 2>&1)
  awk '{printf "%.1f", $1}' "$run_dir/cpu"
}

# new_exercise_window: the visible window of the game that is not the menu and is not yet
# in its corner.
new_exercise_window() {
  local window name
  for window in $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null); do
    name=$(xdotool getwindowname "$window")
    [ "$name" = "Denkfalke 07" ] || [ "$name" = "WARNUNG!!!" ] || window_is_small "$window" ||
      { echo "$window"; return 0; }
  done
  return 1
}

# shrink_to_corner WINDOW: un-maximises an exercise window and puts it small in the lower right
# corner, where it leaves the menu's buttons free.
shrink_to_corner() {
  wmctrl -i -r "$1" -b remove,maximized_vert,maximized_horz
  xdotool windowsize "$1" 160 120 windowmove "$1" 1100 880
}

# open_family X Y W H [START_X START_Y START_W START_H]: presses the menu button, then the
# window's Start (if given), and puts the window in its corner.
open_family() {
  click_du "$menu" "$1" "$2" "$3" "$4"
  wait_for 10 "the exercise window" new_exercise_window
  local window
  window=$(new_exercise_window)
  [ $# -gt 4 ] && click_du "$window" "$5" "$6" "$7" "$8"
  shrink_to_corner "$window"
  wait_for 10 "the window in its corner" window_is_small "$window"
}

window_is_small() {
  [ "$(xwininfo -id "$1" | awk '/Width:/ {print $2}')" -lt 200 ]
}

# game_window_named NAME: the visible window of that name of the game started last.
game_window_named() {
  xdotool search --onlyvisible --pid "$pid" --name "^$1\$" 2>/dev/null | head -n 1
}
game_window_shows() { [ -n "$(game_window_named "$1")" ]; }

# all_families_cpu: the game with one window of each family open and a round running. Run in
# a subshell of its own: a failure ends it, and the game with it, so that a later run does not
# find this game's windows.
all_families_cpu() {
  launch "$game"
  trap 'kill "$pid" 2>/dev/null' EXIT
  wait_for 30 "the welcome message" game_window_shows "WARNUNG!!!"
  menu=$(game_window_named "Denkfalke 07")
  xdotool windowactivate --sync "$(game_window_named "WARNUNG!!!")"
  xdotool key --clearmodifiers Return
  wait_for 10 "the welcome message to close" bash -c "! xdotool search --onlyvisible --name '^WARNUNG!!!\$'"
  open_family 5 60 65 20 225 155 85 30     # Zahlenstraße 1, Start
  open_family 300 225 76 21                # Rechenübung 1 runs from its opening
  open_family 295 60 56 20 205 160 125 35  # Memory 1, Start
  open_family 5 255 85 19 230 160 55 25    # Merkfähigkeitsübung 1, Start at 5 s a word
  idle_cpu_percent "$pid"
  stop "$pid"
}

median() { sort -n | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }
range() { sort -n | awk 'NR == 1 {min = $1} {max = $1} END {print min " .. " max}'; }

program_named() { if [ "$1" = game ]; then echo "$game"; else echo "$floor"; fi; }

start_x_session
declare -A samples instructions
for name in floor game; do
  instructions[$name]=$("$here/first_frame_profile.sh" "$first_frame_exit" \
    "$work_dir/$name.callgrind" "$(program_named "$name")") || fail "no profile of the $name"
done
for launch_round in $(seq 1 $((3 * runs))); do
  for name in floor game; do
    samples[$name.cpu]+="$(cpu_to_first_frame "$(program_named "$name")")"$'\n'
  done
done
echo "first frames counted" >&2
for launch_round in $(seq 1 $((3 * runs))); do
  for name in floor game; do
    launch "$(program_named "$name")"
    samples[$name.first]+="$mapped_ms"$'\n'
    samples[$name.answered]+="$answered_ms"$'\n'
    stop "$pid"
  done
done
echo "first windows timed" >&2
for run in $(seq 1 "$runs"); do
  for name in floor game; do
    launch "$(program_named "$name")"
    sleep 5
    samples[$name.rss]+="$(rss_mib "$pid")"$'\n'
    samples[$name.idle]+="$(idle_cpu_percent "$pid")"$'\n'
    stop "$pid"
  done
  samples[game.families]+="$(all_families_cpu)"$'\n'
  echo "run $run of $runs done" >&2
done

median_of() { printf '%s' "${samples[$1]}" | median; }
ratio() { awk -v g="$1" -v f="$2" 'BEGIN {if (f > 0) printf "%.2f", g / f; else print "-"}'; }

row() {  # row LABEL KEY UNIT
  local floor_median game_median
  floor_median=$(median_of "floor.$2")
  game_median=$(median_of "game.$2")
  printf '%-36s %10s %-6s %16s %10s %-6s %16s %7s\n' "$1" "$floor_median" "$3" \
    "($(printf '%s' "${samples[floor.$2]}" | range))" "$game_median" "$3" \
    "($(printf '%s' "${samples[game.$2]}" | range))" "$(ratio "$game_median" "$floor_median")"
}

# goal LABEL KEY: the game's ratio to the floor against the goal.
goal() {
  local ratio_now
  ratio_now=$(ratio "$(median_of "game.$2")" "$(median_of "floor.$2")")
  printf '  %-46s %6s  at most %s: %s\n' "$1" "$ratio_now" "$ratio_goal" \
    "$(awk -v r="$ratio_now" -v g="$ratio_goal" 'BEGIN {print (r != "-" && r <= g) ? "met" : "MISSED"}')"
}

echo
"$here/start_accounting.sh" "$work_dir/game.callgrind" "$work_dir/floor.callgrind"
echo
printf '%-36s %34s %34s %7s\n' "median (range)" "floor" "game" "ratio"
printf '%-36s %10s %-6s %16s %10s %-6s %16s %7s\n' "instructions until the first frame" \
  "$(awk -v i="${instructions[floor]}" 'BEGIN {printf "%.1f", i / 1e6}')" "M" "(exact)" \
  "$(awk -v i="${instructions[game]}" 'BEGIN {printf "%.1f", i / 1e6}')" "M" "(exact)" \
  "$(ratio "${instructions[game]}" "${instructions[floor]}")"
row "CPU until the first frame ($((3 * runs)))" cpu ms
row "first window mapped ($((3 * runs)) launches)" first ms
row "painted and answering ($((3 * runs)))" answered ms
row "resident memory after 5 s ($runs runs)" rss MiB
row "CPU over 10 s idle, menu ($runs runs)" idle "%"
# A run that failed (its reason is printed where it failed) adds an empty line.
families=$(printf '%s' "${samples[game.families]}" | grep .)
printf '%-36s %34s %10s %-6s %16s\n' "CPU over 10 s, all families ($runs)" "" \
  "$(echo "$families" | median)" "%" "($(echo "$families" | range))"

echo
echo "Goals, the game's medians against the floor's:"
goal "first window mapped" first
goal "the menu painted and answering a click" answered
goal "resident memory after 5 s" rss
