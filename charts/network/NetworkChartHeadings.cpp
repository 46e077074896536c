// The chart grid behind a network chart with groups or time bands: the
// heading rows of the groups and the bands, sent to the chart control as
// its third box grid, and the hit tests on them.
#include "charts/network/NetworkChartLayout.h"

#include "charts/networklayout/NetworkGroupFolding.h"
#include "charts/networklayout/NetworkLayoutInput.h"
#include "lumtree/LumTreeStyleRecords.h"
#include "lumtreectrl/LumTreeCtrl.h"
#include "model/fields/ChartBoxKind.h"
#include "model/format/DateTimeFormat.h"
#include "model/project/ProjectData.h"
#include "styles/ChartDocument.h"
#include "styles/GroupStyle.h"
#include "styles/NetworkGroupNode.h"
#include "styles/NetworkViewStyle.h"
#include "styles/TimebandStyle.h"

#include <QFont>
#include <QFontMetricsF>

#include <algorithm>
#include <map>

using namespace netlayout;

namespace {

// The chart's grids: one per box kind, then the chart grid.
constexpr int kHeadingGridIndex = ChartBox::KindCount;
constexpr LtColor kHeadingNoFill = 0xFFFFFFFF;

// The heading cell style of a group level: one for each of the levels
// 0-9, the last shared by deeper levels.
const CCellStyle& GroupHeadingStyle(const CGroupStyle& groups, int level)
{
    return groups.Cell(std::clamp(level, 0, CGroupStyle::kCellCount - 1));
}

// The heights of the heading cells (one line of text with its padding) and
// the widths of band labels, in chart units. Each cell style's font is
// resolved once: a chart has thousands of headings but at most eleven styles.
class CHeadingMeasure
{
public:
    CHeadingMeasure(const SNetworkMeasure& measure, const QPaintDevice* device)
        : m_measure(measure), m_device(device)
    {
    }
    int Height(const CCellStyle& cell)
    {
        return m_measure.ToUnitsY(Metrics(cell).height()) + std::max(0, cell.Value(CCellStyle::PadTop)) +
               std::max(0, cell.Value(CCellStyle::PadBottom));
    }
    int Width(const CCellStyle& cell, const QString& text)
    {
        return m_measure.ToUnitsX(Metrics(cell).horizontalAdvance(text)) +
               std::max(0, cell.Value(CCellStyle::PadLeft)) + std::max(0, cell.Value(CCellStyle::PadRight));
    }

private:
    const QFontMetricsF& Metrics(const CCellStyle& cell)
    {
        auto it = m_metrics.find(&cell);
        if (it == m_metrics.end())
            it = m_metrics.emplace(&cell, QFontMetricsF(NetworkTextFont(cell.Font()), m_device)).first;
        return it->second;
    }

    const SNetworkMeasure& m_measure;
    const QPaintDevice* m_device;
    std::map<const CCellStyle*, QFontMetricsF> m_metrics;
};

} // namespace

bool RenameTopGroup(CNetworkViewStyle& style, const QString& name)
{
    const CGroupStyle& groups = style.Groups();
    if (groups.Value(CGroupStyle::Show) == 0 || groups.Value(CGroupStyle::GroupBy) != CGroupStyle::ByOutline)
        return false;
    CNetworkGroupList& nodes = style.GroupNodes();
    const int at = FindGroupNodeById(nodes, 0);
    if (at == kNoGroup || nodes[static_cast<std::size_t>(at)]->name == name)
        return false;
    nodes[static_cast<std::size_t>(at)]->name = name;
    return true;
}

