#include "platform/ProgramHeap.h"
#include "platform/UnderSanitizers.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include <malloc.h>

namespace {

// Blocks the allocator holds mapped on their own.
std::size_t MappedBlocks()
{
    return mallinfo2().hblks;
}

// Allocated and written, so that the block is the program's for real.
void* Filled(std::size_t bytes)
{
    void* block = std::malloc(bytes);
    if (block != nullptr)
        std::memset(block, 1, bytes);
    return block;
}

} // namespace

// Once a large block has been freed, a block of the fixed size or more is
// still mapped on its own (and so given back whole), where the allocator
// left to itself would take it from the heap; a smaller one still comes
// from the heap.
TEST(ProgramHeap, LargeBlocksAreMappedApartAfterALargerOneWasFreed)
{
    if (kUnderSanitizers)
        GTEST_SKIP() << "the address sanitizer's allocator takes no settings of the C library's";
    SetProgramHeapSettings();
    std::free(Filled(kOwnMappingBytes * 8));

    const std::size_t before = MappedBlocks();
    void* large = Filled(kOwnMappingBytes + 4096);
    EXPECT_EQ(MappedBlocks(), before + 1);
    void* small = Filled(kOwnMappingBytes / 8);
    EXPECT_EQ(MappedBlocks(), before + 1);
    std::free(small);
    std::free(large);
    EXPECT_EQ(MappedBlocks(), before);
}
