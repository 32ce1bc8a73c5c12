#!/usr/bin/env bash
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
  if run_fuzzer "$name" "$seconds" "$folder"; then
    summarise "$name" "$folder"
  else
    echo "---- $name failed; the end of its log ($folder/log):"
    tail -n 40 "$folder/log"
    failed+=("$name")
  fi
done
if [ ${#failed[@]} -eq 0 ]; then
  echo "FUZZ: all ${#FUZZERS[@]} fuzzers ran ${seconds}s each without a finding"
else
  echo "FUZZ: FAILED: ${failed[*]} (reproducers in $BUILD/short/<name>/crash-*)"
  exit 1
fi
