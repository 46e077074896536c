// Reading dates and times typed in the user's conventions.
#include "model/format/DateTimeFormat.h"

#include "model/format/IsoDateTime.h"

#include <QStringView>

#include <array>

namespace {

constexpr int kMaxTokens = 10;
constexpr int kMaxDigits = 5;
constexpr int kMaxFields = 6; // three date fields, hour, minute, second
constexpr int kYearAsWrittenDigits = 4; // "0045" is the year 45, not 1945

struct Token {
    QStringView text;
    bool digits = false;
};

struct Tokens {
    std::array<Token, kMaxTokens> items;
    int count = 0;
};

bool IsDecimalDigit(QChar c)
{
    return c.isDigit() && c.digitValue() >= 0;
}

// Runs of letters and runs of digits; anything else separates. False when
// there are more than the parser reads.
bool Tokenize(QStringView text, Tokens& tokens)
{
    qsizetype i = 0;
    while (i < text.size()) {
        const bool letters = text[i].isLetter();
        if (!letters && !IsDecimalDigit(text[i])) {
            ++i;
            continue;
        }
        const qsizetype start = i;
        while (i < text.size() && (letters ? text[i].isLetter() : IsDecimalDigit(text[i])))
            ++i;
        if (tokens.count == kMaxTokens)
            return false;
        tokens.items[static_cast<std::size_t>(tokens.count++)] = {text.mid(start, i - start), !letters};
    }
    return true;
}

int ReadDigits(QStringView digits)
{
    int value = 0;
    for (const QChar c : digits)
        value = value * 10 + c.digitValue();
    return value;
}

// 1-based index of the first name that the token begins, or 0.
template <std::size_t N>
int NameStartedBy(QStringView token, const std::array<QString, N>& names,
                  const std::array<QString, N>& shortNames)
{
    for (std::size_t i = 0; i < N; ++i)
        if (names[i].startsWith(token, Qt::CaseInsensitive) ||
            shortNames[i].startsWith(token, Qt::CaseInsensitive))
            return static_cast<int>(i) + 1;
    return 0;
}

// 1-based index of the day whose name or short name the token is (ignoring
// case and the short name's dots: "Di" for "Di."), or 0.
int DayNamed(QStringView token, const std::array<QString, 7>& names, const std::array<QString, 7>& shortNames)
{
    const auto letters = [](const QString& name) {
        QString kept;
        for (const QChar c : name)
            if (c.isLetter())
                kept += c;
        return kept;
    };
    for (std::size_t i = 0; i < names.size(); ++i)
        if (token.compare(names[i], Qt::CaseInsensitive) == 0 ||
            token.compare(letters(shortNames[i]), Qt::CaseInsensitive) == 0)
            return static_cast<int>(i) + 1;
    return 0;
}

// Where the designator stands as a word of its own: "5pm" holds "PM", "Campo" does not hold "am".
qsizetype FindDesignator(const QString& text, const QString& designator)
{
    for (qsizetype at = text.indexOf(designator, 0, Qt::CaseInsensitive); at >= 0;
         at = text.indexOf(designator, at + 1, Qt::CaseInsensitive)) {
        const qsizetype end = at + designator.size();
        const bool letterBefore = at > 0 && text[at - 1].isLetter() && designator[0].isLetter();
        const bool letterAfter = end < text.size() && text[end].isLetter() && designator.back().isLetter();
        if (!letterBefore && !letterAfter)
            return at;
    }
    return -1;
}

QString WithoutPunctuationAndSpace(const QString& text)
{
    QString result;
    for (const QChar c : text)
        if (!c.isPunct() && !c.isSpace())
            result += c;
    return result;
}

// Minutes of the time of day; a time of exactly one day is 24:00.
int TimeOfDayMinutes(const COleDateTime& time)
{
    COleDateTime::Parts parts;
    if (!time.GetParts(parts))
        return 0;
    if (time.m_dt == 1.0)
        return 24 * 60;
    return parts.hour * 60 + parts.minute;
}

// Where year, month and day stand among three date fields.
struct DateFieldOrder {
    int year, month, day;
};

constexpr DateFieldOrder kMonthDayYear{2, 0, 1}, kDayMonthYear{2, 1, 0}, kYearMonthDay{0, 1, 2},
    kYearDayMonth{0, 2, 1};

// Numbers alone follow the date order; a month name says where the month
// stands and the others fall around it.
DateFieldOrder DateFieldOrderOf(int monthNamePosition, DateOrder dateOrder)
{
    switch (monthNamePosition) {
    case 0: return kMonthDayYear;
    case 1:
        return dateOrder == DateOrder::YearMonthDay ? kYearMonthDay : kDayMonthYear;
    case 2: return kYearDayMonth;
    default:
        return dateOrder == DateOrder::DayMonthYear   ? kDayMonthYear
               : dateOrder == DateOrder::YearMonthDay ? kYearMonthDay
                                                      : kMonthDayYear;
    }
}

// Two-digit years: below 39 in this century, else in the last.
int FullYear(int year)
{
    if (year < 39)
        return year + 2000;
    if (year < 100)
        return year + 1900;
    return year;
}

// A two-digit year in the century its weekday fits: "Mon 3/6/45" is in
// 2045, a Monday (March 6, 1945 was a Tuesday). Without a weekday, or when
// neither century's date falls on it, the year is FullYear's. weekday is 1
// Monday ... 7 Sunday, 0 for none.
int YearOfWeekday(int year, int month, int day, int weekday)
{
    const int windowed = FullYear(year);
    if (weekday == 0 || year >= 100)
        return windowed;
    const auto fits = [&](int candidate) {
        const COleDateTime date(candidate, month, day, 0, 0, 0);
        // COleDateTime counts from Sunday (1).
        return date.IsValid() && date.GetDayOfWeek() == weekday % 7 + 1;
    };
    const int other = windowed < 2000 ? windowed + 100 : windowed - 100;
    return !fits(windowed) && fits(other) ? other : windowed;
}

// Hour 24 with no minutes is the end of the day, 00:00 of the next date.
bool MakeDateTime(int year, int month, int day, int hour, int minute, COleDateTime& result)
{
    const bool endOfDay = hour == 24 && minute == 0;
    if (month < 1 || month > 12 || day < 0 || day > 31 || hour < 0 || (hour > 23 && !endOfDay) ||
        minute < 0 || minute > 59)
        return false;
    COleDateTime date(year, month, day, endOfDay ? 0 : hour, minute, 0);
    if (endOfDay)
        date = AddDays(date, 1);
    if (!date.IsValid())
        return false;
    result = date;
    return true;
}

} // namespace

