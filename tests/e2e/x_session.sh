# SPDX-License-Identifier: GPL-3.0-or-later
# Shared by the end-to-end tests: a private X server with a window manager, and helpers
# that wait for what the player would wait for. Source it; it cleans up on exit.

# The program runs on X11 whatever the caller's environment asks for.
export QT_QPA_PLATFORM=xcb
work_dir=$(mktemp -d)
x_pid=""
wm_pid=""
game_arguments=()

end_x_session() {
  [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null
  [ -n "$x_pid" ] && kill "$x_pid" 2>/dev/null
  rm -rf "$work_dir"
}
trap end_x_session EXIT

fail() {
  echo "FAIL: $*" >&2
  if [ -s "$work_dir/window-manager.log" ]; then
    echo "the window manager said:" >&2
    cat "$work_dir/window-manager.log" >&2
  fi
  echo "display ${DISPLAY:-}; windows:" >&2
  xdotool search --name . 2>/dev/null | while read -r w; do echo " $w $(xdotool getwindowname "$w")"; done >&2
  if [ -n "${DISPLAY:-}" ] && command -v import >/dev/null; then
    import -window root "$work_dir/../e2e-failure.png" 2>/dev/null &&
      echo "screen at failure: $work_dir/../e2e-failure.png" >&2
  fi
  exit 1
}

# wait_for SECONDS DESCRIPTION COMMAND...: runs COMMAND until it succeeds.
wait_for() {
  local seconds=$1 what=$2
  shift 2
  local deadline=$((SECONDS + seconds))
  until "$@" >/dev/null 2>&1; do
    [ $SECONDS -lt $deadline ] || fail "timed out waiting for $what"
    sleep 0.1
  done
}

start_x_session() {
  start_bare_x_session
  XDG_CONFIG_HOME="$work_dir" openbox >"$work_dir/window-manager.log" 2>&1 &
  wm_pid=$!
  # Generous: on a loaded machine the server and the window manager take their time.
  wait_for 60 "the window manager" window_manager_running
}

# start_bare_x_session: an X server without any window manager, as kiosk set-ups run.
# A server of another test that ends just as this one starts on the display number it gave up
# can take the new server's socket with it; then this server is left unreachable, and another
# one is started.
start_bare_x_session() {
  local attempt
  for attempt in 1 2 3; do
    start_x_server
    wait_for 60 "the X server" test -s "$work_dir/display"
    export DISPLAY=":$(cat "$work_dir/display")"
    x_server_answers_within 10 && return 0
    kill "$x_pid" 2>/dev/null
    wait "$x_pid" 2>/dev/null
  done
  fail "no X server answered in $attempt attempts"
}

start_x_server() {
  # -displayfd picks a free display number and tells it when the server is ready; -noreset
  # keeps the server from starting afresh, refusing connections for a moment, each time its
  # last client leaves.
  rm -f "$work_dir/display"
  Xvfb -displayfd 3 -noreset -screen 0 1280x1024x24 -nolisten tcp 3>"$work_dir/display" \
    2>/dev/null &
  x_pid=$!
}

x_server_answers_within() {
  local deadline=$((SECONDS + $1))
  until xdpyinfo >/dev/null 2>&1; do
    [ $SECONDS -lt $deadline ] || return 1
    sleep 0.1
  done
}

# start_game BINARY: starts the program in the work directory, where it writes its hand-off
# file, and confirms the welcome message with the keyboard; sets app_pid and menu.
start_game() {
  start_game_in "$work_dir" "$1"
}

# start_game_in DIRECTORY BINARY [RUNNER...]: as start_game, with DIRECTORY as the program's
# working directory and the program started through RUNNER (for example setpriv) if given, with
# the arguments in the array game_arguments if set.
start_game_in() {
  cd "$1" || fail "no working directory $1"
  "${@:3}" "$2" "${game_arguments[@]}" &
  app_pid=$!
  wait_for 30 "the welcome message" window_exists "WARNUNG!!!"
  menu=$(window_named "Denkfalke 07")
  [ -n "$menu" ] || fail "no menu window behind the welcome message"
  xdotool windowactivate --sync "$(window_named "WARNUNG!!!")"
  xdotool key --clearmodifiers Return
  wait_for 10 "the welcome message to close" window_gone "WARNUNG!!!"
}

# open_exercise X Y W H DIGIT: presses the menu button at that place, checks that the hand-off
# file holds exactly DIGIT and waits for the exercise window; sets exercise.
open_exercise() {
  open_exercise_window "$1" "$2" "$3" "$4"
  [ "$(od -An -c z.txt | tr -d ' ')" = "$5" ] ||
    fail "z.txt holds '$(od -An -c z.txt)', not the one byte $5"
}

# open_exercise_window X Y W H: presses the menu button at that place and waits for the
# exercise window, whatever became of the hand-off file; sets exercise.
open_exercise_window() {
  click_du "$menu" "$1" "$2" "$3" "$4"
  wait_for 10 "the exercise window" exercise_window
  exercise=$(exercise_window)
  # Keys typed before the window manager hands it the focus would reach the menu.
  wait_for 10 "the exercise window to have the focus" window_has_focus "$exercise"
}

window_has_focus() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ]; }

