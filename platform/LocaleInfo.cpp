/*
 * Answers questions about regional settings as text, numbers included, for a numeric locale id and
 * an item. The getters at the end ask whichever CLocaleInfo is installed; until SetLocaleInfo
 * installs one, CQtLocaleInfo works the answers out from QLocale, reading date and time layout off
 * Qt's format patterns. CFixedLocaleInfo answers from a stored table instead, with ready sets for
 * four locales. Both must use the same number codes. An item without an answer is nullopt, which
 * the getters turn into a default.
 */
#include "platform/LocaleInfo.h"

#include "platform/InstalledService.h"

#include <QLocale>

#include <algorithm>

namespace {

// Starts without a service, so CQtLocaleInfo answers. The getters come here through LocaleInfo()
// at each call, so a newly installed service takes effect at once.
CInstalledService<CLocaleInfo, CQtLocaleInfo> g_localeInfo;

struct LanguageId {
    QLocale::Language language;
    int primary;
};

// Windows primary language ids of the languages Qt knows by another number.
const LanguageId kLanguageIds[] = {
    {QLocale::Arabic, 1},     {QLocale::Bulgarian, 2}, {QLocale::Catalan, 3},    {QLocale::Chinese, 4},
    {QLocale::Czech, 5},      {QLocale::Danish, 6},    {QLocale::German, 7},     {QLocale::Greek, 8},
    {QLocale::English, 9},    {QLocale::Spanish, 10},  {QLocale::Finnish, 11},   {QLocale::French, 12},
    {QLocale::Hebrew, 13},    {QLocale::Hungarian, 14}, {QLocale::Icelandic, 15}, {QLocale::Italian, 16},
    {QLocale::Japanese, 17},  {QLocale::Korean, 18},   {QLocale::Dutch, 19},     {QLocale::NorwegianBokmal, 20},
    {QLocale::NorwegianNynorsk, 20}, {QLocale::Polish, 21}, {QLocale::Portuguese, 22}, {QLocale::Romanian, 24},
    {QLocale::Russian, 25},   {QLocale::Croatian, 26}, {QLocale::Slovak, 27},    {QLocale::Albanian, 28},
    {QLocale::Swedish, 29},   {QLocale::Thai, 30},     {QLocale::Turkish, 31},   {QLocale::Indonesian, 33},
    {QLocale::Ukrainian, 34}, {QLocale::Slovenian, 36}, {QLocale::Estonian, 37}, {QLocale::Latvian, 38},
    {QLocale::Lithuanian, 39}, {QLocale::Vietnamese, 42},
};

// Looks at the language alone, so its regions share one id with sublanguage 1: de_DE and de_AT
// both give MakeLcid(7, 1). A language without a row is given the id of English.
LCID LcidOf(const QLocale& locale)
{
    for (const LanguageId& entry : kLanguageIds)
        if (entry.language == locale.language())
            return MakeLcid(entry.primary, 1);
    return MakeLcid(9, 1);
}

QLocale QLocaleOf(LCID lcid)
{
    const int primary = PrimaryLanguageOf(lcid);
    // The user's own id has to lead back to the system locale, because a QLocale made from the
    // language alone would lose the region. On a de_AT system the id is MakeLcid(7, 1), and asking
    // with it keeps the Austrian settings.
    if (lcid == 0 || LcidOf(QLocale::system()) == lcid)
        return QLocale::system();
    // The first row with the number wins, so 20 becomes NorwegianBokmal, and the order of those
    // two rows matters. The sublanguage is ignored here: Qt chooses the region for the language.
    for (const LanguageId& entry : kLanguageIds)
        if (entry.primary == primary)
            return QLocale(entry.language);
    return QLocale::system();
}

// Answers travel as text, so codes become digits here and GetLocaleInt parses them back. A bool
// argument turns into "0" or "1".
QString Number(int n)
{
    return QString::number(n);
}

// From the order of the fields in the short date pattern.
DateOrder DateOrderOfPattern(const QString& pattern)
{
    // A field the pattern lacks has position -1, hence the tests for >= 0. "yyyy-MM-dd" has y at
    // 0, M at 5 and d at 8, so the year leads.
    const auto d = pattern.indexOf(QLatin1Char('d'));
    const auto m = pattern.indexOf(QLatin1Char('M'));
    const auto y = pattern.indexOf(QLatin1Char('y'));
    if (y >= 0 && (m < 0 || y < m) && (d < 0 || y < d))
        return DateOrder::YearMonthDay;
    // "dd.MM.yy" has d at 0 and M at 3, so the day leads.
    if (d >= 0 && m >= 0 && d < m)
        return DateOrder::DayMonthYear;
    // Takes "M/d/yy" and whatever fits neither test above.
    return DateOrder::MonthDayYear;
}

// The separator between the first two fields of a date or time pattern.
QString SeparatorOf(const QString& pattern, const QString& fieldLetters, const QString& fallback)
{
    // Goes to the first field and past it, then collects what stands before the next one:
    // "dd.MM.yy" passes "dd" and finds ".".
    qsizetype i = 0;
    while (i < pattern.size() && !fieldLetters.contains(pattern[i]))
        ++i;
    while (i < pattern.size() && fieldLetters.contains(pattern[i]))
        ++i;
    QString separator;
    // A quote or a blank ends the separator, so "d. M. yyyy" gives "." without its space, while
    // "HH 'h' mm" yields nothing and gets the fallback.
    while (i < pattern.size() && !fieldLetters.contains(pattern[i]) && pattern[i] != QLatin1Char('\'') &&
           !pattern[i].isSpace())
        separator += pattern[i++];
    return separator.isEmpty() ? fallback : separator.left(1);
}

} // namespace

