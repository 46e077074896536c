// The typed attribute getters of CXmlReader.
#include "model/xml/XmlReader.h"

#include "model/format/IsoDateTime.h"
#include "model/xml/XmlUtf8.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>

namespace {

// The six characters that C's isspace takes in the "C" locale: space and 0x09 to 0x0D.
bool IsBlank(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// Whether the null-terminated text is length characters of ASCII other
// than DEL.
bool IsAsciiOfLength(const char* text, qsizetype length)
{
    // Subtracting 1 as unsigned turns 0 into the largest value, so one comparison refuses NUL, DEL
    // (0x7F - 1 is 0x7E) and the bytes from 0x80. The loop therefore stops at an early terminator
    // and never reads beyond it.
    for (qsizetype i = 0; i < length; ++i)
        if (static_cast<unsigned char>(text[i]) - 1u >= 0x7Eu)
            return false;
    // Reached only when length characters came before any terminator, so this byte still belongs
    // to the text; anything but NUL here means the text is longer.
    return text[length] == '\0';
}

// atoi's reading, saturated at the limits of int; false when no digit follows
// the blanks and the sign.
bool ParseLeadingInt(const char* text, int& value)
{
    while (IsBlank(*text))
        ++text;
    const bool negative = *text == '-';
    if (*text == '-' || *text == '+')
        ++text;
    if (*text < '0' || *text > '9')
        return false;
    long long magnitude = 0;
    for (; *text >= '0' && *text <= '9'; ++text) {
        magnitude = magnitude * 10 + (*text - '0');
        // Clamped after each digit, so the product stays far inside long long however many digits
        // follow. The clamp is one above INT_MAX because INT_MIN has that magnitude: "-2147483648"
        // must come through whole.
        if (magnitude > static_cast<long long>(INT_MAX) + 1)
            magnitude = static_cast<long long>(INT_MAX) + 1;
    }
    const long long result = negative ? -magnitude : magnitude;
    // Only the positive side can still be out of range: "2147483648" becomes INT_MAX, while the
    // lowest result is INT_MIN itself. Text after the digits is ignored, so "12pt" reads as 12.
    value = result > INT_MAX ? INT_MAX : static_cast<int>(result);
    return true;
}

// Sets index to the position of the first word equal to value.
template <typename Words> bool FindWord(const char* value, const Words& words, int& index)
{
    if (value == nullptr)
        return false;
    int position = 0;
    for (const auto& word : words) {
        if (Utf8Equals(value, word)) {
            index = position;
            return true;
        }
        ++position;
    }
    return false;
}

} // namespace

// An attribute that is present but empty succeeds with an empty text; a null from FindAttribute
// gives false and leaves value alone.
bool CXmlReader::GetStringAttribute(QStringView name, QString& value) const
{
    const char* text = FindAttribute(name);
    if (text == nullptr)
        return false;
    value = QString::fromUtf8(text);
    return true;
}

bool CXmlReader::GetIntAttribute(QStringView name, int& value) const
{
    const char* text = FindAttribute(name);
    return text != nullptr && ParseLeadingInt(text, value);
}

bool CXmlReader::GetIntAttribute(QLatin1StringView name, int& value) const
{
    const char* text = FindAttribute(name);
    return text != nullptr && ParseLeadingInt(text, value);
}

bool CXmlReader::GetDoubleAttribute(QStringView name, double& value) const
{
    const char* raw = FindAttribute(name);
    if (raw == nullptr)
        return false;
    // Kept in a named object because the view parsed here and the part examined below both point
    // into it.
    const CUtf8View text(raw);
    qsizetype end = 0;
    const double number = m_numberFormat.ParseDouble(text.View(), &end);
    const QStringView read = text.View().left(end);
    // Success is judged by the part the parser consumed, not by its number: a result of 0 alone
    // would not tell a written zero from text without a number. Without a digit in that part,
    // value stays unchanged.
    if (std::none_of(read.begin(), read.end(), [](QChar c) { return c.isDigit(); }))
        return false;
    value = number;
    return true;
}

bool CXmlReader::GetBoolAttribute(QStringView name, bool& value) const
{
    return ReadBoolValue(FindAttribute(name), value);
}

// The result only tells whether there was a value. Text that IsYesText does not accept is no
// error: it reads as false.
bool CXmlReader::ReadBoolValue(const char* raw, bool& value) const
{
    if (raw == nullptr)
        return false;
    value = m_numberFormat.IsYesText(CUtf8View(raw).View());
    return true;
}

bool CXmlReader::GetMeasureAttribute(QStringView name, int& twips) const
{
    const char* raw = FindAttribute(name);
    return raw != nullptr && m_numberFormat.ParseMeasurement(CUtf8View(raw).View(), twips);
}

bool CXmlReader::GetSizeAttribute(QStringView name, int& value) const
{
    const char* raw = FindAttribute(name);
    if (raw == nullptr)
        return false;
    const CUtf8View text(raw);
    int percent = 0;
    // A percentage is tried first and kept negated, which sets it apart from a measurement in the
    // same int: 50 percent becomes -50, the form that WriteSizeAttribute of the writer expects.
    if (m_numberFormat.ParsePercentInt(text.View(), percent, 100, false)) {
        value = -percent;
        return true;
    }
    return m_numberFormat.ParseMeasurement(text.View(), value);
}

// The parser is given the maximum and whether negatives are allowed, but not the minimum, so that
// is compared here: with a minimum of 10, a read value of 5 fails. The local read keeps percent
// unchanged on failure.
bool CXmlReader::GetPercentAttribute(QStringView name, int& percent, int minimum, int maximum) const
{
    const char* raw = FindAttribute(name);
    int read = 0;
    if (raw == nullptr ||
        !m_numberFormat.ParsePercentInt(CUtf8View(raw).View(), read, maximum, minimum < 0) || read < minimum)
        return false;
    percent = read;
    return true;
}

bool CXmlReader::GetDurationAttribute(QStringView name, int& packed, int defaultPacked) const
{
    return ReadDurationValue(FindAttribute(name), packed, defaultPacked);
}

bool CXmlReader::ReadDurationValue(const char* raw, int& packed, int defaultPacked) const
{
    // The parser receives the default through read, and packed is assigned only after success.
    int read = defaultPacked;
    // Elapsed units, signed lags and estimates are all stored in files.
    if (raw == nullptr || !m_numberFormat.ParseDuration(CUtf8View(raw).View(), read, true, true, true))
        return false;
    packed = read;
    return true;
}

bool CXmlReader::GetEnumAttribute(QStringView name, int& index, std::span<const QStringView> words) const
{
    return FindWord(FindAttribute(name), words, index);
}

bool CXmlReader::GetEnumAttribute(QStringView name, int& index, const QStringList& words) const
{
    return FindWord(FindAttribute(name), words, index);
}

bool CXmlReader::GetCurrencyAttribute(QStringView name, COleCurrency& value) const
{
    const std::optional<QString> text = FindValue(name);
    return text && m_currencyFormat.ParseMoney(*text, value);
}

// True means that the text stood for no date (blank, or the missing-date text in either case) and
// value is now null. False leaves value alone and tells the caller to parse the text.
bool CXmlReader::ReadNullDate(const QString& text, COleDateTime& value) const
{
    if (!text.trimmed().isEmpty() && text.compare(m_dateFormat.m_missingDateText, Qt::CaseInsensitive) != 0)
        return false;
    value = COleDateTime::Null();
    return true;
}

bool CXmlReader::GetDateAttribute(QStringView name, COleDateTime& value,
                                  const COleDateTime& defaultTime) const
{
    return ReadDateValue(FindAttribute(name), value, defaultTime);
}

// Though const, this updates m_dateReads, a small ring of recently parsed texts and their day
// numbers. Only texts of exactly kFormLength characters are looked up or kept; other lengths go
// straight to ParseFileDateTime.
bool CXmlReader::ReadFileDate(const char* text, qsizetype length, COleDateTime& value) const
{
    constexpr qsizetype kFormLength = sizeof(SDateRead::text);
    if (length == kFormLength) {
        // Compared as two words each: a task's dates are mostly found here.
        std::uint64_t words[2];
        // Copied because text may start at any address, while a 64-bit word read through a cast
        // pointer would need alignment.
        std::memcpy(words, text, sizeof words);
        for (const SDateRead& kept : m_dateReads) {
            std::uint64_t keptWords[2];
            std::memcpy(keptWords, kept.text, sizeof keptWords);
            // A zero first byte marks an entry not yet filled.
            if (kept.text[0] != 0 && keptWords[0] == words[0] && keptWords[1] == words[1]) {
                value = COleDateTime(kept.days);
                return true;
            }
        }
    }
    if (!ParseFileDateTime(text, length, value))
        return false;
    // A hit rebuilds the date from its day number alone, which cannot carry a null or invalid
    // status, so only valid dates are kept.
    if (length == kFormLength && value.GetStatus() == COleDateTime::valid) {
        // The counter goes round the array, so once it is full the oldest entry is replaced.
        SDateRead& kept = m_dateReads[m_nextDateRead++ % m_dateReads.size()];
        std::memcpy(kept.text, text, kFormLength);
        kept.days = value.m_dt;
    }
    return true;
}

// Tries the cheap ways first and the general parser last; a way that fails leaves value untouched
// for the next. Only the general parser uses defaultTime. An empty attribute ends in ReadNullDate
// and gives a null date with true, a missing one gives false.
bool CXmlReader::ReadDateValue(const char* raw, COleDateTime& value, const COleDateTime& defaultTime) const
{
    if (raw == nullptr)
        return false;
    // The form files hold, "2024-03-05T08:00", read without the general
    // parser's trimming and its null and missing-date texts; anything else,
    // a date alone included, takes the general way.
    const QString& missingText = m_dateFormat.m_missingDateText;
    // A missing-date text shorter than this one is so trimmed too.
    const auto missingCannotBe = [&missingText](qsizetype length) {
        // With a missing-date text of 2 characters and a length of 16 the first test settles it.
        // One of 20 characters is trimmed, and rules out a match unless exactly 16 remain.
        return missingText.size() < length ||
               (missingText.size() != length && QStringView(missingText).trimmed().size() != length);
    };
    // Most dates of a file are the writer's sixteen characters exactly:
    // those are first looked up as they stand.
    constexpr qsizetype kFormLength = sizeof(SDateRead::text);
    // The length check must come first: it proves that the sixteen bytes ReadFileDate copies are
    // there.
    if (IsAsciiOfLength(raw, kFormLength) && missingCannotBe(kFormLength)) {
        COleDateTime fileDate;
        if (ReadFileDate(raw, kFormLength, fileDate)) {
            value = fileDate;
            return true;
        }
    }
    qsizetype length = 0;
    // Both bounds matter, since char may be signed or not: a byte from 0x80 is either negative or
    // above 0x7F, and stops the loop both ways.
    while (raw[length] > 0 && raw[length] < 0x7F) // ASCII only
        ++length;
    // Files hold many dates: the text is read where it stands, and compared
    // with the missing-date text only where the lengths allow a match.
    constexpr qsizetype kShort = 64;
    // A zero here means the loop ended at the terminator, not at a byte outside its range. The
    // digit in front and the non-blank at the end leave nothing to trim, and a length above 10
    // excludes a date alone.
    if (raw[length] == 0 && length > 10 && raw[0] >= '0' && raw[0] <= '9' && !IsBlank(raw[length - 1])) {
        // The very form the writer gives is read from the bytes, unless the
        // missing-date text could be this text.
        COleDateTime fileDate;
        if (missingCannotBe(length) && ReadFileDate(raw, length, fileDate)) {
            value = fileDate;
            return true;
        }
        char16_t units[kShort];
        QString longText;
        QStringView text;
        // Widening byte by byte is right only because the text is known to be ASCII. Both units
        // and longText live as long as the view that points into one of them.
        if (length <= kShort) {
            std::copy(raw, raw + length, units);
            text = QStringView(units, length);
        } else {
            longText = QString::fromLatin1(raw, length);
            text = longText;
        }
        const QString& missing = m_dateFormat.m_missingDateText;
        const auto isMissing = [&text](QStringView word) {
            return word.size() == text.size() && text.compare(word, Qt::CaseInsensitive) == 0;
        };
        COleDateTime date;
        bool hasTime = false;
        // A date read without a time is not taken here, because the general parser must get the
        // chance to apply defaultTime.
        if (ParseIsoDateTime(text, date, &hasTime) && hasTime && date.IsValid() && !date.IsNull() &&
            !isMissing(missing) && !isMissing(QStringView(missing).trimmed())) {
            value = date;
            return true;
        }
    }
    const std::optional<QString> text = QString::fromUtf8(raw);
    // Must precede the parser, whose null result counts as failure below: null dates are accepted
    // only from the texts ReadNullDate knows.
    if (ReadNullDate(*text, value))
        return true;
    COleDateTime date;
    if (!m_dateFormat.ParseDateTime(*text, date, defaultTime) || date.IsNull())
        return false;
    value = date;
    return true;
}

// Blank and missing-date texts give a null value with true, as for dates; there is no default to
// fall back on.
bool CXmlReader::GetTimeAttribute(QStringView name, COleDateTime& value) const
{
    const std::optional<QString> text = FindValue(name);
    if (!text)
        return false;
    if (ReadNullDate(*text, value))
        return true;
    COleDateTime time;
    if (!m_dateFormat.ParseTimeText(*text, time))
        return false;
    value = time;
    return true;
}

// False covers both a missing attribute and a text ParseColorText refuses, so callers cannot tell
// them apart.
bool CXmlReader::GetColorAttribute(QStringView name, ColorRef& color) const
{
    const std::optional<QString> text = FindValue(name);
    return text && ParseColorText(*text, color);
}
