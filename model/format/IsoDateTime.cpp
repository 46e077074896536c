/*
 * Reads ISO 8601 style dates and times into COleDateTime, shifted to UTC when the text gives an
 * offset. ParseFileDateTime takes the exact sixteen-character form by position and refuses
 * anything unusual, leaving its result untouched. ParseIsoDateTime also accepts shorter dates,
 * seconds, fractions and zones: a Cursor moves through the text, ReadFields and its helpers fill
 * an IsoFields, and the checked fields go to DateFromFields. Both ways end in that same function,
 * so the same fields give the same value whichever way read them.
 */
#include "model/format/IsoDateTime.h"

#include "platform/OleDateTime.h"

#include <QString>
#include <QStringView>

namespace {

// A reading position in the text.
class Cursor
{
public:
    explicit Cursor(QStringView text) : m_text(text) {}

    bool AtEnd() const { return m_pos >= m_text.size(); }
    bool Take(QChar c)
    {
        if (AtEnd() || m_text[m_pos] != c)
            return false;
        ++m_pos;
        return true;
    }
    // Exactly count ASCII digits.
    bool Digits(int count, int& value)
    {
        value = 0;
        for (int i = 0; i < count; ++i) {
            // Digits taken before a failure stay taken; the readers give up at once, so the
            // position is not used again.
            if (AtEnd() || !IsDigit(m_text[m_pos]))
                return false;
            value = value * 10 + (m_text[m_pos++].unicode() - '0');
        }
        return true;
    }
    // One or more digits as a fraction: "5" is 0.5.
    bool Fraction(double& value)
    {
        value = 0;
        double scale = 0.1;
        const qsizetype start = m_pos;
        for (; !AtEnd() && IsDigit(m_text[m_pos]); ++m_pos, scale /= 10)
            value += (m_text[m_pos].unicode() - '0') * scale;
        return m_pos > start;
    }

private:
    static bool IsDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

    QStringView m_text;
    qsizetype m_pos = 0;
};

struct IsoFields {
    // Month and day start at 1 so that a shortened date is whole: "2024-03" becomes 1 March 2024
    // at 00:00.
    int year = 0, month = 1, day = 1;
    int hour = 0, minute = 0, second = 0;
    double fraction = 0;
    int offsetMinutes = 0; // east of UTC
    bool hasTime = false;
};

// The zone after a time: "Z" or a sign, two hour digits, ":" and two minute digits.
bool ReadZone(Cursor& in, IsoFields& f)
{
    // A text that ends without a zone keeps the offset 0, so its time is taken as written, just as
    // with "Z".
    if (in.AtEnd() || in.Take(QLatin1Char('Z')))
        return true;
    const bool east = in.Take(QLatin1Char('+'));
    if (!east && !in.Take(QLatin1Char('-')))
        return false;
    int hours = 0, minutes = 0;
    if (!in.Digits(2, hours) || !in.Take(QLatin1Char(':')) || !in.Digits(2, minutes) || hours > 23 ||
        minutes > 59)
        return false;
    // Local time minus this offset is UTC: "-05:30" gives -(5 * 60 + 30) = -330, so 08:00 becomes
    // 13:30.
    f.offsetMinutes = (east ? 1 : -1) * (hours * 60 + minutes);
    return true;
}

bool ReadTime(Cursor& in, IsoFields& f)
{
    if (!in.Digits(2, f.hour))
        return false;
    if (in.Take(QLatin1Char(':'))) {
        if (!in.Digits(2, f.minute))
            return false;
        if (in.Take(QLatin1Char(':'))) {
            if (!in.Digits(2, f.second))
                return false;
            if (in.Take(QLatin1Char('.')) && !in.Fraction(f.fraction))
                return false;
        }
    }
    return ReadZone(in, f);
}

bool ReadFields(QStringView text, IsoFields& f)
{
    Cursor in(text);
    if (!in.Digits(4, f.year))
        return false;
    if (in.AtEnd())
        return true;
    if (!in.Take(QLatin1Char('-')) || !in.Digits(2, f.month))
        return false;
    if (in.AtEnd())
        return true;
    if (!in.Take(QLatin1Char('-')) || !in.Digits(2, f.day))
        return false;
    if (in.AtEnd())
        return true;
    if (!in.Take(QLatin1Char('T')) && !in.Take(QLatin1Char(' ')))
        return false;
    f.hasTime = true;
    return ReadTime(in, f) && in.AtEnd();
}

// Whole days and the time of day apart, computed as the date constructor
// does, so that equal times compare equal.
COleDateTime DateFromFields(const IsoFields& f)
{
    long long minutes =
        COleDateTime::DayNumber(f.year, f.month, f.day) * 1440 + f.hour * 60 + f.minute - f.offsetMinutes;
    // Division truncates toward zero, so a negative remainder needs one day less to keep the time
    // of day within 0 to 1439 minutes: a total of -60 gives day 0, corrected to -1, and leaves
    // 1380 minutes, which is 23:00.
    long long days = minutes / 1440;
    if (minutes % 1440 < 0)
        --days;
    minutes -= days * 1440;
    const double time = (static_cast<double>(minutes * 60 + f.second) + f.fraction) / 86400.0;
    return COleDateTime::FromLinearDays(static_cast<double>(days) + time);
}

} // namespace

