/*
 * Checks the small helpers for locale, text, arrays, dialog fields and scratch files, each group
 * in tests of its own. Tests that depend on the user's locale install a fixed table through a
 * scope object, so that results do not vary with the machine; the table is declared before the
 * scope and outlives it. Dialog helpers run against plain control objects, with one exchange
 * object that loads the controls and another that saves from them.
 */
#include "FormatTestSupport.h"

#include "model/format/ArrayUtil.h"
#include "model/format/DataExchangeUtil.h"
#include "model/format/IntegerText.h"
#include "model/format/Locale.h"
#include "model/format/TextUtil.h"
#include "model/project/HelpCursor.h"
#include "model/project/ScratchFile.h"
#include "platform/CheckState.h"
#include "platform/DataExchange.h"
#include "platform/InstalledService.h"
#include "platform/LocaleInfo.h"

#include <gtest/gtest.h>

#include <QFile>

#include <climits>
#include <vector>

namespace {

constexpr int kControl = 1003;

TEST(Locale, MeasurementSystem)
{
    CFixedLocaleInfo british = CFixedLocaleInfo::BritishEnglish();
    CScopedLocaleInfo scope(british);
    // The flag decides whether the user's locale is read at construction: without it the United
    // States default stays, with it the British table makes the system metric.
    EXPECT_EQ(CLocale(false).MeasurementSystem(), UnitSystem::UnitedStates);
    EXPECT_EQ(CLocale(true).MeasurementSystem(), UnitSystem::Metric);
    CLocale locale(true);
    // The object was metric before, so this shows that locale 0 brings back the default instead of
    // keeping the last value.
    locale.LoadFromLocale(0, false);
    EXPECT_EQ(locale.MeasurementSystem(), UnitSystem::UnitedStates);
    locale.LoadFromLocale(british.UserDefaultLocale(), false);
    EXPECT_EQ(locale.MeasurementSystem(), UnitSystem::Metric);
    locale.LoadFromLocale(MakeLcid(Lang::German, 1), false); // not answered: the default
    EXPECT_EQ(locale.MeasurementSystem(), UnitSystem::UnitedStates);
}

TEST(Locale, ApplicationLocaleIsTheRegisteredOne)
{
    CLocale metric;
    metric.SetMeasurementSystem(UnitSystem::Metric);
    {
        // The registration ends with the inner block. The default unit follows the registered
        // locale, hence millimetres while it lasts.
        const CServiceScope installed(SetApplicationLocale, &metric);
        EXPECT_EQ(&ApplicationLocale(), &metric);
        EXPECT_EQ(CNumberFormat::DefaultMeasurementUnit(), MeasurementUnit::Millimetres);
    }
    EXPECT_NE(&ApplicationLocale(), &metric);
    EXPECT_EQ(&ApplicationLocale(), &ApplicationLocale());
}

TEST(Locale, StringBufferCutsToSize)
{
    CFixedLocaleInfo us = CFixedLocaleInfo::UsEnglish();
    CScopedLocaleInfo scope(us);
    int length = -1;
    // The size counts one place for a terminator, as a C buffer would: 4 leaves room for the three
    // letters of Mon.
    EXPECT_EQ(GetLocaleStringBuf(0, LocaleItem::DayName1, {}, 4, length), QStringLiteral("Mon"));
    EXPECT_EQ(length, 3);
    EXPECT_EQ(GetLocaleStringBuf(0, LocaleItem::DayName1, {}, 80, length), QStringLiteral("Monday"));
    EXPECT_EQ(length, 6);
    EXPECT_TRUE(GetLocaleStringBuf(0, LocaleItem::DayName1, {}, 0, length).isEmpty());
    EXPECT_EQ(length, 0);
    // With the item gone from the table, the default text passed in is returned.
    us.Remove(LocaleItem::ListSeparator);
    EXPECT_EQ(GetLocaleStringBuf(0, LocaleItem::ListSeparator, QStringLiteral(";"), 2, length), QStringLiteral(";"));
}

TEST(IntegerText, ParsesStepsAndRefusesOverflow)
{
    const struct {
        const char* text;
        bool ok;
        int value;
    } cases[] = {{"42", true, 42},         {" -7 \t", true, -7}, {"+3", true, 3},        {"12x", false, 0},
                 {"", false, 0},           {"-", false, 0},      {"2147483647", true, INT_MAX},
                 {"2147483648", false, 0}, {"-2147483648", true, INT_MIN}, {"1 2", false, 0}};
    for (const auto& c : cases) {
        // 99 must survive a failed parse, since the output is written on success only.
        int value = 99;
        EXPECT_EQ(ParseLeadingInt(QString::fromUtf8(c.text), value), c.ok) << c.text;
        EXPECT_EQ(value, c.ok ? c.value : 99) << c.text;
    }
    CTextField edit(QStringLiteral("9"));
    int value = 0;
    EXPECT_TRUE(GetWindowInt(edit, value));
    // 9 + 5 = 14 is held at the upper limit, 10.
    StepNumberInWindow(edit, 5, 0, 10);
    EXPECT_EQ(edit.GetWindowText(), QStringLiteral("10"));
    edit.SetWindowText(QStringLiteral("2147483647"));
    // A step past INT_MAX must stay there; a plain int addition would overflow.
    StepNumberInWindow(edit, 1, INT_MIN, INT_MAX);
    EXPECT_EQ(edit.GetWindowText(), QStringLiteral("2147483647"));
    edit.SetWindowText(QStringLiteral("junk"));
    // Text that is no number ends at the lower limit here, 1.
    StepNumberInWindow(edit, -1, 1, 10);
    EXPECT_EQ(edit.GetWindowText(), QStringLiteral("1"));
}

TEST(TextUtil, Splits)
{
    // The old piece must vanish: the list is replaced, not extended. An empty piece between two
    // commas is kept, but one after the last comma is dropped.
    QStringList pieces{"old"};
    SplitToStringArray(QStringLiteral("a,b,,c"), pieces, QLatin1Char(','));
    EXPECT_EQ(pieces, QStringList({"a", "b", "", "c"}));
    SplitToStringArray(QStringLiteral("a,"), pieces, QLatin1Char(','));
    EXPECT_EQ(pieces, QStringList({"a"}));
    SplitToStringArray(QString(), pieces, QLatin1Char(','));
    EXPECT_TRUE(pieces.isEmpty());
    // Separators between the opening and the closing mark do not split, and the marks stay in the
    // piece. Both marks may be the same character, as with the quotes below.
    SplitQuoted(QStringLiteral("Ann[50%],Bob"), pieces, QLatin1Char(','), QLatin1Char('['), QLatin1Char(']'));
    EXPECT_EQ(pieces, QStringList({"Ann[50%]", "Bob"}));
    SplitQuoted(QStringLiteral("\"a,b\",c"), pieces, QLatin1Char(','), QLatin1Char('"'), QLatin1Char('"'));
    EXPECT_EQ(pieces, QStringList({"\"a,b\"", "c"}));
    // A full stop and a hyphen split, a space does not.
    SplitWords(QStringLiteral("1.2-3 a"), pieces);
    EXPECT_EQ(pieces, QStringList({"1", "2", "3 a"}));
    QString left, right;
    SplitAtSeparator(QStringLiteral("plan.vok#Task 3"), left, right);
    EXPECT_EQ(left, QStringLiteral("plan.vok"));
    EXPECT_EQ(right, QStringLiteral("Task 3"));
    // A separator at the very start does not split, so the left part holds the whole text.
    SplitAtSeparator(QStringLiteral("#top"), left, right);
    EXPECT_EQ(left, QStringLiteral("#top"));
    EXPECT_TRUE(right.isEmpty());
    EXPECT_EQ(JoinWithSeparator(QStringLiteral("plan.vok"), QStringLiteral("Task 3")), QStringLiteral("plan.vok#Task 3"));
    EXPECT_EQ(JoinWithSeparator(QStringLiteral("plan.vok"), QString()), QStringLiteral("plan.vok"));
}

TEST(TextUtil, JoinsAndCleans)
{
    const QStringList pieces{"a", "b", "c"};
    EXPECT_EQ(JoinStringArray(pieces, QStringLiteral(", ")), QStringLiteral("a, b, c"));
    EXPECT_EQ(JoinStringArrayWithChar(pieces, QLatin1Char(';')), QStringLiteral("a;b;c"));
    QString text = QStringLiteral("a\tb\t");
    StripTabs(text);
    EXPECT_EQ(text, QStringLiteral("a b "));
    text = QStringLiteral("Save & Close");
    DoubleAmpersands(text);
    EXPECT_EQ(text, QStringLiteral("Save && Close"));
    text = QStringLiteral("1.2 - Design (phase 1)!");
    StripPunctuationAndSpace(text);
    EXPECT_EQ(text, QStringLiteral("12Designphase1"));
}

TEST(ArrayUtil, FindsAddsAndSorts)
{
    const std::vector<quint32> dwords{7, 9, 7};
    EXPECT_EQ(FindInDWordArray(7, dwords), 0);
    EXPECT_EQ(FindInDWordArray(8u, dwords), -1);
    std::vector<quint16> words{3, 5, 3};
    // Searching from index 1 passes over the 3 at index 0.
    EXPECT_EQ(FindInWordArray(3, words, 1), 2);
    EXPECT_EQ(FindInWordArray(5, words, 2), -1);
    // 5 is present and changes nothing, 6 is appended. The duplicate 3 that was already there
    // stays.
    AddUniqueToWordArray(5, words);
    AddUniqueToWordArray(6, words);
    EXPECT_EQ(words, (std::vector<quint16>{3, 5, 3, 6}));
    EXPECT_EQ(FindTitleInFieldSet(QStringLiteral("Name"), QStringList({"ID", "name", "Name"})), 2);
    EXPECT_EQ(FindTitleInFieldSet(QStringLiteral("Cost"), QStringList({"ID"})), -1);

    QStringList names{"beta", "Alpha", "gamma", "alpha"};
    // Names that differ only in case compare equal and keep their order, so Alpha stays before
    // alpha in both directions.
    SortNames(names);
    EXPECT_EQ(names, QStringList({"Alpha", "alpha", "beta", "gamma"}));
    SortNames(names, CompareNoCaseDescending);
    EXPECT_EQ(names, QStringList({"gamma", "beta", "Alpha", "alpha"}));
    struct SItem {
        QString name;
    };
    std::vector<const SItem*> items;
    const SItem b{"b"}, a{"A"};
    items = {&b, &a};
    SortByName(items, [](const SItem* item) { return item->name; });
    EXPECT_EQ(items.front(), &a);
}

TEST(DataExchangeUtil, TextComboAndCheck)
{
    CTextField text(QStringLiteral("a\tb"));
    CComboField combo(QStringList({"Low", "Medium", "medium"}));
    CCheckField check;
    // false loads values into the controls, true saves them from the controls. Both objects share
    // the three controls, so what one shows the other reads back.
    CDataExchange load(false);
    load.AddControl(kControl, &text);
    load.AddControl(kControl + 1, &combo);
    load.AddControl(kControl + 2, &check);
    CDataExchange save(true);
    save.AddControl(kControl, &text);
    save.AddControl(kControl + 1, &combo);
    save.AddControl(kControl + 2, &check);

    QString value;
    DDX_TextNoTabs(save, kControl, value);
    EXPECT_EQ(value, QStringLiteral("a b"));

    value = QStringLiteral("medium");
    // Medium at index 1 differs in case and is passed over.
    DDX_CBStringExact(load, kControl + 1, value);
    EXPECT_EQ(combo.GetCurSel(), 2);
    value = QStringLiteral("High");
    // A text that is not in the list clears the selection.
    DDX_CBStringExact(load, kControl + 1, value);
    EXPECT_EQ(combo.GetCurSel(), -1);
    combo.TypeText(QStringLiteral("Typed"));
    DDX_CBStringExact(save, kControl + 1, value);
    EXPECT_EQ(value, QStringLiteral("Typed"));

    // Only 2 turns on the third state. As it comes first, the next case also shows the mode being
    // switched off again. Values outside 0 to 2 fall back to 0.
    const struct {
        int value, check;
        bool threeState;
    } cases[] = {{2, 2, true}, {1, 1, false}, {0, 0, false}, {7, 0, false}, {-1, 0, false}};
    for (const auto& c : cases) {
        int state = c.value;
        DDX_TriStateCheck(load, kControl + 2, state);
        EXPECT_EQ(CheckCode(check.GetCheck()), c.check) << c.value;
        EXPECT_EQ(check.IsThreeState(), c.threeState) << c.value;
        DDX_TriStateCheck(save, kControl + 2, state);
        EXPECT_EQ(state, c.check) << c.value;
    }
    EXPECT_FALSE(save.Failed());
}

TEST(ShellHelpers, HandCursorAndScratchFile)
{
    EXPECT_EQ(LoadWinHelpIcon(), Qt::PointingHandCursor);
    const QString path = GetScratchTextFilePath();
    EXPECT_TRUE(path.endsWith(QStringLiteral("/Quorvane.txt")));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("left over");
    file.close();
    // Asking for the path again deletes a file left there, so the caller starts without old
    // content.
    EXPECT_EQ(GetScratchTextFilePath(), path);
    EXPECT_FALSE(QFile::exists(path));
}

} // namespace
