/*
 * Turns a project's tasks into chart boxes and keeps those boxes in step with tasks and styles.
 * FillChart inserts the items and enters each task's handle and border key in the document's item
 * map; later passes walk the chart, find the task through the item's data and read the stored key
 * to pick box kind and border. The map also remembers the policy the boxes were styled under,
 * which the refreshing methods need in order to tell inherited values from a box's own formats.
 * WriteBoxDiffs compares boxes with the view's styles, and StoreBoxDiffs keeps the outcome as the
 * buffer.
 */
#include "styles/BoxChartViewStyle.h"

#include "lumtreectrl/LumTreeCtrl.h"
#include "model/fields/BorderKey.h"
#include "model/fields/ChartBoxKind.h"
#include "model/project/ProjectData.h"
#include "model/project/TaskFieldValues.h"
#include "model/xml/XmlReader.h"
#include "model/xml/XmlWriter.h"
#include "platform/UiServices.h"
#include "styles/ChartDocument.h"
#include "styles/ChartItemMap.h"
#include "styles/ConnectorStyle.h"
#include "styles/MemoryXmlWriter.h"

#include <QStringList>

#include <algorithm>

// Filling, styling and refreshing chart items, and their box differences.

namespace {

// Text, item data, box kind, both progress marks and the position category.
constexpr std::uint32_t kInsertMask =
    LTIF::TEXT | LTIF::DATA | LTIF::BOXKIND | LTIF::TEXTVALUE1 | LTIF::TEXTVALUE2 | LTIF::COLLATE;
// Pins the combined bits, so that a change to one of the flag constants stops the build here.
static_assert(kInsertMask == 0x9800205);

// The task of an item: its display index, or -1 when the item names none.
int TaskOf(const CLumTreeCtrl& chart, const CProjectData& project, LumTreeHandle item)
{
    const int index = chart.GetItemData(item);
    // The data is a display index and may be out of date or negative, so it is checked against the
    // current task count before anyone indexes with it.
    return index >= 0 && index < project.GetTaskCount() ? index : -1;
}

// The border key the view stored for the task at a display index.
CBorderKey StoredKey(const CChartItemMap& items, const CProjectData& project, int task)
{
    // The map is keyed by the task's UID, because display indexes shift when tasks come and go.
    return items.BorderKeyOf(project.GetTaskUID(task));
}

// Every item that names a task, in pre-order, with the task's display index.
template <class Visit>
void ForEachTaskItem(const CLumTreeCtrl& chart, const CProjectData& project, Visit visit)
{
    // The next item is looked up from the current one after the visit, so a visitor may change an
    // item but must not delete it.
    for (LumTreeHandle item = chart.GetNextItem(0, LTI_ROOT); item != 0; item = chart.GetNextItem(item)) {
        const int task = TaskOf(chart, project, item);
        if (task >= 0)
            visit(item, task);
    }
}

} // namespace

int CBoxChartViewStyle::BoxStyleOf(int borderKey) const
{
    // The signed number is only a carrier for the key's bits, so it is converted to unsigned
    // before the key is built.
    return BoxStyleOf(CBorderKey(static_cast<std::uint32_t>(borderKey)));
}

int CBoxChartViewStyle::BoxStyleOf(CBorderKey borderKey) const
{
    return borderKey.Part(GetBorderPolicy());
}

void CBoxChartViewStyle::ResolveBoxFields(int kind)
{
    CFieldSet& fields = m_fields[KindIndex(kind)];
    // Emptied first, so that no field of an earlier grid stays behind. TaskText reads this set, so
    // it has to be rebuilt after a grid changes and before texts are written.
    fields.RemoveAll();
    Grid(kind).ResolveCellFields(fields, false);
}

void CBoxChartViewStyle::ResetBoxStyles()
{
    // The field sets end up empty, not rebuilt from the default grids: until ResolveBoxFields runs
    // for a kind, TaskText gives an empty string for it.
    for (std::size_t kind = 0; kind < KindCount; ++kind) {
        m_fields[kind].RemoveAll();
        m_grids[kind].SetDefaults();
        m_items[kind].SetDefaults();
    }
    m_borders.SetDefaults();
}

