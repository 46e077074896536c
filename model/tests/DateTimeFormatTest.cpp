/*
 * Checks how dates and times are written out, by numbered format codes and by templates with
 * percent conversions. Most tests take one sample date and a format loaded from a fixed locale,
 * then compare whole texts, so a change to the order, a separator, a leading zero or a name shows
 * up at once. The rest cover the settings themselves: what a locale supplies, what stays at its
 * default when the locale is silent, and whether a copy carries everything over.
 */
#include "model/format/DateTimeFormat.h"
#include "model/format/DateTimeTemplates.h"

#include <gtest/gtest.h>

namespace {

struct CodeCase {
    int code;
    const char* text; // UTF-8
};

// 2004-03-07 is a Sunday, day 67 of the year, in ISO week 10.
const COleDateTime kSample(2004, 3, 7, 17, 5, 9);

// Reports the code with a mismatch and goes on, so one run shows all codes that differ.
void ExpectCodes(const CDateTimeFormat& format, std::initializer_list<CodeCase> cases)
{
    for (const CodeCase& c : cases)
        EXPECT_EQ(format.FormatDateTime(kSample, c.code), QString::fromUtf8(c.text)) << "code " << c.code;
}

CDateTimeFormat FormatOf(CFixedLocaleInfo info)
{
    // The locale is in place just while the format loads. The format keeps what it has read, so it
    // can be returned and used after the scope ends.
    CScopedLocaleInfo scoped(info);
    CDateTimeFormat format;
    format.LoadFromLocale(0, true);
    return format;
}

// Year-month-day order with dashes, leading zeros and the century.
CFixedLocaleInfo YearMonthDayLocale()
{
    CFixedLocaleInfo info = CFixedLocaleInfo::UsEnglish();
    // "2" selects year-month-day order, as the texts expected for this locale show.
    info.Set(LocaleItem::DateOrder, QStringLiteral("2"));
    info.Set(LocaleItem::DateSeparator, QStringLiteral("-"));
    info.Set(LocaleItem::DayLeadingZero, QStringLiteral("1"));
    info.Set(LocaleItem::MonthLeadingZero, QStringLiteral("1"));
    info.Set(LocaleItem::FourDigitYear, QStringLiteral("1"));
    return info;
}

TEST(DateTimeFormat, EveryCodeInMonthDayYearOrder)
{
    const CDateTimeFormat format; // the defaults are U.S. English
    // Code 0 writes a four-digit year and code 1 a two-digit one whatever the locale says, while
    // code 2 follows the locale. Codes 34 and 35 count Sunday as day 0 and the week holding
    // January 1 as week 1: January 4 opens week 2, and March 7, nine weeks later, opens week 11.
    // The codes from 61 on use ISO weeks instead, where the same Sunday is day 7 of week 10.
    ExpectCodes(format, {
        {0, "3/7/2004"}, {1, "3/7/04"}, {2, "3/7/04 5:05 PM"}, {3, "March 7, 2004"},
        {4, "March 7, 2004 5:05 PM"}, {5, "Mar 7"}, {6, "Mar 7 5:05 PM"}, {7, "Mar 7, 04"},
        {8, "March 7"}, {9, "Mar-7-04"}, {10, "Mar-7-04 5:05 PM"}, {11, "Sun 3/7/04"},
        {12, "Sun 3/7/04 5:05 PM"}, {13, "Sun Mar 7, 04"}, {14, "Sun 7 Mar"}, {15, "Mar-7-04"},
        {16, "Sun Mar-7-04 5:05 PM"}, {17, "Sun 3/7"}, {18, "Sun 7"}, {19, "Sun 5:05 PM"},
        {20, "Mar 04"}, {21, "3/04"}, {22, "3/7"}, {23, "7"}, {24, "5:05 PM"}, {25, "March"},
        {26, "Mar"}, {27, "March 2004"}, {28, "Sun March 7, 2004"}, {29, "March 04"}, {30, "2004"},
        {31, "04"}, {32, "Q1 2004"}, {33, "Q1 04"}, {34, "0/W11"}, {35, "0/W11/04 5:05 PM"},
        {36, "2004-03-07 17:05"}, {37, "2004-03-07T17:05"}, {38, "2004-03-07"}, {39, "2004-03"},
        {40, "04-03-07"}, {41, "04-03"}, {42, "20040307 1705"}, {43, "20040307T1705"},
        {44, "20040307"}, {45, "200403"}, {46, "040307"}, {47, "0403"}, {48, "2004-067 17:05"},
        {49, "2004-067T17:05"}, {50, "2004-067"}, {51, "04-067 17:05"}, {52, "04-067T17:05"},
        {53, "04-067"}, {54, "2004067 1705"}, {55, "2004067T1705"}, {56, "2004067"},
        {57, "04067 1705"}, {58, "04067T1705"}, {59, "04067"}, {60, "17:05"},
        {61, "2004-W10-7 17:05"}, {62, "2004-W10-7T17:05"}, {63, "2004-W10-7"},
        {64, "04-W10-7 17:05"}, {65, "04-W10-7T17:05"}, {66, "04-W10-7"}, {67, "2004W107 1705"},
        {68, "2004W107T1705"}, {69, "2004W107"}, {70, "04W107 1705"}, {71, "04W107T1705"},
        {72, "04W107"},
    });
}

TEST(DateTimeFormat, LocalCodesInGermanDayMonthYearOrder)
{
    // The locale asks for leading zeros and the century, so code 2 gives "07.03.2004" where the
    // U.S. text has "3/7/04". Codes 1, 29, 31 and 33 stay at two-digit years all the same. Code 34
    // still says week 11, although the German week starts on Monday: its weeks are counted from
    // Sunday in both locales.
    ExpectCodes(FormatOf(CFixedLocaleInfo::German()), {
        {0, "07.03.2004"}, {1, "07.03.04"}, {2, "07.03.2004 17:05"}, {3, "07 März 2004"},
        {4, "07 März 2004 17:05"}, {5, "07 Mrz"}, {6, "07 Mrz 17:05"}, {7, "07 Mrz 2004"},
        {8, "07 März"}, {9, "07-Mrz-2004"}, {10, "07-Mrz-2004 17:05"}, {11, "So 07.03.2004"},
        {12, "So 07.03.2004 17:05"}, {13, "So 07 Mrz 2004"}, {14, "So 07 Mrz"}, {15, "07-Mrz-2004"},
        {16, "So 07-Mrz-2004 17:05"}, {17, "So 07.03"}, {18, "So 07"}, {19, "So 17:05"},
        {20, "Mrz 2004"}, {21, "03.2004"}, {22, "07.03"}, {23, "07"}, {24, "17:05"}, {25, "März"},
        {26, "Mrz"}, {27, "März 2004"}, {28, "So 07 März 2004"}, {29, "März 04"}, {30, "2004"},
        {31, "04"}, {32, "Q1 2004"}, {33, "Q1 04"}, {34, "0.W11"}, {35, "0.W11.2004 17:05"},
        {37, "2004-03-07T17:05"},
    });
}

TEST(DateTimeFormat, LocalCodesInYearMonthDayOrder)
{
    // Only date items differ from U.S. English here, so the time keeps its twelve-hour form. The
    // year moves to the front in codes 3 and 13, but code 7 still writes it last.
    ExpectCodes(FormatOf(YearMonthDayLocale()), {
        {0, "2004-03-07"}, {1, "04-03-07"}, {2, "2004-03-07 5:05 PM"}, {3, "2004 March 07"},
        {4, "2004 March 07 5:05 PM"}, {5, "Mar 07"}, {7, "Mar 07 2004"}, {9, "2004-Mar-07"},
        {11, "Sun 2004-03-07"}, {13, "Sun 2004 Mar 07"}, {14, "Sun Mar 07"}, {16, "Sun 2004-Mar-07 5:05 PM"},
        {17, "Sun 03-07"}, {21, "2004-03"}, {22, "03-07"}, {27, "2004 March"}, {28, "Sun 2004 March 07"},
        {29, "04 March"},
    });
}

TEST(DateTimeFormat, MissingInvalidAndOutOfRangeCodes)
{
    const CDateTimeFormat format;
    EXPECT_EQ(format.FormatDateTime(COleDateTime::Null(), DateTimeCodes::DateEdit), QStringLiteral("NA"));
    EXPECT_EQ(format.FormatDateTime(COleDateTime::Invalid(), DateTimeCodes::DateEdit),
              QStringLiteral("invalid"));
    // A billion days lies far beyond the year 9999, so a date made from such a number is written
    // like an invalid one.
    EXPECT_EQ(format.FormatDateTime(COleDateTime(1.0e9), DateTimeCodes::DateEdit), QStringLiteral("invalid"));
    // The codes run from 0 to 72. One outside that range, on either side, falls back to code 0.
    EXPECT_EQ(format.FormatDateTime(kSample, -1), QStringLiteral("3/7/2004"));
    EXPECT_EQ(format.FormatDateTime(kSample, 73), QStringLiteral("3/7/2004"));
    EXPECT_EQ(
        FormatOf(CFixedLocaleInfo::German()).FormatDateTime(COleDateTime::Null(), DateTimeCodes::DateEdit),
        QStringLiteral("NV"));
}

TEST(DateTimeFormat, PartEdgeCases)
{
    const CDateTimeFormat format;
    EXPECT_EQ(format.FormatDateTime(COleDateTime(2004, 2, 29), DateTimeCodes::FileDate),
              QStringLiteral("2004-02-29"));
    EXPECT_EQ(format.FormatDateTime(COleDateTime(2004, 2, 29, 13, 5), DateTimeCodes::FileDateTime),
              QStringLiteral("2004-02-29T13:05"));
    // A third of a day has no exact double. If the seconds were cut off instead of rounded, the
    // time could show as 07:59.
    EXPECT_EQ(format.FormatDateTime(COleDateTime(8 / 24.0), DateTimeCodes::FileTime),
              QStringLiteral("08:00"));
    EXPECT_EQ(format.FormatDateTime(COleDateTime(2004, 3, 7), 0), QStringLiteral("3/7/2004"));
    EXPECT_EQ(format.FormatDateTime(COleDateTime(2004, 3, 7, 17, 30), DateTimeCodes::DateEdit),
              QStringLiteral("3/7/04 5:30 PM"));
}

struct TemplateCase {
    const char* name;
    const char* format;
    int year, month, day, hour, minute, second;
    const char* text;
};

TEST(DateTimeFormat, TemplateConversions)
{
    // %U and %W number the week holding January 1 as 0 and start weeks on Sunday and Monday; %u is
    // one more than %U. ISO weeks may belong to the neighbouring year: 31 December 2002 is day 2
    // of week 1 of 2003, and 1 January 2005 is day 6 of week 53 of 2004. %Q and %L give the
    // quarter and half-year, so May is 2 and 1, and the small letters write them as ordinals. %-
    // and %: write the locale's date and time separators. An unknown conversion loses its percent
    // sign, while a percent sign at the end stays.
    const TemplateCase cases[] = {
        // 2006 begins on a Sunday: the week holding January 1 is week 0.
        {"sundayWeekOfJan1", "%U %u %W", 2006, 1, 1, 0, 0, 0, "00 01 00"},
        {"mondayWeekStarts", "%U %W", 2006, 1, 2, 0, 0, 0, "00 01"},
        {"secondSunday", "%U %W", 2006, 1, 8, 0, 0, 0, "01 01"},
        {"leapDayOfYear", "%j", 2004, 12, 31, 0, 0, 0, "366"},
        {"firstDayOfYear", "%j %w", 2004, 1, 1, 0, 0, 0, "001 4"},
        {"isoWeekOfNextYear", "%G %g %V %v", 2002, 12, 31, 0, 0, 0, "2003 03 01 2"},
        {"isoWeekOfLastYear", "%G-W%V-%v", 2005, 1, 1, 0, 0, 0, "2004-W53-6"},
        {"quarters", "%Q %q %L %l", 2004, 5, 20, 0, 0, 0, "2 2nd 1 1st"},
        {"lastQuarter", "%q %l", 2004, 11, 1, 0, 0, 0, "4th 2nd"},
        {"midnightIsAm", "%p %I %H", 2004, 1, 1, 0, 30, 0, "AM 12 0"},
        {"noonIsPm", "%p %I", 2004, 1, 1, 12, 0, 0, "PM 12"},
        {"names", "%A %a %B %b", 2004, 3, 7, 0, 0, 0, "Sunday Sun March Mar"},
        {"seconds", "%S %M", 2004, 3, 7, 1, 2, 3, "03 02"},
        {"literals", "%% %z 100%", 2004, 3, 7, 0, 0, 0, "% z 100%"},
        {"separators", "%d%-%m%:%y", 2004, 3, 7, 0, 0, 0, "7/3:04"},
    };
    const CDateTimeFormat format;
    for (const TemplateCase& c : cases) {
        COleDateTime::Parts parts;
        // Stops the test on failure, because the parts would then hold nothing worth formatting.
        ASSERT_TRUE(COleDateTime(c.year, c.month, c.day, c.hour, c.minute, c.second).GetParts(parts)) << c.name;
        EXPECT_EQ(format.FormatWithTemplate(QLatin1String(c.format), parts, true), QLatin1String(c.text)) << c.name;
    }
}

struct ClockCase {
    const char* name;
    int clock24, leadingZero, seconds;
    bool local;
    const char* text;
};

TEST(DateTimeFormat, TimeByClockSettings)
{
    // In local form the hour gets a zero only when the setting asks for it; with local false it is
    // padded although the setting is 0. The 24-hour clock drops the designator.
    const ClockCase cases[] = {
        {"twelveHour", 0, 0, 0, true, "9:05 AM"},
        {"twelveHourSeconds", 0, 0, 1, true, "9:05:07 AM"},
        {"twelveHourZero", 0, 1, 0, true, "09:05 AM"},
        {"plainPadsHours", 0, 0, 0, false, "09:05 AM"},
        {"twentyFourHour", 1, 0, 0, true, "9:05"},
        {"twentyFourHourZeroSeconds", 1, 1, 1, true, "09:05:07"},
    };
    COleDateTime::Parts parts;
    ASSERT_TRUE(COleDateTime(2004, 3, 7, 9, 5, 7).GetParts(parts));
    for (const ClockCase& c : cases) {
        CDateTimeFormat format;
        format.m_24HourClock = c.clock24;
        format.m_hourLeadingZero = c.leadingZero;
        format.m_showSeconds = c.seconds;
        EXPECT_EQ(format.FormatWithTemplate(u"%X", parts, c.local), QLatin1String(c.text)) << c.name;
    }
}

TEST(DateTimeFormat, EmptyDesignatorsWriteNothing)
{
    // The clock stays at twelve hours, so 17:05 is written as 5:05 with nothing to mark the
    // afternoon. The blank before the designator has to go as well, which the "|" right after the
    // time makes visible.
    CDateTimeFormat format;
    format.m_amDesignator.clear();
    format.m_pmDesignator.clear();
    COleDateTime::Parts parts;
    ASSERT_TRUE(COleDateTime(2004, 3, 7, 17, 5, 0).GetParts(parts));
    EXPECT_EQ(format.FormatWithTemplate(u"[%p]", parts, true), QStringLiteral("[]"));
    EXPECT_EQ(format.FormatWithTemplate(u"%X|", parts, true), QStringLiteral("5:05|"));
}

TEST(DateTimeFormat, LoadsTheLocale)
{
    const CDateTimeFormat german = FormatOf(CFixedLocaleInfo::German());
    EXPECT_EQ(german.m_dateOrder, DateOrder::DayMonthYear);
    EXPECT_EQ(german.m_24HourClock, 1);
    EXPECT_EQ(german.m_dateSeparator, QStringLiteral("."));
    EXPECT_TRUE(german.m_amDesignator.isEmpty());
    // Month names are indexed from January as 0 and day names from Monday as 0, so 2 is March and
    // 6 is Sunday. The first day of the week uses the same day index: 0 is Monday here, and the
    // default of 6 is Sunday.
    EXPECT_EQ(german.m_monthNames[2], QStringLiteral("März"));
    EXPECT_EQ(german.m_shortDayNames[6], QStringLiteral("So"));
    EXPECT_EQ(german.m_firstDayOfWeek, 0);

    // A locale that answers nothing keeps the defaults.
    CFixedLocaleInfo silent(MakeLcid(Lang::English, 1));
    const CDateTimeFormat defaults = FormatOf(silent);
    EXPECT_EQ(defaults.m_monthNames[11], QStringLiteral("December"));
    EXPECT_EQ(defaults.m_pmDesignator, QStringLiteral("PM"));
    EXPECT_EQ(defaults.m_firstDayOfWeek, 6);
}

TEST(DateTimeFormat, MissingDateTextByLanguage)
{
    // The locale is made from the language alone and given no items, so these texts depend on the
    // language id. English and Spanish both get "NA".
    const std::pair<int, const char*> cases[] = {
        {Lang::French, "NC"},     {Lang::German, "NV"}, {Lang::Japanese, "N/A"}, {Lang::Korean, "미정"},
        {Lang::Norwegian, "-"},   {Lang::English, "NA"}, {Lang::Spanish, "NA"},
    };
    for (const auto& [language, text] : cases) {
        CFixedLocaleInfo info(MakeLcid(language, 1));
        CScopedLocaleInfo scoped(info);
        CDateTimeFormat format;
        format.LoadFromLocale(MakeLcid(language, 1), false);
        EXPECT_EQ(format.m_missingDateText, QString::fromUtf8(text)) << language;
    }
}

TEST(DateTimeFormat, CopiesThroughTheFormatBase)
{
    const CDateTimeFormat german = FormatOf(CFixedLocaleInfo::German());
    CDateTimeFormat copy;
    copy.Assign(german);
    // A format left at its defaults would write "3/7/04 5:05 PM", so this text shows that order,
    // separator, zeros and clock all came along.
    EXPECT_EQ(copy.FormatDateTime(kSample, DateTimeCodes::DateEdit), QStringLiteral("07.03.2004 17:05"));
}

} // namespace
