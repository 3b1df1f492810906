#!/usr/bin/env bash
# Takes the README's picture of BANNER.COM in DOSBox: its usage box, saved as
# docs/banner-dos.png. Builds BANNER.COM first where needed, into the folder given as the first
# argument (default: build).
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build}
bash scripts/install-deps.sh imagemagick
bash scripts/build.sh "$dir" -- banner_dos
source scripts/own-display.sh

dosbox_pid=""
end_dosbox() {
  [ -n "$dosbox_pid" ] && kill "$dosbox_pid" 2>/dev/null
  end_display
}
trap end_dosbox EXIT

start_display
drive_c="$display_dir/c"
mkdir "$drive_c"
cp "$dir/bin/BANNER.COM" "$drive_c/"
# The file that the last line makes tells that the output is on the screen.
cat >"$display_dir/dosbox.conf" <<EOF
[cpu]
cycles=max
[autoexec]
mount c "$drive_c"
c:
cls
BANNER.COM
@echo shown >SHOWN.TXT
EOF
SDL_AUDIODRIVER=dummy dosbox -conf "$display_dir/dosbox.conf" >"$display_dir/dosbox.log" 2>&1 &
dosbox_pid=$!

find_dosbox_window() {
  window=$(xdotool search --onlyvisible --name '^DOSBox' 2>/dev/null | head -n1)
  [ -n "$window" ]
}
poll find_dosbox_window || fail "no DOSBox window appeared"
poll test -e "$drive_c/SHOWN.TXT" || fail "BANNER.COM did not run in DOSBox"
# DOSBox draws the screen a frame later.
sleep 1
mkdir -p docs
import -window "$window" docs/banner-dos.png
echo "saved docs/banner-dos.png"
