/*
 * Turns doubles into text and back with settings that each object carries: separators, minus sign,
 * digits and the words of a language. They start at fixed defaults and may then be replaced by the
 * user's; SetLanguage refills the words. FormatDouble writes with these settings and ScanNumber
 * reads with them, so a text needs the same separators for reading as for writing. The double
 * parsers are thin layers over ScanNumber that differ in how they treat missing digits, overflow
 * and trailing text.
 */
#include "model/format/NumberFormat.h"

#include "model/format/IntegerText.h"
#include "model/format/NumberFormatTables.h"
#include "model/format/PackedDuration.h"
#include "platform/LocaleInfo.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace {

// The settings that follow the user's locale and may change under a running
// program.
struct SUserRegionalSettings {
    int paperSize;
    QString decimalSeparator;
    QString thousandSeparator;
    int language;
};

SUserRegionalSettings ReadUserRegionalSettings()
{
    SUserRegionalSettings settings;
    settings.paperSize = GetLocaleInt(0, LocaleItem::PaperSize, 0);
    settings.decimalSeparator = GetLocaleString(0, LocaleItem::DecimalSeparator, QStringLiteral(".")).left(1);
    // An empty decimal separator would make 2.5 come out as 25.
    if (settings.decimalSeparator.isEmpty())
        settings.decimalSeparator = QStringLiteral(".");
    settings.thousandSeparator = GetLocaleString(0, LocaleItem::ThousandSeparator, QStringLiteral(",")).left(1);
    // A no-break space groups digits as a plain blank would.
    if (settings.thousandSeparator == QChar(0xA0))
        settings.thousandSeparator = QStringLiteral(" ");
    settings.language = PrimaryLanguageOf(LocaleInfo().UserDefaultLocale());
    return settings;
}

// Stores a conversion factor unless it would be zero or less (also after
// rounding to float), or too large for a float.
bool SetPositive(float& field, double value)
{
    // The negated comparison refuses NaN too. The upper limit is tested before the cast, which is
    // undefined for a double beyond float's range. A value such as 1e-50 passes both tests and is
    // caught only because it becomes 0 as a float.
    if (!(value > 0) || value > std::numeric_limits<float>::max() || !(static_cast<float>(value) > 0))
        return false;
    field = static_cast<float>(value);
    return true;
}

} // namespace

CNumberFormat::CNumberFormat()
{
    SetDefaults();
}

CNumberFormat::CNumberFormat(const CNumberFormat& other) : CFormatBase()
{
    // Needed before CopyFrom, which refills the words only when the languages differ. Without it,
    // a copy of an English format would have empty words, since m_language already starts as
    // English.
    SetDefaults();
    CopyFrom(other);
}

CNumberFormat& CNumberFormat::operator=(const CNumberFormat& other)
{
    Assign(other);
    return *this;
}

CNumberFormat::~CNumberFormat() = default;

void CNumberFormat::CopyFrom(const CFormatBase& base)
{
    // A format of another kind has none of these settings, so this one stays as it is.
    const auto* other = dynamic_cast<const CNumberFormat*>(&base);
    if (!other)
        return;
    m_decimalSeparator = other->m_decimalSeparator;
    m_thousandSeparator = other->m_thousandSeparator;
    m_minusSign = other->m_minusSign;
    m_digits = other->m_digits;
    m_paperSize = other->m_paperSize;
    m_hoursPerDay = other->m_hoursPerDay;
    m_hoursPerWeek = other->m_hoursPerWeek;
    m_daysPerMonth = other->m_daysPerMonth;
    m_showEstimated = other->m_showEstimated;
    m_monthsAllowed = other->m_monthsAllowed;
    // The words follow from the language alone, so equal languages need no refill and the
    // remembered unit letters stay valid.
    if (m_language != other->m_language)
        SetLanguage(other->m_language);
}

void CNumberFormat::SetDefaults()
{
    m_digits = 4;
    m_paperSize = 1;
    m_decimalSeparator = QStringLiteral(".");
    m_thousandSeparator.clear();
    m_minusSign = QStringLiteral("-");
    m_showEstimated = true;
    m_monthsAllowed = true;
    SetLanguage(Lang::English);
}

void CNumberFormat::LoadUserLocale()
{
    m_digits = GetLocaleInt(0, LocaleItem::CurrencyDigits, 2);
    const SUserRegionalSettings settings = ReadUserRegionalSettings();
    m_paperSize = settings.paperSize;
    m_decimalSeparator = settings.decimalSeparator;
    m_thousandSeparator = settings.thousandSeparator;
    SetLanguage(settings.language);
}

bool CNumberFormat::RefreshFromUserLocale()
{
    const SUserRegionalSettings settings = ReadUserRegionalSettings();
    const int oldLanguage = m_language;
    SetLanguage(settings.language);
    // Compares the language recorded by SetLanguage, not the one asked for: an id without words is
    // recorded as English, and comparing the raw id would report a change on every call. The other
    // fields must still hold their old values here, so they are stored only afterwards.
    const bool changed = settings.paperSize != m_paperSize || settings.decimalSeparator != m_decimalSeparator ||
                         settings.thousandSeparator != m_thousandSeparator || m_language != oldLanguage;
    m_paperSize = settings.paperSize;
    m_decimalSeparator = settings.decimalSeparator;
    m_thousandSeparator = settings.thousandSeparator;
    return changed;
}