void CBoxChartViewStyle::CopyBoxStylesFrom(const CBoxChartViewStyle& other)
{
    // The field sets are not copied. They derive from the grids, so ResolveBoxFields must run for
    // both kinds before texts are made from the copied styles.
    m_grids = other.m_grids;
    m_items = other.m_items;
    m_borders = other.m_borders;
}

bool CBoxChartViewStyle::BoxStylesEqual(const CBoxChartViewStyle& other) const
{
    // Field sets are left out of the comparison because they follow from the grids.
    return m_items[SummaryKind].IsEqual(other.m_items[SummaryKind]) &&
           m_items[TaskKind].IsEqual(other.m_items[TaskKind]) && m_grids == other.m_grids &&
           m_borders == other.m_borders;
}

int CBoxChartViewStyle::GetChartPolicy(const IChartDocument& document) const
{
    // A negative policy means that no boxes have been styled yet. Otherwise this is the policy
    // whose borders the boxes still carry, which may differ from the current one until a refresh
    // is complete.
    const int policy = document.ChartItems().StyledPolicy();
    return policy >= 0 ? policy : GetBorderPolicy();
}

QString CBoxChartViewStyle::TaskText(const IChartDocument& document, int task, int kind) const
{
    const CFieldSet& fields = Fields(kind);
    // Most boxes show one field: its text as it stands, without joining.
    if (fields.GetSize() == 1)
        return document.GetTaskFieldText(task, fields.GetFieldNumber(0), fields.GetFieldFormat(0));
    QStringList texts;
    for (int i = 0; i < fields.GetSize(); ++i)
        texts.append(document.GetTaskFieldText(task, fields.GetFieldNumber(i), fields.GetFieldFormat(i)));
    // Tabs separate the cells, so the order must stay that of the field set. An empty set gives an
    // empty string.
    return texts.join(QLatin1Char('\t'));
}

void CBoxChartViewStyle::FillChart(const CLumTreeCtrl& chart, IChartDocument& document,
                                   bool orphansUnderFirst) const
{
    UiServices().SetStatusText(QStringLiteral("Creating chart"));
    const CProjectData& project = document.GetProjectData();
    CChartItemMap& items = document.ChartItems();
    // The map is emptied before the loop because InsertTaskItem adds an entry for each task as it
    // goes.
    items.Clear();
    items.Reserve(project.GetTaskCount());
    chart.ReserveItems(project.GetTaskCount());
    items.SetStyledPolicy(GetBorderPolicy());
    std::vector<LumTreeHandle> lastAtLevel(20, 0); // the last item inserted at each level
    LumTreeHandle first = 0;
    for (int i = 0; i < project.GetTaskCount(); ++i) {
        int level = std::max(project.GetOutlineLevel(i), 0);
        LumTreeHandle parent = LTI_ROOT;
        if (level > 0) {
            const auto above = static_cast<std::size_t>(level - 1);
            // The parent is the last item one level up. With tasks at levels 0, 1 and 3, the third
            // finds no item at level 2 and takes the fallback branch.
            if (above < lastAtLevel.size() && lastAtLevel[above] != 0) {
                parent = lastAtLevel[above];
            } else {
                // The fallback is still 0 while no suitable item exists, as when the first task is
                // already indented; the item then goes to the root.
                const LumTreeHandle fallback = orphansUnderFirst ? first : lastAtLevel[0];
                parent = fallback != 0 ? fallback : LTI_ROOT;
                // The orphan counts as level 1 from here on, so that a following task at level 2
                // hangs below it.
                level = 1;
            }
        }
        const LumTreeHandle item = InsertTaskItem(chart, document, i, parent, LTI_LAST);
        // A refused item has no handle and must not be recorded as a parent for later tasks.
        if (item == 0)
            continue;
        if (first == 0)
            first = item;
        // This grows the table by one slot at most: a level that skips past its end has been cut
        // to 1 above. With 20 slots, level 20 enlarges it to 21, while level 25 was treated as an
        // orphan.
        if (lastAtLevel.size() <= static_cast<std::size_t>(level))
            lastAtLevel.resize(static_cast<std::size_t>(level) + 1, 0);
        lastAtLevel[static_cast<std::size_t>(level)] = item;
    }
}

