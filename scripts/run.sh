#!/usr/bin/env bash
# Installs what is missing, builds the two programs (not the tests), and runs the main job: the
# window program `orvo` when a display is present, otherwise the console program `banner` on a
# short example.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh build -- orvo banner
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec build/bin/orvo "$@"
fi
echo "No display found: running the console program instead (build/bin/banner Hello World)."
exec build/bin/banner Hello World
