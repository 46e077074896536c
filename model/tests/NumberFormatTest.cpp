/*
 * Checks how CNumberFormat turns numbers, durations and yes/no words into text and reads numbers
 * back. A default-constructed format is the fixed file form, while UserFormat builds one from a
 * canned locale such as CFixedLocaleInfo::German(). The first tests pin the settings and how they
 * are copied, refreshed or refused; the tables after them run values through the file, US, German
 * and French formats, whose separators and digit counts decide the expected text. The last tests
 * cover edit fields, integer parsing and the lists of style names.
 */
#include "FormatTestSupport.h"

#include "model/format/NumberFormat.h"
#include "model/format/PackedDuration.h"
#include "platform/DataExchange.h"
#include "platform/LocaleInfo.h"
#include "platform/UiServices.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// No locale is set up here, so these are the constructor's own values. The file rows in the tables
// below rest on them: four digits turn 1.0 / 3 into 0.3333, and the empty thousand separator
// leaves 12345678 ungrouped.
TEST(NumberFormat, FileFormIsFixed)
{
    const CNumberFormat format;
    EXPECT_EQ(format.Digits(), 4);
    EXPECT_EQ(format.PaperSize(), 1);
    EXPECT_EQ(format.DecimalSeparator(), QStringLiteral("."));
    EXPECT_TRUE(format.ThousandSeparator().isEmpty());
    EXPECT_EQ(format.MinusSign(), QStringLiteral("-"));
    EXPECT_EQ(format.Language(), Lang::English);
    EXPECT_EQ(format.HoursPerDay(), 8.0);
    EXPECT_EQ(format.HoursPerWeek(), 40.0);
    EXPECT_EQ(format.DaysPerMonth(), 20.0);
}

TEST(NumberFormat, LoadsTheUserLocale)
{
    const CNumberFormat us = UserFormat(CFixedLocaleInfo::UsEnglish());
    EXPECT_EQ(us.Digits(), 2);
    EXPECT_EQ(us.ThousandSeparator(), QStringLiteral(","));
    const CNumberFormat german = UserFormat(CFixedLocaleInfo::German());
    EXPECT_EQ(german.DecimalSeparator(), QStringLiteral(","));
    EXPECT_EQ(german.ThousandSeparator(), QStringLiteral("."));
    EXPECT_EQ(german.PaperSize(), 9);
    EXPECT_EQ(german.Language(), Lang::German);
    // The French no-break space groups as a blank.
    EXPECT_EQ(UserFormat(CFixedLocaleInfo::French()).ThousandSeparator(), QStringLiteral(" "));

    // This locale supplies nothing but its language id. Digits, paper size and separators drop to
    // fixed defaults, yet the language still comes from the id, so a format can be Dutch with a
    // decimal point.
    CFixedLocaleInfo silent(MakeLcid(Lang::Dutch, 1));
    const CNumberFormat fallback = UserFormat(silent);
    EXPECT_EQ(fallback.Digits(), 2);
    EXPECT_EQ(fallback.PaperSize(), 0);
    EXPECT_EQ(fallback.DecimalSeparator(), QStringLiteral("."));
    EXPECT_EQ(fallback.ThousandSeparator(), QStringLiteral(","));
    EXPECT_EQ(fallback.Language(), Lang::Dutch);
}

TEST(NumberFormat, RefreshFollowsChangedRegionalSettings)
{
    CNumberFormat format = UserFormat(CFixedLocaleInfo::UsEnglish());
    // Three digits differ from the two a locale load gives, so the check after the refresh shows
    // that the user's own digit count survives it.
    format.SetDigits(3);
    CFixedLocaleInfo german = CFixedLocaleInfo::German();
    // The scope must start before the refresh, which takes its settings from the locale installed
    // at that moment.
    CScopedLocaleInfo scope(german);
    EXPECT_TRUE(format.RefreshFromUserLocale());
    EXPECT_EQ(format.DecimalSeparator(), QStringLiteral(","));
    EXPECT_EQ(format.Language(), Lang::German);
    EXPECT_EQ(format.Digits(), 3);
    // The result reports a change, not success: the second call meets the same German settings and
    // returns false.
    EXPECT_FALSE(format.RefreshFromUserLocale());
}

