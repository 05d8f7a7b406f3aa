#!/usr/bin/env bash
# Installs what is needed, checks the library layering, then builds and runs
# the whole suite twice: a normal build and an AddressSanitizer +
# UndefinedBehaviorSanitizer build; last, the tests that use threads under
# ThreadSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh

# Compile jobs: one per core, but no more than one per 2 GiB of memory, since
# the heaviest translation units (the application's network modules and their
# tests) need up to 1.1 GiB each.
jobs=$(nproc)
mem_jobs=$(( $(awk '/MemTotal/ {print $2}' /proc/meminfo) / (2 * 1024 * 1024) ))
if [ "$mem_jobs" -lt "$jobs" ]; then jobs=$mem_jobs; fi
if [ "$jobs" -lt 1 ]; then jobs=1; fi
# Links: one per 8 GiB. A sanitizer build's largest test program takes 5.7 GiB
# to link, and links run beside up to a core's worth of compiles: four such
# links at once on a 24 GiB machine ran it out of memory.
link_jobs=$(( $(awk '/MemTotal/ {print $2}' /proc/meminfo) / (8 * 1024 * 1024) ))
if [ "$link_jobs" -lt 1 ]; then link_jobs=1; fi

# A compiler cache, where the machine has one: the four configurations are
# built from scratch in every fresh clone, and a machine that built the same
# sources before (a developer's, or CI after a session on it) compiles only
# what changed. Paths are hashed relative to the checkout, so another clone's
# cache entries serve this one.
launcher=()
if command -v ccache >/dev/null 2>&1; then
  export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
  export CCACHE_SLOPPINESS=file_macro,time_macros,include_file_mtime,include_file_ctime
  export CCACHE_MAXSIZE=${CCACHE_MAXSIZE:-10G}
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi

# --- layering: no library includes a header of a library above it
echo "== layering"
bash scripts/check-layers.sh

run_suite() {
  local dir=$1; shift
  cmake -S . -B "$dir" -G Ninja "${launcher[@]}" -DVARNIK_LINK_JOBS="$link_jobs" "$@" >/dev/null
  cmake --build "$dir" -j "$jobs"
  (cd "$dir" && ctest --output-on-failure -j "$jobs" --timeout 600)
  drop_build "$dir"
}

# VARNIK_DROP_BUILDS=1 (CI) removes each configuration's build once its tests
# passed: the four together need some 30 GB, one at a time two thirds of that.
drop_build() {
  if [ "${VARNIK_DROP_BUILDS:-0}" = 1 ]; then rm -rf "$1"; fi
}

# Line tables (-g1) are enough for the sanitizers' and debuggers' stack traces
# and cut the compile time by a sixth; the test programs' own sources are
# built at -O1 in the optimised build (their speed does not matter, the
# libraries they test keep -O2).
lines_only="-g1"
echo "== normal build"
run_suite build -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 $lines_only -DNDEBUG" -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O2 $lines_only -DNDEBUG" \
  -DVARNIK_TEST_COMPILE_OPTIONS=-O1

echo "== sanitizer build"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
run_suite build-asan -DCMAKE_BUILD_TYPE=Debug -DVARNIK_SANITIZE=ON \
  -DCMAKE_CXX_FLAGS_DEBUG="$lines_only" -DCMAKE_C_FLAGS_DEBUG="$lines_only"

# --- ThreadSanitizer: only the test programs whose code runs on several
# threads (socket threads decoding, the main-thread queue, the registry, the
# data loader's readers), of the application's tests the whole boot against
# loopback servers and the sample's definitions read on several threads, and
# of the GUI's tests the screen kit's roads, whose loopback servers answer and
# record on threads of their own, and the layout files read on several threads;
# the rest is left out to keep the run short.
# Programs not built in this tree yet are skipped.
echo "== thread sanitizer"
(
  export TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1
  tsan_tests=(framework/core/tessil_core_tests framework/net/tessil_net_tests framework/monitor/tessil_monitor_tests
              app/varnik_app_tests gui/viewmodels/varnik_gui_viewmodels_tests gui/shell/varnik_gui_shell_tests
              gui/cards/varnik_gui_cards_tests gui/home/varnik_gui_home_tests gui/levels/varnik_gui_levels_tests)
  roads="*Road*:*EndToEnd*:BattleFromTheAssessment*:TutorialLevel*"
  declare -A tsan_filter=([app/varnik_app_tests]="Boot*:DefinitionStore*"
                          [gui/viewmodels/varnik_gui_viewmodels_tests]="$roads" [gui/shell/varnik_gui_shell_tests]="$roads:*LayoutReaders*"
                          [gui/cards/varnik_gui_cards_tests]="$roads" [gui/home/varnik_gui_home_tests]="$roads"
                          [gui/levels/varnik_gui_levels_tests]="$roads")
  cmake -S . -B build-tsan -G Ninja "${launcher[@]}" -DVARNIK_LINK_JOBS="$link_jobs" -DCMAKE_BUILD_TYPE=Debug -DVARNIK_TSAN=ON \
    -DCMAKE_CXX_FLAGS_DEBUG="$lines_only" -DCMAKE_C_FLAGS_DEBUG="$lines_only" >/dev/null
  targets=()
  for t in "${tsan_tests[@]}"; do
    if cmake --build build-tsan --target help | grep -q "^$(basename "$t"):"; then targets+=("$(basename "$t")"); fi
  done
  cmake --build build-tsan -j "$jobs" --target "${targets[@]}"
  for t in "${tsan_tests[@]}"; do
    if [[ -x build-tsan/$t ]]; then
      echo "-- $t"
      "build-tsan/$t" --gtest_brief=1 --gtest_filter="${tsan_filter[$t]:-*}"
    fi
  done
)
drop_build build-tsan

# -- Fuzz smoke run ------------------------------------------------------------
# Every fuzz target for a few seconds over the seeds the build generates, in a
# clang build with libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer.
# The same clang build checks the thread claims (GUARDED_BY, REQUIRES) of the
# core, the network client and the state monitor: their libraries are built
# with -Wthread-safety -Werror=thread-safety under clang.
# A crash, a sanitizer report or an escaping exception in any target fails CI.
# Longer runs: see "Fuzzing" in the README.
fuzz_smoke() {
  local dir=build-fuzz seconds=${FUZZ_SMOKE_SECONDS:-20}
  # -O1 with line tables: quick to build, fast enough to fuzz, readable traces.
  cmake -S . -B "$dir" -G Ninja "${launcher[@]}" -DVARNIK_LINK_JOBS="$link_jobs" -DVARNIK_FUZZ=ON \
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
