#include "styles/VOKViewStyle.h"

#include "charts/control/LumTreeCtrl.h"
#include "model/BorderKey.h"
#include "model/ProjectData.h"
#include "model/TaskFieldValues.h"
#include "platform/UiServices.h"
#include "styles/ChartDocument.h"
#include "styles/FontSet.h"
#include "styles/ItemDiffHandler.h"
#include "styles/MemoryXmlWriter.h"

#include "model/XmlReader.h"
#include "model/XmlWriter.h"

// Filling, styling and refreshing the tree chart, and its box differences.

namespace {

// Text, item data, box kind, both progress marks and the position category.
constexpr std::uint32_t kInsertMask =
    LTIF::TEXT | LTIF::DATA | LTIF::BOXKIND | LTIF::TEXTVALUE1 | LTIF::TEXTVALUE2 | LTIF::COLLATE;
static_assert(kInsertMask == 0x9800205);

// Keeps the project's current task across a walk that moves it.
class CCurrentTaskKeeper
{
public:
    explicit CCurrentTaskKeeper(CProjectData& project) : m_project(project), m_index(project.GetCurrentTaskIndex()) {}
    ~CCurrentTaskKeeper() { m_project.SetCurrentTask(m_index); }
    CCurrentTaskKeeper(const CCurrentTaskKeeper&) = delete;
    CCurrentTaskKeeper& operator=(const CCurrentTaskKeeper&) = delete;

private:
    CProjectData& m_project;
    int m_index;
};

// The task of an item: its display index, or -1 when the item names none.
int TaskOf(const CLumTreeCtrl& chart, const CProjectData& project, LumTreeHandle item)
{
    const int index = chart.GetItemData(item);
    return index >= 0 && index < project.GetTaskCount() ? index : -1;
}

CBorderKey NewBorderKey(const CProjectData& project, int index)
{
    return CBorderKey::OfTask(*project.GetTask(index), project.IsSummaryTask(index));
}

// Every item of the chart in pre-order.
template <class Visit> void ForEachItem(const CLumTreeCtrl& chart, Visit visit)
{
    for (LumTreeHandle item = chart.GetNextItem(0, LTI_ROOT); item != 0; item = chart.GetNextItem(item))
        visit(item);
}

// Every item that names a task, with the task's display index.
template <class Visit> void ForEachTaskItem(const CLumTreeCtrl& chart, const CProjectData& project, Visit visit)
{
    ForEachItem(chart, [&](LumTreeHandle item) {
        const int task = TaskOf(chart, project, item);
        if (task >= 0)
            visit(item, task);
    });
}

} // namespace

QString CVOKViewStyle::TaskText(IChartDocument& document, int kind) const
{
    const CFieldSet& fields = Fields(kind);
    QStringList texts;
    for (int i = 0; i < fields.GetSize(); ++i)
        texts.append(document.GetTaskFieldText(fields.GetFieldNumber(i), fields.GetFieldFormat(i)));
    return texts.join(QLatin1Char('\t'));
}

void CVOKViewStyle::CreateChart(const CLumTreeCtrl& chart, IChartDocument& document) const
{
    UiServices().SetStatusText(QStringLiteral("Creating chart"));
    CProjectData& project = document.GetProjectData();
    CCurrentTaskKeeper keeper(project);
    m_chartPolicy = Get(BorderPolicy);
    std::vector<LumTreeHandle> lastAtLevel; // the last item inserted at each level
    LumTreeHandle first = 0;
    for (int i = 0; i < project.GetTaskCount(); ++i) {
        int level = std::max(project.GetOutlineLevel(i), 0);
        LumTreeHandle parent = LTI_ROOT;
        if (level > 0) {
            const auto above = static_cast<std::size_t>(level - 1);
            if (above < lastAtLevel.size() && lastAtLevel[above] != 0) {
                parent = lastAtLevel[above];
            } else { // no parent level: hang below the first item as level 1
                parent = first != 0 ? first : LTI_ROOT;
                level = 1;
            }
        }
        project.SetCurrentTask(i);
        const CBorderKey key = NewBorderKey(project, i);
        project.SetBorderKey(i, static_cast<int>(key.Value()));
        const int kind = key.BoxKind();
        const LumTreeHandle item = chart.InsertItem(kInsertMask, TaskText(document, kind), i, parent, LTI_LAST, -1,
                                                    -1, kind, key.IsStarted() ? 1 : 0, key.IsCompleted() ? 1 : 0);
        if (item == 0)
            continue;
        if (first == 0)
            first = item;
        if (lastAtLevel.size() <= static_cast<std::size_t>(level))
            lastAtLevel.resize(static_cast<std::size_t>(level) + 1, 0);
        lastAtLevel[static_cast<std::size_t>(level)] = item;
        project.SetChartItem(i, static_cast<int>(item));
        ApplyItemStyle(item, chart, kind, key.Part(Get(BorderPolicy)));
    }
}

