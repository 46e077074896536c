/*
 * Replays a difference text through CDiffCopier under three rules for item ids: replace the listed
 * ones, shift all by an offset, or replace the listed ones and send those items to a second
 * writer. At an item's start tag a handler works out an optional new id; without one the copier
 * writes the old attribute as it stands. What the start tag decides in the rebase and split
 * handlers (m_dropDepth, m_routing) also governs the item's content and end tag, so that each
 * writer gets matching tags.
 */
#include "styles/DiffCopyHandlers.h"

#include "model/project/TaskKey.h"
#include "model/xml/XmlReader.h"

CDiffRemapCopyHandler::CDiffRemapCopyHandler(CXmlWriter& writer, CDiffNames names,
                                             std::span<const CTaskKey> keys,
                                             std::span<const CTaskKey> newKeys)
    : CDiffHandler(std::move(names)), m_copier(writer), m_keys(keys, newKeys)
{
}

void CDiffRemapCopyHandler::OnStartElement(CXmlReader& reader, QStringView name)
{
    std::optional<std::uint32_t> newKey;
    if (IsItem(name))
        if (const std::optional<std::uint32_t> key = ReadDiffId(reader, Names().id))
            newKey = m_keys.Find(*key);
    m_copier.StartElement(reader, name, Names().id, newKey);
}

void CDiffRemapCopyHandler::OnCharacterData(CXmlReader&, QStringView text)
{
    m_copier.Text(text);
}

void CDiffRemapCopyHandler::OnEndElement(CXmlReader&, QStringView name)
{
    m_copier.EndElement(name);
}

CDiffRebaseCopyHandler::CDiffRebaseCopyHandler(CXmlWriter& writer, CDiffNames names, std::uint32_t keyOffset)
    : CDiffHandler(std::move(names)), m_copier(writer), m_keyOffset(keyOffset)
{
}

bool CDiffRebaseCopyHandler::IsDropping(const CXmlReader& reader) const
{
    // Strictly deeper: for an item at depth 1, its children start at depth 2 or more, while a
    // sibling at 1 is not covered.
    return m_dropDepth >= 0 && reader.GetDepth() > m_dropDepth;
}

void CDiffRebaseCopyHandler::OnStartElement(CXmlReader& reader, QStringView name)
{
    if (IsDropping(reader) || IsRoot(name))
        return;
    std::optional<std::uint32_t> newKey;
    if (IsItem(name)) {
        if (const std::optional<std::uint32_t> id = ReadDiffId(reader, Names().id)) {
            // With offset 12, id 3 becomes 15, while id 0x400001 starts a drop. The depth noted
            // here lets the end tag of this same item be recognised.
            if (m_keyOffset != 0 && *id > CTaskKey::kIdMask) {
                m_dropDepth = reader.GetDepth();
                return;
            }
            // Offset 0 keeps the number but still rewrites the text as an unsigned decimal: "-1"
            // comes out as "4294967295". An item whose id cannot be read keeps its attribute
            // unchanged.
            newKey = *id + m_keyOffset;
        }
    }
    m_copier.StartElement(reader, name, Names().id, newKey);
}

void CDiffRebaseCopyHandler::OnCharacterData(CXmlReader& reader, QStringView text)
{
    if (!IsDropping(reader))
        m_copier.Text(text);
}

void CDiffRebaseCopyHandler::OnEndElement(CXmlReader& reader, QStringView name)
{
    // The dropped item's own end tag is swallowed too, since its start tag was never copied.
    if (m_dropDepth >= 0) {
        // The end tag's depth is that of its start tag plus one.
        if (reader.GetDepth() == m_dropDepth + 1)
            m_dropDepth = -1;
        return;
    }
    if (!IsRoot(name))
        m_copier.EndElement(name);
}

CDiffSplitHandler::CDiffSplitHandler(CXmlWriter& first, CXmlWriter& second, CDiffNames names,
                                     std::span<const CTaskKey> keys, std::span<const CTaskKey> newKeys)
    : CDiffHandler(std::move(names)), m_first(first), m_second(second), m_keys(keys, newKeys)
{
}

void CDiffSplitHandler::Begin(CXmlReader& reader)
{
    PushSelf(reader);
}

void CDiffSplitHandler::OnStartElement(CXmlReader& reader, QStringView name)
{
    std::optional<std::uint32_t> newKey;
    if (IsItem(name) && !m_routing) {
        if (const std::optional<std::uint32_t> key = ReadDiffId(reader, Names().id))
            newKey = m_keys.Find(*key);
        m_routing = newKey.has_value();
    }
    // Routing is settled before this call, so a listed item's start tag already goes to the second
    // writer.
    Target().StartElement(reader, name, Names().id, newKey);
}

void CDiffSplitHandler::OnCharacterData(CXmlReader&, QStringView text)
{
    Target().Text(text);
}

void CDiffSplitHandler::OnEndElement(CXmlReader& reader, QStringView name)
{
    // The root's start tag went to the first writer, so its end tag must go there as well.
    if (IsRoot(name))
        m_routing = false;
    Target().EndElement(name);
    // Routing ends only after the item's end tag is written; earlier, that tag would land in the
    // other writer.
    if (IsItem(name))
        m_routing = false;
    PopAtRootEnd(reader, name);
}
