#pragma once

#include <sys/resource.h>

// The pages this thread has faulted in so far: each fresh page of a buffer
// costs one, so they tell memory the heap hands out anew from memory reused.
inline double ThreadPageFaults()
{
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return double(usage.ru_minflt + usage.ru_majflt);
}