void CNetworkChartLayout::SendChartGrid(const CNetworkViewStyle& style, const CLumTreeCtrl& chart,
                                        IChartDocument& document, const SNetworkMeasure& measure)
{
    const CGroupStyle& groupStyle = style.Groups();
    const CTimebandStyle& bandStyle = style.Timeband();
    m_bandPosition = bandStyle.GetHeadings();
    m_emptyBands = bandStyle.Value(CTimebandStyle::Empty) != 0;
    m_chartGrid = BuildChartGrid(m_grid, m_bandPosition, bandStyle.Value(CTimebandStyle::Empty) != 0,
                                 groupStyle.Value(CGroupStyle::Obscure) != 0, style.IsLocked());
    const int baseSize = std::max(1, chart.GetUnits());
    if (!HasHeadings(m_grid)) {
        // Without headings the chart keeps a margin and draws no grid.
        m_gridRows.clear();
        m_gridColumns.clear();
        chart.SetChartSpacing(baseSize / 4, baseSize / 4);
        chart.SetGridItem(QString(), kHeadingGridIndex, kHeadingNoFill, m_chartGrid.mode);
        return;
    }

    const CProjectData& project = document.GetProjectData();
    const CNetworkGroupList& nodes = style.GroupNodes();
    const CDateTimeFormat& dates = project.GetDateTimeFormat();
    const int units = bandStyle.Value(CTimebandStyle::Units);
    const int count = std::max(1, bandStyle.Value(CTimebandStyle::Count));
    const int format = bandStyle.Value(CTimebandStyle::Format);
    const bool range = bandStyle.Value(CTimebandStyle::Range) != 0;
    const SGridHeadings headings = BuildGridHeadings(
        m_chartGrid, m_grid,
        [&](const SLayoutGroup& group) {
            const int at = FindGroupNodeById(nodes, group.id);
            return at == kNoGroup ? QString()
                                  : groupStyle.GetGroupLabel(*nodes[static_cast<std::size_t>(at)]);
        },
        [&](const SLayoutBand& band) {
            const COleDateTime start(band.start);
            if (!range)
                return dates.FormatPeriodLabel(start, band.id, units, format);
            constexpr double kSecond = 1.0 / 86400.0;
            return dates.FormatPeriodRangeLabel(start, COleDateTime(band.end - kSecond), band.id,
                                                band.id + count - 1, units, format);
        });

    const std::size_t rowCount = m_chartGrid.rows.size();
    const std::size_t columnCount = m_chartGrid.columns.size();
    LumTreeGridRecord record;
    record.rows = static_cast<std::int32_t>(rowCount);
    record.columns = static_cast<std::int32_t>(columnCount);
    record.diagonal = 0;
    chart.SetGrid(kHeadingGridIndex, record);
    for (std::size_t r = 0; r < rowCount; ++r)
        chart.SetGridRow(kHeadingGridIndex, static_cast<int>(r), false);
    for (std::size_t c = 0; c < columnCount; ++c)
        chart.SetGridColumn(kHeadingGridIndex, static_cast<int>(c), false);

    // The first sizes: heading rows as high as their text, band columns as
    // wide as their labels; the layout's rows and columns widen them later.
    CHeadingMeasure measuring(measure, chart.Window());
    const CCellStyle& bandCell = bandStyle.LabelCell();
    m_gridRows.assign(rowCount, 0);
    m_gridColumns.assign(columnCount, 0);
    const LumTreeCellEdge noLine{0, 0, LTLS::NONE};
    const LumTreeCellEdge bandLine{static_cast<LtColor>(bandStyle.GetLineColor()), bandStyle.GetLineWidth(),
                                   bandStyle.GetLineStyle()};
    const auto rowLines = [&](LumTreeCellRecord& sent, const SGridRowLines& lines) {
        const bool group =
            lines.kind == EGridRowKind::GroupHeading || lines.kind == EGridRowKind::GroupContent;
        if (!group || !lines.lineAbove)
            sent.top = noLine;
        if (!group || !lines.lineBelow)
            sent.bottom = noLine;
    };
    for (const SGridCell& cell : headings.cells) {
        const SGridRowLines& lines = headings.rows[static_cast<std::size_t>(cell.row)];
        const bool group = cell.kind == EGridRowKind::GroupHeading;
        const CCellStyle& style = group ? GroupHeadingStyle(groupStyle, cell.level) : bandCell;
        LumTreeCellRecord sent;
        style.FillCellRecord(sent, cell.row, cell.column);
        sent.textIndex = cell.textIndex >= 0 ? cell.textIndex : -2;
        sent.padLeft += cell.indent;
        if (group) {
            rowLines(sent, lines);
        } else {
            sent.right = headings.lineRight[static_cast<std::size_t>(cell.column)] != 0 ? bandLine : noLine;
        }
        chart.SetGridCell(kHeadingGridIndex, sent);
        // The cells a heading covers are drawn as part of it: only the merge is sent.
        if (cell.lastColumn > cell.column) {
            LumTreeMergeRecord merge;
            merge.row = merge.firstRow = merge.lastRow = cell.row;
            merge.column = merge.firstColumn = cell.column;
            merge.lastColumn = cell.lastColumn;
            chart.MergeGridCells(kHeadingGridIndex, merge);
        }
        const std::size_t row = static_cast<std::size_t>(cell.row);
        m_gridRows[row] = std::max(m_gridRows[row], measuring.Height(style));
        if (!group && cell.textIndex >= 0)
            m_gridColumns[static_cast<std::size_t>(cell.column)] =
                std::max(m_gridColumns[static_cast<std::size_t>(cell.column)],
                         measuring.Width(style, headings.texts[cell.textIndex]));
    }
    // Content cells are the chart's background with the separator and band
    // lines only; a cell without any line stays the grid's empty cell.
    for (std::size_t r = 0; r < rowCount; ++r) {
        const SGridRowLines& lines = headings.rows[r];
        if (lines.kind != EGridRowKind::GroupContent && lines.kind != EGridRowKind::AllRows)
            continue;
        LumTreeCellRecord sent;
        GroupHeadingStyle(groupStyle, lines.level).FillCellRecord(sent, static_cast<int>(r), 0);
        sent.textIndex = -2;
        sent.fill = kHeadingNoFill;
        sent.left = noLine;
        rowLines(sent, lines);
        for (std::size_t c = 0; c < columnCount; ++c) {
            sent.column = static_cast<int>(c);
            sent.right = headings.lineRight[c] != 0 ? bandLine : noLine;
            if (sent.top.style == LTLS::NONE && sent.bottom.style == LTLS::NONE &&
                sent.right.style == LTLS::NONE)
                continue;
            chart.SetGridCell(kHeadingGridIndex, sent);
        }
    }
    chart.SetGridSizes(std::vector<std::int32_t>(m_gridRows.begin(), m_gridRows.end()),
                       std::vector<std::int32_t>(m_gridColumns.begin(), m_gridColumns.end()));
    chart.SetChartSpacing(0, 0);
    chart.SetGridItem(headings.texts.join(QLatin1Char('\t')), kHeadingGridIndex, kHeadingNoFill,
                      m_chartGrid.mode);
}