TEST(NumberFormat, CopiesSettingsAndWords)
{
    CNumberFormat german = UserFormat(CFixedLocaleInfo::German());
    ASSERT_TRUE(german.SetHoursPerDay(7.5));
    german.SetMonthsAllowed(false);
    const CNumberFormat copy(german);
    EXPECT_EQ(copy.DecimalSeparator(), QStringLiteral(","));
    EXPECT_EQ(copy.HoursPerDay(), 7.5);
    EXPECT_FALSE(copy.MonthsAllowed());
    EXPECT_EQ(copy.FormatYesNo(true, YesNoStyle::AsStored), QStringLiteral("ja"));

    CNumberFormat file;
    file = german;
    EXPECT_EQ(file.Language(), Lang::German);
    // The copy must carry both the factor and the words: 900 minutes at 7.5 hours (450 minutes) a
    // day are 2 days, and German writes the day as t.
    EXPECT_EQ(file.FormatPackedDurationEx(CPackedDuration(900, DurationUnit::Days).Packed(),
                                          DurationStyle::Letters),
              QStringLiteral("2t"));
    // Assigning a default format has to replace the German words and separators too, or 1234.5
    // would come out with a decimal comma.
    file = CNumberFormat();
    EXPECT_EQ(file.Language(), Lang::English);
    EXPECT_EQ(file.FormatDouble(1234.5), QStringLiteral("1234.5"));
}

TEST(NumberFormat, UnknownLanguageIsEnglish)
{
    CNumberFormat format;
    // German is set first so that ending in English proves a fallback; from the default language
    // alone, an ignored call would look the same.
    format.SetLanguage(Lang::German);
    format.SetLanguage(99);
    EXPECT_EQ(format.Language(), Lang::English);
    EXPECT_EQ(format.FormatYesNo(true, YesNoStyle::AsStored), QStringLiteral("yes"));
}

// The factors act as divisors when minutes become days, weeks or months, so zero, negative and NaN
// values are refused and the former factor stays. At the untouched 8 hours, 960 minutes / 480 give
// 2d; once 7.5 is accepted, 900 / 450 give 2d.
TEST(NumberFormat, ConversionFactorsStayPositive)
{
    CNumberFormat format;
    EXPECT_FALSE(format.SetHoursPerDay(0));
    EXPECT_FALSE(format.SetHoursPerWeek(-40));
    EXPECT_FALSE(format.SetDaysPerMonth(std::nan("")));
    EXPECT_FALSE(format.SetHoursPerDay(1e-50)); // zero as a float
    EXPECT_EQ(format.HoursPerDay(), 8.0);
    EXPECT_EQ(format.HoursPerWeek(), 40.0);
    EXPECT_EQ(format.DaysPerMonth(), 20.0);
    EXPECT_EQ(format.FormatPackedDurationEx(CPackedDuration(960, DurationUnit::Days).Packed(),
                                            DurationStyle::Letters),
              QStringLiteral("2d"));
    EXPECT_TRUE(format.SetHoursPerDay(7.5));
    EXPECT_EQ(format.FormatPackedDurationEx(CPackedDuration(900, DurationUnit::Days).Packed(),
                                            DurationStyle::Letters),
              QStringLiteral("2d"));
}

