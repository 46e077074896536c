// The typed attribute writers of CXmlWriter: values in the fixed file forms.
#include "model/xml/XmlWriter.h"

#include "model/format/Colors.h"
#include "model/format/CurrencyFormat.h"
#include "model/format/DateTimeTemplates.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <climits>
#include <cstdint>

namespace {

// Decimal digits into text, which has room for every digit and the sign;
// their count.
template <class Number, size_t N> qsizetype DecimalText(Number value, char (&text)[N])
{
    // to_chars adds no terminating zero, so the distance to the returned end is the length. Its
    // error code is not looked at, so the buffer must fit the longest value of the type.
    return std::to_chars(text, text + N, value).ptr - text;
}

} // namespace

bool CXmlWriter::WriteIntAttribute(QStringView name, int value)
{
    // Eleven characters hold the longest int, "-2147483648": ten digits and the sign.
    char text[11];
    return WritePlainAttribute(name, text, DecimalText(value, text));
}

bool CXmlWriter::WriteIntAttribute(QLatin1StringView name, int value)
{
    char text[11];
    return WritePlainAttribute(name, text, DecimalText(value, text));
}

bool CXmlWriter::WriteUnsignedAttribute(QStringView name, std::uint32_t value)
{
    // The largest value, 4294967295, has ten digits, and there is no sign to hold.
    char text[10];
    return WritePlainAttribute(name, text, DecimalText(value, text));
}

bool CXmlWriter::WriteUnsignedAttribute(QLatin1StringView name, std::uint32_t value)
{
    char text[10];
    return WritePlainAttribute(name, text, DecimalText(value, text));
}

bool CXmlWriter::WriteBoolAttribute(QStringView name, bool value)
{
    return value ? WritePlainAttribute(name, "yes", 3) : WritePlainAttribute(name, "no", 2);
}

bool CXmlWriter::WriteBoolAttribute(QLatin1StringView name, bool value)
{
    return value ? WritePlainAttribute(name, "yes", 3) : WritePlainAttribute(name, "no", 2);
}

bool CXmlWriter::WriteEnumAttribute(QStringView name, int index, std::span<const QStringView> words)
{
    // An index without a word writes nothing and gives false: with three words, 0 to 2 are taken
    // and -1 and 3 refused. The order of the words must therefore follow the numbering of the
    // values.
    if (index < 0 || static_cast<size_t>(index) >= words.size())
        return false;
    return WriteAttribute(name, words[index]);
}

bool CXmlWriter::WriteEnumAttribute(QStringView name, int index, const QStringList& words)
{
    if (index < 0 || index >= words.size())
        return false;
    return WriteAttribute(name, words[index]);
}

bool CXmlWriter::WriteDoubleAttribute(QStringView name, double value)
{
    return WriteAttribute(name, m_numberFormat.FormatDouble(value));
}

bool CXmlWriter::WriteMeasureAttribute(QStringView name, int twips)
{
    return WriteAttribute(name, m_numberFormat.FormatMeasurement(twips, MeasurementUnit::Points));
}

bool CXmlWriter::WriteSizeAttribute(QStringView name, int value)
{
    // The sign tells the two kinds of size apart: 240 is written as a measure of 240 twips (12
    // points), -50 as 50 percent. Zero counts as a measure.
    if (value >= 0)
        return WriteMeasureAttribute(name, value);
    // The magnitude of INT_MIN does not fit an int; no size is that large.
    return WritePercentAttribute(name, value == INT_MIN ? INT_MAX : -value);
}

bool CXmlWriter::WritePercentAttribute(QStringView name, int percent)
{
    // The percent text comes from a static function, so the writer's own number format has no
    // influence on it.
    return WriteAttribute(name, CNumberFormat::FormatPercentInt(percent));
}

bool CXmlWriter::WriteDurationAttribute(QStringView name, int packed)
{
    return WriteDurationAs(name, packed);
}

bool CXmlWriter::WriteDurationAttribute(QLatin1StringView name, int packed)
{
    return WriteDurationAs(name, packed);
}

// One body for both kinds of name. The plain form is tried first, in a buffer on the stack; a
// length of 0 or less means it does not apply, and the general formatter's text is then written
// through the escaping path.
template <class Name> bool CXmlWriter::WriteDurationAs(Name name, int packed)
{
    char text[CNumberFormat::kPlainDurationRoom];
    if (const int length = m_numberFormat.FormatPlainDuration(packed, text); length > 0)
        return WritePlainAttribute(name, text, length);
    return WriteEscapedAttribute(name, m_numberFormat.FormatPackedDurationEx(packed, DurationStyle::Letters));
}