void CNetworkChartLayout::FitChartGrid(const CLumTreeCtrl& chart, const std::vector<char>& shown)
{
    if (!HasHeadings(m_grid) || m_chartGrid.rows.empty())
        return;
    std::vector<std::int32_t> rows(m_chartGrid.rows.size(), 0);
    std::vector<std::int32_t> columns(m_chartGrid.columns.size(), 0);
    if (chart.GetGridSizes(rows, columns)) {
        m_gridRows.assign(rows.begin(), rows.end());
        m_gridColumns.assign(columns.begin(), columns.end());
    }
    std::vector<int> rowSpans;
    std::vector<int> columnSpans;
    for (const SChartGridRow& row : m_chartGrid.rows)
        rowSpans.push_back(row.layoutRows);
    for (const SChartGridColumn& column : m_chartGrid.columns)
        columnSpans.push_back(column.layoutColumns);
    FitToChartGrid(m_routing, m_grid, shown, m_settings, rowSpans, columnSpans, m_gridRows, m_gridColumns);
    chart.UpdateGridSizes(std::vector<std::int32_t>(m_gridRows.begin(), m_gridRows.end()),
                          std::vector<std::int32_t>(m_gridColumns.begin(), m_gridColumns.end()));
}

SCellAtPoint CNetworkChartLayout::CellAtChartPoint(int x, int y) const
{
    const SCellLookup lookup{m_grid,    m_chartGrid, m_gridRows,     m_gridColumns,
                             m_routing, m_sizes,     m_bandPosition, m_emptyBands};
    return CellAtPoint(lookup, x, y);
}

SHeaderHit CNetworkChartLayout::HeaderAtChartPoint(int x, int y) const
{
    if (!HasHeadings(m_grid) || !m_chartGrid.Drawn())
        return {};
    return HeaderAtPoint(m_chartGrid, m_gridRows, m_gridColumns, m_bandPosition, x, y);
}

int CNetworkChartLayout::GroupHeadingAtPoint(int x, int y) const
{
    const SHeaderHit hit = HeaderAtChartPoint(x, y);
    return hit.kind == EHeaderHit::Group ? hit.group : -1;
}

std::vector<CNetworkChartLayout::SFoldSymbol> CNetworkChartLayout::FoldSymbols() const
{
    std::vector<SFoldSymbol> symbols;
    if (!m_grid.groupsShown || !m_chartGrid.Drawn())
        return symbols;
    for (const SChartGridRow& row : m_chartGrid.rows) {
        if (row.kind != EGridRowKind::GroupHeading || row.group < 0 ||
            static_cast<std::size_t>(row.group) >= m_grid.groups.size())
            continue;
        const SLayoutGroup& group = m_grid.groups[static_cast<std::size_t>(row.group)];
        SGridRect heading;
        if (GroupHeadingRect(m_chartGrid, m_gridRows, m_gridColumns, row.group, heading))
            symbols.push_back({row.group, FoldSymbolRect(heading, group.level), group.IsFolded()});
    }
    return symbols;
}

bool CNetworkChartLayout::ToggleGroupAtPoint(CNetworkViewStyle& style, int x, int y) const
{
    const int index = GroupHeadingAtPoint(x, y);
    if (index < 0 || static_cast<std::size_t>(index) >= m_grid.groups.size())
        return false;
    const SLayoutGroup& clicked = m_grid.groups[static_cast<std::size_t>(index)];
    CNetworkGroupList& nodes = style.GroupNodes();
    GroupList groups = LayoutGroupsOf(nodes);
    const auto at = std::find_if(groups.begin(), groups.end(),
                                 [&](const SLayoutGroup& group) { return group.id == clicked.id; });
    if (at == groups.end())
        return false;
    const int position = static_cast<int>(at - groups.begin());
    if (clicked.IsFolded())
        OpenGroup(groups, position);
    else
        CloseGroup(groups, position);
    KeepGroupFlags(groups, nodes);
    return true;
}
