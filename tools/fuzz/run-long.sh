#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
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
    wait "${entry%%:*}"
    report "$name" $? "$BUILD/long/$name"
  done
done
finish long
