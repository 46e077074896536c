// The typed attribute getters of CXmlReader.
#include "model/XmlReader.h"

#include "model/XmlUtf8.h"

#include <climits>

namespace {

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
        magnitude = magnitude * 10 + (*text - '0');
        if (magnitude > static_cast<long long>(INT_MAX) + 1)
            magnitude = static_cast<long long>(INT_MAX) + 1;
    }
    const long long value = negative ? -magnitude : magnitude;
    return value > INT_MAX ? INT_MAX : static_cast<int>(value);
}

template <typename Words>
int FindWord(const char* value, const Words& words)
{
    int index = 0;
    for (const auto& word : words) {
        if (Utf8Equals(value, word))
            return index;
        ++index;
    }
    return -1;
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
    value = ParseLeadingInt(text);
    return true;
}

bool CXmlReader::GetEnumAttribute(QStringView name, int& index, std::span<const QStringView> words) const
{
    const char* text = FindAttribute(name);
    const int found = text == nullptr ? -1 : FindWord(text, words);
    if (found < 0)
        return false;
    index = found;
    return true;
}

bool CXmlReader::GetEnumAttribute(QStringView name, int& index, const QStringList& words) const
{
    const char* text = FindAttribute(name);
    const int found = text == nullptr ? -1 : FindWord(text, words);
    if (found < 0)
        return false;
    index = found;
    return true;
}
