#!/usr/bin/env bash
# Runs orvo on a display of its own, as a user would: finds the window "Orvane", types "Hi"
# at once, which the phrase field takes, presses Generate by its mnemonic, copies the result
# field through the clipboard and compares it with the banner, then closes the window with Exit
# and expects status 0.
# Then runs orvo without its message module: the box that offers Retry and Cancel must have an
# empty title on the display, and Escape (Cancel) ends orvo with status 0.
# Usage: orvo_display_test.sh path/to/orvo
set -uo pipefail
orvo=${1:?usage: orvo_display_test.sh path/to/orvo}
# shellcheck source=SCRIPTDIR/../../scripts/own-display.sh
source "$(dirname "$0")/../../scripts/own-display.sh"

start_display
# The toolkit's own options must change nothing: no mirrored window, no other display.
start_orvo "$orvo" -reverse -display :99
poll find_window || fail "no window named Orvane appeared"

# No window manager runs here, so the script makes the new window active as one would. The
# phrase field then has the keyboard at once: the phrase is typed without a click.
xdotool windowfocus --sync "$window" || fail "the window could not be made active"
xdotool type --delay 10 Hi
xdotool key alt+g

# The banner of "Hi": an empty line, seven rows of H and i side by side, an empty line.
expected="$display_dir/expected" seen="$display_dir/seen"
printf '%s\n' '' \
  '                ' \
  ' *    *         ' \
  ' *    *    *    ' \
  ' *    *         ' \
  ' ******    *    ' \
  ' *    *    *    ' \
  ' *    *    *    ' \
  '' >"$expected"

# The button fires a moment after its mnemonic, so the copy is repeated until the banner is there.
banner_seen() { copy_result_field "$seen" && cmp -s "$expected" "$seen"; }
click_result_field
if ! poll banner_seen; then
  echo "expected (\$ marks each line's end):"; cat -A "$expected"
  echo "seen in the result field:"; cat -A "$seen" 2>/dev/null
  fail "the result field does not hold the banner of \"Hi\""
fi

press_exit

# orvo and its bitmaps, without the message module beside them.
alone="$display_dir/alone"
mkdir "$alone" || fail "no folder for orvo alone"
cp "$orvo" "$(dirname "$orvo")/qkorv.rcc" "$alone/" || fail "orvo not copied"
start_orvo "$alone/orvo"
box_shown() {
  orvo_running || fail "orvo ended before its box was shown"
  box=$(xdotool search --onlyvisible --class '^orvo$' 2>/dev/null | head -n1)
  [ -n "$box" ]
}
poll box_shown || fail "no box appeared without the message module"
# The name that a window manager shows, as the window has it: no quoted text means none.
for property in _NET_WM_NAME WM_NAME; do
  title=$(xprop -id "$box" "$property")
  [[ $title != *'"'* ]] || fail "the start-up box has a title: $title"
done
xdotool windowfocus --sync "$box" key Escape
poll orvo_ended || fail "orvo still runs after Cancel"
status=0
wait "$orvo_pid" || status=$?
orvo_pid=""
[ "$status" -eq 0 ] || fail "orvo ended with status $status after Cancel"
echo "PASS: window found, banner generated and copied, Exit ended orvo with status 0;" \
  "the start-up box has no title and Cancel ended orvo with status 0"
