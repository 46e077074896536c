/*
 * Checks how typed and stored texts are read as dates and times. The general parser takes ISO
 * texts whatever the locale's order, and otherwise goes by the order, names, separators and
 * designators of the format; a narrower reader handles the one form that files hold and has to
 * agree with the ISO parser. Failure of the general and ISO parsers leaves a null date, but an
 * empty text is also null and succeeds, so the tests check the returned flag and the date
 * separately. Texts without a year or month are filled in from the clock.
 */
#include "model/format/DateTimeFormat.h"
#include "model/format/DateTimeTemplates.h"
#include "model/format/IsoDateTime.h"
#include "model/tests/ClockReadings.h"

#include <gtest/gtest.h>

#include <QByteArray>

namespace {

const COleDateTime kEightAm(8 / 24.0);

struct ParseCase {
    const char* name;
    const char* text; // UTF-8
    bool ok;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0; // year 0: a null date
};

void ExpectParses(const CDateTimeFormat& format, std::initializer_list<ParseCase> cases)
{
    for (const ParseCase& c : cases) {
        COleDateTime result(12345.0); // parsing never leaves an old value behind
        const bool ok = format.ParseDateTime(QString::fromUtf8(c.text), result, kEightAm);
        EXPECT_EQ(ok, c.ok) << c.name;
        // An empty or missing-date text succeeds with null, and a bad text fails with null; only
        // the flag tells them apart.
        if (!c.ok || c.year == 0)
            EXPECT_TRUE(result.IsNull()) << c.name;
        else
            EXPECT_EQ(result, COleDateTime(c.year, c.month, c.day, c.hour, c.minute, 0))
                << c.name << ": " << format.FormatDateTime(result, DateTimeCodes::FileDateTime).toStdString();
    }
}

CDateTimeFormat ParseFormatOf(CFixedLocaleInfo info)
{
    CScopedLocaleInfo scoped(info);
    CDateTimeFormat format;
    format.LoadFromLocale(0, true);
    return format;
}

// A month name may stand first, second or third among the date fields, and the numbers around it
// are sorted out from there: "2004 7 mar" is year, day, month. After three numbers it comes too
// late and the text fails. A weekday name is dropped once it has been used to choose a century.
TEST(DateTimeParse, MonthDayYearTexts)
{
    // Two-digit years from 39 up mean 19xx and those below mean 20xx, unless a weekday fits the
    // other century: "Sat 1/1/38" would be 2038, but that day is a Friday, so 1938 is taken. "099"
    // counts as 99, while four digits are taken as written. A fourth number is the hour. Seconds
    // are checked and then dropped, so 10:00:61 fails but 17:30:45 gives 17:30. 24:00 moves to
    // midnight of the next day, even into the next year, and 24:30 fails. A designator without an
    // hour fails too.
    ExpectParses(CDateTimeFormat(),
                 {
                     {"empty", "", true},
                     {"blank", "  ", true},
                     {"missingIgnoringCase", "na", true},
                     {"numbers", "3/7/04", true, 2004, 3, 7, 8, 0},
                     {"monthNameSecond", "7 March 04", true, 2004, 3, 7, 8, 0},
                     {"monthNameFirst", "March 7, 2004", true, 2004, 3, 7, 8, 0},
                     {"monthNameThird", "2004 7 mar", true, 2004, 3, 7, 8, 0},
                     {"dayNameDropped", "Sunday, March 7, 2004", true, 2004, 3, 7, 8, 0},
                     {"shortDayName", "Sun 3/7/04 17:30", true, 2004, 3, 7, 17, 30},
                     {"lastCenturyFrom39", "3/7/39", true, 1939, 3, 7, 8, 0},
                     {"thisCenturyBelow39", "3/7/38", true, 2038, 3, 7, 8, 0},
                     {"hourOnly", "3/7/04 17", true, 2004, 3, 7, 17, 0},
                     {"pm", "3/7/04 5:30 PM", true, 2004, 3, 7, 17, 30},
                     {"pmLowerCaseJoined", "3/7/04 5:30pm", true, 2004, 3, 7, 17, 30},
                     {"twelveAm", "3/7/04 12:15 AM", true, 2004, 3, 7, 0, 15},
                     {"twelvePm", "3/7/04 12:15 PM", true, 2004, 3, 7, 12, 15},
                     {"secondsDropped", "3/7/04 17:30:45", true, 2004, 3, 7, 17, 30},
                     {"endOfDay", "3/7/04 24:00", true, 2004, 3, 8, 0, 0},
                     {"endOfDayHourOnly", "3/7/04 24", true, 2004, 3, 8, 0, 0},
                     {"endOfYear", "12/31/04 24:00", true, 2005, 1, 1, 0, 0},
                     {"pastEndOfDay", "3/7/04 24:30", false},
                     {"hour25", "3/7/04 25:00", false},
                     {"minute60", "3/7/04 10:60", false},
                     {"second61", "3/7/04 10:00:61", false},
                     {"designatorWithoutTime", "3/7/04 PM", false},
                     {"designatorWithDayOnly", "7 PM", false},
                     {"notARealDate", "2/30/04", false},
                     {"dayZero", "3/0/04", false},
                     {"month13", "13/7/04", false},
                     {"sixDigits", "3/7/200400", false},
                     {"yearBeyondDates", "3/7/10000", false},
                     {"threeDigitTwoDigitYear", "3/7/099", true, 1999, 3, 7, 8, 0},
                     // A weekday picks the century of a two-digit year that it fits;
                     // March 6 was a Tuesday in 1945 and is a Monday in 2045.
                     {"weekdayOfTheNextCentury", "Mon 3/6/45", true, 2045, 3, 6, 8, 0},
                     {"weekdayOfTheWindowsCentury", "Tue 3/6/45", true, 1945, 3, 6, 8, 0},
                     {"weekdayOfTheLastCentury", "Sat 1/1/38", true, 1938, 1, 1, 8, 0},
                     {"fullWeekdayName", "monday, March 6, 45", true, 2045, 3, 6, 8, 0},
                     {"weekdayFittingNeitherKeepsTheWindow", "Wed 3/6/45", true, 1945, 3, 6, 8, 0},
                     {"weekdayBesideAFourDigitYear", "Mon 3/6/1945", true, 1945, 3, 6, 8, 0},
                     // Four digits are the year written, and no date holds one below 100.
                     {"fourDigitYear1", "3/7/0001", false},
                     {"fourDigitYear45", "Tue 3/6/0045", false},
                     {"fourDigitYear99", "12/31/0099", false},
                     {"fourDigitYear100", "1/1/0100", true, 100, 1, 1, 8, 0},
                     {"monthNameAlone", "March", false},
                     {"unknownWord", "3/7/04 soon", false},
                     {"monthNameTooLate", "3 7 2004 March", false},
                     {"tooManyFields", "3/7/04 10:00:00 5", false},
                     {"tooManyTokens", "1 2 3 4 5 6 7 8 9 10 11", false},
                     {"noFields", "--", false},
                     {"dayNameAlone", "Sunday", false},
                 });
}

TEST(DateTimeParse, IsoTextsFirst)
{
    // The format is in month-day-year order, yet these are read year first. An offset is taken off
    // to reach UTC: 10:00+02:00 is 08:00, and 23:00-01:30 is 00:30 on the next day. A text without
    // a time takes the default of 08:00, and a month alone means its first day. The last case
    // steps back across day zero, 30 December 1899.
    ExpectParses(CDateTimeFormat(), {
        {"utc", "2004-03-07T10:00Z", true, 2004, 3, 7, 10, 0},
        {"east", "2004-03-07T10:00+02:00", true, 2004, 3, 7, 8, 0},
        {"westAcrossMidnight", "2004-03-07T23:00-01:30", true, 2004, 3, 8, 0, 30},
        {"secondsAndFraction", "2004-03-07T10:20:00.000", true, 2004, 3, 7, 10, 20},
        {"hourOnly", "2004-03-07T10", true, 2004, 3, 7, 10, 0},
        {"blankForT", "2004-03-07 10:15", true, 2004, 3, 7, 10, 15},
        {"dateTakesDefaultTime", "2004-03-07", true, 2004, 3, 7, 8, 0},
        {"monthOnly", "2004-03", true, 2004, 3, 1, 8, 0},
        {"endOfDay", "2004-03-07T24:00", true, 2004, 3, 8, 0, 0},
        {"backBeforeTheEpoch", "1899-12-30T01:00+02:00", true, 1899, 12, 29, 23, 0},
    });
    // The ISO parser itself is strict: months, days and offset hours need two digits, offset
    // minutes stay below 60, and nothing may follow the text. A year alone is refused. 23:00-02:00
    // on the last day of 9999 fails because UTC would fall in the year 10000.
    struct IsoCase {
        const char* text;
        bool ok;
    } cases[] = {
        {"2004-03-07T10:00:30", true}, {"2004-02-29", true},        {"2004", false},
        {"2004-3-7", false},           {"2004-13-01", false},       {"2003-02-29", false},
        {"2004-03-07T10:00+2", false}, {"2004-03-07T10:00+02:60", false}, {"2004-03-07T25:00", false},
        {"2004-03-07T24:01", false},   {"0099-12-31", false},       {"9999-12-31T23:00-02:00", false},
        {"2004-03-07x", false},        {"2004-03-07T10:00:30.", false},
    };
    COleDateTime withSeconds;
    ASSERT_TRUE(ParseIsoDateTime(QStringLiteral("2004-03-07T10:00:30.6"), withSeconds));
    // The fraction is rounded into the seconds, so 30.6 becomes 31.
    EXPECT_EQ(withSeconds.GetSecond(), 31);
    for (const IsoCase& c : cases) {
        COleDateTime result(1.0);
        EXPECT_EQ(ParseIsoDateTime(QLatin1String(c.text), result), c.ok) << c.text;
        EXPECT_EQ(result.IsNull(), !c.ok) << c.text;
    }
}

// The form files hold, read from its bytes: the very date of the general
// reading, or no reading at all where that form and its plain range end.
TEST(DateTimeParse, TheFileFormReadsAsTheGeneralReadingDoes)
{
    // The accepted form is exactly "yyyy-MM-ddTHH:mm" with years from 1000 to 9999. Some refused
    // texts are good ISO texts, such as those with 24:00, a blank for the T or a final Z, so false
    // means "not in this form" and not "no date".
    const struct
    {
        const char* text;
        bool read;
    } cases[] = {
        {"2024-03-07T10:00", true},  {"2024-02-29T23:59", true},  {"9999-12-31T23:59", true},
        {"1899-12-30T00:00", true},  {"1000-01-01T00:00", true},  {"2023-02-29T08:00", false},
        {"2024-03-07T24:00", false}, {"0999-01-01T08:00", false}, {"2024-13-01T08:00", false},
        {"2024-03-07T10:60", false}, {"2024-03-07 10:00", false}, {"2024-03-07T10:00Z", false},
        {"2024-3-07T10:00", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const QByteArray bytes(c.text);
        COleDateTime fast(2000, 1, 1, 0, 0, 0);
        // A refusal must leave the output as it was, unlike ParseIsoDateTime, which sets it to
        // null.
        const COleDateTime untouched = fast;
        ASSERT_EQ(ParseFileDateTime(bytes.constData(), bytes.size(), fast), c.read);
        if (!c.read) {
            EXPECT_EQ(fast, untouched);
            continue;
        }
        COleDateTime general;
        ASSERT_TRUE(ParseIsoDateTime(QString::fromLatin1(bytes), general));
        // Compares the stored day numbers without a tolerance: both ways of reading must compute
        // the same double, not merely the same minute.
        EXPECT_EQ(fast.m_dt, general.m_dt);
        EXPECT_TRUE(fast.IsValid());
    }
}

TEST(DateTimeParse, FieldsInTheCurrentMonthAndYear)
{
    // Made before the first parse. A result may match either of its clock readings, so a month or
    // year that turns while the test runs does not make it fail.
    const CClockReadings clock;
    const auto thisYear = [](int month, int day) {
        // The inner function is used after thisYear has returned, so it has to copy the month and
        // day; references to them would dangle.
        return [month, day](const COleDateTime& now) {
            return COleDateTime(now.GetYear(), month, day, 8, 0, 0);
        };
    };
    const CDateTimeFormat format;
    COleDateTime result;
    ASSERT_TRUE(format.ParseDateTime(QStringLiteral("3/7"), result, kEightAm));
    EXPECT_TRUE(clock.MadeFromEither(result, thisYear(3, 7)));
    ASSERT_TRUE(format.ParseDateTime(QStringLiteral("Mar 7"), result, kEightAm));
    EXPECT_TRUE(clock.MadeFromEither(result, thisYear(3, 7)));
    // A single number is the day, in the month and year that the clock shows.
    ASSERT_TRUE(format.ParseDateTime(QStringLiteral("15"), result, kEightAm));
    EXPECT_TRUE(clock.MadeFromEither(result, [](const COleDateTime& now) {
        return COleDateTime(now.GetYear(), now.GetMonth(), 15, 8, 0, 0);
    }));

    const CDateTimeFormat german = ParseFormatOf(CFixedLocaleInfo::German());
    // Day comes first here, so "3.7" is 3 July, where the U.S. format reads "3/7" as 7 March.
    ASSERT_TRUE(german.ParseDateTime(QStringLiteral("3.7"), result, kEightAm));
    EXPECT_TRUE(clock.MadeFromEither(result, thisYear(7, 3)));
}

TEST(DateTimeParse, GermanTexts)
{
    // Names match in any case beyond ASCII too, so "MÄRZ" is found. The missing-date text is the
    // German "nv"; "NA" is just an unknown word and fails. The short day name works on the century
    // as in English: 6 March 45 would be 1945, a Tuesday, but "Mo" moves it to 2045.
    ExpectParses(ParseFormatOf(CFixedLocaleInfo::German()),
                 {
                     {"numbers", "7.3.04", true, 2004, 3, 7, 8, 0},
                     {"monthName", "7. März 2004", true, 2004, 3, 7, 8, 0},
                     {"monthNameAnyCase", "7 MÄRZ 2004", true, 2004, 3, 7, 8, 0},
                     {"shortMonthName", "07 Mrz 2004", true, 2004, 3, 7, 8, 0},
                     {"dayName", "So 07.03.2004 17:05", true, 2004, 3, 7, 17, 5},
                     // The designators are empty: nothing marks the afternoon.
                     {"noDesignator", "7.3.04 5:30", true, 2004, 3, 7, 5, 30},
                     {"missingText", "nv", true},
                     {"englishMissingText", "NA", false},
                     {"ownOutput", "07.03.2004 17:05", true, 2004, 3, 7, 17, 5},
                     {"weekdayCentury", "Mo 06.03.45", true, 2045, 3, 6, 8, 0},
                     {"fourDigitYearBelow100", "06.03.0045", false},
                 });
}

TEST(DateTimeParse, YearMonthDayOrder)
{
    CDateTimeFormat format;
    format.m_dateOrder = DateOrder::YearMonthDay;
    // Two fields are the month and day of the year the clock shows, which
    // may turn while the check runs.
    const CClockReadings clock;
    COleDateTime result;
    ASSERT_TRUE(format.ParseDateTime(QStringLiteral("3/7"), result, kEightAm));
    const auto march7 = [](const COleDateTime& now) { return COleDateTime(now.GetYear(), 3, 7, 8, 0, 0); };
    EXPECT_TRUE(clock.MadeFromEither(result, march7));

    // The year leads both in plain numbers and around a month name, so "04/3/7" is 7 March 2004.
    ExpectParses(format, {
                             {"numbers", "04/3/7", true, 2004, 3, 7, 8, 0},
                             {"monthNameSecond", "2004 March 7", true, 2004, 3, 7, 8, 0},
                         });
}

TEST(DateTimeParse, DesignatorsStandAsWords)
{
    CDateTimeFormat format;
    format.m_amDesignator = QStringLiteral("a");
    format.m_pmDesignator = QStringLiteral("p.m.");
    // The full stops of "p.m." are optional in the text, and a designator may stand right against
    // the digits: "12:30a" is half past midnight, 0:30.
    ExpectParses(format, {
        // "a" inside "March" is not the designator.
        {"insideMonthName", "March 7 2004 10:00", true, 2004, 3, 7, 10, 0},
        {"withPunctuation", "3/7/04 5:30 p.m.", true, 2004, 3, 7, 17, 30},
        {"withoutPunctuation", "3/7/04 5:30 pm", true, 2004, 3, 7, 17, 30},
        {"short", "3/7/04 12:30a", true, 2004, 3, 7, 0, 30},
    });
}

TEST(DateTimeParse, DefaultTimeOfTheEndOfTheDay)
{
    const CDateTimeFormat format;
    COleDateTime result;
    // A default time of one whole day means 24:00, so the result is midnight at the start of 8
    // March. A null default adds nothing and leaves midnight of the day itself.
    ASSERT_TRUE(format.ParseDateTime(QStringLiteral("3/7/04"), result, COleDateTime(1.0)));
    EXPECT_EQ(result, COleDateTime(2004, 3, 8));
    ASSERT_TRUE(format.ParseDateTime(QStringLiteral("3/7/04"), result, COleDateTime::Null()));
    EXPECT_EQ(result, COleDateTime(2004, 3, 7));
}

struct TimeCase {
    const char* text;
    int minutes; // -1: fails
};

TEST(DateTimeParse, TimesOfDay)
{
    // The numbers are minutes since midnight: 17:30 is 17 * 60 + 30 = 1050. 24:00 stays 1440, a
    // whole day, and does not wrap to 0. A single minute digit is taken as units, so "5:3" is
    // 5:03, or 303, and not 5:30. "5.30" fails because the separator is a colon here. An empty
    // text fails as well, although the date parser accepts one.
    const TimeCase cases[] = {
        {"5", 300},        {"05", 300},       {"5:3", 303},      {"5:30", 330},     {"17:30", 1050},
        {" 17:30 ", 1050}, {"5:30 PM", 1050}, {"5:30pm", 1050},  {"12 AM", 0},      {"12 PM", 720},
        {"0", 0},          {"24", 1440},      {"24:00", 1440},   {"24:30", -1},     {"25", -1},
        {"13 PM", -1},     {"5:60", -1},      {"5.30", -1},      {"", -1},          {"abc", -1},
        {"123", -1},       {"5:300", -1},     {"5:", -1},        {":30", -1},       {"PM", -1},
    };
    const CDateTimeFormat format;
    for (const TimeCase& c : cases) {
        COleDateTime result(12345.0);
        const bool ok = format.ParseTimeText(QLatin1String(c.text), result);
        EXPECT_EQ(ok, c.minutes >= 0) << c.text;
        // The value is a fraction of a day, so times 1440 it gives minutes.
        if (ok)
            EXPECT_DOUBLE_EQ(result.m_dt * 1440, c.minutes) << c.text;
        else
            EXPECT_TRUE(result.IsNull()) << c.text;
    }
}

TEST(DateTimeParse, TimeSeparatorOfTheLocale)
{
    CDateTimeFormat format;
    format.m_timeSeparator = QStringLiteral(".");
    format.m_amDesignator.clear();
    format.m_pmDesignator.clear();
    COleDateTime result;
    ASSERT_TRUE(format.ParseTimeText(QStringLiteral("17.30"), result));
    EXPECT_DOUBLE_EQ(result.m_dt * 1440, 1050);
    // The colon keeps working when the locale has another separator.
    ASSERT_TRUE(format.ParseTimeText(QStringLiteral("17:30"), result));
    // With empty designators "5" stays morning.
    ASSERT_TRUE(format.ParseTimeText(QStringLiteral("5"), result));
    EXPECT_DOUBLE_EQ(result.m_dt * 1440, 300);
}

} // namespace
