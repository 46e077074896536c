/*
 * Does arithmetic on 64-bit counts of ten-thousandths with overflow checks. An overflow, or an
 * operand that is not valid, yields an invalid status, so callers test the status before they use
 * m_cur.
 */
#include "platform/Currency.h"

#include <cmath>
#include <limits>

COleCurrency::COleCurrency(std::int64_t units, int fraction)
{
    // units * 10000 + fraction, with the sign of units, refused on overflow.
    std::int64_t scaled = 0;
    // Units -12 with fraction 3400 give -120000 - 3400 = -123400; units 0 count as positive.
    if (__builtin_mul_overflow(units, std::int64_t{10000}, &scaled) ||
        __builtin_add_overflow(scaled, units < 0 ? -std::int64_t{fraction} : std::int64_t{fraction}, &m_cur))
        m_status = invalid;
}

COleCurrency COleCurrency::FromDouble(double value)
{
    const double scaled = std::round(value * 10000.0);
    COleCurrency result;
    // Written as a negated range so that NaN, which fails every comparison, is refused before the
    // cast.
    if (!(scaled >= -9.2e18 && scaled <= 9.2e18)) {
        result.m_status = invalid;
        return result;
    }
    result.m_cur = static_cast<std::int64_t>(scaled);
    return result;
}

COleCurrency operator+(const COleCurrency& a, const COleCurrency& b)
{
    COleCurrency result;
    if (!a.IsValid() || !b.IsValid() || __builtin_add_overflow(a.m_cur, b.m_cur, &result.m_cur))
        result.m_status = COleCurrency::invalid;
    return result;
}

COleCurrency operator-(const COleCurrency& a, const COleCurrency& b)
{
    COleCurrency result;
    if (!a.IsValid() || !b.IsValid() || __builtin_sub_overflow(a.m_cur, b.m_cur, &result.m_cur))
        result.m_status = COleCurrency::invalid;
    return result;
}
