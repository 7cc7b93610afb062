#include <benchmark/benchmark.h>

// The one entry point of tessel_bench; every other bench file only registers benchmarks.
BENCHMARK_MAIN();
