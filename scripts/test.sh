#!/usr/bin/env bash
# Installs what is needed, then builds and runs the whole suite twice:
# a normal build and an AddressSanitizer + UndefinedBehaviorSanitizer build.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh

jobs=$(nproc)

run_suite() {
  local dir=$1; shift
  cmake -S . -B "$dir" -G Ninja "$@" >/dev/null
  cmake --build "$dir" -j "$jobs"
  (cd "$dir" && ctest --output-on-failure -j "$jobs" --timeout 600)
}

echo "== normal build"
run_suite build -DCMAKE_BUILD_TYPE=RelWithDebInfo

echo "== sanitizer build"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
run_suite build-asan -DCMAKE_BUILD_TYPE=Debug -DVARNIK_SANITIZE=ON

# -- Fuzz smoke run ------------------------------------------------------------
# Every fuzz target for a few seconds over the seeds the build generates, in a
# clang build with libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer.
# A crash, a sanitizer report or an escaping exception in any target fails CI.
# Longer runs: see "Fuzzing" in the README.
fuzz_smoke() {
  local dir=build-fuzz seconds=${FUZZ_SMOKE_SECONDS:-20}
  # -O1 with line tables: quick to build, fast enough to fuzz, readable traces.
  cmake -S . -B "$dir" -G Ninja -DVARNIK_FUZZ=ON \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_BUILD_TYPE= -DCMAKE_C_FLAGS="-O1 -gline-tables-only" -DCMAKE_CXX_FLAGS="-O1 -gline-tables-only" >/dev/null
  cmake --build "$dir" -j "$jobs"
  local out="$dir/smoke" failed=() pids=() names=() t i
  rm -rf "$out" && mkdir -p "$out"
  while read -r t; do
    [ -n "$t" ] || continue
    mkdir -p "$out/$t"
    # New inputs go to a scratch folder; the generated seeds stay as they are.
    ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
      "$dir/fuzz/fuzz_$t" -max_total_time="$seconds" -timeout=30 -rss_limit_mb=2560 \
      -artifact_prefix="$out/$t-" "$out/$t" "$dir/fuzz/seeds/$t" >"$out/$t.log" 2>&1 &
    pids+=($!) names+=("$t")
  done <"$dir/fuzz/targets.txt"
  for i in "${!pids[@]}"; do
    if ! wait "${pids[$i]}"; then failed+=("${names[$i]}"); fi
  done
  for t in "${names[@]}"; do
    echo "fuzz_$t: $(grep -Eo 'Done [0-9]+ runs' "$out/$t.log" || echo 'no result')"
  done
  if [ ${#failed[@]} -gt 0 ]; then
    for t in "${failed[@]}"; do
      echo "== fuzz_$t failed; input kept as $(ls "$out/$t-"* 2>/dev/null | head -1)"
      tail -n 60 "$out/$t.log"
    done
    return 1
  fi
}

echo "== fuzz smoke run"
fuzz_smoke
