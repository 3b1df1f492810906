#!/usr/bin/env bash
# Installs what building and testing need on Debian 12, and the packages named as arguments,
# skipping what is already there.
set -euo pipefail
packages=("$@" cmake g++ make pkg-config libgtest-dev qt6-base-dev libxcb1-dev xvfb xdotool xclip x11-utils
  # xvfb-run, which orvo suggests where no display is found.
  xauth
  # The saving tests on a small copy-on-write file system.
  btrfs-progs
  # The Windows build of banner and its test under Wine (64-bit only).
  g++-mingw-w64-x86-64-win32 wine wine64
  # The DOS build of banner (bcc and its DOS C library) and its test in DOSBox.
  bcc bin86 elks-libc dosbox)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""; [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
