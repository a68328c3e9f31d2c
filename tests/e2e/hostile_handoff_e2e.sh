#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# End-to-end test of the hand-off file under hostile conditions, with the real program in a real
# X server: before each opening of an exercise window, "z.txt" is made a link to a file, a pipe
# or a huge file outside the working directory, a dangling link, a pipe, a directory, a huge
# sparse file, a file nobody may read, or the working directory is made read-only. Each family's
# window must open without a hang and show the heading of the variant the player chose (learnt
# from a plain opening of each variant first), and nothing outside the working directory may be
# read or changed. The program must still end with exit code 0.
#   hostile_handoff_e2e.sh BINARY any_user       the cases that hold for every user
#   hostile_handoff_e2e.sh BINARY unprivileged   the cases that need a user whom permissions
#                                                bind; as root, the program runs as "nobody"
#   hostile_handoff_e2e.sh BINARY SESSION CASE...  only those cases of the session
set -uo pipefail
binary=$(realpath "$1")
session=$2
here=$(cd "$(dirname "$0")" && pwd)
source "$here/x_session.sh"

readonly skip_exit_code=77
# A program caught in a hang must not outlive the test: it would hold the test's output open.
app_pid=""
end_program_and_x_session() {
  [ -n "$app_pid" ] && kill -KILL "$app_pid" 2>/dev/null
  end_x_session
}
trap end_program_and_x_session EXIT
readonly play_dir="$work_dir/play"   # the program's working directory
readonly outside="$work_dir/outside" # stands for everything outside it
readonly long_ago="2001-01-01 00:00:00"

# Each family's two variants, by menu button (dialog units) and digit, and its heading's place.
# clang-format off
declare -A button_a=(   [path]="80 60 70 20"    [arithmetic]="300 225 76 21" [memory]="295 60 56 20" [words]="5 255 85 19")
declare -A digit_a=(    [path]=3                [arithmetic]=1               [memory]=1              [words]=1)
declare -A button_b=(   [path]="160 60 70 20"   [arithmetic]="380 225 70 20" [memory]="355 60 56 20" [words]="90 255 85 19")
declare -A digit_b=(    [path]=5                [arithmetic]=2               [memory]=2              [words]=2)
declare -A heading_at=( [path]="135 0 240 25"   [arithmetic]="140 0 281 30"  [memory]="95 0 340 25"  [words]="95 0 340 25")
# clang-format on
readonly families=(path arithmetic memory words)
declare -A reference # reference[family,digit]: the digest of the heading that variant shows
declare -A last_digit # the variant each family's window showed last
settled_digest=""

# --- Headings ---------------------------------------------------------------------------------

# heading_settled FAMILY: two pictures in a row of the heading agree and show more than a
# background; sets settled_digest.
heading_settled() {
  local at d1 d2 colours
  read -ra at <<<"${heading_at[$1]}"
  d1=$(rectangle_digest "$exercise" "${at[@]}")
  colours=$(convert "$work_dir/snapshot.png" -crop "$(du_x "${at[2]}")x$(du_y "${at[3]}")+$(du_x "${at[0]}")+$(du_y "${at[1]}")" \
    +repage -format '%k' info:)
  d2=$(rectangle_digest "$exercise" "${at[@]}")
  [ "$d1" = "$d2" ] && [ "$colours" -gt 2 ] && settled_digest=$d1
}

# shows_heading_of FAMILY DIGIT: the exercise window's heading is that variant's.
shows_heading_of() {
  local at
  read -ra at <<<"${heading_at[$1]}"
  [ "$(rectangle_digest "$exercise" "${at[@]}")" = "${reference[$1,$2]}" ]
}

# open_variant FAMILY DIGIT: opens that variant from the menu; fails unless its window shows
# that variant's heading.
open_variant() {
  local button
  if [ "$2" = "${digit_a[$1]}" ]; then read -ra button <<<"${button_a[$1]}"; else read -ra button <<<"${button_b[$1]}"; fi
  open_exercise_window "${button[@]}"
  wait_for 10 "the $1 window to show the heading of variant $2" shows_heading_of "$1" "$2"
  last_digit[$1]=$2
}

close_exercise() {
  click_close_box "$exercise"
  wait_for 10 "the exercise window to close" no_exercise_window
}