LumTreeHandle CBoxChartViewStyle::InsertTaskItem(const CLumTreeCtrl& chart, IChartDocument& document,
                                                 int task, LumTreeHandle parent, LumTreeHandle after) const
{
    const CProjectData& project = document.GetProjectData();
    // The task must be a valid display index, since the task pointer is dereferenced unchecked.
    const CBorderKey key = CBorderKey::OfTask(*project.GetTask(task), project.IsSummaryTask(task));
    const int kind = key.BoxKind();
    // The box comes with its kind's item style: a chart is filled with
    // thousands of boxes.
    LumTreeItem fields;
    // Set before FillRecord, because assigning the mask afterwards would discard anything
    // FillRecord puts there.
    fields.mask = kInsertMask;
    QString text = TaskText(document, task, kind);
    // The record holds a pointer to the local string, so the string has to outlive the InsertItem
    // call.
    fields.text = &text;
    fields.data = task;
    fields.boxKind = kind;
    fields.textValue1 = key.IsStarted() ? 1 : 0;
    fields.textValue2 = key.IsCompleted() ? 1 : 0;
    Item(kind).FillRecord(fields);
    const LumTreeHandle item = chart.InsertItem(fields, parent, after);
    // The key is stored even when the control refused the item, in which case the handle recorded
    // is 0.
    document.ChartItems().Set(project.GetTaskUID(task), item, key);
    if (item != 0)
        ApplyFrameStyle(item, chart, key.Part(GetBorderPolicy()));
    return item;
}

bool CBoxChartViewStyle::UpdateChangedTexts(const CLumTreeCtrl& chart, IChartDocument& document) const
{
    const CProjectData& project = document.GetProjectData();
    bool changed = false;
    ForEachTaskItem(chart, project, [&](LumTreeHandle item, int task) {
        // The stored key decides the kind, not a freshly computed one: a task that has just become
        // a summary keeps its old kind's fields until RefreshTaskItem changes text and box kind
        // together.
        const QString text =
            TaskText(document, task, StoredKey(document.ChartItems(), project, task).BoxKind());
        // Leaves only the visitor, not the walk. Unchanged texts are not set again, and the result
        // stays false if no text differs.
        if (chart.GetItemText(item) == text)
            return;
        chart.SetItemText(item, text);
        changed = true;
    });
    return changed;
}

void CBoxChartViewStyle::ApplyItemStyle(LumTreeHandle item, const CLumTreeCtrl& chart, int kind,
                                        int boxStyle) const
{
    // The kind's style is applied whole, so formats the user gave this one box are overwritten;
    // RefreshTaskItem is the way that keeps them.
    Item(kind).ApplyToItem(item, chart);
    ApplyFrameStyle(item, chart, boxStyle);
}

void CBoxChartViewStyle::ApplyFrameStyle(LumTreeHandle item, const CLumTreeCtrl& chart, int boxStyle) const
{
    if (const CConnectorStyle* connector = GetConnector())
        connector->ApplyToItem(item, chart);
    // A style outside the valid range leaves the border alone, though the connector has been
    // applied by then.
    if (BoxStyle::IsValid(boxStyle))
        m_borders.Get(boxStyle).ApplyToItem(item, chart);
}

void CBoxChartViewStyle::UpdateChartItems(const CLumTreeCtrl& chart, IChartDocument& document) const
{
    const CProjectData& project = document.GetProjectData();
    ForEachTaskItem(chart, project, [&](LumTreeHandle item, int task) {
        // Keys are taken from the map as they are. A task whose progress or summary state has
        // changed needs RefreshTaskItem, which computes the key anew.
        const CBorderKey key = StoredKey(document.ChartItems(), project, task);
        chart.SetItemText(item, TaskText(document, task, key.BoxKind()));
        ApplyItemStyle(item, chart, key.BoxKind(), key.Part(GetBorderPolicy()));
    });
    document.ChartItems().SetStyledPolicy(GetBorderPolicy());
}

