/*
 * Turns money values into text and back for display, dialog controls and the project file. An
 * amount is a 64-bit count of ten-thousandths; FormatMoney rounds that count, cuts its digits into
 * integer and fraction, and places them by a pattern chosen by the sign and the order. ParseMoney
 * does not follow the pattern: it skips symbol, grouping and blanks wherever they stand and
 * rebuilds the count from the digits. The exact, window and dialog functions are built on these
 * two. ReadXml restores no separators, so those must come from the locale or SetSeparators.
 */
#include "model/format/CurrencyFormat.h"

#include "model/format/IntegerText.h"
#include "model/xml/XmlReader.h"
#include "model/xml/XmlWriter.h"

#include "platform/DataExchange.h"
#include "platform/LocaleInfo.h"
#include "platform/StringTable.h"

#include <QChar>
#include <QStringView>

#include <algorithm>
#include <iterator>
#include <limits>
#include <span>

namespace {

// Where symbol ('$'), number ('n') and minus sign ('-') stand; blanks and
// parentheses are written as they are. Every blank separates the symbol, so
// blanks are left out when there is no symbol.
constexpr const char* kPositiveOrders[] = {"$n", "n$", "$ n", "n $"};
constexpr const char* kNegativeOrders[] = {
    "($n)", "-$n", "$-n", "$n-", "(n$)", "-n$", "n-$", "n$-",
    "-n $", "-$ n", "n $-", "$ n-", "$ -n", "n- $", "($ n)", "(n $)",
};
constexpr int kFallbackOrder = 1;

// Indexed by the number of decimals: what rounds half up on the
// ten-thousandths, and the smallest step shown.
constexpr quint64 kRounding[] = {5000, 500, 50, 5, 0};
constexpr quint64 kShownStep[] = {10000, 1000, 100, 10, 1};
// Both tables are indexed by the decimals, so raising kMaxDigits needs a new entry in each.
static_assert(std::size(kRounding) == CCurrencyFormat::kMaxDigits + 1);

constexpr int kFractionLength = 4; // ten-thousandths
constexpr char16_t kNoBreakSpace = 0xA0;

struct SeparatorItems {
    LocaleItem decimal;
    LocaleItem thousand;
};
// Indexed by the number-separators flag.
constexpr SeparatorItems kSeparatorItems[] = {
    {LocaleItem::MonetaryDecimalSeparator, LocaleItem::MonetaryThousandSeparator},
    {LocaleItem::DecimalSeparator, LocaleItem::ThousandSeparator},
};

int ClampDigits(int digits)
{
    return std::clamp(digits, 0, CCurrencyFormat::kMaxDigits);
}

// Orders are stored unchecked from the locale, the file and the setters, so the range is checked
// here at each use.
const char* OrderPattern(std::span<const char* const> orders, int order)
{
    return order >= 0 && order < static_cast<int>(orders.size()) ? orders[order] : orders[kFallbackOrder];
}

// Digits grouped by three from the right.
QString Grouped(const QString& digits, const QString& separator)
{
    if (separator.isEmpty())
        return digits;
    QString result;
    // A separator goes in where the digits left are a multiple of three: in "1234567" before index
    // 1 (six left) and index 4 (three left), giving "1,234,567". The test for i > 0 keeps "123"
    // from starting with one.
    for (qsizetype i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            result += separator;
        result += digits[i];
    }
    return result;
}

// A separator of one character at most; a no-break space becomes a blank.
QString Separator(const QString& text)
{
    QString separator = text.left(1);
    separator.replace(QChar(kNoBreakSpace), QLatin1Char(' '));
    return separator;
}

bool Is(QChar c, const QString& character)
{
    return !character.isEmpty() && c == character.front();
}

// The integer digits and the first four fraction digits (padded with zeros)
// as one count of ten-thousandths, negated when negative; false beyond 64
// bits.
bool CountOf(const QString& integerDigits, const QString& fractionDigits, bool negative, qint64& count)
{
    // A negative count may reach 2^63, one more than a positive one, so "-922337203685477.5808"
    // still fits.
    const quint64 limit = quint64{std::numeric_limits<qint64>::max()} + (negative ? 1 : 0);
    quint64 n = 0;
    // "1234" and "5" join to "12345000", the count for 1234.5. Further decimals are cut, not
    // rounded: "0.99999" gives 9999.
    const QString digits = integerDigits + fractionDigits.left(kFractionLength).leftJustified(kFractionLength, u'0');
    for (const QChar c : digits) {
        const auto digit = static_cast<quint64>(c.unicode() - u'0');
        if (__builtin_mul_overflow(n, quint64{10}, &n) || __builtin_add_overflow(n, digit, &n) || n > limit)
            return false;
    }
    // Negating as unsigned also works for 2^63, whose positive value has no qint64.
    count = negative ? static_cast<qint64>(quint64{0} - n) : static_cast<qint64>(n);
    return true;
}

} // namespace

