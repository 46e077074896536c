/*
 * Applies the differences stored for single chart items while the XML is being parsed. The start
 * of an item element finds the item, its child elements load a style from the chart and read their
 * attributes over it, and the end of the item element writes the loaded styles back. The derived
 * handlers change only how an id leads to an item. The three style objects are reused from item to
 * item, so the read flags tell which of them hold values of the current one.
 */
#include "styles/ItemDiffHandler.h"

#include "lumtreectrl/LumTreeCtrl.h"
#include "model/project/ProjectData.h"
#include "model/xml/XmlReader.h"
#include "styles/ChartItemMap.h"

CItemDiffHandler::CItemDiffHandler(const CLumTreeCtrl& chart, CDiffNames names)
    : CDiffHandler(std::move(names)), m_chart(&chart)
{
}

void CItemDiffHandler::OnStartElement(CXmlReader& reader, QStringView name)
{
    if (IsItem(name)) {
        // Cleared before the new item is looked up; a flag left set would write the previous
        // item's values to this one.
        m_connectorRead = m_itemRead = m_borderRead = false;
        m_item = GetItem(reader);
        return;
    }
    if (m_item == 0)
        return;
    // Each style starts from the item's own values, so the element's
    // attributes change only what they state. A refused read skips the
    // element: its children then reach this handler and are ignored too.
    if (name == m_connector.ElementName()) {
        // The assignment is intended: the result is both tested and kept for the end of the item.
        // A repeated element loads from the chart again, so the earlier one's changes are lost.
        if ((m_connectorRead = m_connector.ReadFromItem(m_item, *m_chart)))
            m_connector.Begin(reader);
    } else if (name == m_itemStyle.ElementName()) {
        if ((m_itemRead = m_itemStyle.ReadFromItem(m_item, *m_chart)))
            m_itemStyle.Begin(reader);
    } else if (name == m_border.ElementName()) {
        if ((m_borderRead = m_border.ReadFromItem(m_item, *m_chart)))
            m_border.Begin(reader);
    }
}

void CItemDiffHandler::OnEndElement(CXmlReader&, QStringView name)
{
    if (!IsItem(name) || m_item == 0)
        return;
    // Writing waits until here so that the children of the style elements have been read as well.
    if (m_borderRead)
        m_border.ApplyToItem(m_item, *m_chart);
    if (m_connectorRead)
        m_connector.ApplyToItem(m_item, *m_chart);
    if (m_itemRead)
        m_itemStyle.ApplyToItem(m_item, *m_chart);
    // Elements after this item element belong to no item.
    m_item = 0;
}

LumTreeHandle CItemDiffHandler::GetItem(const CXmlReader& reader)
{
    // The id is itself the item handle, and a missing one gives 0, which means no item.
    return ReadDiffId(reader, Names().id).value_or(0);
}

CTreeItemDiffHandler::CTreeItemDiffHandler(const CLumTreeCtrl& chart, const CProjectData& project,
                                           const CChartItemMap& items, CDiffNames names)
    : CItemDiffHandler(chart, std::move(names)), m_project(&project), m_items(&items)
{
}

LumTreeHandle CTreeItemDiffHandler::GetItem(const CXmlReader& reader)
{
    const std::optional<std::uint32_t> key = ReadDiffId(reader, Names().id);
    return key ? ItemOfTask(CTaskKey(*key)) : 0;
}

LumTreeHandle CTreeItemDiffHandler::ItemOfTask(CTaskKey key) const
{
    // A negative index means the project does not have the task, so the map is not asked even if
    // it might hold an entry.
    return m_project->FindTaskIndex(key) >= 0 ? m_items->ItemOf(key) : 0;
}

CNetworkItemDiffHandler::CNetworkItemDiffHandler(const CLumTreeCtrl& chart, const CProjectData& project,
                                                 const CChartItemMap& items, int extraValue, CDiffNames names)
    : CTreeItemDiffHandler(chart, project, items, std::move(names)), m_extraValue(extraValue)
{
}

LumTreeHandle CNetworkItemDiffHandler::GetItem(const CXmlReader& reader)
{
    const std::optional<std::uint32_t> key = ReadDiffId(reader, Names().id);
    // Set for each item element, even when the key leads to no item, so a key from an earlier
    // element never lingers.
    m_lastKey = key ? CTaskKey(*key) : CTaskKey::None();
    return key ? ItemOfTask(m_lastKey) : 0;
}
