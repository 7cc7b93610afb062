#!/usr/bin/env bash
# Builds the fuzzers with clang (ASan + UBSan, in build-asan/ beside the
# sanitized suite of scripts/test.sh address) and runs them from their seed
# corpora: the saved-state reader's and the input reports'.
#   scripts/fuzz.sh                 30 s each (CI)
#   scripts/fuzz.sh 3600            an hour each, by hand
#   scripts/fuzz.sh 600 report      one of them: state or report
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${1:-30}"
which="${2:-all}"
source scripts/ccache-env.sh
source scripts/asan-build.sh
dir="$asan_dir"

case "$which" in
  all)    targets=(state report) ;;
  state|report) targets=("$which") ;;
  *) echo "unknown fuzzer '$which' (state, report or all)" >&2; exit 2 ;;
esac

configure_asan_build
build_targets=()
for target in "${targets[@]}"; do build_targets+=("tessel_${target}_fuzzer"); done
cmake --build "$dir" --parallel "$(nproc)" --target "${build_targets[@]}"

# A smaller quarantine than the default 256 MB still holds freed memory for
# several inputs (each builds and drops a few saved-state trees); the default
# kept the allocator on fresh pages and halved the inputs run per second.
export ASAN_OPTIONS="$ASAN_OPTIONS:quarantine_size_mb=64"
mkdir -p "$dir/crashes"

for target in "${targets[@]}"; do
  # New inputs go to a scratch corpus; the committed seeds stay as they are.
  work="$dir/corpus/$target"
  mkdir -p "$work"
  "$dir/fuzz/tessel_${target}_fuzzer" "$work" "fuzz/corpus/$target" \
    -max_total_time="$seconds" -max_len=65536 -timeout=10 -rss_limit_mb=4096 \
    -artifact_prefix="$dir/crashes/$target-" -print_final_stats=1
done
