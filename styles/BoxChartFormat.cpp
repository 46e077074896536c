/*
 * Turns accepted format dialogs of a chart view into style changes that can be applied in either
 * direction. FormatBoxGrid and FormatBorders capture the old and new values in one function whose
 * flag picks the side, and pass it to RecordChange. ApplyChartFormat builds such a function for
 * the item styles and the listed settings and gives it, with a chart update, to RecordChartFormat,
 * which also keeps the boxes' own formats from before and after as two snapshots.
 */
#include "styles/BoxChartViewStyle.h"

#include "lumtreectrl/LumTreeCtrl.h"
#include "model/project/ProjectData.h"
#include "styles/ChartDocument.h"
#include "styles/SnapshotKey.h"
#include "styles/ViewFormatDialogs.h"

// The format commands both chart kinds have. Each edits copies in its
// dialog and hands the change to the document's history, which performs
// it, or makes it straight in the style when no document is given.
// Without the shell's dialogs they change nothing.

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
    const CGridStyle old = Grid(kind);
    RecordChange<CBoxChartViewStyle>(
        document, actionName, SStyleChange::Update::BoxGrid, kind, true,
        [kind, grid, old](CBoxChartViewStyle& style, bool after) {
            style.Grid(kind) = after ? grid : old;
            // Runs after either grid is put in, so going back resolves the fields again too.
            style.ResolveBoxFields(kind);
        },
        StyleChange::SBoxGrid{kind, old, grid});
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
    // One title per box style, in the order of the borders; the plain names stand in when there is
    // no document to ask.
    for (int i = 0; i < BoxStyle::kCount; ++i)
        titles.append(document != nullptr ? document->GetProjectData().FieldTitles().GetColumnDisplayTitle(i)
                                          : BoxStyle::Name(i));
    if (!dialogs->EditBorders(policy, borders, titles))
        return 0;
    const int oldPolicy = GetBorderPolicy();
    RecordChange<CBoxChartViewStyle>(
        document, QStringLiteral("Format Borders"), SStyleChange::Update::BoxStyles, -1, false,
        [policy, borders, oldPolicy, old = m_borders](CBoxChartViewStyle& style, bool after) {
            style.SetBorderPolicy(after ? policy : oldPolicy);
            style.m_borders = after ? borders : old;
        },
        StyleChange::SBorders{oldPolicy, policy, m_borders, borders});
    return 1;
}

void CBoxChartViewStyle::RecordChartFormat(const CLumTreeCtrl& chart, IChartDocument* document,
                                           const QString& actionName,
                                           const std::function<void(CBoxChartViewStyle&, bool)>& setValues,
                                           const std::function<void()>& updateChart,
                                           StyleChange::SChart records)
{
    if (document == nullptr) {
        setValues(*this, true);
        SetChanged(true);
        updateChart();
        return;
    }
    // The change is tried on the chart to learn what it does to the boxes'
    // own formats; the history then performs it from the snapshots.
    const CSnapshotKey key = CSnapshotKey::Allocate();
    // The order matters: the boxes' formats are kept under key before anything changes, and under
    // key.After() once the new values are on the chart.
    StoreBoxDiffs(chart, *document);
    CommitBuffer(key);
    setValues(*this, true);
    updateChart();
    StoreBoxDiffs(chart, *document);
    CommitBuffer(key.After());
    // Puts the old values back, so the change starts from the state its "before" side describes.
    setValues(*this, false);
    records.key = key;
    SStyleChange change{
        actionName,
        SStyleChange::ApplyTo<CBoxChartViewStyle>([setValues, key](CBoxChartViewStyle& style, bool after) {
            setValues(style, after);
            style.LoadSnapshot(after ? key.After() : key);
        }),
        SStyleChange::Update::WholeView,
        -1,
        false,
        [key](CViewStyle& style) {
            // Drops both snapshots; once the change is kept, nothing else in this method removes
            // them.
            style.RemoveSnapshot(key);
            style.RemoveSnapshot(key.After());
        }};
    change.records = std::move(records);
    const bool kept = document->PerformStyleChange(*this, std::move(change));
    // The old values were put back above, so the new ones are set again here; the "after" snapshot
    // must be loaded before it is removed.
    if (!kept) { // no history to hold the snapshots: the boxes' formats stay as tried
        setValues(*this, true);
        SetChanged(true);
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
    // Summary first, then task, as in m_items; both pointers must be set.
    const std::array<CItemStyle, 2> items = {*format.summaryItem, *format.taskItem};
    const std::array<CItemStyle, 2> oldItems = m_items;
    // Captures copies, since the history keeps it beyond this call; the chart update below may use
    // references because RecordChartFormat runs it only before returning.
    const auto setValues = [indexes, items, oldItems, values, oldValues](CBoxChartViewStyle& style,
                                                                         bool after) {
        style.m_items = after ? items : oldItems;
        // With three settings and two values only the first two are set; the third is left alone
        // in both directions.
        for (std::size_t i = 0; i < indexes.size() && i < values.size(); ++i)
            style.SetSetting(indexes[i], after ? values[i] : oldValues[i]);
    };
    RecordChartFormat(
        chart, document, QStringLiteral("Format Chart"), setValues,
        [&] {
            chart.SetChartAttr(static_cast<LtColor>(format.background));
            chart.SetOrientation(format.orientation);
            // m_items already holds the new styles at this point, so the old ones come from the
            // copy taken above.
            ApplyItemStylesToItems(chart, oldItems, format.applyToAll);
            if (more)
                more();
        },
        StyleChange::SChart{oldItems, items, indexes, oldValues, values, {}});
}