TEST(NumberFormat, FormatsNumbers)
{
    const SFormatsByLocale formats;
    // The table rows hold references to these formats, so formats has to outlive the table.
    const auto& [file, us, german, french] = formats;
    // The digit count is an upper limit: trailing zeros are dropped, so US 1234.5 stays 1,234.5
    // while -1234567.891 rounds to two places. A value that rounds to zero loses its minus sign
    // (-0.00001 gives 0), and infinity gives an empty text.
    const struct {
        const CNumberFormat& format;
        double value;
        const char* text;
    } cases[] = {
        {file, 1234.5, "1234.5"},
        {file, 0.5, "0.5"},
        {file, -2, "-2"},
        {file, 1.0 / 3, "0.3333"},
        {file, -0.00001, "0"},
        {file, 0, "0"},
        {file, 12345678, "12345678"},
        {file, 0.00005, "0.0001"},
        {us, 1234.5, "1,234.5"},
        {us, -1234567.891, "-1,234,567.89"},
        {us, 999, "999"},
        {us, 100000, "100,000"},
        {german, 1234.5, "1.234,5"},
        {german, 0.25, "0,25"},
        {french, 1234.5, "1 234,5"},
        {file, INFINITY, ""},
        // Whole numbers, signed and grouped, either side of the largest
        // written straight.
        {us, -1234, "-1,234"},
        {file, -0.0, "0"},
        {german, 1000000, "1.000.000"},
        {us, 999999999999999, "999,999,999,999,999"},
        {file, 1e15, "1000000000000000"},
        {file, -1e15, "-1000000000000000"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.format.FormatDouble(c.value), QString::fromUtf8(c.text)) << c.value;
}

TEST(NumberFormat, ParsesNumbers)
{
    const SFormatsByLocale formats;
    const auto& [file, us, german, french] = formats;
    // The lenient parser takes the longest number at the start and returns 0 when there is none,
    // so 1e5 reads as 1. Thousand separators are skipped wherever they stand, which makes the
    // German 0.5 read as 5.
    const struct {
        const CNumberFormat& format;
        const char* text;
        bool strict; // ParseDoubleStrict accepts it
        double value;
    } cases[] = {
        {file, "1234.5", true, 1234.5},     {file, "  -3.25 \t", true, -3.25}, {file, ".5", true, 0.5},
        {file, "7.", true, 7},              {us, "1,234.5", true, 1234.5},     {german, "1.234,5", true, 1234.5},
        {german, "0.5", true, 5},           {french, "1 234,5", true, 1234.5}, {french, "1\u00A0234,5", true, 1234.5},
        {file, "12abc", false, 12},         {file, "abc", false, 0},           {file, "", false, 0},
        {file, "-", false, 0},              {file, ".", false, 0},             {file, "+3", false, 0},
        {file, "1e5", false, 1},            {file, "--1", false, 0},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        EXPECT_DOUBLE_EQ(c.format.ParseDouble(text), c.value) << c.text;
        // No row holds -99, so finding it afterwards shows that a refused text leaves the output
        // alone.
        double strict = -99;
        EXPECT_EQ(c.format.ParseDoubleStrict(text, strict), c.strict) << c.text;
        EXPECT_EQ(strict, c.strict ? c.value : -99) << c.text;
    }
    double out = 0;
    EXPECT_FALSE(file.ParseDoubleStrict(QString(400, QLatin1Char('9')), out)); // infinite
    qsizetype end = 0;
    file.ParseDouble(u" 42 d", &end);
    // The end position counts from the start of the text, leading blank included: the blank, 4 and
    // 2 make 3.
    EXPECT_EQ(end, 3);
}

TEST(NumberFormat, NumberEditsReadAndStep)
{
    const CNumberFormat format;
    CTextField edit(QStringLiteral("2.5"));
    double value = 0;
    EXPECT_TRUE(format.ReadDoubleFromWindow(edit, value));
    EXPECT_EQ(value, 2.5);
    // One step from 2.5 would reach 3.5, so the upper limit of 3 applies; the next step starts at
    // the limit and stays there.
    format.StepDoubleEdit(edit, 1, 0, 3);
    EXPECT_EQ(edit.GetWindowText(), QStringLiteral("3"));
    format.StepDoubleEdit(edit, 1, 0, 3);
    EXPECT_EQ(edit.GetWindowText(), QStringLiteral("3"));
    edit.SetWindowText(QStringLiteral("junk"));
    EXPECT_FALSE(format.ReadDoubleFromWindow(edit, value));
    // Text that can't be read steps as if it were 0, and the lower limit then stops it from
    // reaching -1.
    format.StepDoubleEdit(edit, -1, 0, 3);
    EXPECT_EQ(edit.GetWindowText(), QStringLiteral("0"));
    edit.SetWindowText(QString(64, QLatin1Char('1')) + QStringLiteral("x"));
    EXPECT_TRUE(format.ReadDoubleFromWindow(edit, value)); // the 65th character is not read
}

TEST(NumberFormat, StringToIntRefusesOverflow)
{
    // Numbers outside the int range give 0 instead of the nearest limit. The smallest int is
    // written as a subtraction because 2147483648 itself doesn't fit an int.
    const std::pair<const char*, int> cases[] = {{"42", 42},          {" -7x", -7},        {"abc", 0},
                                                 {"2147483647", 2147483647}, {"-2147483648", -2147483647 - 1},
                                                 {"2147483648", 0},   {"99999999999999999999", 0}};
    for (const auto& [text, value] : cases)
        EXPECT_EQ(CNumberFormat::StringToInt(QString::fromUtf8(text)), value) << text;
}

TEST(NumberFormat, DurationAndDateStyleNames)
{
    QStringList names;
    CNumberFormat format;
    format.GetDurationStyleNames(names);
    // Three name lengths come first, then the same three with a blank before each unit, so entry n
    // + 3 is the spaced twin of entry n, as with 1 and 4 in Italian below.
    EXPECT_EQ(names, QStringList({"m,h,d,w...", "mins,hrs,dys,wks...", "minutes,hours,days,weeks...", " m, h, d, w...",
                                  " mins, hrs, dys, wks...", " minutes, hours, days, weeks..."}));
    names.clear();
    format.SetLanguage(Lang::Italian);
    format.GetDurationStyleNames(names);
    EXPECT_EQ(names[1], QStringLiteral("m.,h.,g.,sett. ..."));
    EXPECT_EQ(names[4], QStringLiteral(" m., h., g., sett. ..."));
    names.clear();
    format.SetLanguage(Lang::Dutch);
    format.GetDurationStyleNames(names);
    EXPECT_EQ(names[0], QStringLiteral("m,h,d,w..."));
    CNumberFormat::GetDateStyleNames(names);
    // The comparison runs from the seventh entry to the end, so nothing may follow the long
    // format.
    EXPECT_EQ(names.mid(6), QStringList({"Short format", "Long format"}));
}

} // namespace