// Measures each run of the letter and wants a length of exactly two. "dd.MM.yy" is true for 'd',
// but the "dddd" of a day's name is not, and is passed over whole so that its last two letters are
// not counted as a pair.
bool PatternHasLeadingZero(const QString& pattern, QChar letter)
{
    for (qsizetype i = 0; i < pattern.size();) {
        qsizetype run = 0;
        while (i + run < pattern.size() && pattern[i + run] == letter)
            ++run;
        if (run == 2)
            return true;
        // Where the letter does not stand, run is 0; a step of at least one keeps the loop moving.
        i += std::max<qsizetype>(run, 1);
    }
    return false;
}

CLocaleInfo& LocaleInfo()
{
    return g_localeInfo.Get();
}

CLocaleInfo* SetLocaleInfo(CLocaleInfo* info)
{
    return g_localeInfo.Install(info);
}

// The id carries the language but not the region. QLocaleOf recognises it and returns to the full
// system locale.
LCID CQtLocaleInfo::UserDefaultLocale() const
{
    return LcidOf(QLocale::system());
}

std::optional<QString> CQtLocaleInfo::Value(LCID lcid, LocaleItem item) const
{
    const QLocale locale = QLocaleOf(lcid);
    const QString shortDate = locale.dateFormat(QLocale::ShortFormat);
    const QString shortTime = locale.timeFormat(QLocale::ShortFormat);
    const int itemIndex = static_cast<int>(item);
    // The name items have to be consecutive in LocaleItem, Monday and January first, because the
    // distance from the first one gives Qt's number: two past DayName1 is 2 + 1 = 3, Wednesday.
    if (item >= LocaleItem::DayName1 && item <= LocaleItem::DayName7)
        return locale.dayName(itemIndex - static_cast<int>(LocaleItem::DayName1) + 1, QLocale::LongFormat);
    if (item >= LocaleItem::ShortDayName1 && item <= LocaleItem::ShortDayName7)
        return locale.dayName(itemIndex - static_cast<int>(LocaleItem::ShortDayName1) + 1, QLocale::ShortFormat);
    // The standalone form is the name of a month without a day beside it. Languages such as Polish
    // and Russian inflect the name inside a date, so the two forms differ there.
    if (item >= LocaleItem::MonthName1 && item <= LocaleItem::MonthName12)
        return locale.standaloneMonthName(itemIndex - static_cast<int>(LocaleItem::MonthName1) + 1,
                                          QLocale::LongFormat);
    if (item >= LocaleItem::ShortMonthName1 && item <= LocaleItem::ShortMonthName12)
        return locale.standaloneMonthName(itemIndex - static_cast<int>(LocaleItem::ShortMonthName1) + 1,
                                          QLocale::ShortFormat);
    switch (item) {
    case LocaleItem::MeasurementSystem:
        // Only the metric system gives 0; Qt's U.S. and British imperial systems both give 1.
        return Number(locale.measurementSystem() == QLocale::MetricSystem ? 0 : 1);
    case LocaleItem::ListSeparator:
        // Derived from the decimal point, since a decimal comma cannot also part a list: "1,5;2,5"
        // still reads as two numbers.
        return locale.decimalPoint() == QStringLiteral(",") ? QStringLiteral(";") : QStringLiteral(",");
    case LocaleItem::PaperSize: {
        // Letter where the U.S. customary system rules, A4 elsewhere.
        const auto territory = locale.territory();
        const bool letter = territory == QLocale::UnitedStates || territory == QLocale::Canada ||
                            territory == QLocale::Mexico || territory == QLocale::Chile;
        // The same codes as in the fixed sets below, 1 in UsEnglish and 9 in the other three.
        return Number(letter ? 1 : 9);
    }
    case LocaleItem::DecimalSeparator:
    case LocaleItem::MonetaryDecimalSeparator:
        // Money and plain numbers share one answer here, while a fixed set stores the two items
        // separately.
        return locale.decimalPoint();
    case LocaleItem::ThousandSeparator:
    case LocaleItem::MonetaryThousandSeparator:
        return locale.groupSeparator();
    case LocaleItem::CurrencyDigits:
        return Number(2);
    case LocaleItem::CurrencySymbol:
        return locale.currencySymbol(QLocale::CurrencySymbol);
    case LocaleItem::PositiveCurrencyOrder: {
        // Where the symbol stands in the locale's own money text.
        const QString text = locale.toCurrencyString(1.0);
        const QString symbol = locale.currencySymbol(QLocale::CurrencySymbol);
        // "$1.00" starts with the symbol and goes on with "1", so it gives 0; "1,00 €" has a blank
        // before the symbol and gives 3. trimmed() also drops a no-break space, so that counts as
        // a blank too.
        const bool before = text.startsWith(symbol);
        const bool blank = before ? text.mid(symbol.size(), 1).trimmed().isEmpty()
                                  : text.chopped(symbol.size()).right(1).trimmed().isEmpty();
        return Number(before ? (blank ? 2 : 0) : (blank ? 3 : 1));
    }
    case LocaleItem::NegativeCurrencyOrder: {
        const QString text = locale.toCurrencyString(-1.0);
        const QString symbol = locale.currencySymbol(QLocale::CurrencySymbol);
        // The parentheses stand for the minus: "($1.00)" has the symbol at position 1 and gives 0,
        // and with the symbol elsewhere the code is 4.
        if (text.startsWith(QLatin1Char('(')))
            return Number(text.indexOf(symbol) == 1 ? 0 : 4);
        if (text.startsWith(symbol))
            return Number(2);
        // "-1,00 €" gives 8 for the blank before the symbol and "-1,00€" gives 5. A text such as
        // "-$1.00" neither starts nor ends with the symbol and falls through to 1.
        if (text.endsWith(symbol))
            return Number(text.chopped(symbol.size()).right(1).trimmed().isEmpty() ? 8 : 5);
        return Number(1);
    }
    case LocaleItem::DateOrder:
        return Number(DateOrderCode(DateOrderOfPattern(shortDate)));
    case LocaleItem::TimeFormat24:
        // A capital H is Qt's 24-hour field: "HH:mm" gives 1, "h:mm AP" gives 0.
        return Number(shortTime.contains(QLatin1Char('H')) ? 1 : 0);
    case LocaleItem::HourLeadingZero:
        // The pattern uses one hour letter or the other, so both are tried.
        return Number(PatternHasLeadingZero(shortTime, QLatin1Char('H')) ||
                      PatternHasLeadingZero(shortTime, QLatin1Char('h')));
    case LocaleItem::DayLeadingZero:
        return Number(PatternHasLeadingZero(shortDate, QLatin1Char('d')));
    case LocaleItem::MonthLeadingZero:
        return Number(PatternHasLeadingZero(shortDate, QLatin1Char('M')));
    case LocaleItem::FourDigitYear:
        return Number(shortDate.contains(QStringLiteral("yyyy")));
    case LocaleItem::FirstDayOfWeek:
        // Qt counts Monday as 1 ... Sunday as 7; the program 0 Monday ... 6 Sunday.
        return Number(static_cast<int>(locale.firstDayOfWeek()) - 1);
    case LocaleItem::AmDesignator:
        return locale.amText();
    case LocaleItem::PmDesignator:
        return locale.pmText();
    case LocaleItem::TimeSeparator:
        // The first argument after the pattern lists the letters that count as fields; what is not
        // among them may be a separator.
        return SeparatorOf(shortTime, QStringLiteral("hHmsaAp"), QStringLiteral(":"));
    case LocaleItem::DateSeparator:
        return SeparatorOf(shortDate, QStringLiteral("dMy"), QStringLiteral("/"));
    default:
        return std::nullopt;
    }
}