CDateTimeFormat::Designator CDateTimeFormat::RemoveDesignator(QString& text) const
{
    const std::pair<QString, Designator> candidates[] = {
        {m_pmDesignator, Designator::Pm},
        {m_amDesignator, Designator::Am},
        {WithoutPunctuationAndSpace(m_pmDesignator), Designator::Pm},
        {WithoutPunctuationAndSpace(m_amDesignator), Designator::Am},
    };
    for (const auto& [designator, kind] : candidates) {
        // An empty designator (24-hour locales) is never found.
        if (designator.isEmpty())
            continue;
        const qsizetype at = FindDesignator(text, designator);
        if (at >= 0) {
            text.remove(at, designator.size());
            return kind;
        }
    }
    return Designator::None;
}

bool CDateTimeFormat::ParseDateTime(const QString& text, COleDateTime& result,
                                    const COleDateTime& defaultTime) const
{
    result = COleDateTime::Null();
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty() || trimmed.compare(m_missingDateText.trimmed(), Qt::CaseInsensitive) == 0)
        return true;
    bool hasTime = false;
    if (ParseIsoDateTime(trimmed, result, &hasTime)) {
        // A date alone takes the default time, as typed dates do.
        if (!hasTime)
            result = AddDays(result, TimeOfDayMinutes(defaultTime) / 1440.0);
        if (result.IsValid())
            return true;
    }
    if (ParseGeneral(trimmed, result, defaultTime))
        return true;
    result = COleDateTime::Null();
    return false;
}

