// The main of the benchmarks that bring none of their own.
#include "bench/ProgramBenchmarkMain.h"

int main(int argc, char** argv)
{
    return RunProgramBenchmarks(argc, argv);
}
