/*
 * Checks how money amounts are written, parsed, loaded from locale settings and exchanged with a
 * text field. The fixture installs a fixed US English locale and loads the format from it, so
 * results do not depend on the machine; some tests install a second locale on top for their own
 * scope. Amounts are whole numbers of ten-thousandths, which lets the tests reach both ends of the
 * 64-bit range exactly. Formatting, parsing and the locale loading share the format's digits,
 * orders, symbol and separators, so a test that changes one of these affects the calls after it.
 */
#include "model/format/CurrencyFormat.h"

#include "platform/DataExchange.h"
#include "platform/LocaleInfo.h"
#include "platform/UiServices.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

constexpr qint64 kMax = std::numeric_limits<qint64>::max();
constexpr qint64 kMin = std::numeric_limits<qint64>::min();

// The argument counts ten-thousandths of a unit, so 12345000 is 1,234.50 and 5000 is half a unit.
COleCurrency Money(qint64 tenThousandths)
{
    return COleCurrency(tenThousandths);
}

// "$", 2 decimals, symbol first, negatives in parentheses, "." and ",".
class CurrencyFormatTest : public ::testing::Test
{
protected:
    // The body runs after the members are set up, so the scoped locale is already in force when
    // the format loads.
    CurrencyFormatTest() { format.LoadFromLocale(false); }

    // The order of these members matters: scoped refers to locale, so locale must be built before
    // it and destroyed after it.
    CFixedLocaleInfo locale = CFixedLocaleInfo::UsEnglish();
    CScopedLocaleInfo scoped{locale};
    CCurrencyFormat format;
};

