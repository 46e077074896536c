/*
 * Writes and reads percentages, either as whole percents or as fractions where 1.0 is 100%. The
 * parsers set their output only on success, so callers can preset a default.
 */
#include "model/format/IntegerText.h"
#include "model/format/NumberFormat.h"

#include <climits>
#include <cmath>

QString CNumberFormat::FormatPercentInt(int percent)
{
    return QString::number(percent) + QLatin1Char('%');
}

QString CNumberFormat::FormatPercent(double fraction, int mode) const
{
    if (mode == PercentStyle::Percent || mode == PercentStyle::PercentOrEmptyForAll) {
        if (!std::isfinite(fraction))
            return {};
        // Adding 0.0 turns a rounded -0 into 0.
        const QString text = QString::number(std::floor(fraction * 100.0 + 0.5) + 0.0, 'f', 0) + QLatin1Char('%');
        // The test is on the rounded text, so 0.996 also counts as 100% and is left empty.
        return mode == PercentStyle::PercentOrEmptyForAll && text == QLatin1String("100%") ? QString() : text;
    }
    const QString text = FormatDouble(fraction);
    return mode == PercentStyle::NumberOrEmptyForOne && text == QLatin1String("1") ? QString() : text;
}

bool CNumberFormat::ParsePercentInt(QStringView text, int& out, int max, bool allowNegative) const
{
    const qsizetype start = SkipBlanks(text, 0);
    if (start < text.size() && text[start] == QLatin1Char('%'))
        return false;
    const SNumberScan number = ScanNumber(text, start);
    if (!number.hasDigits || !std::isfinite(number.value) || (!allowNegative && number.value < 0))
        return false;
    // The sign is optional, but nothing except blanks may follow.
    qsizetype pos = SkipBlanks(text, number.end);
    if (pos < text.size() && text[pos] == QLatin1Char('%'))
        pos = SkipBlanks(text, pos + 1);
    if (pos != text.size())
        return false;
    // The limit applies after rounding: with max 100, 100.4 passes as 100 and 100.5 fails as 101.
    const double rounded = std::round(number.value); // half away from zero
    if (rounded > max || rounded < INT_MIN)
        return false;
    out = static_cast<int>(rounded);
    return true;
}

bool CNumberFormat::ParsePercentValue(QStringView text, double& out) const
{
    // A percent sign selects whole percents, so "12.5%" gives 13 and then 0.13; without it "0.125"
    // is kept as typed.
    if (text.contains(QLatin1Char('%'))) {
        int percent = 0;
        if (!ParsePercentInt(text, percent, INT_MAX, false) || percent < 1)
            return false;
        out = percent * 0.01;
        return true;
    }
    double fraction = 0;
    // Written as a negated test so that NaN is refused too.
    if (!ParseDoubleStrict(text, fraction) || !(fraction > 0))
        return false;
    out = fraction;
    return true;
}

double CNumberFormat::ParsePercentOrDefault(QStringView text) const
{
    double fraction = 1.0;
    return ParsePercentValue(text, fraction) ? fraction : 1.0;
}
