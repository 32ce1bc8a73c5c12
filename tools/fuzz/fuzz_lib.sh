# SPDX-License-Identifier: GPL-3.0-or-later
# Shared by run-short.sh and run-long.sh: builds the fuzzers and runs one.
# Sourced from the repository root.
FUZZERS=(snapshot import editing text mod formats levels sheet picture)
BUILD=${FUZZ_BUILD:-build-fuzz}

build_fuzzers() {
  cmake -S tools/fuzz -B "$BUILD" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFUZELON_WERROR="${FUZELON_WERROR:-OFF}" >/dev/null
  cmake --build "$BUILD" -j "$(nproc)" >/dev/null
}

# run_fuzzer NAME SECONDS FOLDER: fuzzes from FOLDER/corpus (seeded from the
# built-in image when empty), logs to FOLDER/log, keeps crashes in FOLDER.
run_fuzzer() {
  local name=$1 seconds=$2 folder=$3
  mkdir -p "$folder/corpus"
  if [ -z "$(ls -A "$folder/corpus")" ]; then
    rm -rf "$folder/seeds"
    "$BUILD/fuzz-make-seeds" "$folder/seeds"
    cp "$folder/seeds/$name/"* "$folder/corpus/"
  fi
  "$BUILD/fuzz-$name" -seed=1 -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$folder/" "$folder/corpus" >"$folder/log" 2>&1
}

# One line of figures from a finished run's log.
summarise() {
  local name=$1 folder=$2
  local runs rate cov ft
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$folder/log")
  rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$folder/log")
  cov=$(grep -o 'cov: [0-9]*' "$folder/log" | tail -1 | cut -d' ' -f2)
  ft=$(grep -o 'ft: [0-9]*' "$folder/log" | tail -1 | cut -d' ' -f2)
  printf '%-9s executions %-10s inputs/s %-7s cov %-6s ft %-6s corpus %s\n' "$name" "${runs:-?}" "${rate:-?}" \
    "${cov:-?}" "${ft:-?}" \
    "$(ls "$folder/corpus" | wc -l)"
}

# report NAME STATUS FOLDER: the figures of a run, or the end of its log.
report() {
  local name=$1 status=$2 folder=$3
  if [ "$status" -eq 0 ]; then
    summarise "$name" "$folder"
  else
    echo "---- $name failed; the end of its log ($folder/log):"
    tail -n 40 "$folder/log"
    failed+=("$name")
  fi
}

# finish KIND: the closing line, failing when any fuzzer found something.
finish() {
  if [ ${#failed[@]} -eq 0 ]; then
    echo "FUZZ: ${FUZZERS[*]} ran ${seconds}s each without a finding"
  else
    echo "FUZZ: FAILED: ${failed[*]} (reproducers in $BUILD/$1/<name>/crash-*)"
    exit 1
  fi
}
