/*
 * Designs four views and two page layouts in memory and turns them into files or into entries of a
 * list. AddViews fills a view list, and ShippedLayouts builds the layouts afresh at each call.
 * WriteShippedViews writes both, one file for each, while AddShippedPageLayouts sends the same
 * layouts through their file format into the caller's list. A grid gets its size before its cells
 * are filled, and the calls that settle derived state come last.
 */
#include "samples/ShippedViews.h"

#include "charts/print/PrintStyle.h"
#include "model/fields/BoxStyles.h"
#include "model/fields/FieldIds.h"
#include "samples/ViewDesign.h"
#include "styles/BorderStyle.h"
#include "styles/CellStyle.h"
#include "styles/GridStyle.h"
#include "styles/NetworkViewStyle.h"
#include "styles/SheetCellStyle.h"
#include "styles/TaskSheetViewStyle.h"
#include "styles/TextFont.h"
#include "styles/VOKViewStyle.h"
#include "styles/ViewList.h"

#include "lumtree/LumTreeBoxCodes.h"
#include "lumtree/LumTreeStyleRecords.h"

#include <QDir>

#include <vector>

namespace {

using Rows = std::vector<std::vector<int>>;

constexpr int kSummaryKind = CBoxChartViewStyle::SummaryKind, kTaskKind = CBoxChartViewStyle::TaskKind;

constexpr int kPageOfPages = 13;    // the page-number style "Page 1 of 5"
constexpr int kUsedWithSamples = 3; // the border legend of the styles the tasks use, with samples
constexpr int kBold = 1;
constexpr int kTitlePoints = -12, kBlockPoints = -9; // font sizes, stored negative
constexpr int kBlockPadding = 120;                   // twips round the title block's texts
constexpr int kGrey = 0x808080, kBlack = 0x000000, kThin = 0;

CVOKViewStyle& AddTreeView(CViewList& views, const QString& name, const QString& description)
{
    auto& view = static_cast<CVOKViewStyle&>(views.AddNewView(CViewList::TreeChart));
    views.RenameView(view, name);
    view.SetDescription(description);
    return view;
}

// Summaries get a bold first row, tasks a plain one. The update comes last, so callers make their
// other settings, such as the list mode, before calling this.
void DesignBoxes(CBoxChartViewStyle& view, const Rows& summaries, const Rows& tasks)
{
    SetGridFields(view.Grid(kSummaryKind), summaries, true);
    SetGridFields(view.Grid(kTaskKind), tasks, false);
    SetCriticalPathBorders(view);
    view.UpdateDerivedData();
}

void AddViews(CViewList& views)
{
    using namespace FieldId;
    const Rows datedBox = {{Id, Name, Name}, {Duration, Start, Finish}};
    // A view's name also becomes its file's name in WriteShippedViews, so this constant decides
    // both.
    CVOKViewStyle& breakdown =
        AddTreeView(views, kShippedBreakdownView.toString(),
                    QStringLiteral("The project, its phases and tasks with ID, duration and dates; the "
                                   "critical path in red"));
    breakdown.SetProjectSummary(true);
    DesignBoxes(breakdown, datedBox, datedBox);

    CVOKViewStyle& lists =
        AddTreeView(views, QStringLiteral("Work Breakdown Lists"),
                    QStringLiteral("Each phase lists its tasks below it: a chart that prints on few pages"));
    lists.SetProjectSummary(true);
    ListTasksBelowSummaries(lists);
    DesignBoxes(lists, {{Id, Name}, {Duration, Finish}}, {{Id, Name}, {Duration, Finish}});

    auto& network = static_cast<CNetworkViewStyle&>(views.AddNewView(CViewList::NetworkChart));
    views.RenameView(network, QStringLiteral("Network"));
    network.SetDescription(
        QStringLiteral("The tasks in the order their links give, with the links between them"));
    // Name fills the whole top row, since a field repeated side by side becomes one cell.
    const Rows networkBox = {{Name, Name}, {Id, Duration}, {Start, Finish}};
    DesignBoxes(network, networkBox, networkBox);

    auto& sheet = static_cast<CTaskSheetViewStyle&>(views.AddNewView(CViewList::TaskSheet));
    views.RenameView(sheet, QStringLiteral("Task Sheet"));
    sheet.SetDescription(QStringLiteral("One task a row, with the fields a plan is typed into"));
    // Widths in pixels: a date, a name of some forty letters.
    const SSheetColumn columns[] = {
        {Id, {}, 0, ColumnAlign::Centre, ColumnAlign::Centre, 40},
        {Name, {}, 0, ColumnAlign::Centre, ColumnAlign::Left, 260},
        {Duration, {}, 0, ColumnAlign::Centre, ColumnAlign::Right, 70},
        {Start, {}, 0, ColumnAlign::Centre, ColumnAlign::Right, 90},
        {Finish, {}, 0, ColumnAlign::Centre, ColumnAlign::Right, 90},
        {Predecessors, {}, 0, ColumnAlign::Centre, ColumnAlign::Left, 100},
        {ResourceNames, {}, 0, ColumnAlign::Centre, ColumnAlign::Left, 160},
    };
    // Leaves the sheet with just the columns above, in their order, whatever a new sheet starts
    // with.
    sheet.Columns().Clear();
    for (const SSheetColumn& column : columns)
        sheet.Columns().Append(column);
    // Phases stand out in bold, as in the charts' boxes.
    for (const int summary : {BoxStyle::CriticalSummary, BoxStyle::NoncriticalSummary}) {
        // Critical and noncritical summaries are separate styles, so both need the change. The bit
        // is added to the font's style to keep what else is set there.
        CTextFont& font = sheet.TextStylesRef()[static_cast<std::size_t>(summary)].Font();
        font.SetStyle(font.GetStyle() | kBold);
    }
    sheet.UpdateDerivedData();
}

// Fills one cell of the block row. The grid must have its size already, since the cell is used
// without a null test. points takes the stored negative form, such as -9.
void SetBlockCell(CGridStyle& grid, int row, int column, int field, LtAlign align, int points, bool bold)
{
    CCellStyle& cell = *grid.GetCell(grid.CellIndex(row, column));
    cell.SetValue(CCellStyle::Field, field);
    cell.SetHAlign(align);
    cell.SetVAlign(LtAlign::Centre);
    for (const LtSide side : kLtSides)
        cell.SetValue(CCellStyle::PadOf(side), kBlockPadding);
    cell.Font().SetSize(points);
    if (bold)
        cell.Font().SetStyle(cell.Font().GetStyle() | kBold);
}

// The chart over a row of title, date and page number, as many columns as
// the row's fields; the chart takes the space the page leaves.
CPrintStyle TitleBlockLayout(const QString& description, const std::vector<int>& blockFields)
{
    CPrintStyle layout;
    layout.ResetAsNew();
    layout.SetDescription(description);
    layout.SetBorderEveryPage(true);
    // A thin frame round the page's block.
    CBorderStyle& frame = layout.Border();
    frame.SetShape(LtBoxShape::Rectangle);
    frame.SetValue(CBorderStyle::Width, kThin);
    frame.SetValue(CBorderStyle::Color, kBlack);
    frame.SetValue(CBorderStyle::Style, LTLS::SOLID);
    CGridStyle& grid = layout.Grid();
    const int columns = static_cast<int>(blockFields.size());
    // Row 0 is for the chart and row 1 for the block, with one column a field. blockFields must
    // not be empty, because columns - 1 serves as the last column below.
    grid.SetSize(2, columns);
    CCellStyle& chart = *grid.GetCell(grid.CellIndex(0, 0));
    chart.SetValue(CCellStyle::Field, FieldId::Chart);
    chart.SetHAlign(LtAlign::Start);
    chart.SetVAlign(LtAlign::Start);
    for (const LtSide side : kLtSides)
        chart.SetValue(CCellStyle::PadOf(side), kBlockPadding);
    // The chart's field sits in the first cell, and the merge spreads that cell over the row: with
    // four fields, columns 0 to 3.
    grid.MergeRange(grid.CellIndex(0, 0), grid.CellIndex(0, columns - 1), true);
    for (int column = 0; column < columns; ++column) {
        const int field = blockFields[static_cast<std::size_t>(column)];
        const bool first = column == 0, last = column == columns - 1;
        // The first field goes to the start, the last to the end, and those between are centred:
        // with three fields only the date, with four the legend and the date. first is tested
        // before last, so a single field would be set as a title.
        SetBlockCell(grid, 1, column, field,
                     first  ? LtAlign::Start
                     : last ? LtAlign::End
                            : LtAlign::Centre,
                     first ? kTitlePoints : kBlockPoints, first);
        // What Format means depends on the field, a numbering style here and a choice of legend
        // entries below, so it is set by field and not by column.
        if (field == FieldId::PageNumber)
            grid.GetCell(grid.CellIndex(1, column))->SetValue(CCellStyle::Format, kPageOfPages);
        if (field == FieldId::LegendBorders)
            grid.GetCell(grid.CellIndex(1, column))->SetValue(CCellStyle::Format, kUsedWithSamples);
    }
    grid.SetRowStretch(0, true);
    // Covers both rows, from cell 0 to the last, but draws only the lines between cells; the outer
    // frame is the border set above.
    grid.SetRangeEdges(0, grid.CellIndex(1, columns - 1),
                       CGridStyle::InnerHorizontal | CGridStyle::InnerVertical, kGrey, LTLS::SOLID, kThin);
    // Left to the end, when the chart's cell has its span and its stretching row.
    layout.NormalizeChartCell();
    return layout;
}

struct SShippedLayout
{
    QString name;
    CPrintStyle layout;
};

// The one source for both callers, so layouts added to a list and those written to files share
// their names and settings.
std::vector<SShippedLayout> ShippedLayouts()
{
    using namespace FieldId;
    std::vector<SShippedLayout> layouts;
    layouts.push_back({QStringLiteral("Default"),
                       TitleBlockLayout(QStringLiteral("The chart over its title, the date and the page "
                                                       "number, on every page"),
                                        {ProjectTitle, ProjectCurrentDate, PageNumber})});
    layouts.push_back({QStringLiteral("Title and Legend"),
                       TitleBlockLayout(QStringLiteral("The title block with a legend of the borders the "
                                                       "tasks have, on every page"),
                                        {ProjectTitle, LegendBorders, ProjectCurrentDate, PageNumber})});
    return layouts;
}

} // namespace

void AddShippedPageLayouts(CPrintStyleList& layouts)
{
    // Through the files' own bytes: the layouts come out as reading them gives them.
    for (const SShippedLayout& shipped : ShippedLayouts())
        layouts.LoadBytes(CPrintStyleList::FileBytes(shipped.layout), shipped.name + QStringLiteral(".vop"));
}

// The endings .vov and .vop keep views and layouts apart in one folder, which this function does
// not create itself.
bool WriteShippedViews(const QString& folder)
{
    const QDir dir(folder);
    CViewList views;
    AddViews(views);
    bool written = true;
    // The write stands to the left of && so that it runs even after a failure: if the first file
    // fails, the others are still tried and the result stays false.
    for (int i = 0; i < views.GetCount(); ++i)
        written = views.WriteViewFile(dir.filePath(views.GetAt(i)->GetName() + QStringLiteral(".vov")),
                                      *views.GetAt(i)) &&
                  written;
    for (const SShippedLayout& shipped : ShippedLayouts())
        written =
            CPrintStyleList::WriteFile(dir.filePath(shipped.name + QStringLiteral(".vop")), shipped.layout) &&
            written;
    return written;
}