void CCurrencyFormat::SetDefaults()
{
    m_digits = kMaxDigits;
    m_negativeOrder = 1;
    m_positiveOrder = 0;
    m_symbol.clear();
    m_decimalSeparator = QStringLiteral(".");
    m_thousandSeparator.clear();
    m_minusSign = QStringLiteral("-");
}

void CCurrencyFormat::LoadFromLocale(bool numberSeparators)
{
    SetDigits(GetLocaleInt(0, LocaleItem::CurrencyDigits, 2));
    m_positiveOrder = GetLocaleInt(0, LocaleItem::PositiveCurrencyOrder, 0);
    m_negativeOrder = GetLocaleInt(0, LocaleItem::NegativeCurrencyOrder, 0);
    SetSymbol(GetLocaleString(0, LocaleItem::CurrencySymbol, QStringLiteral("$")));
    ReadSeparatorsFromLocale(numberSeparators);
}

bool CCurrencyFormat::RefreshFromLocale(bool numberSeparators)
{
    const CCurrencyFormat before = *this;
    m_negativeOrder = GetLocaleInt(0, LocaleItem::NegativeCurrencyOrder, 0);
    ReadSeparatorsFromLocale(numberSeparators);
    return m_negativeOrder != before.m_negativeOrder || m_decimalSeparator != before.m_decimalSeparator ||
           m_thousandSeparator != before.m_thousandSeparator;
}

void CCurrencyFormat::ReadSeparatorsFromLocale(bool numberSeparators)
{
    const SeparatorItems& items = kSeparatorItems[numberSeparators ? 1 : 0];
    SetSeparators(GetLocaleString(0, items.decimal, QStringLiteral(".")),
                  GetLocaleString(0, items.thousand, QStringLiteral(",")));
}

void CCurrencyFormat::SetSeparators(const QString& decimalSeparator, const QString& thousandSeparator)
{
    // Without a decimal separator amounts could not be told from their
    // decimals, and a grouping equal to it would be read as the decimals.
    m_decimalSeparator = Separator(decimalSeparator);
    // Done before the grouping is compared, so that an empty decimal separator with "." as
    // grouping gives "." for the decimals and no grouping.
    if (m_decimalSeparator.isEmpty())
        m_decimalSeparator = QStringLiteral(".");
    m_thousandSeparator = Separator(thousandSeparator);
    if (m_thousandSeparator == m_decimalSeparator)
        m_thousandSeparator.clear();
}

void CCurrencyFormat::CopyFrom(const CFormatBase& other)
{
    const auto* format = dynamic_cast<const CCurrencyFormat*>(&other);
    // A format of another kind trips this assertion in a debug build; otherwise it is ignored and
    // this format stays unchanged.
    Q_ASSERT(format);
    if (format)
        *this = *format;
}

QString CCurrencyFormat::FormatMoneyExact(const COleCurrency& value) const
{
    CCurrencyFormat format = *this;
    QString text;
    // 8.1234 at two decimals gives 8.12, which reads back as 81200 and not 81234, so the loop goes
    // on to four. If no text reads back, the one with four decimals is returned; a value that is
    // not valid gives an empty text.
    for (int digits = ClampDigits(m_digits); digits <= kMaxDigits; ++digits) {
        format.m_digits = digits;
        text = format.FormatMoney(value);
        COleCurrency back;
        if (format.ParseMoney(text, back) && back == value)
            break;
    }
    return text;
}

void CCurrencyFormat::SetDigits(int digits)
{
    m_digits = ClampDigits(digits);
}

void CCurrencyFormat::SetSymbol(const QString& symbol)
{
    m_symbol = symbol.left(kMaxSymbolLength);
}

QString CCurrencyFormat::FormatMoney(const COleCurrency& value) const
{
    if (!value.IsValid())
        return {};
    const int digits = ClampDigits(m_digits);
    // The magnitude as unsigned, so that the most negative value and the
    // rounding cannot overflow.
    const bool negative = value.m_cur < 0;
    // Adding half a step to the magnitude rounds halves away from zero. With two decimals -1234.5
    // is 12345000 + 50 = 12345050, whose last four digits "5050" give the decimals "50" and whose
    // rest gives "1234".
    const quint64 magnitude =
        (negative ? quint64{0} - static_cast<quint64>(value.m_cur) : static_cast<quint64>(value.m_cur)) +
        kRounding[digits];
    // At least one integer digit; its fraction is the last four digits.
    const QString count = QString::number(magnitude).rightJustified(kFractionLength + 1, u'0');
    QString number = Grouped(count.chopped(kFractionLength), m_thousandSeparator);
    if (digits > 0)
        number += m_decimalSeparator + count.right(kFractionLength).left(digits);

    // An amount that rounds to zero shows no sign.
    const bool shownNegative = negative && magnitude / kShownStep[digits] != 0;
    // With two decimals -0.004 is 40 + 50 = 90, and 90 / 100 is 0, so the positive pattern is
    // used.
    const char* pattern = shownNegative ? OrderPattern(kNegativeOrders, m_negativeOrder)
                                        : OrderPattern(kPositiveOrders, m_positiveOrder);
    QString text;
    for (const char* p = pattern; *p; ++p) {
        switch (*p) {
        case '$':
            text += m_symbol;
            break;
        case 'n':
            text += number;
            break;
        case '-':
            text += m_minusSign;
            break;
        case ' ':
            if (!m_symbol.isEmpty())
                text += QLatin1Char(' ');
            break;
        default:
            text += QLatin1Char(*p);
        }
    }
    return text;
}

