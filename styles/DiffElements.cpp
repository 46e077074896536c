/*
 * Supplies what the handlers over difference texts share: reading an item's id as a 32-bit key,
 * finding its replacement, and writing elements out again. The copier leaves each start tag open
 * until it knows what follows. A child, kept text or raw bytes close it through ClosePending,
 * while an end tag that comes first turns it into an empty element.
 */
#include "styles/DiffElements.h"

#include "model/xml/XmlReader.h"
#include "model/xml/XmlWriter.h"

#include <algorithm>

std::optional<std::uint32_t> ReadDiffId(const CXmlReader& reader, QStringView idName)
{
    const std::optional<QString> text = reader.GetAttribute(idName);
    if (!text)
        return std::nullopt;
    qsizetype i = 0;
    while (i < text->size() && text->at(i).isSpace())
        ++i;
    bool negative = false;
    if (i < text->size() && (text->at(i) == u'-' || text->at(i) == u'+'))
        negative = text->at(i++) == u'-';
    std::int64_t value = 0;
    bool digits = false;
    for (; i < text->size() && text->at(i) >= u'0' && text->at(i) <= u'9'; ++i) {
        digits = true;
        value = value * 10 + (text->at(i).unicode() - u'0');
        // Tested after each digit, so the 64-bit value cannot overflow however long the text is.
        if (value > 0xFFFFFFFFLL)
            return std::nullopt;
    }
    // The negative range ends at "-2147483648", which yields 0x80000000; one lower yields nothing.
    // "-1" yields 0xFFFFFFFF.
    if (!digits || (negative && value > 0x80000000LL))
        return std::nullopt;
    return static_cast<std::uint32_t>(negative ? -value : value);
}

CDiffKeyMap::CDiffKeyMap(std::span<const CTaskKey> keys, std::span<const CTaskKey> newKeys)
{
    Q_ASSERT(keys.size() == newKeys.size());
    const size_t count = std::min(keys.size(), newKeys.size());
    m_newKeys.reserve(static_cast<qsizetype>(count));
    // insert would replace an earlier entry, so the test is what lets the first one win.
    for (size_t i = 0; i < count; ++i)
        if (!m_newKeys.contains(keys[i].Value()))
            m_newKeys.insert(keys[i].Value(), newKeys[i].Value());
}

std::optional<std::uint32_t> CDiffKeyMap::Find(std::uint32_t key) const
{
    const auto found = m_newKeys.constFind(key);
    if (found == m_newKeys.cend())
        return std::nullopt;
    return *found;
}

void CDiffCopier::StartElement(const CXmlReader& reader, QStringView name, QStringView idName,
                               std::optional<std::uint32_t> newId)
{
    // A parent's start tag may still be open; this child is its first content.
    ClosePending();
    m_writer->StartElement(name);
    QString attribute;
    for (int i = 0; i < reader.GetAttributeCount(); ++i) {
        const std::optional<QString> value = reader.GetAttributeAt(i, attribute);
        if (!value)
            continue;
        if (newId && attribute == idName)
            m_writer->WriteAttribute(attribute, QString::number(*newId));
        else
            m_writer->WriteAttribute(attribute, *value);
    }
    m_pending = true;
}

void CDiffCopier::Text(QStringView text)
{
    QString kept;
    for (const QChar c : text)
        if (c != u'\t' && c != u'\n')
            kept += c;
    // Returning before ClosePending keeps layout from counting as content: an element holding only
    // a line feed is still written as empty. Blanks are kept and do count.
    if (kept.isEmpty())
        return;
    ClosePending();
    m_writer->WriteText(kept);
}

void CDiffCopier::EndElement(QStringView name)
{
    // Nothing came since the start tag, so it closes itself and no end tag may follow.
    if (m_pending) {
        m_pending = false;
        m_writer->CloseStartTag(true);
        return;
    }
    m_writer->EndElement(name);
}

void CDiffCopier::Write(const QByteArray& bytes)
{
    // Empty bytes must leave the start tag open, or a root with nothing to add would lose its
    // empty form.
    if (bytes.isEmpty())
        return;
    ClosePending();
    m_writer->Write(bytes);
}

void CDiffCopier::ClosePending()
{
    if (m_pending)
        m_writer->CloseStartTag(false);
    m_pending = false;
}
