#include "styles/BoxChartViewStyle.h"

#include "charts/control/LumTreeCtrl.h"
#include "model/project/ProjectData.h"
#include "styles/ChartDocument.h"
#include "styles/SnapshotKey.h"
#include "styles/ViewFormatDialogs.h"

// The format commands both chart kinds have. Each edits copies in its
// dialog and stores the result through an undoable action, or straight
// into the style when no document is given. Without the shell's dialogs
// they change nothing.

void CBoxChartViewStyle::RecordChange(IChartDocument* document, const QString& actionName,
                                      const std::function<void(bool)>& setValues)
{
    setValues(true);
    SetChanged(true);
    if (document != nullptr)
        document->AddFormatAction({actionName, [setValues] { setValues(false); },
                                   [this, setValues] {
                                       setValues(true);
                                       SetChanged(true);
                                   }});
}

int CBoxChartViewStyle::FormatBoxGrid(int kind, const QString& dialogTitle, const QString& actionName,
                                      IChartDocument* document)
{
    IViewFormatDialogs* dialogs = ViewFormatDialogsFor(dialogTitle);
    if (dialogs == nullptr)
        return 0;
    CGridStyle grid = Grid(kind);
    int background = GetBackground();
    if (!dialogs->EditBoxes(dialogTitle, grid, background))
        return 0;
    RecordChange(document, actionName, [this, kind, grid, old = Grid(kind)](bool after) {
        Grid(kind) = after ? grid : old;
        ResolveBoxFields(kind);
    });
    return 1;
}

int CBoxChartViewStyle::FormatBorders(IChartDocument* document)
{
    IViewFormatDialogs* dialogs = ViewFormatDialogsFor(QStringLiteral("Borders"));
    if (dialogs == nullptr)
        return 0;
    int policy = GetBorderPolicy();
    CBoxBorderStyles borders = m_borders;
    QStringList titles;
    for (int i = 0; i < BoxStyle::kCount; ++i)
        titles.append(document != nullptr ? document->GetProjectData().FieldTitles().GetColumnDisplayTitle(i)
                                          : BoxStyle::Name(i));
    if (!dialogs->EditBorders(policy, borders, titles))
        return 0;
    RecordChange(document, QStringLiteral("Format Borders"),
                 [this, policy, borders, oldPolicy = GetBorderPolicy(), old = m_borders](bool after) {
                     SetBorderPolicy(after ? policy : oldPolicy);
                     m_borders = after ? borders : old;
                 });
    return 1;
}

void CBoxChartViewStyle::RecordChartFormat(const CLumTreeCtrl& chart, IChartDocument* document,
                                           const QString& actionName,
                                           const std::function<void(bool)>& setValues,
                                           const std::function<void()>& updateChart)
{
    if (document == nullptr) {
        setValues(true);
        SetChanged(true);
        updateChart();
        return;
    }
    const CSnapshotKey key = CSnapshotKey::Allocate();
    StoreBoxDiffs(chart, *document);
    CommitBuffer(key);
    setValues(true);
    SetChanged(true);
    updateChart();
    StoreBoxDiffs(chart, *document);
    CommitBuffer(key.After());
    const bool kept = document->AddFormatAction({actionName,
                                                 [this, setValues, key] {
                                                     setValues(false);
                                                     LoadSnapshot(key);
                                                 },
                                                 [this, setValues, key] {
                                                     setValues(true);
                                                     SetChanged(true);
                                                     LoadSnapshot(key.After());
                                                 }});
    if (!kept) { // no history to hold the snapshots: the boxes' formats stay current
        LoadSnapshot(key.After());
        RemoveSnapshot(key);
        RemoveSnapshot(key.After());
    }
}

void CBoxChartViewStyle::ApplyChartFormat(const CLumTreeCtrl& chart, IChartDocument* document,
                                          const IViewFormatDialogs::SChartFormat& format,
                                          std::span<const int> settings, std::vector<int> values,
                                          const std::function<void()>& more)
{
    const std::vector<int> indexes(settings.begin(), settings.end());
    std::vector<int> oldValues;
    for (const int index : indexes)
        oldValues.push_back(GetSetting(index));
    const std::array<CItemStyle, 2> items = {*format.summaryItem, *format.taskItem};
    const std::array<CItemStyle, 2> oldItems = m_items;
    const auto setValues = [this, indexes, items, oldItems, values, oldValues](bool after) {
        m_items = after ? items : oldItems;
        for (std::size_t i = 0; i < indexes.size() && i < values.size(); ++i)
            SetSetting(indexes[i], after ? values[i] : oldValues[i]);
    };
    RecordChartFormat(chart, document, QStringLiteral("Format Chart"), setValues, [&] {
        chart.SetChartAttr(static_cast<LtColor>(format.background));
        chart.SetOrientation(format.orientation);
        ApplyItemStylesToItems(chart, oldItems, format.applyToAll);
        if (more)
            more();
    });
}