# learn_headings: opens both variants of each family with a plain working directory and keeps
# their headings; the two must differ, or the test could not tell them apart.
learn_headings() {
  local family digit
  for family in "${families[@]}"; do
    for digit in "${digit_a[$family]}" "${digit_b[$family]}"; do
      local button
      if [ "$digit" = "${digit_a[$family]}" ]; then read -ra button <<<"${button_a[$family]}"; else read -ra button <<<"${button_b[$family]}"; fi
      open_exercise "${button[@]}" "$digit"
      wait_for 10 "the heading of $family variant $digit" heading_settled "$family"
      reference[$family,$digit]=$settled_digest
      close_exercise
    done
    [ "${reference[$family,${digit_a[$family]}]}" != "${reference[$family,${digit_b[$family]}]}" ] ||
      fail "the two $family variants show the same heading"
    last_digit[$family]=${digit_b[$family]}
  done
}

# --- Files ------------------------------------------------------------------------------------

# Whether reading a file shows in its access time here (not on a file system mounted noatime).
access_is_recorded() {
  local probe="$work_dir/atime-probe"
  echo probe >"$probe"
  touch -a -d "$long_ago" "$probe"
  cat "$probe" >/dev/null
  [ "$(stat -c %X "$probe")" != "$(date -d "$long_ago" +%s)" ]
}

# outside_listing: every name outside with its kind, size, mode, modification time and, where
# the file system records it, access time; no file is opened to list it. Listing the directory
# itself reads it, so its own access time is left out.
outside_listing() {
  find "$outside" -maxdepth 0 -printf '. %y %m %T@\n'
  local format='%P %y %s %m %T@ %l\n'
  [ "$record_access" = yes ] && format='%P %y %s %m %T@ %A@ %l\n'
  find "$outside" -mindepth 1 -printf "$format" | sort
}

