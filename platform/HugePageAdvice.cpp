/*
 * Rounds a block inwards to 2 MB boundaries and advises the kernel on that span alone: bytes from
 * 3 MB to 9 MB give 4 to 8 MB.
 */
#include "platform/HugePageAdvice.h"

#include <cstdint>

#include <sys/mman.h>

void AdviseHugePages(void* block, std::size_t bytes)
{
    constexpr std::uintptr_t kHugePage = std::uintptr_t{2} << 20;
    const auto start = reinterpret_cast<std::uintptr_t>(block);
    const std::uintptr_t begin = (start + kHugePage - 1) & ~(kHugePage - 1);
    const std::uintptr_t end = (start + bytes) & ~(kHugePage - 1);
    if (block != nullptr && end > begin)
        madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
}
