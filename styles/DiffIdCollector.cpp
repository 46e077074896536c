/*
 * Walks difference text and appends new item ids to the caller's vector, in order of first
 * appearance. A set filled from that vector answers the duplicate test. The vector must outlive
 * the collector, which keeps a pointer to it.
 */
#include "styles/DiffIdCollector.h"

#include "model/xml/XmlReader.h"

CDiffIdCollector::CDiffIdCollector(CDiffNames names, std::vector<CTaskKey>& keys)
    : CDiffHandler(std::move(names)), m_keys(&keys)
{
    for (const CTaskKey key : keys)
        m_listed.insert(key.Value());
}

void CDiffIdCollector::Begin(CXmlReader& reader)
{
    PushSelf(reader);
}

void CDiffIdCollector::OnStartElement(CXmlReader& reader, QStringView name)
{
    if (!IsItem(name))
        return;
    const std::optional<std::uint32_t> key = ReadDiffId(reader, Names().id);
    // An item for which ReadDiffId yields nothing is skipped.
    if (key && !m_listed.contains(*key)) {
        m_listed.insert(*key);
        m_keys->push_back(CTaskKey(*key));
    }
}

void CDiffIdCollector::OnEndElement(CXmlReader& reader, QStringView name)
{
    PopAtRootEnd(reader, name);
}