# end_game: closes the exercise window and the menu with their close boxes; the program must
# end with exit code 0.
end_game() {
  local window
  window=$(exercise_window) && click_close_box "$window"
  wait_for 10 "the exercise window to close" no_exercise_window
  click_close_box "$menu"
  game_ends "the menu's close box"
}

# game_ends WHAT: waits for the program to end, as WHAT (a key, a close box) ends it; it must
# end with exit code 0.
game_ends() {
  wait_for 10 "$1 to end the game" bash -c "! kill -0 $app_pid"
  wait "$app_pid"
  local exit_code=$?
  [ "$exit_code" -eq 0 ] || fail "$1 ended the game with exit code $exit_code"
}

# xprop succeeds also when the property is missing: look for the window it names.
window_manager_running() {
  xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id'
}

# window_named NAME: the id of the visible window whose title is exactly NAME.
window_named() {
  xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1
}

window_exists() { [ -n "$(window_named "$1")" ]; }
window_gone() { ! window_exists "$1"; }

# click_in_window WINDOW X Y: a left click at pixel (X, Y) of the window's client area.
click_in_window() {
  xdotool mousemove --window "$1" "$2" "$3"
  click_when_over "$1"
}

# click_when_over WINDOW: clicks once the pointer rests on WINDOW. A window that has just
# closed can still lie over it for a while: the window manager takes its frame away only
# when it gets round to it, and a click before then would land on that frame.
click_when_over() {
  wait_for 10 "window $1 under the pointer" pointer_over "$1"
  xdotool click 1
}

# pointer_over WINDOW: the topmost window under the pointer is WINDOW's frame, or WINDOW
# itself while it has none.
pointer_over() {
  local under frame
  under=$(xdotool getmouselocation --shell | sed -n 's/^WINDOW=//p')
  frame=$(frame_of "$1")
  [ "$under" = "$1" ] || { [ -n "$frame" ] && [ "$under" = "$frame" ]; }
}

# frame_of WINDOW: the id of the window manager's frame around WINDOW, in decimal as xdotool
# writes ids; nothing while the window has no frame.
frame_of() {
  local parent
  parent=$(xwininfo -id "$1" -tree | awk '/Parent window id/ && !/the root window/ {print $4}')
  [ -z "$parent" ] || printf '%d' "$parent"
}

# exercise_window: the id of the visible exercise window (any of the program's windows but
# the menu and the welcome message).
exercise_window() {
  local window name
  for window in $(xdotool search --onlyvisible --class denkfalke 2>/dev/null); do
    name=$(xdotool getwindowname "$window")
    [ "$name" = "Denkfalke 07" ] || [ "$name" = "WARNUNG!!!" ] || { echo "$window"; return 0; }
  done
  return 1
}