void CBoxChartViewStyle::UpdateItemTexts(const CLumTreeCtrl& chart, IChartDocument& document, int kind) const
{
    const CProjectData& project = document.GetProjectData();
    ForEachTaskItem(chart, project, [&](LumTreeHandle item, int task) {
        const int itemKind = StoredKey(document.ChartItems(), project, task).BoxKind();
        // The kind compared is that of the stored key, which is also the one whose fields make up
        // the text.
        if (kind != ChartBox::AllKinds && itemKind != kind)
            return;
        chart.SetItemText(item, TaskText(document, task, itemKind));
    });
}

void CBoxChartViewStyle::RefreshTaskItem(const CLumTreeCtrl& chart, IChartDocument& document,
                                         LumTreeHandle item) const
{
    const CProjectData& project = document.GetProjectData();
    const int task = TaskOf(chart, project, item);
    if (task < 0)
        return;
    // The old key and the old box kind must be read before the calls below overwrite them; they
    // tell which styles the box has now.
    const CBorderKey oldKey = StoredKey(document.ChartItems(), project, task);
    const CBorderKey key = CBorderKey::OfTask(*project.GetTask(task), project.IsSummaryTask(task));
    const int oldKind = chart.GetItemAttr512(item);
    // The box kind follows the text, so that the cells show the fields built for them.
    chart.SetItemTextEx(item, TaskText(document, task, key.BoxKind()), key.IsStarted() ? 1 : 0,
                        key.IsCompleted() ? 1 : 0);
    chart.SetItemAttr(item, LTIF::BOXKIND, key.BoxKind());
    // A task that became a summary, or stopped being one, takes its new
    // kind's box settings where its box had its old kind's, as a box made
    // anew would.
    if (oldKind != key.BoxKind()) {
        CItemStyle scratch;
        // A value on the box that equals the old kind's style takes the new kind's; a value the
        // user changed no longer matches the old style and stays.
        scratch.ReplaceOnItem(item, chart, Item(oldKind), Item(key.BoxKind()));
    }
    document.ChartItems().SetBorderKey(project.GetTaskUID(task), key);
    // The old style comes from the old key under the policy the chart was styled with, the new one
    // from the new key under the current policy. A change of either the task or the policy can
    // therefore switch the border.
    const int oldStyle = oldKey.Part(GetChartPolicy(document));
    const int newStyle = key.Part(GetBorderPolicy());
    if (oldStyle != newStyle && BoxStyle::IsValid(newStyle)) {
        CBorderStyle scratch;
        scratch.ReplaceOnItem(item, chart, m_borders.Get(oldStyle), m_borders.Get(newStyle));
    }
}

void CBoxChartViewStyle::RefreshAllItems(const CLumTreeCtrl& chart, IChartDocument& document) const
{
    // Items without a task need no filter here, because RefreshTaskItem returns early for them.
    for (LumTreeHandle item = chart.GetNextItem(0, LTI_ROOT); item != 0; item = chart.GetNextItem(item))
        RefreshTaskItem(chart, document, item);
    // Must follow the loop. Recorded earlier, the new policy would also serve as the old one: a
    // task with an unchanged key would yield the same style twice and keep the border of the
    // former policy.
    document.ChartItems().SetStyledPolicy(GetBorderPolicy());
}

// The view's own borders must still be the old ones during this call, since without replace they
// are the base of the comparison; the new set comes in as the argument.
void CBoxChartViewStyle::ApplyBordersToItems(const CLumTreeCtrl& chart, IChartDocument& document,
                                             bool replace, const CBoxBorderStyles& newBorders) const
{
    const CProjectData& project = document.GetProjectData();
    const int oldPolicy = GetChartPolicy(document);
    ForEachTaskItem(chart, project, [&](LumTreeHandle item, int task) {
        const CBorderKey key = StoredKey(document.ChartItems(), project, task);
        const int style = BoxStyleOf(key);
        if (!BoxStyle::IsValid(style))
            return;
        if (replace) {
            newBorders.Get(style).ApplyToItem(item, chart);
        } else {
            CBorderStyle scratch;
            // The box still carries the border chosen under the chart's former policy, so the base
            // is looked up with that one and the new border with the current one.
            const int oldStyle = key.Part(oldPolicy);
            scratch.ReplaceOnItem(item, chart, m_borders.Get(oldStyle), newBorders.Get(style));
        }
    });
    // Recorded after the walk, since the boxes now have borders chosen under the current policy.
    document.ChartItems().SetStyledPolicy(GetBorderPolicy());
}