TEST_F(CurrencyFormatTest, FormatsRoundedAmounts)
{
    // Halves round away from zero: with no decimals 25000, or 2.5, gives $3 and -25000 gives ($3).
    // An amount of -10 is -0.001, which rounds to zero at two decimals and must then lose its
    // sign. The smallest value has no positive counterpart in 64 bits, so negating it as a signed
    // number would overflow. Digits are held to 0 to 4, and a negative order outside 0 to 15 acts
    // as order 1.
    const struct {
        const char* name;
        qint64 value;
        int digits, negativeOrder;
        const char* text;
    } cases[] = {
        {"grouped", 12345000, 2, 0, "$1,234.50"},
        {"negativeInParentheses", -12345000, 2, 0, "($1,234.50)"},
        {"negativeOrder8", -12345000, 2, 8, "-1,234.50 $"},
        {"halfRoundsUp", 25000, 0, 0, "$3"},
        {"belowHalfRoundsDown", 24000, 0, 0, "$2"},
        {"negativeHalfRoundsAway", -25000, 0, 0, "($3)"},
        {"oneZeroBelowOne", 5000, 2, 0, "$0.50"},
        {"noZeroBeforeUnits", 50000, 2, 0, "$5.00"},
        {"roundsToOneUnit", 5000, 0, 0, "$1"},
        {"zeroWithFourDecimals", 0, 4, 0, "$0.0000"},
        {"smallestStep", 1, 4, 0, "$0.0001"},
        {"negativeRoundingToZeroHasNoSign", -10, 2, 0, "$0.00"},
        {"largest", kMax, 4, 0, "$922,337,203,685,477.5807"},
        {"largestRoundedUp", kMax, 0, 0, "$922,337,203,685,478"},
        {"smallest", kMin, 4, 1, "-$922,337,203,685,477.5808"},
        {"orderAboveRangeAsOrder1", -15000, 2, 16, "-$1.50"},
        {"negativeOrderAsOrder1", -15000, 2, -1, "-$1.50"},
        {"digitsAboveRangeAsFour", 12345, 9, 1, "$1.2345"},
        {"digitsBelowRangeAsNone", 12345, -3, 1, "$1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both settings are made anew for each row, as the format is shared by the whole loop.
        format.SetDigits(c.digits);
        format.SetNegativeOrder(c.negativeOrder);
        EXPECT_EQ(format.FormatMoney(Money(c.value)), QString::fromUtf8(c.text));
    }
}

// The position in each array is the order number, so the arrays must stay in this sequence. A
// positive order past 3 falls back to order 1, as 7 does here.
TEST_F(CurrencyFormatTest, EveryOrderPlacesSymbolAndSign)
{
    const char* const positive[] = {"$1.50", "1.50$", "$ 1.50", "1.50 $"};
    for (int order = 0; order < 4; ++order) {
        format.SetPositiveOrder(order);
        EXPECT_EQ(format.FormatMoney(Money(15000)), QLatin1String(positive[order])) << order;
    }
    format.SetPositiveOrder(7);
    EXPECT_EQ(format.FormatMoney(Money(15000)), QStringLiteral("1.50$"));

    const char* const negative[] = {"($1.50)", "-$1.50", "$-1.50", "$1.50-", "(1.50$)", "-1.50$",
                                    "1.50-$", "1.50$-", "-1.50 $", "-$ 1.50", "1.50 $-", "$ 1.50-",
                                    "$ -1.50", "1.50- $", "($ 1.50)", "(1.50 $)"};
    for (int order = 0; order < 16; ++order) {
        format.SetNegativeOrder(order);
        EXPECT_EQ(format.FormatMoney(Money(-15000)), QLatin1String(negative[order])) << order;
    }
}

// Orders 3 and 14 both put a blank between symbol and amount. With an empty symbol that blank has
// to go too, or the text would end or begin with it.
TEST_F(CurrencyFormatTest, NoSymbolLeavesNoStrayBlank)
{
    format.SetSymbol({});
    format.SetPositiveOrder(3);
    format.SetNegativeOrder(14);
    EXPECT_EQ(format.FormatMoney(Money(15000)), QStringLiteral("1.50"));
    EXPECT_EQ(format.FormatMoney(Money(-15000)), QStringLiteral("(1.50)"));
}

// The amount stays 15000 throughout; the status alone makes the text empty.
TEST_F(CurrencyFormatTest, ValuesThatAreNotValidShowNothing)
{
    COleCurrency value(15000);
    value.SetStatus(COleCurrency::invalid);
    EXPECT_TRUE(format.FormatMoney(value).isEmpty());
    value.SetStatus(COleCurrency::null);
    EXPECT_TRUE(format.FormatMoney(value).isEmpty());
}

TEST_F(CurrencyFormatTest, ParsesAmounts)
{
    // Decimals past the fourth are cut off, not rounded: 12.34567 gives 123456. The literal with
    // the no-break space is split in two because the digits after it would otherwise be taken into
    // the hex escape. Both ends of the range are included, and they must be read without overflow.
    const struct {
        const char* text;
        qint64 value;
    } cases[] = {
        {"(1,234.56)", -12345600},
        {"12.34567", 123456},
        {"$1,234.50", 12345000},
        {"-$5", -50000},
        {"5-", -50000},
        {"1,234.50 $", 12345000},
        {" 12 ", 120000},
        {"1 234", 12340000},
        {"1\xC2\xA0" "234", 12340000},
        {".5", 5000},
        {"5.", 50000},
        {"007", 70000},
        {"922337203685477.5807", kMax},
        {"-922337203685477.5808", kMin},
        {"($1,234,567,890.1234)", -12345678901234},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        COleCurrency value(99);
        ASSERT_TRUE(format.ParseMoney(QString::fromUtf8(c.text), value));
        EXPECT_EQ(value, Money(c.value));
    }
}

TEST_F(CurrencyFormatTest, RefusesWhatIsNotAnAmount)
{
    // This is a run of zeros as long as the limit, with a 1 after it, so it is one character too
    // long. Were the text cut at the limit instead of refused, it would read as zero.
    const QString tooLong = QString(CCurrencyFormat::kMaxMoneyTextLength, u'0') + u'1';
    const struct {
        const char* name;
        QString text;
    } cases[] = {
        {"empty", {}},
        {"blank", QStringLiteral("  ")},
        {"symbolOnly", QStringLiteral("$")},
        {"signOnly", QStringLiteral("-")},
        {"separatorOnly", QStringLiteral(".")},
        {"letters", QStringLiteral("abc")},
        {"trailingLetter", QStringLiteral("12a")},
        {"exponent", QStringLiteral("1e5")},
        {"twoDecimalSeparators", QStringLiteral("1.2.3")},
        {"minusInsideDigits", QStringLiteral("12-34")},
        {"parenthesisInsideDigits", QStringLiteral("1(2")},
        {"minusInsideFraction", QStringLiteral("1.2-3")},
        {"otherScriptDigit", QStringLiteral("\u0663")},
        {"twentyDigits", QStringLiteral("12345678901234567890")},
        {"justAboveLargest", QStringLiteral("922337203685477.5808")},
        {"justBelowSmallest", QStringLiteral("-922337203685477.5809")},
        {"longerThanAWindowRead", tooLong},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The preset 99 must still be there afterwards: a refused text leaves the caller's value
        // alone.
        COleCurrency value(99);
        EXPECT_FALSE(format.ParseMoney(c.text, value));
        EXPECT_EQ(value, Money(99));
    }
    // Without its last character the text has exactly the permitted length and holds only zeros,
    // so it is accepted as zero. This shows that the refusal above came from the length.
    COleCurrency value(99);
    EXPECT_TRUE(format.ParseMoney(tooLong.chopped(1), value));
    EXPECT_EQ(value, Money(0));
}

// Whatever the format writes it reads back, also where the text is longer
// than 19 characters.
TEST_F(CurrencyFormatTest, ReadsBackWhatItWrites)
{
    CFixedLocaleInfo german = CFixedLocaleInfo::German();
    german.Set(LocaleItem::CurrencySymbol, QStringLiteral("EUR"));
    CFixedLocaleInfo french = CFixedLocaleInfo::French();
    const qint64 values[] = {0, 1, 5000, 12345678, -12345678, 12345678901234, kMax, -kMax, kMin};
    for (CFixedLocaleInfo* info : {&locale, &german, &french}) {
        // Each locale is in force only for its own pass, and the format is created fresh inside
        // it, so no setting carries over to the next.
        CScopedLocaleInfo scopedInfo(*info);
        CCurrencyFormat localFormat;
        localFormat.LoadFromLocale(false);
        // Four decimals show the full precision. With fewer, a value such as 1, which is 0.0001,
        // would be rounded away and could not come back.
        localFormat.SetDigits(4);
        for (int order = 0; order < 16; ++order) {
            localFormat.SetNegativeOrder(order);
            // The sixteen negative orders are run against the four positive ones in turn, so each
            // positive order is used four times per locale.
            localFormat.SetPositiveOrder(order % 4);
            for (const qint64 v : values) {
                const QString text = localFormat.FormatMoney(Money(v));
                SCOPED_TRACE(text.toStdString());
                COleCurrency read;
                ASSERT_TRUE(localFormat.ParseMoney(text, read));
                EXPECT_EQ(read, Money(v));
            }
        }
    }
}

TEST_F(CurrencyFormatTest, LoadsTheLocaleSettings)
{
    CFixedLocaleInfo german = CFixedLocaleInfo::German();
    // The plain separators are made the reverse of the monetary ones, so the result tells which
    // pair was loaded. Passing false takes the monetary pair and true takes the plain one.
    german.Set(LocaleItem::DecimalSeparator, QStringLiteral("."));
    german.Set(LocaleItem::ThousandSeparator, QStringLiteral(","));
    CScopedLocaleInfo scopedGerman(german);

    format.LoadFromLocale(false);
    EXPECT_EQ(format.GetDigits(), 2);
    EXPECT_EQ(format.GetPositiveOrder(), 3);
    EXPECT_EQ(format.GetNegativeOrder(), 8);
    EXPECT_EQ(format.GetSymbol(), QStringLiteral("€"));
    EXPECT_EQ(format.GetDecimalSeparator(), QStringLiteral(","));
    EXPECT_EQ(format.GetThousandSeparator(), QStringLiteral("."));
    EXPECT_EQ(format.FormatMoney(Money(-12345000)), QStringLiteral("-1.234,50 €"));

    format.LoadFromLocale(true);
    EXPECT_EQ(format.GetDecimalSeparator(), QStringLiteral("."));
    EXPECT_EQ(format.GetThousandSeparator(), QStringLiteral(","));
}

// Out-of-range settings are brought into range: 9 digits become 4 and -1 becomes 0, and a symbol
// is cut to seven characters. An empty decimal separator becomes a point, and a no-break space
// becomes an ordinary blank.
TEST_F(CurrencyFormatTest, LocaleValuesAreKeptInRange)
{
    CFixedLocaleInfo odd(MakeLcid(Lang::English, 1));
    odd.Set(LocaleItem::CurrencyDigits, QStringLiteral("9"));
    odd.Set(LocaleItem::CurrencySymbol, QStringLiteral("ABCDEFGHIJ"));
    odd.Set(LocaleItem::MonetaryDecimalSeparator, QString());
    odd.Set(LocaleItem::MonetaryThousandSeparator, QStringLiteral("\u00A0"));
    CScopedLocaleInfo scopedOdd(odd);

    format.LoadFromLocale(false);
    EXPECT_EQ(format.GetDigits(), 4);
    EXPECT_EQ(format.GetSymbol(), QStringLiteral("ABCDEFG"));
    EXPECT_EQ(format.GetDecimalSeparator(), QStringLiteral("."));
    EXPECT_EQ(format.GetThousandSeparator(), QStringLiteral(" "));

    odd.Set(LocaleItem::CurrencyDigits, QStringLiteral("-1"));
    // Of a longer separator only the first character is kept, so ",," becomes ",". The thousands
    // separator is then the same character and is dropped, since a comma could otherwise mean
    // either.
    odd.Set(LocaleItem::MonetaryDecimalSeparator, QStringLiteral(",,"));
    odd.Set(LocaleItem::MonetaryThousandSeparator, QStringLiteral(","));
    format.LoadFromLocale(false);
    EXPECT_EQ(format.GetDigits(), 0);
    EXPECT_EQ(format.GetDecimalSeparator(), QStringLiteral(","));
    EXPECT_TRUE(format.GetThousandSeparator().isEmpty());

    format.SetSymbol(QStringLiteral("12345678"));
    EXPECT_EQ(format.GetSymbol(), QStringLiteral("1234567"));
}

// These fallbacks differ from a newly built format: a locale without settings gives two digits, a
// dollar sign and a comma for thousands, whereas the next test expects four digits, no symbol and
// no grouping.
TEST_F(CurrencyFormatTest, MissingLocaleSettingsGiveTheDefaults)
{
    CFixedLocaleInfo empty(MakeLcid(Lang::English, 1));
    CScopedLocaleInfo scopedEmpty(empty);
    format.LoadFromLocale(false);
    EXPECT_EQ(format.GetDigits(), 2);
    EXPECT_EQ(format.GetPositiveOrder(), 0);
    EXPECT_EQ(format.GetNegativeOrder(), 0);
    EXPECT_EQ(format.GetSymbol(), QStringLiteral("$"));
    EXPECT_EQ(format.GetDecimalSeparator(), QStringLiteral("."));
    EXPECT_EQ(format.GetThousandSeparator(), QStringLiteral(","));
}

TEST_F(CurrencyFormatTest, DefaultsAndCopies)
{
    const CCurrencyFormat defaults;
    EXPECT_EQ(defaults.GetDigits(), 4);
    EXPECT_EQ(defaults.GetNegativeOrder(), 1);
    EXPECT_EQ(defaults.GetPositiveOrder(), 0);
    EXPECT_TRUE(defaults.GetSymbol().isEmpty());
    EXPECT_EQ(defaults.GetDecimalSeparator(), QStringLiteral("."));
    EXPECT_TRUE(defaults.GetThousandSeparator().isEmpty());
    EXPECT_EQ(defaults.GetMinusSign(), QStringLiteral("-"));
    EXPECT_EQ(defaults.FormatMoney(Money(-12345000)), QStringLiteral("-1234.5000"));

    CCurrencyFormat copy;
    // The copy takes over the fixture's US settings, and SetDefaults then returns it to what a
    // newly built format writes.
    copy.Assign(format);
    EXPECT_EQ(copy.FormatMoney(Money(-12345000)), QStringLiteral("($1,234.50)"));
    copy.SetDefaults();
    EXPECT_EQ(copy.FormatMoney(Money(-12345000)), QStringLiteral("-1234.5000"));
}

TEST_F(CurrencyFormatTest, RefreshRereadsOrderAndSeparatorsOnly)
{
    format.SetDigits(3);
    format.SetSymbol(QStringLiteral("kr"));
    // Nothing the refresh looks at has changed, so it returns false, even though digits and symbol
    // now differ from the locale.
    EXPECT_FALSE(format.RefreshFromLocale(false));

    locale.Set(LocaleItem::NegativeCurrencyOrder, QStringLiteral("5"));
    locale.Set(LocaleItem::MonetaryThousandSeparator, QStringLiteral("'"));
    // The locale's digit count changes as well, but the format must keep its own 3. Once the new
    // order and separator are taken over, a second refresh finds no difference and returns false.
    locale.Set(LocaleItem::CurrencyDigits, QStringLiteral("0"));
    EXPECT_TRUE(format.RefreshFromLocale(false));
    EXPECT_EQ(format.GetNegativeOrder(), 5);
    EXPECT_EQ(format.GetThousandSeparator(), QStringLiteral("'"));
    EXPECT_EQ(format.GetDigits(), 3);
    EXPECT_EQ(format.GetSymbol(), QStringLiteral("kr"));
    EXPECT_FALSE(format.RefreshFromLocale(false));
}

// An exchange made with false moves the value into the field, and one made with true reads the
// field back into the value. The recording services are set up first so that the message for a bad
// text can be checked.
TEST_F(CurrencyFormatTest, DialogExchange)
{
    CRecordingUiServices ui;
    CTextField field;
    constexpr int id = 1001;

    CDataExchange load(false);
    load.AddControl(id, &field);
    COleCurrency value(12345000);
    format.DDX_Money(load, id, value);
    EXPECT_EQ(field.GetWindowText(), QStringLiteral("$1,234.50"));

    field.SetWindowText(QStringLiteral("(2.5)"));
    CDataExchange save(true);
    save.AddControl(id, &field);
    format.DDX_Money(save, id, value);
    EXPECT_FALSE(save.Failed());
    EXPECT_EQ(value, Money(-25000));
    EXPECT_TRUE(ui.messages.empty());

    // A text that cannot be read marks the exchange as failed with the control's id and shows one
    // message. The value keeps its last good amount and the field keeps what was typed, so the
    // user can correct it.
    field.SetWindowText(QStringLiteral("2.5.1"));
    CDataExchange bad(true);
    bad.AddControl(id, &field);
    format.DDX_Money(bad, id, value);
    EXPECT_TRUE(bad.Failed());
    EXPECT_EQ(bad.FailedId(), id);
    EXPECT_EQ(value, Money(-25000));
    EXPECT_EQ(ui.LastMessage(), QStringLiteral("Invalid Currency Value"));
    EXPECT_EQ(field.GetWindowText(), QStringLiteral("2.5.1"));
}

TEST_F(CurrencyFormatTest, StepsTheEditByWholeUnits)
{
    // A step is a whole unit, so 1 with a step of -3 gives -2, shown as ($2.00). An unreadable
    // text is left untouched. A step past the largest amount is not taken, but the text is still
    // rewritten in the format's own style.
    const struct {
        const char* name;
        QString before;
        int step;
        QString after;
    } cases[] = {
        {"up", QStringLiteral("$1.50"), 2, QStringLiteral("$3.50")},
        {"downBelowZero", QStringLiteral("1"), -3, QStringLiteral("($2.00)")},
        {"blankCountsAsZero", QStringLiteral(" "), 1, QStringLiteral("$1.00")},
        {"unreadableLeftAsTyped", QStringLiteral("1.2.3"), 1, QStringLiteral("1.2.3")},
        {"beyondLargestKeepsTheValue", QStringLiteral("922337203685477"), 1,
         QStringLiteral("$922,337,203,685,477.00")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CTextField field(c.before);
        format.StepMoneyEdit(field, c.step);
        EXPECT_EQ(field.GetWindowText(), c.after);
    }
}

} // namespace
