/*
 * Joins rectangles and scales integers through 64-bit products, so negative coordinates round like
 * positive ones.
 */
#include "chartobjects/ChartGeometry.h"

#include <cstdint>
#include <limits>

void CChartRect::Unite(const CChartRect& other)
{
    // An empty rectangle can still hold coordinates, and these must not stretch the union.
    if (other.IsEmpty())
        return;
    if (IsEmpty()) {
        *this = other;
        return;
    }
    left = std::min(left, other.left);
    top = std::min(top, other.top);
    right = std::max(right, other.right);
    bottom = std::max(bottom, other.bottom);
}

int MulDiv(int a, int b, int c)
{
    if (c == 0)
        return -1;
    const std::int64_t product = std::int64_t(a) * b;
    std::int64_t divisor = c;
    std::int64_t numerator = product;
    if (divisor < 0) {
        divisor = -divisor;
        numerator = -numerator;
    }
    // Rounding works on the magnitude: MulDiv(-5, 1, 2) gives -((5 + 1) / 2) = -3.
    const std::int64_t half = divisor / 2;
    const std::int64_t result =
        numerator >= 0 ? (numerator + half) / divisor : -((-numerator + half) / divisor);
    if (result > std::numeric_limits<int>::max() || result < std::numeric_limits<int>::min())
        return -1;
    return int(result);
}
