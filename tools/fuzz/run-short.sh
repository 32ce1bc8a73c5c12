#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The short fuzzing pass of the test command: builds the fuzzers with clang,
# runs each for 30 seconds (fixed seed) on a fresh copy of its seed corpus,
# and fails on any crash or broken invariant.
set -uo pipefail
cd "$(dirname "$0")/../.."
. tools/fuzz/fuzz_lib.sh
seconds=${FUZZ_SECONDS:-30}

build_fuzzers || { echo "FUZZ: the fuzzers did not build"; exit 1; }
rm -rf "$BUILD/short"
failed=()
for name in "${FUZZERS[@]}"; do
  folder=$BUILD/short/$name
  run_fuzzer "$name" "$seconds" "$folder"
  report "$name" $? "$folder"
done
finish short
