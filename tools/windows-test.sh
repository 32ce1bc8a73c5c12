#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Cross-builds the Qt-free model and its tests for 64-bit Windows with
# Debian's mingw-w64 and runs them under wine, headless. Not part of .ci/run:
# wine is large and slow to start. Ends with GoogleTest's summary line and
# fails when a test fails. The full log is in build-win/model-tests.log.
set -euo pipefail
cd "$(dirname "$0")/.."

tools/install-deps.sh cmake googletest g++-mingw-w64-x86-64-posix libz-mingw-w64-dev wine64

build=build-win
# wine shows the root of the Linux file system as drive Z:.
cmake -S . -B "$build" -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DFUZELON_MODEL_ONLY=ON -DFUZELON_TEST_SOURCE_DIR="Z:$PWD"
cmake --build "$build" -j"$(nproc)" --target fuzelon-model-tests

wine=$(command -v wine64 || echo /usr/lib/wine/wine64)
wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver)
export WINEPREFIX="$PWD/$build/wineprefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY WAYLAND_DISPLAY
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  echo "Preparing the wine prefix (about a minute the first time)..."
  "$wine" wineboot --init >/dev/null 2>&1 || true
  "$wineserver" -w || true
fi

log=$build/model-tests.log
status=0
"$wine" "$build/bin/fuzelon-model-tests.exe" --gtest_color=no >"$log" 2>&1 || status=$?
tr -d '\r' <"$log" >"$log.tmp" && mv "$log.tmp" "$log"

summary=$(grep -E '^\[  PASSED  \] [0-9]+ tests?\.' "$log" || true)
# The tests skipped or failed, once each, before the summary.
grep -E '^\[  (SKIPPED|FAILED)  ?\]' "$log" | grep -vE ' listed below:|\([0-9]+ ms\)$' || true
if [ -z "$summary" ]; then
  tail -n 20 "$log"
  echo "The Windows model tests did not finish (exit status $status); see $log."
  exit 1
fi
echo "$summary"
exit "$status"
