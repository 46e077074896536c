#pragma once

#include "styles/BorderStyle.h"
#include "styles/ConnectorStyle.h"
#include "styles/DiffHandler.h"
#include "styles/ItemStyle.h"

#include "lumtree/LumTreeTypes.h"
#include "model/project/TaskKey.h"

class CChartItemMap;
class CLumTreeCtrl;
class CProjectData;

// Applies a view's box differences to the items of its chart. Each element
// of an item element is read over what the item shows now, so
// <treediff id="7"><border bkcolor="red"/></treediff> turns the fill of
// task 7's box red and leaves its edges, shadow, connector and placement
// as the chart had them. An item element whose id names no item changes
// nothing; nor does an element whose item refuses to tell its values:
// it is skipped rather than filled from the item read before.
//
// The plain handler takes the id as a chart item handle; the tree and
// network kinds take it as a task key and look the item of a task the
// project shows up in the view's item map. The handler serves as the reader's first handler and stays on
// the stack.
class CItemDiffHandler : public CDiffHandler
{
public:
    // The chart is not owned and must outlive the parse.
    CItemDiffHandler(const CLumTreeCtrl& chart, CDiffNames names);

    void OnStartElement(CXmlReader& reader, QStringView name) override;
    void OnEndElement(CXmlReader& reader, QStringView name) override;

protected:
    // The chart item of the current item element; 0 for none.
    virtual LumTreeHandle GetItem(const CXmlReader& reader);

private:
    const CLumTreeCtrl* m_chart; // not owned
    LumTreeHandle m_item = 0;    // of the current item element
    bool m_connectorRead = false;
    bool m_itemRead = false;
    bool m_borderRead = false;
    CConnectorStyle m_connector;
    CItemStyle m_itemStyle;
    CBorderStyle m_border;
};

// The tree chart's kind: ids are task keys; the item is the one the view's
// item map holds for a task the project shows.
class CTreeItemDiffHandler : public CItemDiffHandler
{
public:
    // The chart, the project and the map are not owned.
    CTreeItemDiffHandler(const CLumTreeCtrl& chart, const CProjectData& project, const CChartItemMap& items,
                         CDiffNames names);

protected:
    LumTreeHandle GetItem(const CXmlReader& reader) override;
    // The item of the task with the key; 0 when the project has no such task.
    LumTreeHandle ItemOfTask(CTaskKey key) const;

private:
    const CProjectData* m_project; // not owned
    const CChartItemMap* m_items;  // not owned
};

// The network chart's kind: as the tree's, and it keeps the last key read
// (none when the id was absent) and a value of the network view style.
class CNetworkItemDiffHandler : public CTreeItemDiffHandler
{
public:
    CNetworkItemDiffHandler(const CLumTreeCtrl& chart, const CProjectData& project,
                            const CChartItemMap& items, int extraValue, CDiffNames names);

    CTaskKey GetLastKey() const { return m_lastKey; }
    int GetExtraValue() const { return m_extraValue; }

protected:
    LumTreeHandle GetItem(const CXmlReader& reader) override;

private:
    int m_extraValue;
    CTaskKey m_lastKey;
};
