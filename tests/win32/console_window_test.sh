#!/usr/bin/env bash
# Runs the console window driver under Wine, on an X display and a Wine prefix of its own.
# Usage: console_window_test.sh path/to/console_window_driver.exe path/to/banner.exe
set -uo pipefail
driver=${1:?usage: console_window_test.sh driver.exe banner.exe}
banner=${2:?usage: console_window_test.sh driver.exe banner.exe}
# shellcheck source=SCRIPTDIR/../../scripts/own-display.sh
source "$(dirname "$0")/../../scripts/own-display.sh"
# shellcheck source=SCRIPTDIR/../../scripts/own-wine.sh
source "$(dirname "$0")/../../scripts/own-wine.sh"

start_display
start_wine
wine "$driver" "$(windows_path "$banner")"
