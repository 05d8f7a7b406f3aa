#!/usr/bin/env bash
# Installs what is needed, checks the library layering, then builds and runs
# the whole suite twice: a normal build and an AddressSanitizer +
# UndefinedBehaviorSanitizer build; last, the tests that use threads under
# ThreadSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh

jobs=$(nproc)

# --- layering: no library includes a header of a library above it
echo "== layering"
bash scripts/check-layers.sh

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

# --- ThreadSanitizer: only the test programs whose code runs on several
# threads (socket threads decoding, the main-thread queue, the registry), to
# keep the run short. Programs not built in this tree yet are skipped.
echo "== thread sanitizer"
(
  export TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1
  tsan_tests=(framework/core/tessil_core_tests framework/net/tessil_net_tests)
  cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVARNIK_TSAN=ON >/dev/null
  targets=()
  for t in "${tsan_tests[@]}"; do
    if cmake --build build-tsan --target help | grep -q "^$(basename "$t"):"; then targets+=("$(basename "$t")"); fi
  done
  cmake --build build-tsan -j "$jobs" --target "${targets[@]}"
  for t in "${tsan_tests[@]}"; do
    if [[ -x build-tsan/$t ]]; then
      echo "-- $t"
      "build-tsan/$t" --gtest_brief=1
    fi
  done
)