std::optional<QString> CFixedLocaleInfo::Value(LCID locale, LocaleItem item) const
{
    // Id 0 means this set, whatever its language. Otherwise only the languages are compared, so
    // the British set also answers for U.S. English, while the German one gives no answer and
    // leaves the caller with its default.
    if (locale != 0 && PrimaryLanguageOf(locale) != PrimaryLanguageOf(m_lcid))
        return std::nullopt;
    const auto it = m_values.find(item);
    if (it == m_values.end())
        return std::nullopt;
    return it->second;
}

namespace {

// The items from first on have to be consecutive, and names has to hold at least count entries:
// with the days and 7, names[6] goes to first + 6. Decoding as UTF-8 keeps "März" and "août"
// whole.
void SetNames(CFixedLocaleInfo& info, LocaleItem first, const char* const* names, int count)
{
    for (int i = 0; i < count; ++i)
        info.Set(first + i, QString::fromUtf8(names[i]));
}

} // namespace

CFixedLocaleInfo CFixedLocaleInfo::UsEnglish()
{
    CFixedLocaleInfo info(MakeLcid(Lang::English, 1)); // 0x0409
    static const char* const days[] = {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};
    static const char* const shortDays[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
    static const char* const months[] = {"January", "February", "March",     "April",   "May",      "June",
                                         "July",    "August",   "September", "October", "November", "December"};
    static const char* const shortMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    SetNames(info, LocaleItem::DayName1, days, 7);
    SetNames(info, LocaleItem::ShortDayName1, shortDays, 7);
    SetNames(info, LocaleItem::MonthName1, months, 12);
    SetNames(info, LocaleItem::ShortMonthName1, shortMonths, 12);
    // Texts in the codes CQtLocaleInfo derives, so readers need not know which one answers: the
    // money orders 0 and 0 mean "$1.00" and "($1.00)", and first day 6 is Sunday.
    const std::pair<LocaleItem, const char*> values[] = {
        {LocaleItem::MeasurementSystem, "1"},
        {LocaleItem::ListSeparator, ","},
        {LocaleItem::PaperSize, "1"},
        {LocaleItem::DecimalSeparator, "."},
        {LocaleItem::ThousandSeparator, ","},
        {LocaleItem::CurrencyDigits, "2"},
        {LocaleItem::CurrencySymbol, "$"},
        {LocaleItem::PositiveCurrencyOrder, "0"},
        {LocaleItem::NegativeCurrencyOrder, "0"},
        {LocaleItem::MonetaryDecimalSeparator, "."},
        {LocaleItem::MonetaryThousandSeparator, ","},
        {LocaleItem::DateOrder, "0"},
        {LocaleItem::TimeFormat24, "0"},
        {LocaleItem::HourLeadingZero, "0"},
        {LocaleItem::DayLeadingZero, "0"},
        {LocaleItem::MonthLeadingZero, "0"},
        {LocaleItem::FourDigitYear, "0"},
        {LocaleItem::FirstDayOfWeek, "6"},
        {LocaleItem::AmDesignator, "AM"},
        {LocaleItem::PmDesignator, "PM"},
        {LocaleItem::TimeSeparator, ":"},
        {LocaleItem::DateSeparator, "/"},
    };
    for (const auto& [item, value] : values)
        info.Set(item, QString::fromUtf8(value));
    return info;
}

CFixedLocaleInfo CFixedLocaleInfo::BritishEnglish()
{
    // What the list below does not name stays as in the U.S. set: the day and month names, the
    // separators, the currency digits and the order of positive sums. A change to UsEnglish
    // therefore reaches this set too.
    CFixedLocaleInfo info = UsEnglish();
    // The copy still carries the U.S. id; only the sublanguage changes.
    info.m_lcid = MakeLcid(Lang::English, 2); // 0x0809
    const std::pair<LocaleItem, const char*> values[] = {
        {LocaleItem::MeasurementSystem, "0"}, {LocaleItem::PaperSize, "9"},
        {LocaleItem::CurrencySymbol, "£"},    {LocaleItem::NegativeCurrencyOrder, "1"},
        {LocaleItem::DateOrder, "1"},         {LocaleItem::TimeFormat24, "1"},
        {LocaleItem::HourLeadingZero, "1"},   {LocaleItem::DayLeadingZero, "1"},
        {LocaleItem::MonthLeadingZero, "1"},  {LocaleItem::FourDigitYear, "1"},
        {LocaleItem::FirstDayOfWeek, "0"},    {LocaleItem::AmDesignator, "am"},
        {LocaleItem::PmDesignator, "pm"},
    };
    // Relies on Set replacing a value that is already there: the first day goes from 6, Sunday, to
    // 0, Monday, and negative sums from "($1.00)" to "-£1.00".
    for (const auto& [item, value] : values)
        info.Set(item, QString::fromUtf8(value));
    return info;
}

CFixedLocaleInfo CFixedLocaleInfo::German()
{
    CFixedLocaleInfo info(MakeLcid(Lang::German, 1)); // 0x0407
    static const char* const days[] = {"Montag", "Dienstag", "Mittwoch", "Donnerstag", "Freitag", "Samstag", "Sonntag"};
    static const char* const shortDays[] = {"Mo", "Di", "Mi", "Do", "Fr", "Sa", "So"};
    static const char* const months[] = {"Januar", "Februar", "März",      "April",   "Mai",      "Juni",
                                         "Juli",   "August",  "September", "Oktober", "November", "Dezember"};
    static const char* const shortMonths[] = {"Jan", "Feb", "Mrz", "Apr", "Mai", "Jun",
                                              "Jul", "Aug", "Sep", "Okt", "Nov", "Dez"};
    SetNames(info, LocaleItem::DayName1, days, 7);
    SetNames(info, LocaleItem::ShortDayName1, shortDays, 7);
    SetNames(info, LocaleItem::MonthName1, months, 12);
    SetNames(info, LocaleItem::ShortMonthName1, shortMonths, 12);
    // The decimal comma goes with the semicolon between list items, the same pairing CQtLocaleInfo
    // makes. Orders 3 and 8 put the symbol last after a blank, "1,00 €" and "-1,00 €".
    const std::pair<LocaleItem, const char*> values[] = {
        {LocaleItem::MeasurementSystem, "0"},
        {LocaleItem::ListSeparator, ";"},
        {LocaleItem::PaperSize, "9"},
        {LocaleItem::DecimalSeparator, ","},
        {LocaleItem::ThousandSeparator, "."},
        {LocaleItem::CurrencyDigits, "2"},
        {LocaleItem::CurrencySymbol, "€"},
        {LocaleItem::PositiveCurrencyOrder, "3"},
        {LocaleItem::NegativeCurrencyOrder, "8"},
        {LocaleItem::MonetaryDecimalSeparator, ","},
        {LocaleItem::MonetaryThousandSeparator, "."},
        {LocaleItem::DateOrder, "1"},
        {LocaleItem::TimeFormat24, "1"},
        {LocaleItem::HourLeadingZero, "1"},
        {LocaleItem::DayLeadingZero, "1"},
        {LocaleItem::MonthLeadingZero, "1"},
        {LocaleItem::FourDigitYear, "1"},
        {LocaleItem::FirstDayOfWeek, "0"},
        {LocaleItem::AmDesignator, ""},
        {LocaleItem::PmDesignator, ""},
        {LocaleItem::TimeSeparator, ":"},
        {LocaleItem::DateSeparator, "."},
    };
    for (const auto& [item, value] : values)
        info.Set(item, QString::fromUtf8(value));
    return info;
}

CFixedLocaleInfo CFixedLocaleInfo::French()
{
    CFixedLocaleInfo info(MakeLcid(Lang::French, 1)); // 0x040C
    static const char* const days[] = {"lundi", "mardi", "mercredi", "jeudi", "vendredi", "samedi", "dimanche"};
    static const char* const shortDays[] = {"lun.", "mar.", "mer.", "jeu.", "ven.", "sam.", "dim."};
    static const char* const months[] = {"janvier", "février", "mars",      "avril",   "mai",      "juin",
                                         "juillet", "août",    "septembre", "octobre", "novembre", "décembre"};
    static const char* const shortMonths[] = {"janv.", "févr.", "mars", "avr.", "mai",  "juin",
                                              "juil.", "août",  "sept.", "oct.", "nov.", "déc."};
    SetNames(info, LocaleItem::DayName1, days, 7);
    SetNames(info, LocaleItem::ShortDayName1, shortDays, 7);
    SetNames(info, LocaleItem::MonthName1, months, 12);
    SetNames(info, LocaleItem::ShortMonthName1, shortMonths, 12);
    // Parts from the German set in the thousand and date separators. The two bytes of the no-break
    // space become one character only because the values are decoded as UTF-8 below.
    const std::pair<LocaleItem, const char*> values[] = {
        {LocaleItem::MeasurementSystem, "0"},
        {LocaleItem::ListSeparator, ";"},
        {LocaleItem::PaperSize, "9"},
        {LocaleItem::DecimalSeparator, ","},
        {LocaleItem::ThousandSeparator, "\xC2\xA0"}, // a no-break space
        {LocaleItem::CurrencyDigits, "2"},
        {LocaleItem::CurrencySymbol, "€"},
        {LocaleItem::PositiveCurrencyOrder, "3"},
        {LocaleItem::NegativeCurrencyOrder, "8"},
        {LocaleItem::MonetaryDecimalSeparator, ","},
        {LocaleItem::MonetaryThousandSeparator, "\xC2\xA0"},
        {LocaleItem::DateOrder, "1"},
        {LocaleItem::TimeFormat24, "1"},
        {LocaleItem::HourLeadingZero, "1"},
        {LocaleItem::DayLeadingZero, "1"},
        {LocaleItem::MonthLeadingZero, "1"},
        {LocaleItem::FourDigitYear, "1"},
        {LocaleItem::FirstDayOfWeek, "0"},
        {LocaleItem::AmDesignator, ""},
        {LocaleItem::PmDesignator, ""},
        {LocaleItem::TimeSeparator, ":"},
        {LocaleItem::DateSeparator, "/"},
    };
    for (const auto& [item, value] : values)
        info.Set(item, QString::fromUtf8(value));
    return info;
}

int GetLocaleInt(LCID locale, LocaleItem item, int defaultValue)
{
    // Id 0 is first exchanged for the default of the installed service, and the same service is
    // then asked for the value, so the two belong together.
    const auto value = LocaleInfo().Value(locale == 0 ? LocaleInfo().UserDefaultLocale() : locale, item);
    if (!value)
        return defaultValue;
    bool ok = false;
    // toInt gives 0 for text that is no number, so ok is needed to tell a real 0 from a failure:
    // "9" gives 9, ";" gives defaultValue.
    const int n = value->trimmed().toInt(&ok);
    return ok ? n : defaultValue;
}

DateOrder GetLocaleDateOrder(LCID locale)
{
    // The default is passed as a code because DateOrderOf decodes whatever comes back, answer or
    // default.
    return DateOrderOf(GetLocaleInt(locale, LocaleItem::DateOrder, DateOrderCode(DateOrder::MonthDayYear)));
}

QString GetLocaleString(LCID locale, LocaleItem item, const QString& defaultValue)
{
    const auto value = LocaleInfo().Value(locale == 0 ? LocaleInfo().UserDefaultLocale() : locale, item);
    // An empty text is an answer and is returned as it is; only nullopt brings in defaultValue.
    return value ? *value : defaultValue;
}

QChar GetListSeparator()
{
    const QString separator = GetLocaleString(0, LocaleItem::ListSeparator, QStringLiteral(","));
    // Keeps the first character of a longer separator. The test for an empty text has to come
    // first, since there is no character 0 to read then.
    return separator.isEmpty() ? QLatin1Char(',') : separator[0];
}
