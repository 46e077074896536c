/*
 * Checks locale lookups against fixed tables, so the expected values do not depend on the
 * machine's settings. A CScopedLocaleInfo puts a table in place, and the free helper functions
 * then read from it until the scope ends. Helpers return the caller's default when an item is
 * missing or not usable as a number. The machine's own locale is tested only for having an answer.
 */
#include "platform/LocaleInfo.h"
#include "platform/DateOrder.h"

#include <gtest/gtest.h>

namespace {

TEST(LocaleInfo, FixedTablesAnswerThroughTheHelpers)
{
    CFixedLocaleInfo german = CFixedLocaleInfo::German();
    // Declared after the table, so it is destroyed first and the table is still there while it is
    // in use.
    CScopedLocaleInfo scope(german);
    EXPECT_EQ(PrimaryLanguageOf(LocaleInfo().UserDefaultLocale()), Lang::German);
    EXPECT_EQ(GetLocaleString(0, LocaleItem::DecimalSeparator), QStringLiteral(","));
    EXPECT_EQ(GetLocaleInt(0, LocaleItem::DateOrder, 0), 1);
    // Month items follow one another, so adding 2 to the first gives the third month.
    EXPECT_EQ(GetLocaleString(0, LocaleItem::MonthName1 + 2), QStringLiteral("März"));
    EXPECT_EQ(GetListSeparator(), QLatin1Char(';'));
}

TEST(LocaleInfo, MissingValuesGiveTheDefault)
{
    CFixedLocaleInfo info = CFixedLocaleInfo::UsEnglish();
    info.Remove(LocaleItem::CurrencyDigits);
    // The item exists but is no number, so reading it as an integer gives the default 7.
    info.Set(LocaleItem::PaperSize, QStringLiteral("x"));
    CScopedLocaleInfo scope(info);
    EXPECT_EQ(GetLocaleInt(0, LocaleItem::CurrencyDigits, 2), 2);
    EXPECT_EQ(GetLocaleInt(0, LocaleItem::PaperSize, 7), 7);
    EXPECT_EQ(GetLocaleString(0, LocaleItem::CurrencyDigits, QStringLiteral("d")), QStringLiteral("d"));
    // Another language's locale does not answer from this table.
    EXPECT_EQ(GetLocaleInt(MakeLcid(Lang::French, 1), LocaleItem::DateOrder, 5), 5);
}

TEST(LocaleInfo, DateOrderReadsTheLocalesNumber)
{
    const struct
    {
        const char* name;
        const char* answer; // null: the locale does not answer
        DateOrder order;
    } cases[] = {
        {"its 0", "0", DateOrder::MonthDayYear},
        {"its 1", "1", DateOrder::DayMonthYear},
        {"its 2 with a blank", " 2", DateOrder::YearMonthDay},
        {"a number that names no order", "7", DateOrder::MonthDayYear},
        {"no number", "x", DateOrder::MonthDayYear},
        {"no answer", nullptr, DateOrder::MonthDayYear},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The German table has order 1, day first. The fallback to month first in the last three
        // rows therefore cannot come from a value left in the table.
        CFixedLocaleInfo info = CFixedLocaleInfo::German();
        if (c.answer)
            info.Set(LocaleItem::DateOrder, QString::fromLatin1(c.answer));
        else
            info.Remove(LocaleItem::DateOrder);
        CScopedLocaleInfo scope(info);
        EXPECT_EQ(GetLocaleDateOrder(0), c.order);
    }
}

TEST(LocaleInfo, MachineLocaleAnswersEveryItem)
{
    CQtLocaleInfo info;
    const LCID lcid = info.UserDefaultLocale();
    // Relies on the items being numbered without gaps from 0. One added after ShortMonthName12
    // would not be visited.
    for (int item = 0; item <= static_cast<int>(LocaleItem::ShortMonthName12); ++item)
        EXPECT_TRUE(info.Value(lcid, static_cast<LocaleItem>(item)).has_value()) << item;
}

TEST(LocaleInfo, LeadingZerosComeFromTwoLetterNumberFieldsOnly)
{
    const struct
    {
        const char* pattern;
        bool day, month;
    } cases[] = {
        {"d MMM yyyy", false, false},        // the C locale: a month name, no numbers with zeros
        {"dd/MM/yyyy", true, true},          // both with zeros
        {"M/d/yy", false, false},            // both without
        {"dddd, d MMMM yyyy", false, false}, // names
        {"yyyy-MM-dd", true, true},          // ISO
        {"d.MM.yy", false, true},            // the month alone with its zero
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pattern);
        // Only a run of exactly two letters counts. In "dddd, d MMMM yyyy" the runs of d have
        // lengths four and one, so the day has no leading zero.
        EXPECT_EQ(PatternHasLeadingZero(QLatin1String(c.pattern), QLatin1Char('d')), c.day);
        EXPECT_EQ(PatternHasLeadingZero(QLatin1String(c.pattern), QLatin1Char('M')), c.month);
    }
}

} // namespace
