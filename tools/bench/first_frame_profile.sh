#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Counts the instructions a Qt program runs from its start until it hands its first frame to
# the window system: callgrind counts the same on a busy machine as on a quiet one, where clocks
# scatter. The program runs on the X display of the environment, in a fresh folder, and is ended
# by first_frame_exit right after that frame.
#   first_frame_profile.sh FIRST_FRAME_EXIT PROFILE PROGRAM [ARGUMENTS...]
# writes callgrind's profile of the program's process to PROFILE and prints the count.
set -euo pipefail
exit_library=$(realpath -e "$1")
profile=$(realpath -m "$2")
shift 2
run_dir=$(mktemp -d)
trap 'rm -rf "$run_dir"' EXIT
# The program's own process is the one valgrind starts; a process it forks (D-Bus looking for
# its session bus) is written to a file of its own and left out.
cd "$run_dir"
LD_PRELOAD="$exit_library" valgrind --tool=callgrind --callgrind-out-file="$run_dir/profile.%p" \
  "$@" >/dev/null 2>"$run_dir/valgrind.log" &
pid=$!
wait "$pid" || true
[ -s "$run_dir/profile.$pid" ] || {
  echo "first_frame_profile: no profile of $1; valgrind said:" >&2
  cat "$run_dir/valgrind.log" >&2
  exit 1
}
mv "$run_dir/profile.$pid" "$profile"
awk '/^(summary|totals):/ {print $2; exit}' "$profile"
