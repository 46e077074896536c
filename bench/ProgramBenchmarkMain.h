#pragma once

#include "platform/ProgramHeap.h"

#include <benchmark/benchmark.h>

// Runs the benchmarks the command line asks for.
inline int RunSpecifiedBenchmarks(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// The main of a benchmark that measures the program's own work: with the
// program's heap settings, so that memory and time are the program's.
inline int RunProgramBenchmarks(int argc, char** argv)
{
    SetProgramHeapSettings();
    return RunSpecifiedBenchmarks(argc, argv);
}
