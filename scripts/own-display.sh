# shellcheck shell=bash
# Sourced by the scripts that drive orvo on an X display of their own: the display test, the
# screenshot and the benchmark. What they start here ends when the sourcing script exits.

display_dir=$(mktemp -d)
xvfb_pid="" orvo_pid="" window=""

end_display() {
  [ -n "$orvo_pid" ] && kill "$orvo_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$display_dir"
}
trap end_display EXIT

# Says what went wrong, with orvo's output, and ends the script with status 1.
fail() {
  echo "FAIL: $*"
  [ -s "$display_dir/orvo.log" ] && { echo "--- orvo's output:"; cat "$display_dir/orvo.log"; }
  exit 1
}

# How long a script waits for what it expects before it takes it as not coming: far longer
# than anything takes on a busy machine in the sanitizer build, so that only a fault reaches it.
patience=30

# Runs the command until it succeeds; false once `patience` has passed without success.
poll() {
  local deadline=$((SECONDS + patience))
  until "$@"; do
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 0.05
  done
}

# Starts Xvfb on a free display and sends X clients there. Xvfb picks the number itself and
# writes it once it takes connections, so parallel runs never meet. It stays up when its last
# client leaves (-noreset), for the next one to find it as the first did.
start_display() {
  local tool
  for tool in Xvfb xdotool xclip; do
    command -v "$tool" >/dev/null || fail "$tool is missing (scripts/install-deps.sh installs it)"
  done
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$display_dir/display" \
    2>"$display_dir/xvfb.log" &
  xvfb_pid=$!
  poll test -s "$display_dir/display" || { cat "$display_dir/xvfb.log"; fail "Xvfb did not start"; }
  DISPLAY=":$(head -n1 "$display_dir/display")"
  export DISPLAY QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$display_dir"
}

# Starts orvo (the first argument) with the arguments that follow.
start_orvo() {
  "$@" >"$display_dir/orvo.log" 2>&1 &
  orvo_pid=$!
}

orvo_running() { kill -0 "$orvo_pid" 2>/dev/null; }
orvo_ended() { ! orvo_running; }

# Sets `window` to orvo's shown window "Orvane"; false while there is none. Ends the script
# when orvo has ended.
find_window() {
  orvo_running || fail "orvo ended before its window was shown"
  window=$(xdotool search --onlyvisible --name '^Orvane$' 2>/dev/null | head -n1)
  [ -n "$window" ]
}

# The phrase field spans the top of the client; a click there gives it the keyboard.
click_phrase_field() { xdotool mousemove --window "$window" 300 20 click 1; }
click_result_field() { xdotool mousemove --window "$window" 200 150 click 1; }

type_phrase_and_generate() {
  click_phrase_field
  xdotool type --delay 10 "$1"
  xdotool key alt+g
}

# Copies the whole result field through the clipboard into the file given; false when the
# clipboard holds no text. The result field must have the keyboard.
copy_result_field() {
  xdotool key ctrl+a ctrl+c
  xclip -o -selection clipboard >"$1" 2>/dev/null
}

# Presses Exit and checks that orvo ends with status 0. Exit is the last control in the focus
# order, one step back from the phrase field.
press_exit() {
  click_phrase_field
  xdotool key shift+Tab space
  poll orvo_ended || fail "orvo still runs after Exit was pressed"
  local status=0
  wait "$orvo_pid" || status=$?
  orvo_pid=""
  [ "$status" -eq 0 ] || fail "orvo ended with status $status"
}
