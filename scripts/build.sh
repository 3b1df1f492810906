#!/usr/bin/env bash
# Configures and builds into the folder given as the first argument (default: build). Further
# arguments go to cmake (for example -DCMAKE_BUILD_TYPE=Debug), up to a `--` after which come
# the targets to build (for example `-- orvo banner`); without them everything is built, the
# tests too.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build}; shift || true
options=()
while [ $# -gt 0 ] && [ "$1" != -- ]; do
  options+=("$1"); shift
done
targets=()
if [ $# -gt 1 ]; then
  shift
  targets=(--target "$@")
fi
cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=Release "${options[@]}" >/dev/null
cmake --build "$dir" -j"$(nproc)" "${targets[@]}"