void CVOKViewStyle::ApplyToChart(const CLumTreeCtrl& chart)
{
    const int spacing = chart.GetUnits() / 4;
    chart.SetChartSpacing(spacing, spacing);
    chart.SetGridCount(2);
    CFontSet fonts;
    for (CGridStyle& grid : m_grids)
        grid.ResolveFonts(fonts);
    fonts.ApplyToChart(chart);
    for (std::size_t kind = 0; kind < m_grids.size(); ++kind)
        m_grids[kind].ApplyToItem(static_cast<int>(kind), chart);
    chart.SetProgressMarks(Get(ProgressMarks) != 0);
    chart.SetShowRoot(GetProjectSummary());
    chart.SetChartAttr(static_cast<LtColor>(Get(Background)));
    chart.SetOrientation(Get(Orientation));
}

void CVOKViewStyle::ApplyItemStyle(LumTreeHandle item, const CLumTreeCtrl& chart, int kind, int boxStyle) const
{
    m_connector.ApplyToItem(item, chart);
    Item(kind).ApplyToItem(item, chart);
    if (BoxStyle::IsValid(boxStyle))
        m_borders.Get(boxStyle).ApplyToItem(item, chart);
}

void CVOKViewStyle::UpdateChartItems(const CLumTreeCtrl& chart, IChartDocument& document) const
{
    CProjectData& project = document.GetProjectData();
    CCurrentTaskKeeper keeper(project);
    ForEachTaskItem(chart, project, [&](LumTreeHandle item, int task) {
        project.SetCurrentTask(task);
        const CBorderKey key(static_cast<std::uint32_t>(project.GetBorderKey(task)));
        chart.SetItemText(item, TaskText(document, key.BoxKind()));
        ApplyItemStyle(item, chart, key.BoxKind(), key.Part(Get(BorderPolicy)));
    });
}

void CVOKViewStyle::UpdateItemTexts(const CLumTreeCtrl& chart, IChartDocument& document, int kind) const
{
    CProjectData& project = document.GetProjectData();
    CCurrentTaskKeeper keeper(project);
    ForEachTaskItem(chart, project, [&](LumTreeHandle item, int task) {
        const int itemKind = CBorderKey(static_cast<std::uint32_t>(project.GetBorderKey(task))).BoxKind();
        if (kind != 2 && itemKind != kind)
            return;
        project.SetCurrentTask(task);
        chart.SetItemText(item, TaskText(document, itemKind));
    });
}

