#!/usr/bin/env bash
# Builds the fuzzers with clang (ASan + UBSan, build-fuzz/) and runs the state
# reader's fuzzer from its seed corpus.
#   scripts/fuzz.sh            60 s run (CI)
#   scripts/fuzz.sh 3600       a longer run by hand
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${1:-60}"
dir=build-fuzz
source scripts/ccache-env.sh

cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DTESSEL_SANITIZE=address -DTESSEL_BUILD_FUZZERS=ON \
  -DTESSEL_BUILD_TESTS=OFF -DTESSEL_BUILD_BENCHMARKS=OFF
cmake --build "$dir" --parallel "$(nproc)" --target tessel_state_fuzzer

# New inputs go to a scratch corpus; the committed seeds stay as they are.
work="$dir/corpus/state"
mkdir -p "$work" "$dir/crashes"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$PWD/tests/support/lsan.supp"

"$dir/fuzz/tessel_state_fuzzer" "$work" fuzz/corpus/state \
  -max_total_time="$seconds" -max_len=65536 -timeout=10 -rss_limit_mb=4096 \
  -artifact_prefix="$dir/crashes/" -print_final_stats=1