bool CCurrencyFormat::ParseMoney(const QString& text, COleCurrency& value) const
{
    if (text.size() > kMaxMoneyTextLength)
        return false;
    bool negative = false;
    bool inFraction = false;
    bool signAfterDigits = false;
    QString integerDigits;
    QString fractionDigits;
    // Each branch advances i itself, because the symbol can be longer than one character. The
    // first branch that fits wins, so minus sign and separators take precedence over a symbol
    // beginning with the same character.
    for (qsizetype i = 0; i < text.size();) {
        const QChar c = text[i];
        const bool digitsSeen = !integerDigits.isEmpty() || !fractionDigits.isEmpty();
        if (Is(c, m_minusSign) || c == u'(') {
            negative = true;
            // Once digits are seen this stays true for later signs, so "5-" is read as -5 but
            // "5-3" fails at the 3.
            signAfterDigits = digitsSeen;
            ++i;
        } else if (Is(c, m_thousandSeparator) || c == u')' || c == kNoBreakSpace) {
            ++i;
        } else if (Is(c, m_decimalSeparator)) {
            if (inFraction)
                return false;
            inFraction = true;
            ++i;
        } else if (!m_symbol.isEmpty() && QStringView(text).sliced(i).startsWith(m_symbol)) {
            // The symbol is known not to be empty here; an empty one would match at every position
            // and i would not advance.
            i += m_symbol.size();
        } else if (c.isSpace()) {
            ++i;
        } else if (IsAsciiDigit(c) && !signAfterDigits) {
            // A sign stands before or after the digits, never between them.
            (inFraction ? fractionDigits : integerDigits) += c;
            ++i;
        } else {
            return false;
        }
    }
    qint64 count = 0;
    // "$" has no digits and fails, while ".5" is read as 5000 ten-thousandths. The output is
    // written after both checks, so a failure leaves it unchanged.
    if ((integerDigits.isEmpty() && fractionDigits.isEmpty()) ||
        !CountOf(integerDigits, fractionDigits, negative, count))
        return false;
    value = COleCurrency(count);
    return true;
}

bool CCurrencyFormat::ReadMoneyFromWindow(const CTextWindow& window, COleCurrency& value) const
{
    return ParseMoney(ReadWindowText(window), value);
}

void CCurrencyFormat::DDX_Money(CDataExchange& dx, int id, COleCurrency& value) const
{
    CTextWindow* window = dx.Control(id);
    Q_ASSERT(window);
    if (!window)
        return;
    if (!dx.m_bSaveAndValidate) {
        window->SetWindowText(FormatMoney(value));
        return;
    }
    COleCurrency read;
    if (!ReadMoneyFromWindow(*window, read)) {
        dx.Fail(id, StringId::InvalidCurrencyValue);
        return;
    }
    value = read;
}

void CCurrencyFormat::StepMoneyEdit(CTextWindow& window, int step) const
{
    COleCurrency value;
    const QString text = ReadWindowText(window);
    // A blank text is not parsed, since ParseMoney would refuse it for having no digits.
    if (!text.trimmed().isEmpty() && !ParseMoney(text, value))
        return;
    const COleCurrency sum = value + COleCurrency(step, 0);
    if (sum.IsValid())
        value = sum;
    // Written even when the sum was out of range. The text is rounded to the format's decimals:
    // with none, "1.50" stepped by 1 becomes 2.5 and shows as "3".
    window.SetWindowText(FormatMoney(value));
}

void CCurrencyFormat::WriteXml(CXmlWriter& writer) const
{
    writer.WriteAttribute(u"symbol", m_symbol);
    writer.WriteIntAttribute(u"digits", m_digits);
    writer.WriteIntAttribute(u"positiveOrder", m_positiveOrder);
    writer.WriteIntAttribute(u"negativeOrder", m_negativeOrder);
}

void CCurrencyFormat::ReadXml(const CXmlReader& reader)
{
    QString symbol;
    if (reader.GetStringAttribute(u"symbol", symbol))
        SetSymbol(symbol);
    int digits = m_digits;
    // The setters apply the limits to what the file holds: 9 digits become 4.
    if (reader.GetIntAttribute(u"digits", digits))
        SetDigits(digits);
    reader.GetIntAttribute(u"positiveOrder", m_positiveOrder);
    reader.GetIntAttribute(u"negativeOrder", m_negativeOrder);
}