bool CDateTimeFormat::ParseGeneral(const QString& input, COleDateTime& result,
                                   const COleDateTime& defaultTime) const
{
    QString text = input;
    const Designator designator = RemoveDesignator(text);
    Tokens tokens;
    if (!Tokenize(text, tokens))
        return false;

    int first = 0;
    int weekday = 0;
    if (tokens.count > 0 && !tokens.items[0].digits &&
        NameStartedBy(tokens.items[0].text, m_dayNames, m_shortDayNames) > 0) {
        first = 1;
        weekday = DayNamed(tokens.items[0].text, m_dayNames, m_shortDayNames);
    }

    // The fields in the order typed; a month name stands in its own place.
    std::array<int, kMaxFields> fields{};
    std::array<qsizetype, kMaxFields> digits{}; // of each number field
    int count = 0;
    int monthNamePosition = -1;
    for (int i = first; i < tokens.count; ++i) {
        const Token& token = tokens.items[static_cast<std::size_t>(i)];
        if (count == kMaxFields)
            return false;
        if (token.digits) {
            if (token.text.size() > kMaxDigits)
                return false;
            digits[static_cast<std::size_t>(count)] = token.text.size();
            fields[static_cast<std::size_t>(count++)] = ReadDigits(token.text);
            continue;
        }
        const int month = count < 3 && monthNamePosition < 0
                              ? NameStartedBy(token.text, m_monthNames, m_shortMonthNames)
                              : 0;
        if (month == 0)
            return false;
        monthNamePosition = count;
        fields[static_cast<std::size_t>(count++)] = month;
    }
    if (count == 0 || (count == 1 && monthNamePosition == 0))
        return false;
    // A designator asks for a time; without an hour the text is not clear.
    if (designator != Designator::None && count < 4)
        return false;

    int year = 0, month = 0, day = 0;
    const auto f = [&fields](int i) { return fields[static_cast<std::size_t>(i)]; };
    if (count < 3) {
        const COleDateTime now = COleDateTime::GetCurrentTime();
        year = now.GetYear();
        month = now.GetMonth();
    }
    if (count == 1) {
        day = f(0);
    } else if (count == 2) {
        const bool dayFirst =
            monthNamePosition == 1 || (monthNamePosition < 0 && m_dateOrder == DateOrder::DayMonthYear);
        day = dayFirst ? f(0) : f(1);
        month = dayFirst ? f(1) : f(0);
    } else {
        const DateFieldOrder order = DateFieldOrderOf(monthNamePosition, m_dateOrder);
        month = f(order.month);
        day = f(order.day);
        // A year of four digits is the year written, even one no date can
        // hold ("0045"): only shorter ones have a century to choose.
        year = digits[static_cast<std::size_t>(order.year)] >= kYearAsWrittenDigits
                   ? f(order.year)
                   : YearOfWeekday(f(order.year), month, day, weekday);
    }

    const int defaultMinutes = TimeOfDayMinutes(defaultTime);
    int hour = count >= 4 ? f(3) : defaultMinutes / 60;
    const int minute = count >= 5 ? f(4) : (count >= 4 ? 0 : defaultMinutes % 60);
    if (count == 6 && f(5) > 60)
        return false;
    if (designator == Designator::Pm && hour < 12)
        hour += 12;
    else if (designator == Designator::Am && hour == 12)
        hour = 0;
    return MakeDateTime(year, month, day, hour, minute, result);
}

bool CDateTimeFormat::ParseTimeText(const QString& input, COleDateTime& result) const
{
    result = COleDateTime::Null();
    QString rest = input;
    const Designator designator = RemoveDesignator(rest);
    const QStringView text = QStringView(rest).trimmed();

    // hour, or hour, separator and minute; one or two digits each.
    const auto readNumber = [&text](qsizetype& pos, int& value) {
        const qsizetype start = pos;
        while (pos < text.size() && pos - start < 2 && text[pos] >= QLatin1Char('0') &&
               text[pos] <= QLatin1Char('9'))
            ++pos;
        value = ReadDigits(text.mid(start, pos - start));
        return pos > start;
    };
    qsizetype pos = 0;
    int hour = 0, minute = 0;
    if (!readNumber(pos, hour))
        return false;
    if (pos < text.size()) {
        const QStringView after = text.mid(pos);
        if (!m_timeSeparator.isEmpty() && after.startsWith(m_timeSeparator))
            pos += m_timeSeparator.size();
        else if (after.startsWith(QLatin1Char(':')))
            ++pos;
        else
            return false;
        if (!readNumber(pos, minute) || pos < text.size())
            return false;
    }

    if (hour > 24 || (designator != Designator::None && hour > 12) || minute > 59 ||
        (hour == 24 && minute > 0))
        return false;
    if (designator == Designator::Pm && hour < 12)
        hour += 12;
    else if (designator == Designator::Am && hour == 12)
        hour = 0;
    // 24:00 stays the end of the day: one whole day.
    result = COleDateTime((hour * 60 + minute) / 1440.0);
    return true;
}
