/*
 * Passes each reader event to up to two copiers: m_main, when copying, repeats the text as it is,
 * and m_duplicate writes listed items under their new ids into memory. The duplicates collect
 * there until the root ends, and then go to the main writer in one piece, ahead of the root's end
 * tag.
 */
#include "styles/DiffDuplicateHandler.h"

#include "model/xml/XmlReader.h"

// m_duplicates has to be declared before m_duplicate, which takes its writer during construction.
CDiffDuplicateHandler::CDiffDuplicateHandler(CXmlWriter& writer, CDiffNames names,
                                             std::span<const CTaskKey> keys,
                                             std::span<const CTaskKey> newKeys, bool copy)
    : CDiffHandler(std::move(names)), m_main(writer), m_keys(keys, newKeys), m_copy(copy),
      // The duplicates go inside the root, which stands at the writer's depth
      // when copying and is open there otherwise.
      m_duplicates(std::make_unique<CMemoryXmlWriter>(writer.GetDepth() + (copy ? 1 : 0))),
      m_duplicate(m_duplicates->Writer())
{
}

void CDiffDuplicateHandler::Begin(CXmlReader& reader)
{
    PushSelf(reader);
}

void CDiffDuplicateHandler::OnStartElement(CXmlReader& reader, QStringView name)
{
    std::optional<std::uint32_t> newKey;
    // After the root's end m_duplicates is null and its writer gone, so no further duplicate may
    // start.
    if (IsItem(name) && !m_duplicating && m_duplicates) {
        if (const std::optional<std::uint32_t> key = ReadDiffId(reader, Names().id))
            newKey = m_keys.Find(*key);
        m_duplicating = newKey.has_value();
    }
    // No new id is passed here: with 5 mapped to 12, the original goes out as 5 and only the
    // duplicate as 12.
    if (m_copy)
        m_main.StartElement(reader, name);
    if (m_duplicating)
        m_duplicate.StartElement(reader, name, Names().id, newKey);
}

void CDiffDuplicateHandler::OnCharacterData(CXmlReader&, QStringView text)
{
    if (m_copy)
        m_main.Text(text);
    if (m_duplicating)
        m_duplicate.Text(text);
}

void CDiffDuplicateHandler::OnEndElement(CXmlReader& reader, QStringView name)
{
    if (IsRoot(name) && m_duplicates) {
        // The duplicates stand inside the root, after everything copied.
        m_main.Write(m_duplicates->TakeBytes());
        m_duplicates.reset();
        // m_duplicate still points to the writer just freed; clearing the flag keeps the code
        // below from using it.
        m_duplicating = false;
    }
    if (m_copy)
        m_main.EndElement(name);
    if (m_duplicating) {
        m_duplicate.EndElement(name);
        if (IsItem(name))
            m_duplicating = false;
    }
    PopAtRootEnd(reader, name);
}
