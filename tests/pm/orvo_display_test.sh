#!/usr/bin/env bash
# Runs orvo on a display of its own, as a user would: finds the window "Orvane", types "Hi"
# into the phrase field, presses Generate by its mnemonic, copies the result field through the
# clipboard and compares it with the banner, then closes the window with Exit and expects
# status 0.
# Usage: orvo_display_test.sh path/to/orvo
set -uo pipefail

orvo=${1:?usage: orvo_display_test.sh path/to/orvo}
for tool in Xvfb xdotool xclip; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool is missing (scripts/install-deps.sh installs it)"; exit 1; }
done

work=$(mktemp -d)
xvfb_pid="" orvo_pid=""
cleanup() {
  [ -n "$orvo_pid" ] && kill "$orvo_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*"
  [ -s "$work/orvo.log" ] && { echo "--- orvo's output:"; cat "$work/orvo.log"; }
  exit 1
}

# Runs the command given until it succeeds; false after `seconds` without success.
poll() {
  local seconds=$1; shift
  local deadline=$((SECONDS + seconds))
  until "$@"; do
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 0.05
  done
}

orvo_running() { kill -0 "$orvo_pid" 2>/dev/null; }
orvo_ended() { ! orvo_running; }

# Xvfb picks a free display itself and writes its number once it takes connections.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
poll 10 test -s "$work/display" || { cat "$work/xvfb.log"; fail "Xvfb did not start"; }
export DISPLAY=":$(head -n1 "$work/display")"
export QT_QPA_PLATFORM=xcb
export XDG_RUNTIME_DIR="$work"

"$orvo" >"$work/orvo.log" 2>&1 &
orvo_pid=$!

find_window() {
  orvo_running || fail "orvo ended before its window was shown"
  window=$(xdotool search --name '^Orvane$' 2>/dev/null | head -n1)
  [ -n "$window" ]
}
poll 20 find_window || fail "no window named Orvane appeared"

# The phrase field is at the top of the client; typing goes where the click put the focus.
xdotool mousemove --window "$window" 300 20 click 1
xdotool type --delay 10 Hi
xdotool key alt+g

# The banner of "Hi": an empty line, seven rows of H and i side by side, an empty line.
printf '%s\n' '' \
  '                ' \
  ' *    *         ' \
  ' *    *    *    ' \
  ' *    *         ' \
  ' ******    *    ' \
  ' *    *    *    ' \
  ' *    *    *    ' \
  '' >"$work/expected"

# The button fires shortly after its mnemonic, so the copy is repeated until the banner is there.
copy_result() {
  xdotool key ctrl+a ctrl+c
  xclip -o -selection clipboard >"$work/seen" 2>/dev/null && cmp -s "$work/expected" "$work/seen"
}
xdotool mousemove --window "$window" 200 150 click 1
if ! poll 10 copy_result; then
  echo "expected (\$ marks each line's end):"; cat -A "$work/expected"
  echo "seen in the result field:"; cat -A "$work/seen" 2>/dev/null
  fail "the result field does not hold the banner of \"Hi\""
fi

# Exit is the last control in the focus order, one step back from the phrase field.
xdotool mousemove --window "$window" 300 20 click 1
xdotool key shift+Tab space
poll 10 orvo_ended || fail "orvo still runs after Exit was pressed"
wait "$orvo_pid"
status=$?
orvo_pid=""
[ "$status" -eq 0 ] || fail "orvo ended with status $status"
echo "PASS: window found, banner generated and copied, Exit ended orvo with status 0"