# holds FILE TEXT: FILE is a regular file (not a link) of exactly TEXT.
holds() {
  [ -f "$1" ] && [ ! -L "$1" ] && [ "$(cat "$1")" = "$2" ] && [ "$(stat -c %s "$1")" -eq ${#2} ]
}

# only_hand_off_left: the working directory holds z.txt and nothing else (no temporary file).
only_hand_off_left() {
  [ "$(ls -A "$play_dir")" = "z.txt" ]
}

# An outside file of the other variant's digit, last touched long ago.
make_outside_file() {
  printf '%s' "$1" >"$outside/precious.txt"
  touch -d "$long_ago" "$outside/precious.txt"
}

# A pipe outside holding bytes of ours; the test keeps it open on descriptor 7, so that whoever
# opens it does not block and whatever reads it takes our bytes.
readonly pipe_bytes="outside-bytes"
make_outside_pipe() {
  mkfifo "$outside/pipe"
  exec 7<>"$outside/pipe"
  printf '%s' "$pipe_bytes" >&7
}

# outside_pipe_intact: the pipe still holds exactly our bytes, nothing taken, nothing added.
outside_pipe_intact() {
  local held
  printf '|' >&7
  read -r -d '|' -t 5 -u 7 held
  exec 7>&-
  [ "$held" = "$pipe_bytes" ] || fail "the pipe outside holds '$held', not '$pipe_bytes'"
}

# --- The cases: prepare_CASE OTHER_DIGIT sets z.txt up, check_CASE CHOSEN OTHER checks it -------

prepare_link_to_outside_file() { make_outside_file "$1"; ln -s "$outside/precious.txt" z.txt; }
check_link_to_outside_file() { holds z.txt "$1" && holds "$outside/precious.txt" "$2"; }

prepare_link_to_outside_pipe() { make_outside_pipe; ln -s "$outside/pipe" z.txt; }
check_link_to_outside_pipe() { outside_pipe_intact && holds z.txt "$1"; }

prepare_link_to_huge_outside_file() {
  truncate -s 1G "$outside/huge"
  touch -d "$long_ago" "$outside/huge"
  ln -s "$outside/huge" z.txt
}
check_link_to_huge_outside_file() { holds z.txt "$1"; }

prepare_dangling_link() { ln -s "$outside/missing.txt" z.txt; }
check_dangling_link() { holds z.txt "$1" && [ ! -e "$outside/missing.txt" ]; }

prepare_pipe() { mkfifo z.txt; }
check_pipe() { holds z.txt "$1"; }

# A directory cannot be replaced by a file: the window plays the variant kept in memory.
prepare_directory() { mkdir z.txt && printf '%s' "$1" >z.txt/keep.txt; }
check_directory() { [ -d z.txt ] && [ "$(ls -A z.txt)" = keep.txt ] && holds z.txt/keep.txt "$2"; }

prepare_huge_sparse_file() { truncate -s 1G z.txt; }
check_huge_sparse_file() { holds z.txt "$1"; }

prepare_unreadable_file() { printf '%s' "$1" >z.txt && chmod 000 z.txt; }
check_unreadable_file() { holds z.txt "$1"; }

# Nothing can be written: the old file stays and the window plays the variant kept in memory.
prepare_read_only_directory() {
  printf '%s' "$1" >z.txt && touch -d "$long_ago" z.txt && chmod 555 "$play_dir"
}
check_read_only_directory() {
  holds z.txt "$2" && [ "$(stat -c %Y z.txt)" = "$(date -d "$long_ago" +%s)" ]
}

prepare_read_only_directory_with_link_outside() {
  make_outside_file "$1"
  ln -s "$outside/precious.txt" z.txt && chmod 555 "$play_dir"
}
check_read_only_directory_with_link_outside() {
  [ -L z.txt ] && holds "$outside/precious.txt" "$2"
}

prepare_read_only_directory_with_unreadable_file() {
  printf '%s' "$1" >z.txt && chmod 000 z.txt && chmod 555 "$play_dir"
}
check_read_only_directory_with_unreadable_file() { holds z.txt "$2"; }

# --- Running ----------------------------------------------------------------------------------

# fresh_directories: an empty working directory for the program and an empty outside. The
# working directory itself stays: the running program holds it as its current directory.
fresh_directories() {
  mkdir -p "$play_dir"
  chmod -R u+rwX "$play_dir"
  find "$play_dir" -mindepth 1 -delete
  [ -n "$player" ] && chown "$player" "$play_dir"
  rm -rf "$outside"
  mkdir -p "$outside"
  cd "$play_dir" || fail "no working directory"
}

# play_case CASE: for each family in turn, sets z.txt up as CASE says, opens the variant that
# the family's window did not show last, and checks the window and every file.
play_case() {
  local family chosen other before after
  for family in "${families[@]}"; do
    other=${last_digit[$family]}
    if [ "$other" = "${digit_a[$family]}" ]; then chosen=${digit_b[$family]}; else chosen=${digit_a[$family]}; fi
    fresh_directories
    "prepare_$1" "$other" || fail "$1: could not prepare z.txt"
    before=$(outside_listing)
    open_variant "$family" "$chosen"
    after=$(outside_listing)
    [ "$before" = "$after" ] || fail "$1 ($family): outside changed or read:
before:
$before
after:
$after"
    only_hand_off_left || fail "$1 ($family): the working directory holds $(ls -A "$play_dir")"
    "check_$1" "$chosen" "$other" || fail "$1 ($family): z.txt or the outside is not as it should be"
    close_exercise
  done
  echo "  $1: passed"
}

any_user_cases=(link_to_outside_file link_to_outside_pipe link_to_huge_outside_file dangling_link
                pipe directory huge_sparse_file)
unprivileged_cases=(unreadable_file read_only_directory read_only_directory_with_link_outside
                    read_only_directory_with_unreadable_file)

# As root, permissions do not bind: the unprivileged cases run the program as "nobody".
player=""
runner=()
case "$session" in
  any_user) cases=("${any_user_cases[@]}") ;;
  unprivileged)
    cases=("${unprivileged_cases[@]}")
    if [ "$(id -u)" -eq 0 ]; then
      player=65534:65534
      runner=(setpriv --reuid=65534 --regid=65534 --clear-groups env HOME="$work_dir/home")
      chmod 755 "$work_dir"
      mkdir -p "$work_dir/home" && chown "$player" "$work_dir/home"
      if ! command -v setpriv >/dev/null || ! "${runner[@]}" test -x "$binary"; then
        echo "SKIPPED: running as root, and the user nobody cannot run $binary through setpriv" >&2
        exit "$skip_exit_code"
      fi
    fi
    ;;
  *) echo "usage: $0 BINARY any_user|unprivileged" >&2; exit 2 ;;
esac

[ $# -gt 2 ] && cases=("${@:3}")

record_access=no
access_is_recorded && record_access=yes
[ "$record_access" = yes ] || echo "note: access times are not recorded here; reads outside are seen only through the pipe"

start_x_session
# The menu meets a hostile hand-off file too: it starts with a pipe in its place.
fresh_directories
mkfifo z.txt
start_game_in "$play_dir" "$binary" "${runner[@]}"
if [ -n "$player" ]; then
  [ "$(ps -o uid= -p "$app_pid" | tr -d ' ')" = "${player%%:*}" ] || fail "the program does not run as the user $player"
fi
fresh_directories
learn_headings
for hostile_case in "${cases[@]}"; do
  play_case "$hostile_case"
done
fresh_directories
end_game
echo "hostile hand-off end-to-end ($session): passed"