void CNumberFormat::SetLanguage(int language)
{
    const SLanguageWords& words = LanguageWordsFor(language);
    // Looked up by the language actually found, so that an unknown id gets unit words and yes/no
    // words of the same language.
    const SLanguageUnits& units = UnitWordsFor(words.language);
    m_language = words.language;
    // The remembered letters belong to the previous unit words and would name wrong units after a
    // change of language.
    m_unitOfLetter.fill(kUnitNotLookedUp);
    m_markBeforeUnit = words.markBeforeUnit;
    for (int i = 0; i < 3; ++i)
        m_elapsedMarks[i] = QStringView(words.marks[i]).toString();
    m_estimatedMark = QStringLiteral("?");
    for (int unit = DurationUnit::Minutes; unit <= DurationUnit::Months; ++unit)
        for (std::size_t form = 0; form < kUnitWordFormCount; ++form)
            m_unitWords[unit][form] = QStringView(units.units[unit]->forms[form]).toString();
    m_yes = QStringView(words.yes).toString();
    m_no = QStringView(words.no).toString();
    m_secondYes = QStringView(words.secondYes).toString();
    m_secondNo = QStringView(words.secondNo).toString();
    for (int type = 0; type < 4; ++type)
        m_dependencyCodes[type] = QStringView(words.dependencyCodes[type]).toString();
}

void CNumberFormat::GetDurationStyleNames(QStringList& names) const
{
    const char16_t* const* styleNames = DurationStyleNamesFor(m_language);
    for (int style = DurationStyle::Letters; style <= DurationStyle::Words; ++style)
        names << QStringView(styleNames[style]).toString();
    // Follows the order of the unspaced names, so that a name's place among the six appended is
    // its DurationStyle. A name "a,b" becomes " a, b" here.
    for (int style = DurationStyle::Letters; style <= DurationStyle::Words; ++style) {
        QString withBlanks = QStringView(styleNames[style]).toString();
        names << QLatin1Char(' ') + withBlanks.replace(QLatin1Char(','), QStringLiteral(", "));
    }
}

void CNumberFormat::GetDateStyleNames(QStringList& names)
{
    names << QStringLiteral("Short format") << QStringLiteral("Long format");
}

void CNumberFormat::SetSeparators(const QString& decimal, const QString& thousand)
{
    // Only one character is kept, because ScanNumber compares single characters.
    m_decimalSeparator = decimal.isEmpty() ? QStringLiteral(".") : decimal.left(1);
    m_thousandSeparator = thousand.left(1);
}

bool CNumberFormat::SetHoursPerDay(double hours)
{
    return SetPositive(m_hoursPerDay, hours);
}

bool CNumberFormat::SetHoursPerWeek(double hours)
{
    return SetPositive(m_hoursPerWeek, hours);
}

bool CNumberFormat::SetDaysPerMonth(double days)
{
    return SetPositive(m_daysPerMonth, days);
}

QString CNumberFormat::FormatDouble(double value) const
{
    if (!std::isfinite(value))
        return {};
    // A whole number (most durations and counts in files) has no fraction to
    // round or trim: its digits come straight, as the general way below
    // would give them.
    if (value == std::floor(value) && std::fabs(value) < 1e15) {
        // Below 1e15 the cast is exact and cannot overflow. Negative zero becomes plain 0 here and
        // so gets no sign.
        const long long whole = static_cast<long long>(value);
        unsigned long long magnitude = whole < 0 ? 0ull - static_cast<unsigned long long>(whole)
                                                 : static_cast<unsigned long long>(whole);
        char16_t digits[20];
        char16_t* const end = digits + 20;
        char16_t* p = end;
        // Fills the buffer from its end, lowest digit first; the test comes last so that 0 still
        // writes one digit.
        do {
            *--p = static_cast<char16_t>(u'0' + magnitude % 10);
            magnitude /= 10;
        } while (magnitude != 0);
        const qsizetype count = end - p;
        QString text;
        if (whole < 0)
            text += m_minusSign;
        if (count >= 4 && !m_thousandSeparator.isEmpty()) {
            // The first group takes what is left over from groups of three: 1234567 has 7 digits,
            // so head is 1 and the text 1,234,567 with a comma. For 123456 the remainder is 0 and
            // head must be 3, or the text would begin with a separator.
            const qsizetype head = count % 3 == 0 ? 3 : count % 3;
            text += QStringView(p, head);
            for (qsizetype i = head; i < count; i += 3) {
                text += m_thousandSeparator;
                text += QStringView(p + i, 3);
            }
        } else {
            text += QStringView(p, count);
        }
        return text;
    }
    // Fixed point with the configured decimals, then our separators.
    const QString fixed = QString::number(value, 'f', std::clamp(m_digits, 0, kMaxDigits));
    // This view and those cut from it point into fixed, which must stay unchanged until the text
    // is built.
    QStringView digits(fixed);
    const bool negative = digits.startsWith(QLatin1Char('-'));
    if (negative)
        digits = digits.mid(1);
    const qsizetype point = digits.indexOf(QLatin1Char('.'));
    QStringView whole = point < 0 ? digits : digits.left(point);
    QStringView fraction = point < 0 ? QStringView() : digits.mid(point + 1);
    // With four decimals 1234.5 arrives as 1234.5000 and keeps only the 5. For -0.00001, which
    // arrives as -0.0000, nothing is left, and the sign test below relies on that.
    while (!fraction.isEmpty() && fraction.back() == QLatin1Char('0'))
        fraction.chop(1);

    QString text;
    // A value that rounds to zero is written without a sign.
    if (negative && (whole != QLatin1String("0") || !fraction.isEmpty()))
        text += m_minusSign;
    // Groups digits as the whole-number branch does; the two must change together, or 1234 and
    // 1234.5 would be grouped differently.
    if (whole.size() >= 4 && !m_thousandSeparator.isEmpty()) {
        const qsizetype head = whole.size() % 3 == 0 ? 3 : whole.size() % 3;
        text += whole.left(head);
        for (qsizetype i = head; i < whole.size(); i += 3) {
            text += m_thousandSeparator;
            text += whole.mid(i, 3);
        }
    } else {
        text += whole;
    }
    if (!fraction.isEmpty()) {
        text += m_decimalSeparator;
        text += fraction;
    }
    return text;
}

