#include "charts/network/NetworkChartGrid.h"

#include <algorithm>

namespace netlayout {

SChartGrid BuildChartGrid(const CNetworkLayoutGrid& grid, int bandPosition, bool emptyBands, bool obscure,
                          bool locked)
{
    SChartGrid chart;
    const bool groupsPresent = grid.groupsShown && !grid.groups.empty();
    const bool bandsPresent = grid.bandsShown && !grid.bands.empty();
    int greatestRow = -1;
    int greatestColumn = -1;
    for (const SLayoutBox& box : grid.boxes) {
        greatestRow = std::max(greatestRow, box.row);
        greatestColumn = std::max(greatestColumn, box.column);
    }
    const bool headingAtTop = bandsPresent && (bandPosition == 0 || bandPosition == 2);
    const bool headingAtBottom = bandsPresent && (bandPosition == 1 || bandPosition == 2);
    if (headingAtTop)
        chart.rows.push_back({EGridRowKind::BandHeading, -1, 0});
    bool anyGroupRow = false;
    if (groupsPresent) {
        for (std::size_t i = 0; i < grid.groups.size(); ++i) {
            const SLayoutGroup& group = grid.groups[i];
            if (group.hidden || group.omitted)
                continue;
            if (group.headerShown) {
                chart.rows.push_back({EGridRowKind::GroupHeading, static_cast<int>(i), 0});
                anyGroupRow = true;
            }
            if (group.contentShown) {
                chart.rows.push_back({EGridRowKind::GroupContent, static_cast<int>(i), group.rowCount});
                anyGroupRow = true;
            }
        }
    }
    // Without groups (or with all of them folded away) one row spans all rows.
    if (!anyGroupRow)
        chart.rows.push_back({EGridRowKind::AllRows, -1, groupsPresent ? 0 : greatestRow + 1});
    if (headingAtBottom)
        chart.rows.push_back({EGridRowKind::BandHeading, -1, 0});

    if (bandsPresent) {
        for (std::size_t i = 0; i < grid.bands.size(); ++i) {
            if (grid.bands[i].columnCount > 0 || emptyBands)
                chart.columns.push_back({static_cast<int>(i), grid.bands[i].columnCount});
        }
    }
    if (chart.columns.empty())
        chart.columns.push_back({-1, bandsPresent ? 0 : greatestColumn + 1});

    if (groupsPresent || bandsPresent)
        chart.mode = (obscure ? 2 : 4) + (locked ? 1 : 0);
    else
        chart.mode = locked ? 1 : 0;
    return chart;
}

int GroupAtY(const SChartGrid& chartGrid, const std::vector<int>& gridRowHeights, int bandPosition, int& y)
{
    int top = 0;
    int lastGroup = -1;
    int lastTop = 0;
    bool lastIsContent = false;
    for (std::size_t i = 0; i < chartGrid.rows.size(); ++i) {
        const SChartGridRow& row = chartGrid.rows[i];
        const int height = i < gridRowHeights.size() ? gridRowHeights[i] : 0;
        if (row.kind == EGridRowKind::BandHeading) {
            if (i == 0 && (bandPosition == 0 || bandPosition == 2) && y < top + height) {
                return -1;
            }
            top += height;
            continue;
        }
        if (row.group < 0) {
            top += height;
            continue;
        }
        if (y >= top && y < top + height) {
            y = row.kind == EGridRowKind::GroupHeading ? -1 : y - top;
            return row.group;
        }
        if (row.kind == EGridRowKind::GroupHeading || lastGroup != row.group) {
            lastGroup = row.group;
            lastIsContent = false;
        }
        if (row.kind == EGridRowKind::GroupContent) {
            lastIsContent = true;
            lastTop = top;
        }
        top += height;
    }
    if (lastGroup < 0)
        return -1;
    y = lastIsContent ? y - lastTop : -1;
    return lastGroup;
}

QString LimitLabel(const QString& text, bool limitOn, int limit)
{
    if (text.isEmpty())
        return QStringLiteral(" ");
    if (!limitOn || text.size() <= limit)
        return text;
    return (limit > 0 ? text.left(limit) : QString()) + QStringLiteral("...");
}

} // namespace netlayout