bool CXmlWriter::WriteCurrencyAttribute(QStringView name, const COleCurrency& value,
                                        const CCurrencyFormat& format)
{
    return WriteAttribute(name, format.FormatMoney(value));
}

bool CXmlWriter::WriteCurrencyAttribute(QLatin1StringView name, const COleCurrency& value,
                                        const CCurrencyFormat& format)
{
    return WriteAttribute(name, format.FormatMoney(value));
}

bool CXmlWriter::WriteDateTimeAttribute(QStringView name, const COleDateTime& value)
{
    return WriteDateTimeAs(name, value);
}

bool CXmlWriter::WriteDateTimeAttribute(QLatin1StringView name, const COleDateTime& value)
{
    return WriteDateTimeAs(name, value);
}

template <class Name> bool CXmlWriter::WriteDateTimeAs(Name name, const COleDateTime& value)
{
    // The file form "2024-03-05T08:00" straight from the parts: files hold
    // many dates and the template formatter is general. Null and invalid
    // dates take the formatter's texts.
    const bool valid = value.GetStatus() == COleDateTime::valid;
    // Recently written dates are found again by the exact bits of their value. The bits say
    // nothing of the status, so only valid dates are looked up or kept; a null date with the same
    // number would otherwise take a real date's text.
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(value.m_dt);
    if (valid) {
        // A length of 0 marks an entry not filled yet; the bits cannot tell, since the date value
        // 0.0 has all bits zero too.
        for (const SDateText& kept : m_dateTexts)
            if (kept.length > 0 && kept.bits == bits)
                return WritePlainAttribute(name, kept.text, kept.length);
    }
    long long dayNumber = 0;
    int second = 0;
    COleDateTime::Parts parts;
    const bool hasParts = !value.IsNull() && value.GetDaySeconds(dayNumber, second);
    if (hasParts)
        COleDateTime::CivilDate(dayNumber, parts.year, parts.month, parts.day);
    // The fast form has exactly four year digits and no sign, so other years go to the formatter
    // together with the dates that have no parts.
    if (!hasParts || parts.year < 0 || parts.year > 9999)
        return WriteEscapedAttribute(name, m_dateFormat.FormatDateTime(value, DateTimeCodes::FileDateTime));
    // Seconds are dropped, not rounded: 29759 gives hour 8 and minute 495 % 60 = 15, the same
    // "08:15" as 29700.
    parts.hour = second / 3600;
    parts.minute = second / 60 % 60;
    // Sixteen characters are exactly the form's length, four year digits, four pairs and four
    // separators, without a terminating zero. The length is passed along instead.
    char text[16];
    char* p = text;
    // Fills the width from its last digit backwards, which gives the leading zeros: month 3 in
    // width 2 puts '3', then '0'. Digits beyond the width would be lost, so the number must fit.
    const auto put = [&p](int number, int width) {
        char* const end = p + width;
        for (char* digit = end; digit != p; number /= 10)
            *--digit = static_cast<char>('0' + number % 10);
        p = end;
    };
    put(parts.year, 4);
    *p++ = '-';
    put(parts.month, 2);
    *p++ = '-';
    put(parts.day, 2);
    *p++ = 'T';
    put(parts.hour, 2);
    *p++ = ':';
    put(parts.minute, 2);
    if (valid) {
        // The entries are overwritten in turn, so the one filled longest ago goes first, however
        // often it was used.
        SDateText& kept = m_dateTexts[m_nextDateText++ % m_dateTexts.size()];
        kept.bits = bits;
        kept.length = static_cast<int>(p - text);
        std::copy(text, p, kept.text);
    }
    return WritePlainAttribute(name, text, p - text);
}

bool CXmlWriter::WriteTimeAttribute(QStringView name, const COleDateTime& value)
{
    // One whole day is the end of a day (a shift until midnight), not its start.
    if (value.IsValid() && value.m_dt == 1.0)
        return WriteAttribute(name, u"24:00");
    return WriteAttribute(name, m_dateFormat.FormatDateTime(value, DateTimeCodes::FileTime));
}

bool CXmlWriter::WriteDateAttribute(QStringView name, const COleDateTime& value)
{
    return WriteAttribute(name, m_dateFormat.FormatDateTime(value, DateTimeCodes::FileDate));
}

bool CXmlWriter::WriteColorAttribute(QStringView name, ColorRef color)
{
    return WriteAttribute(name, ColorToText(color));
}
