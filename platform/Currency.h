#pragma once

#include <cstdint>

// A money value: a signed 64-bit count of ten-thousandths of the currency
// unit (12.34 is 123400). An invalid value is the result of a failed parse
// or an overflow; a null value is "no value".
class COleCurrency
{
public:
    enum CurrencyStatus { valid = 0, invalid = 1, null = 2 };

    COleCurrency() = default; // 0, valid
    explicit COleCurrency(std::int64_t tenThousandths) : m_cur(tenThousandths) {}
    // Units and ten-thousandths (fraction in 0..9999; the sign of units rules).
    COleCurrency(std::int64_t units, int fraction);

    static COleCurrency FromDouble(double value); // rounded half away from zero; invalid when out of range
    double ToDouble() const { return static_cast<double>(m_cur) / 10000.0; }

    CurrencyStatus GetStatus() const { return m_status; }
    void SetStatus(CurrencyStatus status) { m_status = status; }
    bool IsValid() const { return m_status == valid; }

    std::int64_t m_cur = 0;
    CurrencyStatus m_status = valid;

    friend bool operator==(const COleCurrency& a, const COleCurrency& b)
    {
        return a.m_status == b.m_status && (a.m_status != valid || a.m_cur == b.m_cur);
    }
    friend bool operator!=(const COleCurrency& a, const COleCurrency& b) { return !(a == b); }
};

// Sum of two valid values; invalid on overflow or when either is not valid.
COleCurrency operator+(const COleCurrency& a, const COleCurrency& b);
COleCurrency operator-(const COleCurrency& a, const COleCurrency& b);
