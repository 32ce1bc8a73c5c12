#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds and runs every test twice: a normal build, then one with
# AddressSanitizer and UndefinedBehaviorSanitizer that fails on any report.
# Our own code builds with -Werror here (not in the README's user build).
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${JOBS:-$(nproc)}
export QT_QPA_PLATFORM=offscreen

# Runs one build's tests in a temporary folder of their own, which they must
# leave empty: a test that leaves files behind fails CI.
run_tests() {
  local scratch leftovers
  scratch=$(mktemp -d)
  TMPDIR=$scratch ctest --test-dir "$1" --output-on-failure -j "$jobs"
  leftovers=$(find "$scratch" -mindepth 1 -maxdepth 2 | head -n 20)
  if [ -n "$leftovers" ]; then
    echo "The tests of $1 left these in the temporary folder:"
    echo "$leftovers"
    exit 1
  fi
  rmdir "$scratch"
}

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFUZELON_WERROR=ON
cmake --build build -j "$jobs"
run_tests build

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$PWD/tools/lsan.supp
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DFUZELON_SANITIZE=ON -DFUZELON_BENCH=OFF -DFUZELON_WERROR=ON
cmake --build build-asan -j "$jobs"
run_tests build-asan

if [ -x tools/fuzz/run-short.sh ]; then FUZELON_WERROR=ON tools/fuzz/run-short.sh; fi
