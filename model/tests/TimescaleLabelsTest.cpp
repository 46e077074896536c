/*
 * Checks the texts a timescale shows for its periods: single labels, ranges, the templates behind
 * them and the samples offered for choosing. A mode picks the style: 0 and below give nothing, 1
 * to 3 give the number, letter or name, and from 4 on the mode less 4 is an index into the unit's
 * templates. The numbered styles use the period number passed in, while the templates use the
 * date.
 */
#include "model/format/DateTimeFormat.h"
#include "model/format/DateTimeTemplates.h"
#include "model/format/TimeUnit.h"

#include <gtest/gtest.h>

namespace {

const COleDateTime kThursday(2004, 5, 20, 9, 5, 0);

// The unit and mode are plain integers so that values outside their ranges can be tried as well.
struct LabelCase {
    const char* name;
    int unitKind, mode;
    const char* text;
};

// The period number is not held against the date or unit, hence "Half 3". A Year has two
// templates, so index 2 is past its list and falls back to the four-digit year.
TEST(TimescaleLabels, PeriodLabelsByMode)
{
    const LabelCase cases[] = {
        {"none", TimeUnit::Week, 0, ""},
        {"negativeMode", TimeUnit::Week, -2, ""},
        {"number", TimeUnit::Week, 1, "3"},
        {"letter", TimeUnit::Week, 2, "W3"},
        {"name", TimeUnit::Week, 3, "Week 3"},
        {"halfName", TimeUnit::HalfYear, 3, "Half 3"},
        // Label templates are written in plain mode: two-digit fields are padded.
        {"firstWeekTemplate", TimeUnit::Week, 4, "05/20/2004"},
        {"weekNumbers", TimeUnit::Week, 4 + 16, "4/W21"},
        {"hourOfDay", TimeUnit::Hour, 4 + 1, "09"},
        {"quarterOrdinal", TimeUnit::Quarter, 4, "2nd Quarter"},
        {"halfOrdinalYear", TimeUnit::HalfYear, 4 + 2, "1st Half 2004"},
        {"yearShort", TimeUnit::Year, 4 + 1, "04"},
        {"indexBeyondTheList", TimeUnit::Year, 4 + 2, "2004"},
        {"farBeyondTheList", TimeUnit::Minute, 1000, "09:05 AM"},
        {"unknownUnitLetter", 8, 2, "3"},
        {"unknownUnitTemplate", -1, 4, ""},
    };
    const CDateTimeFormat format;
    for (const LabelCase& c : cases)
        EXPECT_EQ(format.FormatPeriodLabel(kThursday, 3, c.unitKind, c.mode), QLatin1String(c.text)) << c.name;
    // A null date has its own text in a template mode.
    EXPECT_EQ(format.FormatPeriodLabel(COleDateTime::Null(), 3, TimeUnit::Day, 4), QStringLiteral("NA"));
}

TEST(TimescaleLabels, LabelTemplatesFollowTheDateOrder)
{
    CDateTimeFormat format;
    EXPECT_EQ(format.GetTimescaleLabelFormat(TimeUnit::Day, 2), QStringLiteral("%B %d %Y"));
    // The order is a plain member read at each call, so changing it turns the next template from
    // month first to day first.
    format.m_dateOrder = DateOrder::DayMonthYear;
    EXPECT_EQ(format.GetTimescaleLabelFormat(TimeUnit::Day, 2), QStringLiteral("%d %B %Y"));
    format.m_dateOrder = DateOrder::YearMonthDay;
    EXPECT_EQ(format.GetTimescaleLabelFormat(TimeUnit::Day, 8), QStringLiteral("%a %C %m %d"));
    format.m_dateOrder = static_cast<DateOrder>(7); // not an order: month-day-year
    EXPECT_EQ(format.GetTimescaleLabelFormat(TimeUnit::Day, 2), QStringLiteral("%B %d %Y"));
    EXPECT_EQ(format.GetTimescaleLabelFormat(TimeUnit::Month, 10), QStringLiteral("%B"));

    // One count for each unit, in the order of the unit numbers; a new unit needs its entry at the
    // same place, or the loop reads the wrong one.
    const int counts[] = {2, 22, 18, 18, 10, 14, 14, 2};
    for (int kind = 0; kind < TimeUnit::Count; ++kind)
        EXPECT_EQ(TimescaleLabelCount(kind), counts[kind]) << kind;
    EXPECT_EQ(TimescaleLabelCount(TimeUnit::Count), 0);
}

TEST(TimescaleLabels, RangeLabels)
{
    const CDateTimeFormat format;
    const COleDateTime later(2004, 6, 3);
    EXPECT_EQ(format.FormatPeriodRangeLabel(kThursday, later, 3, 5, TimeUnit::Week, 2), QStringLiteral("W3 - W5"));
    // Two ends with the same text give one label, not "W3 - W3".
    EXPECT_EQ(format.FormatPeriodRangeLabel(kThursday, later, 3, 3, TimeUnit::Week, 2), QStringLiteral("W3"));
    EXPECT_EQ(format.FormatPeriodRangeLabel(kThursday, later, 3, 5, TimeUnit::Month, 4 + 3),
              QStringLiteral("May - Jun"));
    // The numbers 3 and 5 differ, but both dates give 2004, which is shown once.
    EXPECT_EQ(format.FormatPeriodRangeLabel(kThursday, later, 3, 5, TimeUnit::Year, 4), QStringLiteral("2004"));
}

TEST(TimescaleLabels, NumberingSamples)
{
    const CDateTimeFormat format;
    QStringList samples;
    format.GetNumberingSamples(samples, TimeUnit::Quarter);
    // Four fixed entries, then one for each of the 14 quarter templates, so an entry's place in
    // the list is its mode.
    ASSERT_EQ(samples.size(), 4 + 14);
    EXPECT_EQ(samples[0], QStringLiteral("None"));
    EXPECT_EQ(samples[1], QStringLiteral("1, 2, 3 ..."));
    EXPECT_EQ(samples[2], QStringLiteral("Q1, Q2, Q3, ..."));
    EXPECT_EQ(samples[3], QStringLiteral("Quarter 1, Quarter 2, ..."));
    EXPECT_EQ(samples[4], QStringLiteral("1st Quarter"));
    EXPECT_EQ(samples[17], QStringLiteral("1Q/2002"));

    // Emptied so that the count below is of the hour samples alone.
    samples.clear();
    format.GetNumberingSamples(samples, TimeUnit::Hour);
    ASSERT_EQ(samples.size(), 4 + 22);
    EXPECT_EQ(samples[4], QStringLiteral("01:45 PM"));
    // Entry 4 + 19 is template 19, filled with the fixed sample time of 31 January 2002, 13:45.
    EXPECT_EQ(samples[4 + 19], QStringLiteral("2002-01-31 13:45"));
    // The flag asks for the short letter instead of the name.
    EXPECT_EQ(GetTimescaleUnitName(TimeUnit::Month, true), QStringLiteral("M"));
    EXPECT_EQ(GetTimescaleUnitName(TimeUnit::HalfYear, false), QStringLiteral("Half"));
    EXPECT_EQ(GetTimescaleUnitName(TimeUnit::Count, false), QString());
}

} // namespace
