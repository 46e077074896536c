#pragma once

#include <cstdint>

// a x b / c rounded to the nearest integer (halves away from zero), in
// 64-bit arithmetic so that the product cannot overflow; -1 when c is 0 or
// the result does not fit an int. MulDiv(960, 50, 100) is 480.
inline int MulDiv(int a, int b, int c)
{
    if (c == 0)
        return -1;
    const std::int64_t product = static_cast<std::int64_t>(a) * b;
    const bool negative = (product < 0) != (c < 0);
    const std::uint64_t magnitude = product < 0 ? 0 - static_cast<std::uint64_t>(product) : static_cast<std::uint64_t>(product);
    const std::uint64_t divisor = c < 0 ? 0 - static_cast<std::uint64_t>(static_cast<std::int64_t>(c)) : static_cast<std::uint64_t>(c);
    const std::uint64_t rounded = (magnitude + divisor / 2) / divisor;
    if (rounded > (negative ? 2147483648ull : 2147483647ull))
        return -1;
    return negative ? static_cast<int>(0 - rounded) : static_cast<int>(rounded);
}
