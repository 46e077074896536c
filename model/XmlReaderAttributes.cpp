// The typed attribute getters of CXmlReader.
#include "model/XmlReader.h"

#include "model/XmlUtf8.h"

#include <climits>

namespace {

// The six characters that isspace accepts in the "C" locale, whatever locale is set.
bool IsBlank(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// atoi's reading, saturated at the limits of int.
int ParseLeadingInt(const char* text)
{
    while (IsBlank(*text))
        ++text;
    const bool negative = *text == '-';
    if (*text == '-' || *text == '+')
        ++text;
    long long magnitude = 0;
    for (; *text >= '0' && *text <= '9'; ++text) {
        // The cap after each digit keeps the magnitude at 2^31 or less, so the next multiplication
        // by ten cannot overflow, however long the number is.
        magnitude = magnitude * 10 + (*text - '0');
        // One above INT_MAX lets "-2147483648" come out exactly, while "2147483648" is cut to
        // 2147483647 at the end.
        if (magnitude > static_cast<long long>(INT_MAX) + 1)
            magnitude = static_cast<long long>(INT_MAX) + 1;
    }
    const long long value = negative ? -magnitude : magnitude;
    return value > INT_MAX ? INT_MAX : static_cast<int>(value);
}

// Sets index to the position of the first word equal to value.
template <typename Words>
bool FindWord(const char* value, const Words& words, int& index)
{
    // The enum getters pass on what FindAttribute returns without a test, so a missing attribute
    // ends here.
    if (value == nullptr)
        return false;
    int position = 0;
    for (const auto& word : words) {
        if (Utf8Equals(value, word)) {
            // Written on a match only, so that a caller's preset index survives a missing
            // attribute or an unknown word.
            index = position;
            return true;
        }
        ++position;
    }
    return false;
}

} // namespace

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
    if (text == nullptr)
        return false;
    // Succeeds whatever the text holds: "12px" gives 12, "abc" and an empty text give 0.
    value = ParseLeadingInt(text);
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

bool CXmlReader::ReadNullDate(const QString& text, COleDateTime& value) const
{
    // False means that the text is not a null date and is still to be parsed, not that reading
    // failed. Blank text and the format's missing-date text, in upper or lower case, both count as
    // null.
    if (!text.trimmed().isEmpty() && text.compare(m_dateFormat.m_missingDateText, Qt::CaseInsensitive) != 0)
        return false;
    value = COleDateTime::Null();
    return true;
}

bool CXmlReader::GetDateAttribute(QStringView name, COleDateTime& value, const COleDateTime& defaultTime) const
{
    const std::optional<QString> text = FindValue(name);
    if (!text)
        return false;
    if (ReadNullDate(*text, value))
        return true;
    COleDateTime date;
    // A null date is accepted through ReadNullDate alone; a parse that ends in one fails and
    // leaves value as it was.
    if (!m_dateFormat.ParseDateTime(*text, date, defaultTime) || date.IsNull())
        return false;
    value = date;
    return true;
}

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

bool CXmlReader::GetColorAttribute(QStringView name, ColorRef& color) const
{
    const std::optional<QString> text = FindValue(name);
    return text && ColorFromText(*text, color);
}
