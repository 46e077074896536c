/*
 * Replaces the global operator new and delete to track live heap bytes and their peak; a step is
 * measured by resetting the peak to the live count before running it.
 */
#include "HeapCount.h"

#include <atomic>
#include <cstdlib>
#include <new>

#include <malloc.h>

namespace {

std::atomic<long long> g_live{0};
std::atomic<long long> g_peak{0};

void CountAllocation(void* block)
{
    const long long now = g_live += static_cast<long long>(malloc_usable_size(block));
    long long peak = g_peak.load();
    // A failed exchange reloads peak, so the loop ends once another thread has stored a higher
    // value.
    while (now > peak && !g_peak.compare_exchange_weak(peak, now)) {
    }
}

} // namespace

void* operator new(std::size_t size)
{
    void* block = std::malloc(size == 0 ? 1 : size);
    if (block == nullptr)
        throw std::bad_alloc();
    CountAllocation(block);
    return block;
}

void operator delete(void* block) noexcept
{
    if (block == nullptr)
        return;
    g_live -= static_cast<long long>(malloc_usable_size(block));
    std::free(block);
}

void operator delete(void* block, std::size_t) noexcept
{
    ::operator delete(block);
}

long long HeapPeakWhile(const std::function<void()>& step)
{
    const long long before = g_live;
    g_peak = before;
    step();
    return g_peak - before;
}
