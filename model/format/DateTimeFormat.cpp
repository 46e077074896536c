/*
 * Turns a date into text by expanding "%" templates under the settings held in the object. The
 * settings start as U.S. English; a locale can replace them, and names, designators and separators
 * it does not answer keep the value the member already holds. FormatDateTime settles null and
 * unreadable dates, fetches the template for the code and passes it with the split date to
 * FormatWithTemplate, which hands each conversion to AppendConversion. The local flag travels down
 * this path and affects only the padding of day, month and hour; separators, names and the clock
 * setting apply in both modes.
 */
#include "model/format/DateTimeFormat.h"

#include "model/format/DateTimeTemplates.h"
#include "model/format/IsoWeek.h"
#include "model/format/Numbering.h"

#include <charconv>
#include <iterator>
#include <type_traits>

namespace {

// Monday comes first because AppendConversion looks names up with mondayWeekday, where Monday is
// 0; the short names must keep the same order.
const char* const kDefaultDayNames[] = {"Monday", "Tuesday",  "Wednesday", "Thursday",
                                        "Friday", "Saturday", "Sunday"};
const char* const kDefaultShortDayNames[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
const char* const kDefaultMonthNames[] = {"January", "February", "March",     "April",   "May",      "June",
                                          "July",    "August",   "September", "October", "November",
                                          "December"};
const char* const kDefaultShortMonthNames[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                               "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

struct MissingDateText {
    int language;
    const char* text; // UTF-8
};

// The text of a null date by primary language; others take "NA".
const MissingDateText kMissingDateTexts[] = {
    {Lang::French, "NC"},   {Lang::German, "NV"},   {Lang::Japanese, "N/A"},
    {Lang::Korean, "미정"}, {Lang::Norwegian, "-"},
};

// Expects a primary language id, not a whole locale id, so LoadWordsFromLocale reduces its LCID
// first. The entries are decoded as UTF-8 because the Korean text does not fit Latin-1.
QString MissingDateTextOf(int language)
{
    for (const MissingDateText& entry : kMissingDateTexts)
        if (entry.language == language)
            return QString::fromUtf8(entry.text);
    return QStringLiteral("NA");
}

// N is deduced from both arrays, so a default table whose length differs from the member's does
// not compile.
template <std::size_t N>
void SetNames(std::array<QString, N>& names, const char* const (&defaults)[N])
{
    for (std::size_t i = 0; i < N; ++i)
        names[i] = QLatin1String(defaults[i]);
}

// Each name is passed as its own fallback. The names of one kind must be consecutive LocaleItem
// values, as first + 2 has to mean the third day or month.
template <std::size_t N>
void LoadNames(std::array<QString, N>& names, LCID lcid, LocaleItem first)
{
    for (std::size_t i = 0; i < N; ++i)
        names[i] = GetLocaleString(lcid, first + static_cast<int>(i), names[i]);
}

// An index outside the table gives an empty string instead of a read past the array: month 0 would
// arrive as index -1 and print nothing.
template <std::size_t N>
QString NameAt(const std::array<QString, N>& names, int index)
{
    return index >= 0 && index < static_cast<int>(N) ? names[static_cast<std::size_t>(index)] : QString();
}

// value in decimal, padded with zeros to width digits.
void AppendNumber(QString& out, int value, int width)
{
    char digits[16];
    const auto end = std::to_chars(std::begin(digits), std::end(digits), value).ptr;
    // The width is a minimum: 7 at width 2 becomes "07", but 12 at width 1 stays "12".
    for (auto length = end - digits; length < width; ++length)
        out += QLatin1Char('0');
    out += QLatin1String(digits, end);
}

// Week of the year, the week starting on weekday 0 of the given count: the
// week that holds January 1 is week 0.
int WeekOfYear(int dayOfYear, int weekday)
{
    // dayOfYear counts from 0. If January 1 is a Wednesday, Sunday January 5 has dayOfYear 4 and
    // weekday 0: 4 / 7 is 0, and 4 > 0 adds 1, so it opens week 1. Saturday January 4 gives 3 > 6,
    // false, and stays in week 0.
    return dayOfYear / 7 + (dayOfYear % 7 > weekday ? 1 : 0);
}

} // namespace

CDateTimeFormat::CDateTimeFormat()
{
    SetDefaults();
}

// Copies every setting when the other object is a date format too; any other kind of format leaves
// this one unchanged.
void CDateTimeFormat::CopyFrom(const CFormatBase& other)
{
    if (const auto* format = dynamic_cast<const CDateTimeFormat*>(&other))
        *this = *format;
}

void CDateTimeFormat::SetDefaults()
{
    m_showSeconds = 0;
    m_dateOrder = DateOrder::MonthDayYear;
    m_24HourClock = 0;
    m_hourLeadingZero = 0;
    m_amDesignator = QStringLiteral("AM");
    m_pmDesignator = QStringLiteral("PM");
    m_dayLeadingZero = 0;
    m_monthLeadingZero = 0;
    m_timeSeparator = QStringLiteral(":");
    m_dateSeparator = QStringLiteral("/");
    m_fourDigitYear = 0;
    SetNames(m_dayNames, kDefaultDayNames);
    SetNames(m_shortDayNames, kDefaultShortDayNames);
    SetNames(m_monthNames, kDefaultMonthNames);
    SetNames(m_shortMonthNames, kDefaultShortMonthNames);
    m_missingDateText = QStringLiteral("NA");
    m_firstDayOfWeek = 6;
}

// Locale 0 is the user's default with or without the flag, as the system
// answers the neutral locale with the user's settings.
void CDateTimeFormat::LoadFromLocale(LCID locale, bool /*useUserDefault*/)
{
    // The calls below pass the members' current values as fallbacks, so without this reset a
    // second load could keep settings of the previous locale. It also turns seconds off, which no
    // locale item sets again.
    SetDefaults();
    // Locale 0 is resolved here because LoadWordsFromLocale chooses the missing-date text by the
    // language in the id, and 0 names no particular language.
    const LCID lcid = locale != 0 ? locale : LocaleInfo().UserDefaultLocale();
    m_dateOrder = GetLocaleDateOrder(lcid);
    m_24HourClock = GetLocaleInt(lcid, LocaleItem::TimeFormat24, m_24HourClock);
    m_hourLeadingZero = GetLocaleInt(lcid, LocaleItem::HourLeadingZero, m_hourLeadingZero);
    m_dayLeadingZero = GetLocaleInt(lcid, LocaleItem::DayLeadingZero, m_dayLeadingZero);
    m_monthLeadingZero = GetLocaleInt(lcid, LocaleItem::MonthLeadingZero, m_monthLeadingZero);
    m_fourDigitYear = GetLocaleInt(lcid, LocaleItem::FourDigitYear, m_fourDigitYear);
    m_firstDayOfWeek = GetLocaleInt(0, LocaleItem::FirstDayOfWeek, m_firstDayOfWeek);
    m_amDesignator = GetLocaleString(lcid, LocaleItem::AmDesignator, m_amDesignator);
    m_pmDesignator = GetLocaleString(lcid, LocaleItem::PmDesignator, m_pmDesignator);
    m_timeSeparator = GetLocaleString(lcid, LocaleItem::TimeSeparator, m_timeSeparator);
    m_dateSeparator = GetLocaleString(lcid, LocaleItem::DateSeparator, m_dateSeparator);
    LoadWordsFromLocale(lcid);
}

// Names the locale does not answer survive, but the missing-date text is replaced on each call:
// after German, loading an unlisted language puts "NA" back. Separators, designators and date
// order are not touched.
void CDateTimeFormat::LoadWordsFromLocale(LCID locale)
{
    LoadNames(m_dayNames, locale, LocaleItem::DayName1);
    LoadNames(m_shortDayNames, locale, LocaleItem::ShortDayName1);
    LoadNames(m_monthNames, locale, LocaleItem::MonthName1);
    LoadNames(m_shortMonthNames, locale, LocaleItem::ShortMonthName1);
    m_missingDateText = MissingDateTextOf(PrimaryLanguageOf(locale));
}

QString CDateTimeFormat::MissingDateText(int language)
{
    return MissingDateTextOf(language);
}

QString CDateTimeFormat::FormatDateTime(const COleDateTime& date, int code) const
{
    if (date.IsNull())
        return m_missingDateText;
    COleDateTime::Parts parts;
    if (!date.GetParts(parts))
        return QStringLiteral("invalid");
    // DateFormatTemplate does the same check, but the mode below is derived from the code as well:
    // without this line code 100 would get template 0 and yet be written in plain mode.
    if (code < 0 || code >= DateTimeCodes::Count)
        code = 0;
    return FormatWithTemplate(DateFormatTemplate(code, m_dateOrder), parts, code < DateTimeCodes::FirstFixed);
}

QString CDateTimeFormat::FormatWithTemplate(QAnyStringView format, const COleDateTime::Parts& parts,
                                            bool local) const
{
    const auto expand = [&](auto view) {
        QString out;
        out.reserve(view.size() + 16);
        // A conversion takes two characters: the ++i inside the condition steps onto the letter,
        // and the loop's own ++i steps past it. In plain mode "%d-%m" for March 7 gives "07", the
        // copied "-", then "03".
        for (qsizetype i = 0; i < view.size(); ++i) {
            const QChar c(view[i]);
            if (c != QLatin1Char('%'))
                out += c;
            else if (++i < view.size())
                AppendConversion(out, QChar(view[i]), parts, local);
            else
                out += c; // a lone "%" at the end stays
        }
        return out;
    };
    // The lambda receives the view type the caller passed, so the Latin-1 templates of the tables
    // are expanded without conversion. For UTF-8 the temporary QString lives until expand returns,
    // which keeps the view onto it valid.
    return format.visit([&](auto view) {
        // UTF-8 is read by characters, not bytes.
        if constexpr (std::is_same_v<decltype(view), QUtf8StringView>)
            return expand(QStringView(view.toString()));
        else
            return expand(view);
    });
}

void CDateTimeFormat::AppendConversion(QString& out, QChar conversion, const COleDateTime::Parts& parts,
                                       bool local) const
{
    // One digit is allowed only in local mode with the leading zero switched off: March 7 is then
    // "3" and "7", otherwise "03" and "07". Minutes and seconds always take two digits.
    const int dayWidth = local && !m_dayLeadingZero ? 1 : 2;
    const int monthWidth = local && !m_monthLeadingZero ? 1 : 2;
    const int hourWidth = local && !m_hourLeadingZero ? 1 : 2;
    // dayOfWeek has Sunday as 0; this shift makes Monday (1) 0 and Sunday 6, to match the name
    // tables.
    const int mondayWeekday = (parts.dayOfWeek + 6) % 7;
    const int quarter = (parts.month - 1) / 3 + 1;
    const int half = (parts.month - 1) / 6 + 1;
    // Declared ahead of the switch because C++ forbids a jump to a later case label past an
    // initialized variable in the same scope.
    int isoYear = 0, isoWeek = 0, isoWeekday = 0;
    switch (conversion.unicode()) {
    case '-': out += m_dateSeparator; return;
    case ':': out += m_timeSeparator; return;
    case 'A': out += NameAt(m_dayNames, mondayWeekday); return;
    case 'a': out += NameAt(m_shortDayNames, mondayWeekday); return;
    case 'B': out += NameAt(m_monthNames, parts.month - 1); return;
    case 'b': out += NameAt(m_shortMonthNames, parts.month - 1); return;
    case 'C':
        if (m_fourDigitYear)
            AppendNumber(out, parts.year, 4);
        else
            AppendNumber(out, parts.year % 100, 2);
        return;
    case 'Y': AppendNumber(out, parts.year, 4); return;
    case 'y': AppendNumber(out, parts.year % 100, 2); return;
    // The ISO year can differ from the calendar year near January 1, so %V belongs with %G or %g,
    // not %Y: 2021-01-01 is 2020-W53-5.
    case 'G':
    case 'g':
    case 'V':
    case 'v':
        GetIsoWeek(parts.year, parts.month, parts.day, isoYear, isoWeek, isoWeekday);
        if (conversion == QLatin1Char('G'))
            AppendNumber(out, isoYear, 4);
        else if (conversion == QLatin1Char('g'))
            AppendNumber(out, isoYear % 100, 2);
        else if (conversion == QLatin1Char('V'))
            AppendNumber(out, isoWeek, 2);
        else
            AppendNumber(out, isoWeekday, 1);
        return;
    case 'm': AppendNumber(out, parts.month, monthWidth); return;
    case 'd': AppendNumber(out, parts.day, dayWidth); return;
    case 'H': AppendNumber(out, parts.hour, hourWidth); return;
    // Hours 0 and 12 both leave remainder 0 and must show as 12; 17 shows as 5.
    case 'I': AppendNumber(out, parts.hour % 12 == 0 ? 12 : parts.hour % 12, hourWidth); return;
    case 'M': AppendNumber(out, parts.minute, 2); return;
    case 'S': AppendNumber(out, parts.second, 2); return;
    case 'p': out += parts.hour < 12 ? m_amDesignator : m_pmDesignator; return;
    case 'X': AppendTime(out, parts, local); return;
    case 'j': AppendNumber(out, parts.dayOfYear + 1, 3); return;
    case 'w': AppendNumber(out, parts.dayOfWeek, 1); return;
    // Sunday 2004-03-07 has dayOfYear 66, which is 9 weeks and 3 days. %U compares 3 with weekday
    // 0 and gives "10", %u adds one for "11", and %W compares 3 with weekday 6 and gives "09".
    case 'U': AppendNumber(out, WeekOfYear(parts.dayOfYear, parts.dayOfWeek), 2); return;
    case 'u': AppendNumber(out, WeekOfYear(parts.dayOfYear, parts.dayOfWeek) + 1, 2); return;
    case 'W': AppendNumber(out, WeekOfYear(parts.dayOfYear, mondayWeekday), 2); return;
    case 'Q': AppendNumber(out, quarter, 1); return;
    case 'q': AppendNumber(out, quarter, 1); out += GetOrdinalSuffix(quarter); return;
    case 'L': AppendNumber(out, half, 1); return;
    case 'l': AppendNumber(out, half, 1); out += GetOrdinalSuffix(half); return;
    // Only the "%" is dropped, so "%%" yields "%" and an unknown "%Z" yields "Z".
    default: out += conversion; return;
    }
}

// Writes the "%X" part. At 17:30 the defaults give "5:30 PM" in local mode and "05:30 PM" in plain
// mode; with the 24-hour clock both give "17:30".
void CDateTimeFormat::AppendTime(QString& out, const COleDateTime::Parts& parts, bool local) const
{
    const int hour = m_24HourClock ? parts.hour : (parts.hour % 12 == 0 ? 12 : parts.hour % 12);
    AppendNumber(out, hour, local && !m_hourLeadingZero ? 1 : 2);
    out += m_timeSeparator;
    AppendNumber(out, parts.minute, 2);
    if (m_showSeconds) {
        out += m_timeSeparator;
        AppendNumber(out, parts.second, 2);
    }
    // Chosen from parts.hour, since hour may already be reduced to 1-12. The blank is added only
    // together with a designator, so an empty one leaves no trailing space.
    const QString& designator = parts.hour < 12 ? m_amDesignator : m_pmDesignator;
    if (!m_24HourClock && !designator.isEmpty())
        out += QLatin1Char(' ') + designator;
}
