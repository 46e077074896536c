/*
 * Checks that advising the system to use huge pages is a hint without visible effect. A block
 * inside a larger buffer is advised, then the whole buffer is compared with a copy and written
 * again.
 */
#include "platform/HugePageAdvice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <numeric>
#include <vector>

namespace {

struct AdviceCase
{
    const char* name;
    std::size_t offset;
    std::size_t bytes;
};

// Blocks that hold whole 2 MB pages, a part of one and nothing at all.
const AdviceCase kAdviceCases[] = {
    {"Large", 0, 10u << 20},
    {"UnalignedInside", 12345, (5u << 20) + 77},
    {"LessThanOnePage", 4096, 1u << 20},
    {"Empty", 100, 0},
};

class HugePageAdviceTest : public ::testing::TestWithParam<AdviceCase>
{
};

TEST_P(HugePageAdviceTest, LeavesTheBlockAndItsNeighboursAsTheyWere)
{
    const AdviceCase& check = GetParam();
    // At 12 MB it is larger than any block in the table, so there are bytes beyond the block that
    // would show a stray write.
    std::vector<unsigned char> memory(12u << 20);
    // The byte values count up from 7 and wrap after 255, so neighbouring bytes differ and zeroed
    // or shifted memory is noticed.
    std::iota(memory.begin(), memory.end(), static_cast<unsigned char>(7));
    const std::vector<unsigned char> before = memory;
    AdviseHugePages(memory.data() + check.offset, check.bytes);
    EXPECT_TRUE(memory == before);
    // Still memory like any other: written and read back.
    std::fill(memory.begin(), memory.end(), static_cast<unsigned char>(0xA5));
    EXPECT_EQ(std::count(memory.begin(), memory.end(), 0xA5), static_cast<long>(memory.size()));
}

INSTANTIATE_TEST_SUITE_P(Blocks, HugePageAdviceTest, ::testing::ValuesIn(kAdviceCases),
                         [](const ::testing::TestParamInfo<AdviceCase>& info) { return info.param.name; });

TEST(HugePageAdvice, NoBlockIsNoFault)
{
    // Passes by returning: a null block with a size must not be touched.
    AdviseHugePages(nullptr, 8u << 20);
}

} // namespace
