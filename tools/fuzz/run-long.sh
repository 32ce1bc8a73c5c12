#!/usr/bin/env bash
# Long fuzzing: run-long.sh SECONDS [FUZZER...] runs each fuzzer for SECONDS,
# two at a time, on a corpus kept between runs in build-fuzz/long/<name>.
# Prints executions and coverage of each and fails on any finding.
set -uo pipefail
cd "$(dirname "$0")/../.."
. tools/fuzz/fuzz_lib.sh
seconds=${1:?usage: run-long.sh SECONDS [FUZZER...]}
shift
[ $# -gt 0 ] && FUZZERS=("$@")

build_fuzzers || { echo "FUZZ: the fuzzers did not build"; exit 1; }
failed=()
for ((i = 0; i < ${#FUZZERS[@]}; i += 2)); do
  pids=()
  for name in "${FUZZERS[@]:i:2}"; do
    run_fuzzer "$name" "$seconds" "$BUILD/long/$name" &
    pids+=("$!:$name")
  done
  for entry in "${pids[@]}"; do
    name=${entry#*:}
    if wait "${entry%%:*}"; then
      summarise "$name" "$BUILD/long/$name"
    else
      echo "---- $name failed; the end of its log ($BUILD/long/$name/log):"
      tail -n 40 "$BUILD/long/$name/log"
      failed+=("$name")
    fi
  done
done
if [ ${#failed[@]} -eq 0 ]; then
  echo "FUZZ: ${FUZZERS[*]} ran ${seconds}s each without a finding"
else
  echo "FUZZ: FAILED: ${failed[*]} (reproducers in $BUILD/long/<name>/crash-*)"
  exit 1
fi