void CVOKViewStyle::RefreshItem(const CLumTreeCtrl& chart, IChartDocument& document, LumTreeHandle item,
                                bool subtree) const
{
    CProjectData& project = document.GetProjectData();
    CCurrentTaskKeeper keeper(project);
    const LumTreeHandle end = subtree ? chart.GetNextItemSkipChildren(item) : chart.GetNextItem(item);
    for (LumTreeHandle at = item; at != 0 && at != end; at = chart.GetNextItem(at)) {
        const int task = TaskOf(chart, project, at);
        if (task < 0)
            continue;
        project.SetCurrentTask(task);
        const CBorderKey oldKey(static_cast<std::uint32_t>(project.GetBorderKey(task)));
        const CBorderKey key = NewBorderKey(project, task);
        chart.SetItemTextEx(at, TaskText(document, key.BoxKind()), key.IsStarted() ? 1 : 0,
                            key.IsCompleted() ? 1 : 0);
        chart.SetItemAttr(at, LTIF::BOXKIND, key.BoxKind());
        project.SetBorderKey(task, static_cast<int>(key.Value()));
        const int oldStyle = oldKey.Part(m_chartPolicy >= 0 ? m_chartPolicy : Get(BorderPolicy));
        const int newStyle = key.Part(Get(BorderPolicy));
        if (oldStyle != newStyle && BoxStyle::IsValid(newStyle)) {
            CBorderStyle scratch;
            scratch.ReplaceOnItem(at, chart, m_borders.Get(oldStyle), m_borders.Get(newStyle));
        }
    }
}

void CVOKViewStyle::RefreshAllItems(const CLumTreeCtrl& chart, IChartDocument& document) const
{
    ForEachItem(chart, [&](LumTreeHandle item) { RefreshItem(chart, document, item, false); });
    m_chartPolicy = Get(BorderPolicy);
}

void CVOKViewStyle::ApplyBordersToItems(const CLumTreeCtrl& chart, IChartDocument& document, bool replace,
                                        const CBoxBorderStyles& newBorders) const
{
    const CProjectData& project = document.GetProjectData();
    ForEachTaskItem(chart, project, [&](LumTreeHandle item, int task) {
        const int style = BoxStyleOf(project.GetBorderKey(task));
        if (!BoxStyle::IsValid(style))
            return;
        if (replace) {
            newBorders.Get(style).ApplyToItem(item, chart);
        } else {
            CBorderStyle scratch;
            scratch.ReplaceOnItem(item, chart, m_borders.Get(style), newBorders.Get(style));
        }
    });
    m_chartPolicy = Get(BorderPolicy);
}

void CVOKViewStyle::SaveToMemory(const CLumTreeCtrl& chart, IChartDocument& document)
{
    const CProjectData& project = document.GetProjectData();
    CMemoryXmlWriter memory;
    CXmlWriter& writer = memory.Writer();
    writer.StartElement(GetDiffElementName());
    writer.CloseStartTag(false);
    ForEachTaskItem(chart, project, [&](LumTreeHandle item, int task) {
        const CBorderKey key(static_cast<std::uint32_t>(project.GetBorderKey(task)));
        bool open = false;
        const auto openDiff = [&] {
            if (open)
                return;
            open = true;
            writer.StartElement(GetItemDiffElementName());
            writer.WriteAttribute(GetIdAttributeName(), QString::number(project.GetTaskUID(task).Value()));
            writer.CloseStartTag(false);
        };
        CItemStyle itemStyle;
        if (itemStyle.ReadFromItem(item, chart) && !itemStyle.IsEqual(Item(key.BoxKind()))) {
            openDiff();
            itemStyle.WriteXml(writer);
        }
        CConnectorStyle connector;
        if (connector.ReadFromItem(item, chart) && !connector.IsEqual(m_connector)) {
            openDiff();
            connector.WriteXml(writer, {}, &m_connector);
        }
        const int style = key.Part(Get(BorderPolicy));
        CBorderStyle border;
        if (BoxStyle::IsValid(style) && border.ReadFromItem(item, chart) && !border.IsEqual(m_borders.Get(style))) {
            openDiff();
            border.WriteXml(writer, {}, &m_borders.Get(style));
        }
        if (open)
            writer.EndElement(GetItemDiffElementName());
    });
    writer.EndElement(GetDiffElementName());
    writer.NewLine();
    SetBuffer(memory.TakeBytes());
}

bool CVOKViewStyle::ApplyItemDiffs(const CLumTreeCtrl& chart, IChartDocument& document) const
{
    if (GetBuffer().isEmpty())
        return true;
    CTreeItemDiffHandler handler(chart, document.GetProjectData(), DiffNames());
    CXmlReader reader;
    return reader.Parse(GetBuffer(), handler);
}
