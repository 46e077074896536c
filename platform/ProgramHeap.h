#pragma once

#include <cstddef>

#include <malloc.h>

// The C library's allocator, left to itself, raises the size from which it
// maps a block of its own to that of the largest block freed so far (up to
// 32 MB): once a large chart's file buffer is freed, the schedule's arrays
// and every other large buffer of the open come from the heap instead, and
// leave gaps there, under the chart's lasting records, that the tree chart
// built next cannot fill. Opening a 100,000-task chart into its tree chart
// then holds some 20 % more memory at its peak than it uses. Fixed sizes
// keep what the allocator does best on either side: blocks of 4 MB or more
// are mapped on their own and given back whole when freed; smaller ones come
// from the heap, whose top is given back only beyond 64 MB free, as the
// allocator would settle on by itself, so that work repeated in a session
// reuses its pages rather than faulting in fresh ones.
inline constexpr std::size_t kOwnMappingBytes = std::size_t{4} << 20;
inline constexpr std::size_t kHeapTopKeptBytes = std::size_t{64} << 20;

// Called once, first in main (and in benchmarks that measure the program),
// before any thread starts. Inline, so that the benchmarks of the pieces
// that link no part of the program share it too.
inline void SetProgramHeapSettings()
{
    // Either setting turns off the allocator's own adjustment of both.
    mallopt(M_MMAP_THRESHOLD, static_cast<int>(kOwnMappingBytes));
    mallopt(M_TRIM_THRESHOLD, static_cast<int>(kHeapTopKeptBytes));
}
