# Sourced by scripts/test.sh and scripts/fuzz.sh. One clang build under
# AddressSanitizer and UndefinedBehaviorSanitizer serves both the suite and
# the fuzzers: every object carries the fuzzers' coverage hooks, which the
# suite does not mind, so the framework and the product compile once for both.
# Debug keeps the framework's debug checks; -O1 keeps the sanitized suite quick.
asan_dir=build-asan

configure_asan_build() {
  cmake -S . -B "$asan_dir" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    "-DCMAKE_C_FLAGS_DEBUG=-g -O1" "-DCMAKE_CXX_FLAGS_DEBUG=-g -O1" \
    -DTESSEL_SANITIZE=address -DTESSEL_BUILD_FUZZERS=ON \
    -DTESSEL_BUILD_BENCHMARKS=OFF -DTESSEL_BUILD_GALLERY=OFF
}

# The sanitizers stop at the first fault; leaks known to be the framework's
# or the system's are listed in the suppressions.
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$PWD/tests/support/lsan.supp"