bool ParseFileDateTime(const char* text, qsizetype length, COleDateTime& result)
{
    // "YYYY-MM-DDTHH:MM" and nothing else.
    constexpr char kForm[] = "0000-00-00T00:00";
    if (length != 16)
        return false;
    for (int i = 0; i < 16; ++i) {
        const bool digit = text[i] >= '0' && text[i] <= '9';
        if (kForm[i] == '0' ? !digit : text[i] != kForm[i])
            return false;
    }
    const auto number = [text](int at, int count) {
        int value = 0;
        for (int i = at; i < at + count; ++i)
            value = value * 10 + (text[i] - '0');
        return value;
    };
    IsoFields f;
    f.year = number(0, 4);
    f.month = number(5, 2);
    f.day = number(8, 2);
    f.hour = number(11, 2);
    f.minute = number(14, 2);
    // Within these every date is whole and its parts read back; the rest
    // (the end of a day as 24:00, the first centuries) takes the general way.
    if (f.year < 1000 || f.month < 1 || f.month > 12 || f.day < 1 ||
        f.day > COleDateTime::DaysInMonth(f.year, f.month) || f.hour > 23 || f.minute > 59)
        return false;
    result = DateFromFields(f);
    return true;
}

bool ParseIsoDateTime(const QString& text, COleDateTime& result, bool* hasTime)
{
    return ParseIsoDateTime(QStringView(text), result, hasTime);
}

bool ParseIsoDateTime(QStringView text, COleDateTime& result, bool* hasTime)
{
    result = COleDateTime::Null();
    IsoFields f;
    // Texts of four characters or fewer are refused, so a bare year such as "2024" does not count
    // as a date.
    if (text.size() <= 4 || !ReadFields(text, f))
        return false;
    // 24:00 closes the day; any later time that day does not exist.
    const bool endOfDay = f.hour == 24 && f.minute == 0 && f.second == 0 && f.fraction == 0;
    // 24:00 is checked as 00:00 of the named day; DateFromFields later adds its 1440 minutes, so
    // "2024-03-01T24:00" becomes 2 March at 00:00.
    if (!COleDateTime(f.year, f.month, f.day, endOfDay ? 0 : f.hour, f.minute, f.second).IsValid())
        return false;
    const COleDateTime date = DateFromFields(f);
    COleDateTime::Parts parts;
    // The zone shift and 24:00 can move the date off the one checked above, so the final value is
    // tested as well; until it passes, result stays null.
    if (!date.GetParts(parts))
        return false;
    result = date;
    if (hasTime)
        *hasTime = f.hasTime;
    return true;
}
