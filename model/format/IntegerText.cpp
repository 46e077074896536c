/*
 * Reads decimal integers from texts and edit controls and steps the number in a control.
 * ScanDecimalInt does the reading; the other functions add the end-of-text rule, the control's
 * text and the clamping.
 */
#include "model/format/IntegerText.h"

#include "platform/DataExchange.h"

#include <QString>

#include <algorithm>
#include <climits>

bool ScanDecimalInt(QStringView text, qsizetype& pos, int& out)
{
    qsizetype i = pos;
    while (i < text.size() && text[i].isSpace())
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+')))
        negative = text[i++] == QLatin1Char('-');
    const qsizetype firstDigit = i;
    long long value = 0;
    for (; i < text.size() && text[i] >= QLatin1Char('0') && text[i] <= QLatin1Char('9'); ++i) {
        value = value * 10 + (text[i].unicode() - u'0');
        // One more than INT_MAX passes here because the sign is applied later: "-2147483648" is
        // valid, while "2147483648" fails the range check below. Stopping early also keeps long
        // runs of digits from overflowing value.
        if (value > static_cast<long long>(INT_MAX) + 1)
            return false;
    }
    if (i == firstDigit)
        return false;
    if (negative)
        value = -value;
    if (value > INT_MAX || value < INT_MIN)
        return false;
    out = static_cast<int>(value);
    pos = i;
    return true;
}

bool ParseLeadingInt(QStringView text, int& out)
{
    qsizetype pos = 0;
    int value = 0;
    if (!ScanDecimalInt(text, pos, value) || SkipBlanks(text, pos) != text.size())
        return false;
    out = value;
    return true;
}

bool GetWindowInt(const CTextWindow& window, int& out)
{
    return ParseLeadingInt(ReadWindowText(window), out);
}

void StepNumberInWindow(CTextWindow& window, int delta, int min, int max)
{
    int value = 0;
    GetWindowInt(window, value);
    // The sum is formed in long long so that it cannot overflow, and std::max keeps the upper
    // bound from falling below min, which std::clamp requires.
    const long long stepped = std::clamp(static_cast<long long>(value) + delta, static_cast<long long>(min),
                                         static_cast<long long>(std::max(min, max)));
    window.SetWindowText(QString::number(stepped));
}