no_exercise_window() { ! exercise_window; }

# snapshot WINDOW: takes a picture of the window for pixel_of_snapshot.
snapshot() {
  import -window "$1" "$work_dir/snapshot.png"
}

# pixel_of_snapshot X Y: the colour at pixel (X, Y) of the last snapshot, as "r,g,b".
pixel_of_snapshot() {
  convert "$work_dir/snapshot.png" -depth 8 \
    -format "%[fx:int(255*p{$1,$2}.r+.5)],%[fx:int(255*p{$1,$2}.g+.5)],%[fx:int(255*p{$1,$2}.b+.5)]" info:
}

# window_shows_colour WINDOW R,G,B [X Y W H]: some pixel of the window, or of that rectangle
# of it in dialog units, has exactly that colour.
window_shows_colour() {
  snapshot "$1"
  local crop=()
  [ $# -eq 6 ] && crop=(-crop "$(du_x "$5")x$(du_y "$6")+$(du_x "$3")+$(du_y "$4")" +repage)
  local found
  found=$(convert "$work_dir/snapshot.png" "${crop[@]}" -depth 8 -fill black +opaque "rgb($2)" \
    -fill white -opaque "rgb($2)" -format '%[fx:maxima.r]' info:)
  [ "$found" != 0 ]
}

# share_of_colour WINDOW R,G,B X Y W H: the percentage of that rectangle (dialog units) of
# the window that has exactly that colour.
share_of_colour() {
  snapshot "$1"
  convert "$work_dir/snapshot.png" -crop "$(du_x "$5")x$(du_y "$6")+$(du_x "$3")+$(du_y "$4")" \
    +repage -depth 8 -fill black +opaque "rgb($2)" -fill white -opaque "rgb($2)" \
    -format '%[fx:int(100*mean.r)]' info:
}

# Pixels of a dialog-unit position (4 units across are 6 px, 8 units down are 13 px) at the
# zoom the game shows its windows at, in per cent.
zoom_percent=100
du_x() { at_zoom $((($1 * 6 + 2) / 4)); }
du_y() { at_zoom $((($1 * 13 + 4) / 8)); }
at_zoom() { echo $((($1 * zoom_percent + 50) / 100)); }

# click_du WINDOW X Y W H: a left click in the middle of a control placed in dialog units.
click_du() {
  click_in_window "$1" $(($(du_x "$2") + $(du_x "$4") / 2)) $(($(du_y "$3") + $(du_y "$5") / 2))
}

# click_close_box WINDOW: a left click on the close box of the window manager's title bar.
click_close_box() {
  local frame frame_x frame_y frame_width client_y title_height
  frame=$(frame_of "$1")
  eval "$(xwininfo -id "$frame" | awk '/Absolute upper-left X/ {print "frame_x=" $4}
                                       /Absolute upper-left Y/ {print "frame_y=" $4}
                                       /Width:/ {print "frame_width=" $2}')"
  client_y=$(xwininfo -id "$1" | awk '/Absolute upper-left Y/ {print $4}')
  title_height=$((client_y - frame_y))
  # The close box is the rightmost button of the title bar.
  xdotool mousemove $((frame_x + frame_width - title_height / 2 - 2)) $((frame_y + title_height / 2))
  click_when_over "$1"
}

# rectangle_digest WINDOW X Y W H: a digest of the pixels of that rectangle (dialog units) of
# the window, equal for equal pictures.
rectangle_digest() {
  snapshot "$1"
  convert "$work_dir/snapshot.png" -crop "$(du_x "$4")x$(du_y "$5")+$(du_x "$2")+$(du_y "$3")" \
    +repage -depth 8 rgb:- | md5sum | cut -d' ' -f1
}
