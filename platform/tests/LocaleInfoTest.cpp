#include "platform/LocaleInfo.h"

#include <gtest/gtest.h>

namespace {

TEST(LocaleInfo, FixedTablesAnswerThroughTheHelpers)
{
    CFixedLocaleInfo german = CFixedLocaleInfo::German();
    CScopedLocaleInfo scope(german);
    EXPECT_EQ(PrimaryLanguageOf(LocaleInfo().UserDefaultLocale()), Lang::German);
    EXPECT_EQ(GetLocaleString(0, LocaleItem::DecimalSeparator), QStringLiteral(","));
    EXPECT_EQ(GetLocaleInt(0, LocaleItem::DateOrder, 0), 1);
    EXPECT_EQ(GetLocaleString(0, LocaleItem::MonthName1 + 2), QStringLiteral("März"));
    EXPECT_EQ(GetListSeparator(), QLatin1Char(';'));
}

TEST(LocaleInfo, MissingValuesGiveTheDefault)
{
    CFixedLocaleInfo info = CFixedLocaleInfo::UsEnglish();
    info.Remove(LocaleItem::CurrencyDigits);
    info.Set(LocaleItem::PaperSize, QStringLiteral("x"));
    CScopedLocaleInfo scope(info);
    EXPECT_EQ(GetLocaleInt(0, LocaleItem::CurrencyDigits, 2), 2);
    EXPECT_EQ(GetLocaleInt(0, LocaleItem::PaperSize, 7), 7);
    EXPECT_EQ(GetLocaleString(0, LocaleItem::CurrencyDigits, QStringLiteral("d")), QStringLiteral("d"));
    // Another language's locale does not answer from this table.
    EXPECT_EQ(GetLocaleInt(MakeLcid(Lang::French, 1), LocaleItem::DateOrder, 5), 5);
}

TEST(LocaleInfo, MachineLocaleAnswersEveryItem)
{
    CQtLocaleInfo info;
    const LCID lcid = info.UserDefaultLocale();
    for (int item = 0; item <= static_cast<int>(LocaleItem::ShortMonthName12); ++item)
        EXPECT_TRUE(info.Value(lcid, static_cast<LocaleItem>(item)).has_value()) << item;
}

} // namespace