// Boxes should be styled under the current policy before this runs: a box still wearing a border
// from another policy would be written as if the user had formatted it.
void CBoxChartViewStyle::WriteBoxDiffs(CXmlWriter& writer, const CLumTreeCtrl& chart,
                                       IChartDocument& document) const
{
    const CProjectData& project = document.GetProjectData();
    const CConnectorStyle* viewConnector = GetConnector();
    // The outer element is written even if no box differs, so the output is then an empty element
    // and not an empty text.
    writer.StartElement(GetDiffElementName());
    writer.CloseStartTag(false);
    ForEachTaskItem(chart, project, [&](LumTreeHandle item, int task) {
        const CBorderKey key = StoredKey(document.ChartItems(), project, task);
        bool open = false;
        // Opens the task's element at its first difference and does nothing after that, so up to
        // three differences share one element and an unchanged box writes none. The element
        // carries the task's UID, which stays valid when display indexes move.
        const auto openDiff = [&] {
            if (open)
                return;
            open = true;
            writer.StartElement(GetItemDiffElementName());
            writer.WriteAttribute(GetIdAttributeName(), QString::number(project.GetTaskUID(task).Value()));
            writer.CloseStartTag(false);
        };
        CItemStyle itemStyle;
        // A style that cannot be read from the item is passed over and not written as a
        // difference.
        if (itemStyle.ReadFromItem(item, chart) && !itemStyle.IsEqual(Item(key.BoxKind()))) {
            openDiff();
            itemStyle.WriteXml(writer);
        }
        CConnectorStyle connector;
        if (viewConnector != nullptr && connector.ReadFromItem(item, chart) &&
            !connector.IsEqual(*viewConnector)) {
            openDiff();
            // Connector and border are written against the view's own style as base, while the
            // item style above is written without one.
            connector.WriteXml(writer, {}, viewConnector);
        }
        const int style = key.Part(GetBorderPolicy());
        CBorderStyle border;
        if (BoxStyle::IsValid(style) && border.ReadFromItem(item, chart) &&
            !border.IsEqual(m_borders.Get(style))) {
            openDiff();
            border.WriteXml(writer, {}, &m_borders.Get(style));
        }
        // The end tag is due only if one of the three checks opened the element; otherwise the
        // nesting would break.
        if (open)
            writer.EndElement(GetItemDiffElementName());
    });
    writer.EndElement(GetDiffElementName());
}

void CBoxChartViewStyle::StoreBoxDiffs(const CLumTreeCtrl& chart, IChartDocument& document)
{
    CMemoryXmlWriter memory;
    WriteBoxDiffs(memory.Writer(), chart, document);
    memory.Writer().NewLine();
    // Replaces the whole buffer with the finished text, so differences stored earlier are gone
    // unless the caller kept them.
    SetBuffer(memory.TakeBytes());
}

bool CBoxChartViewStyle::ParseBuffer(CXmlHandler& handler) const
{
    // An empty buffer means no differences were stored. It is not well-formed XML, so it must not
    // reach the reader, which would report a failure.
    if (GetBuffer().isEmpty())
        return true;
    CXmlReader reader;
    return reader.Parse(GetBuffer(), handler);
}

// Unlike ApplyBordersToItems, this expects the view to hold the new styles already, with the
// former ones passed in as oldItems.
void CBoxChartViewStyle::ApplyItemStylesToItems(const CLumTreeCtrl& chart,
                                                const std::array<CItemStyle, 2>& oldItems, bool whole) const
{
    for (LumTreeHandle item = chart.GetNextItem(0, LTI_ROOT); item != 0; item = chart.GetNextItem(item)) {
        // The kind comes from the item itself and not from a task's key, so items that name no
        // task are restyled too.
        const int kind = chart.GetItemAttr512(item);
        if (whole) {
            Item(kind).ApplyToItem(item, chart);
        } else {
            CItemStyle scratch;
            // KindIndex maps any kind other than summary to the task slot, just as Item does, so
            // the old and new styles belong to the same kind and the index stays within the array.
            scratch.ReplaceOnItem(item, chart, oldItems[KindIndex(kind)], Item(kind));
        }
    }
}
