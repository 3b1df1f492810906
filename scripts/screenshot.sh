#!/usr/bin/env bash
# Takes the README's picture: orvo on a display of its own with the banner of "Orvane" in its
# result field, saved as docs/orvane.png. Builds first where needed, into the folder given as
# the first argument (default: build).
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build}
bash scripts/install-deps.sh imagemagick
bash scripts/build.sh "$dir" -- orvo
source scripts/own-display.sh

start_display
start_orvo "$dir/bin/orvo"
poll find_window || fail "no window named Orvane appeared"
type_phrase_and_generate Orvane

banner_shown() { copy_result_field "$display_dir/result" && [ -s "$display_dir/result" ]; }
click_result_field
poll banner_shown || fail "Generate put no banner into the result field"
# A click drops the selection that the copy made, so the banner shows as a user sees it.
click_result_field

mkdir -p docs
import -window "$window" docs/orvane.png
press_exit
echo "saved docs/orvane.png"