// Copies the digits into a plain ASCII string with a point and converts that, so the result
// depends on this object's separators and not on the C locale. With a comma as thousands
// separator, "1,234.5 h" gives 1234.5 and end 7, the index of the blank.
CNumberFormat::SNumberScan CNumberFormat::ScanNumber(QStringView text, qsizetype from) const
{
    SNumberScan scan;
    qsizetype pos = SkipBlanks(text, from);
    bool negative = false;
    // The test for an empty sign matters because every text starts with an empty string and would
    // be read as negative.
    if (!m_minusSign.isEmpty() && text.mid(pos).startsWith(m_minusSign)) {
        negative = true;
        pos += m_minusSign.size();
    }
    // With no grouping set, the no-break space stands in; the loop skips that character in any
    // case.
    const QChar thousand = m_thousandSeparator.isEmpty() ? QChar(0xA0) : m_thousandSeparator[0];
    const QChar decimal = m_decimalSeparator.isEmpty() ? QLatin1Char('.') : m_decimalSeparator[0];
    std::string digits;
    bool nonZeroWhole = false;
    // The places of the separators are not checked: with a comma, "1,2,3" reads as 123.
    for (; pos < text.size(); ++pos) {
        const QChar c = text[pos];
        if (IsAsciiDigit(c)) {
            nonZeroWhole = nonZeroWhole || c != QLatin1Char('0');
            digits += static_cast<char>(c.unicode());
        } else if (c != thousand && c != QChar(0xA0)) {
            break;
        }
    }
    // A point is accepted beside the configured decimal separator, unless it is the thousands
    // separator, which the loop above has already skipped.
    if (pos < text.size() && (text[pos] == decimal || text[pos] == QLatin1Char('.'))) {
        digits += '.';
        for (++pos; pos < text.size() && IsAsciiDigit(text[pos]); ++pos)
            digits += static_cast<char>(text[pos].unicode());
    }
    scan.end = pos;
    // A lone sign or point does not count as a number, though end has moved past it.
    scan.hasDigits = digits.find_first_of("0123456789") != std::string::npos;
    if (scan.hasDigits) {
        const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), scan.value);
        // The conversion leaves the value alone when out of range. As no exponent is read, a
        // number with a nonzero whole part can only be too large, and one without it only too
        // small.
        if (result.ec == std::errc::result_out_of_range)
            scan.value = nonZeroWhole ? std::numeric_limits<double>::infinity() : 0.0;
    }
    if (negative)
        scan.value = -scan.value;
    return scan;
}

double CNumberFormat::ParseDouble(QStringView text, qsizetype* end) const
{
    const SNumberScan scan = ScanNumber(text, 0);
    if (end)
        *end = scan.end;
    return scan.value;
}

bool CNumberFormat::ParseDoubleStrict(QStringView text, double& out) const
{
    const SNumberScan scan = ScanNumber(text, 0);
    // Refuses an overflowed number, which ParseDouble would return as infinity, and trailing text:
    // "12 " passes, "12 h" does not.
    if (!scan.hasDigits || !std::isfinite(scan.value) || SkipBlanks(text, scan.end) != text.size())
        return false;
    out = scan.value;
    return true;
}

int CNumberFormat::StringToInt(QStringView text)
{
    qsizetype pos = 0;
    int value = 0;
    // A failed scan gives 0 as well, so callers cannot tell it from the text "0".
    return ScanDecimalInt(text, pos, value) ? value : 0;
}
