#pragma once

#include <cstdint>
#include <string>

// Opening a large chart writes some hundred megabytes of fresh memory a few
// bytes at a time (task records, the schedule's arrays, the chart's boxes):
// on 4 KB pages that is a page fault every two tasks, a quarter of the time
// a 100,000-task chart takes to come up. The C library's allocator asks the
// kernel for 2 MB pages (transparent huge pages, where the system grants
// them on request) when its tunable glibc.malloc.hugetlb=1 is set, and it
// reads its tunables only as a program starts: so a start on a large chart
// runs the program again at once, with the tunable added to GLIBC_TUNABLES.
// The restarted program puts the environment back as it found it, so the
// programs it starts inherit nothing.
//
// Left as they are: starts on small charts or none (one more load of the
// program, some 20-40 ms, costs more than the pages save there), starts
// whose GLIBC_TUNABLES names the tunable already (the user's own choice),
// and starts under a preloaded library (a checker's or profiler's, which a
// restart would leave behind).

// A start on a file of this size or more restarts (a chart of about 6,000
// tasks with two links each).
inline constexpr std::int64_t kHugePageChartBytes = std::int64_t{2} << 20;

// GLIBC_TUNABLES with the huge-page tunable added; tunables is its value
// before, null when it is not set. "glibc.malloc.arena_max=2" gives
// "glibc.malloc.arena_max=2:glibc.malloc.hugetlb=1".
std::string TunablesWithHugePages(const char* tunables);

// Whether a start restarts: tunables and preload are the values of
// GLIBC_TUNABLES and LD_PRELOAD (null when not set), largestFile the size
// of the largest file the command line names.
bool WantsHugePageRestart(const char* tunables, const char* preload, std::int64_t largestFile);

// The size of the largest regular file among the arguments after the
// program's name; 0 when they name none.
std::int64_t LargestNamedFile(int argc, const char* const* argv);

// Called first in main: in a restarted program, puts the environment back;
// otherwise restarts the program on huge pages when WantsHugePageRestart
// says so. Returns when there is no restart, or when it failed (the start
// then goes on as it is).
void RestartOnHugePagesForLargeCharts(int argc, char** argv);
