#!/usr/bin/env bash
# Sets up the machine, builds everything and runs every test.
#   scripts/test.sh            plain build (build/)
#   scripts/test.sh address    ASan + UBSan build (build-asan/)
#   scripts/test.sh thread     TSan build of the threaded suites (build-tsan/)
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh

sanitize="${1:-}"
jobs="$(nproc)"
source scripts/ccache-env.sh

case "$sanitize" in
  "")
    dir=build
    cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
    cmake --build "$dir" --parallel "$jobs"
    filter=()
    ;;
  address)
    dir=build-asan
    cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTESSEL_SANITIZE=address -DTESSEL_BUILD_BENCHMARKS=OFF
    cmake --build "$dir" --parallel "$jobs" --target tessel_tests
    export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
    export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
    export LSAN_OPTIONS="suppressions=$PWD/tests/support/lsan.supp"
    filter=(-LE host)
    ;;
  thread)
    dir=build-tsan
    cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTESSEL_SANITIZE=thread -DTESSEL_BUILD_BENCHMARKS=OFF
    # The test binary, and the conformance and lilv hosts with the VST3 and LV2
    # bundles they load (their build dependencies): nothing else is built with TSan.
    cmake --build "$dir" --parallel "$jobs" --target tessel_tests tessel_conformance_host tessel_lv2_host
    export TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1:suppressions=$PWD/tests/support/tsan.supp"
    # The host's threaded runs (label host-threads) take part; its other
    # checks are single-threaded and run in the plain build only.
    filter=(-LE '^host$')
    ;;
  *)
    echo "unknown sanitizer '$sanitize'" >&2
    exit 2
    ;;
esac

# Tests never need a display, but a few open editors: give them a virtual one.
if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null; then
  scripts/xvfb.sh ctest --test-dir "$dir" --output-on-failure --parallel "$jobs" "${filter[@]}"
else
  ctest --test-dir "$dir" --output-on-failure --parallel "$jobs" "${filter[@]}"
fi
