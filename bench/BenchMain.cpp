#include <benchmark/benchmark.h>

#include "BenchInstance.h"

// The one entry point of tessel_bench; every other bench file only registers
// benchmarks. The shared rigs and the framework end here, before static
// destruction begins.
int main (int argc, char** argv)
{
    benchmark::Initialize (&argc, argv);

    if (benchmark::ReportUnrecognizedArguments (argc, argv))
        return 1;

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    tessel::bench::endBenchProcess();
    return 0;
}
