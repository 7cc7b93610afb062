#!/usr/bin/env bash
# Builds the fuzzers with clang (ASan + UBSan, build-fuzz/) and runs them from
# their seed corpora: the saved-state reader's and the input reports'.
#   scripts/fuzz.sh                 30 s each (CI)
#   scripts/fuzz.sh 3600            an hour each, by hand
#   scripts/fuzz.sh 600 report      one of them: state or report
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${1:-30}"
which="${2:-all}"
dir=build-fuzz
source scripts/ccache-env.sh

case "$which" in
  all)    targets=(state report) ;;
  state|report) targets=("$which") ;;
  *) echo "unknown fuzzer '$which' (state, report or all)" >&2; exit 2 ;;
esac

cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DTESSEL_SANITIZE=address -DTESSEL_BUILD_FUZZERS=ON \
  -DTESSEL_BUILD_TESTS=OFF -DTESSEL_BUILD_BENCHMARKS=OFF
build_targets=()
for target in "${targets[@]}"; do build_targets+=("tessel_${target}_fuzzer"); done
cmake --build "$dir" --parallel "$(nproc)" --target "${build_targets[@]}"

# A smaller quarantine than the default 256 MB still holds freed memory for
# several inputs (each builds and drops a few saved-state trees); the default
# kept the allocator on fresh pages and halved the inputs run per second.
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:quarantine_size_mb=64"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$PWD/tests/support/lsan.supp"
mkdir -p "$dir/crashes"

for target in "${targets[@]}"; do
  # New inputs go to a scratch corpus; the committed seeds stay as they are.
  work="$dir/corpus/$target"
  mkdir -p "$work"
  "$dir/fuzz/tessel_${target}_fuzzer" "$work" "fuzz/corpus/$target" \
    -max_total_time="$seconds" -max_len=65536 -timeout=10 -rss_limit_mb=4096 \
    -artifact_prefix="$dir/crashes/$target-" -print_final_stats=1
done
