#!/usr/bin/env bash
# Takes the README's picture of banner's console window under Wine: the usage box, saved as
# docs/banner-windows.png. Builds the Windows build first where needed, into the folder given
# as the first argument (default: build-win).
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build-win}
bash scripts/install-deps.sh imagemagick
bash scripts/build.sh "$dir" -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -- banner
source scripts/own-display.sh
source scripts/own-wine.sh

start_display
start_wine
cp "$dir/bin/banner.exe" "$WINEPREFIX/drive_c/banner.exe"
wine 'C:\banner.exe' >"$display_dir/banner.log" 2>&1 &

find_inactive_window() {
  window=$(xdotool search --name '^\(Inactive C:\\banner\.exe\)$' 2>/dev/null | head -n1)
  [ -n "$window" ]
}
poll find_inactive_window || fail "no window titled \"(Inactive C:\\banner.exe)\" appeared"
mkdir -p docs
import -window "$window" docs/banner-windows.png
echo "saved docs/banner-windows.png"
