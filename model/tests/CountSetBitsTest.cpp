#include "model/project/SparseSlots.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <random>

namespace {

// The inline count agrees with the standard one on the edges and on
// random words of every density.
TEST(CountSetBits, AgreesWithTheStandardCount)
{
    static_assert(CountSetBits(0) == 0 && CountSetBits(~std::uint64_t{0}) == 64);
    for (int bit = 0; bit < 64; ++bit) {
        const std::uint64_t one = std::uint64_t{1} << bit;
        EXPECT_EQ(CountSetBits(one), 1) << bit;
        EXPECT_EQ(CountSetBits(one - 1), bit) << bit;
        EXPECT_EQ(CountSetBits(~one), 63) << bit;
    }
    std::mt19937_64 random(64);
    for (int i = 0; i < 3000; ++i) {
        std::uint64_t word = random();
        for (int thin = i % 4; thin > 0; --thin)
            word &= random(); // sparser words too
        ASSERT_EQ(CountSetBits(word), std::popcount(word)) << word;
    }
}

} // namespace
