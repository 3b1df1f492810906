#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: once plainly, once under
# AddressSanitizer and UndefinedBehaviorSanitizer; the tests of the Windows build (under Wine)
# and of the DOS build (in DOSBox, with the plain build) run once.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
export QT_QPA_PLATFORM=offscreen
bash scripts/build.sh build
ctest --test-dir build --output-on-failure -j"$(nproc)"
# banner for Windows, cross-built and run under Wine; once is enough.
bash scripts/build.sh build-win -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake
ctest --test-dir build-win --output-on-failure
# Unoptimised, which builds faster and keeps the reports exact.
bash scripts/build.sh build-asan -DCMAKE_BUILD_TYPE=Debug -DORVANE_SANITIZE=ON -DORVANE_DOS=OFF
ctest --test-dir build-asan --output-on-failure -j"$(nproc)"
