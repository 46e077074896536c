#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <map>
#include <set>
#include <unordered_map>
#include <vector>

// Plain data of the network chart's layout: every task box stands in a
// cell addressed by its group (a row band: a summary task's subtree, or
// the milestones group), its time band (a column band), and a row and
// column inside them. Task 12 in group 7, band 1, row 2, column 3 stands
// in global row "group 7's base row + 2" and global column "band 1's base
// column + 3". Without groups (or bands) the row (column) is global.
//
// Dates are day numbers (OLE dates); NaN is a date that is missing or
// not valid, and never compares as earlier or later.

namespace netlayout {

constexpr double kNoDate = std::numeric_limits<double>::quiet_NaN();

// A list position (never negative where it is used) as a container index.
inline std::size_t At(int index)
{
    return static_cast<std::size_t>(index);
}

inline bool IsValidDate(double date)
{
    return !std::isnan(date);
}

// The group the milestones gather in when the chart asks for it: the id of
// the style's milestones group node.
constexpr int kMilestonesGroup = -3;

struct SLayoutBox
{
    int taskPosition = -1; // display order of the task
    int uid = 0;
    double start = kNoDate;
    double finish = kNoDate;
    double bandDate = kNoDate;
    int band = -1;   // time band id; -1 none
    int group = -1;  // group id (or kMilestonesGroup); -1 none
    int row = -1;    // inside the group; -1 not placed
    int column = -1; // inside the band; -1 not placed
    bool milestone = false;
    bool critical = false;
};

// A group of the chart (row band), in depth-first list order: a node's
// sub-groups follow it one level deeper. The flags are the user's; the
// marks and counts are the layout's.
struct SLayoutGroup
{
    int id = -1;
    int level = 0;
    bool headerShown = true;
    bool contentShown = true;
    bool closed = false;
    bool hidden = false;
    bool focus = false;
    bool omitted = false;       // folded into a closed ancestor
    bool hiddenContent = false; // some of its boxes are not shown
    int rowCount = 0;
    int baseRow = 0;

    // Content shown, neither hidden nor omitted: its boxes are shown.
    bool ShowsBoxes() const { return contentShown && !hidden && !omitted; }
    bool IsFolded() const { return closed || hiddenContent; }
};

// A time band (column band), [start, end) in days; ids grow with dates.
struct SLayoutBand
{
    int id = 0;
    double start = 0;
    double end = 0;
    int columnCount = 0;
    int baseColumn = 0;
};

// The full address of a cell. All four parts are kept whole: group ids of
// inserted projects may share their low bits, and rows past 65535 are
// real rows.
struct SCellKey
{
    int group = -1;
    int band = -1;
    int row = -1;
    int column = -1;
    bool operator==(const SCellKey&) const = default;
};

struct SCellKeyHash
{
    std::size_t operator()(const SCellKey& key) const
    {
        const auto mix = [](std::uint64_t h, std::uint32_t v) {
            h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
            return h;
        };
        std::uint64_t h = mix(0, static_cast<std::uint32_t>(key.group));
        h = mix(h, static_cast<std::uint32_t>(key.band));
        h = mix(h, static_cast<std::uint32_t>(key.row));
        h = mix(h, static_cast<std::uint32_t>(key.column));
        return static_cast<std::size_t>(h);
    }
};

inline SCellKey CellOf(const SLayoutBox& box)
{
    return {box.group, box.band, box.row, box.column};
}

// The taken places of one line as runs of neighbours: a column of stacked
// boxes is one run, so the first free place below a box is found at once
// rather than by walking every box under it.
class CTakenRuns
{
public:
    void Insert(int place);
    void Erase(int place);
    // The first place at or after the given one that is not taken.
    int FirstFreeFrom(int place) const;
    // The greatest taken place before the given one; -1 none.
    int NearestBefore(int place) const;

private:
    std::map<int, int> m_runs; // first place -> one past the last
};

// Which box (an index into the box list) takes which cell; built afresh by
// each pass that needs it.
class CCellMap
{
public:
    void Clear()
    {
        m_cells.clear();
        m_rowUse.clear();
        m_columns.clear();
        m_rows.clear();
    }
    void Reserve(std::size_t count) { m_cells.reserve(count); }
    // The box in exactly that cell; -1 when it is free.
    int Lookup(const SCellKey& key) const
    {
        const auto it = m_cells.find(key);
        return it == m_cells.end() ? -1 : it->second;
    }
    bool IsTaken(const SCellKey& key) const { return m_cells.contains(key); }
    void Enter(const SCellKey& key, int box)
    {
        if (m_cells.insert_or_assign(key, box).second) {
            ++m_rowUse[RowKey(key.group, key.row)];
            m_columns[{key.group, key.band, 0, key.column}].Insert(key.row);
            m_rows[{key.group, key.band, key.row, 0}].insert(key.column);
        }
    }
    void Remove(const SCellKey& key, int box)
    {
        const auto it = m_cells.find(key);
        if (it != m_cells.end() && it->second == box) {
            m_cells.erase(it);
            const auto use = m_rowUse.find(RowKey(key.group, key.row));
            if (use != m_rowUse.end() && --use->second == 0)
                m_rowUse.erase(use);
            const auto column = m_columns.find({key.group, key.band, 0, key.column});
            if (column != m_columns.end())
                column->second.Erase(key.row);
            const auto row = m_rows.find({key.group, key.band, key.row, 0});
            if (row != m_rows.end())
                row->second.erase(key.column);
        }
    }
    // No entered box of the group (in any band) stands in the row.
    bool IsRowEmpty(int group, int row) const { return !m_rowUse.contains(RowKey(group, row)); }
    // The nearest box in the same column at rows row-1 down to 0; -1 none.
    int FindBoxAbove(SCellKey key) const;
    // The first row at or below row whose cell in the column is free.
    int FirstFreeRow(SCellKey key) const;
    // The nearest box in the same row at columns column-1 down to 0; -1 none.
    int FindBoxLeft(SCellKey key) const;
    // Whether a box stands in the row at a column strictly between the two.
    bool IsTakenBetween(SCellKey key, int firstColumn, int lastColumn) const;
    std::size_t Size() const { return m_cells.size(); }

private:
    static std::uint64_t RowKey(int group, int row)
    {
        return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(group)) << 32) |
               static_cast<std::uint32_t>(row);
    }

    std::unordered_map<SCellKey, int, SCellKeyHash> m_cells;
    std::unordered_map<std::uint64_t, int> m_rowUse; // boxes per group row
    // The taken rows of each column of a group and band (row 0 in the key).
    std::unordered_map<SCellKey, CTakenRuns, SCellKeyHash> m_columns;
    // The taken columns of each row of a group and band (column 0 in the key).
    std::unordered_map<SCellKey, std::set<int>, SCellKeyHash> m_rows;
};

// The grid of one network chart: the boxes, groups and bands, and the
// sizes of the global rows and columns.
class CNetworkLayoutGrid
{
public:
    std::vector<SLayoutBox> boxes; // layout order
    std::vector<SLayoutGroup> groups;
    std::vector<SLayoutBand> bands; // date order
    bool groupsShown = false;
    bool bandsShown = false;
    std::vector<int> rowHeights;   // by global row
    std::vector<int> columnWidths; // by global column
    int defaultRowHeight = 0;
    int defaultColumnWidth = 0;

    // Lookups by id; rebuilt by IndexGroupsAndBands after the lists change.
    void IndexGroupsAndBands();
    SLayoutGroup* FindGroup(int id);
    const SLayoutGroup* FindGroup(int id) const;
    SLayoutBand* FindBand(int id);
    const SLayoutBand* FindBand(int id) const;
    int FindBox(int uid) const; // index, or -1
    void IndexBoxes();

    int GlobalRow(int group, int row) const;
    int GlobalColumn(int band, int column) const;
    int GlobalRow(const SLayoutBox& box) const { return GlobalRow(box.group, box.row); }
    int GlobalColumn(const SLayoutBox& box) const { return GlobalColumn(box.band, box.column); }

    // Places the box of a task (false when the task has no box and none is
    // given to build) and grows the size arrays to cover its cell.
    bool SetTaskCell(int uid, int group, int band, int row, int column);
    // Rows of a group (of one band, or of all when bandFilter < 0) at or
    // below atRow move down by count; zero heights are inserted.
    void InsertRows(int group, int bandFilter, int atRow, int count);
    void InsertColumns(int groupFilter, int band, int atColumn, int count);
    // Rows below atRow move up by count; heights go when one stays behind.
    void DeleteRows(int group, int bandFilter, int atRow, int count);
    void DeleteColumns(int groupFilter, int band, int atColumn, int count);
    bool IsRowEmpty(int row, int group) const;
    bool IsColumnEmpty(int column, int band) const;
    int FindBoxAtCell(int row, int column, int group, int band) const;
    // -1 when none of the tasks has a box, -2 when they lie in different groups.
    int GetCommonGroup(const std::vector<int>& uids) const;
    // The row whose [top, bottom) holds y, walking from firstRow at most
    // rowCount rows; rows past the array take the default height, so a y
    // below the last row answers a row past the end.
    int RowAtY(int y, int firstRow, int rowCount, int* top = nullptr, int* bottom = nullptr) const;
    int ColumnAtX(int x, int firstColumn, int columnCount, int* left = nullptr, int* right = nullptr) const;

    // Snapshots of box cells for undo: the row, column, group and band of
    // each listed task's box (-1 each for a task without one), and every
    // box's in list order.
    struct SBoxCell
    {
        int uid = 0;
        int row = -1;
        int column = -1;
        int group = -1;
        int band = -1;
        bool operator==(const SBoxCell&) const = default;
    };
    std::vector<SBoxCell> GetBoxCells(const std::vector<int>& uids) const;
    std::vector<SBoxCell> GetAllBoxCells() const;
    // The boxes whose task is critical.
    int CountCritical() const;

    // Copies row and column pairs into the listed tasks' boxes; a pair with
    // a negative row or column leaves its box where it is.
    void SetBoxPositions(const std::vector<int>& uids, const std::vector<int>& rows,
                         const std::vector<int>& columns);
    // After the project renumbered its tasks: a box of oldUids[i] takes newUids[i].
    void RemapBoxTaskIds(const std::vector<int>& oldUids, const std::vector<int>& newUids);

    // Occupancy-map helpers on this grid's boxes.
    void FillCellMap(CCellMap& map, std::size_t boxCount) const;
    // Every box of the group (band filter) below atRow moves up by count.
    void ShiftRowsUp(CCellMap& map, int group, int bandFilter, int atRow, int count);
    // Re-keys the box; unless locked, closes the row it left empty.
    void MoveBoxToRow(CCellMap& map, int box, int newRow, bool locked);

    void GrowToCover(int globalRow, int globalColumn);

private:
    std::unordered_map<int, int> m_groupIndex;
    std::unordered_map<int, int> m_bandIndex;
    std::unordered_map<int, int> m_boxIndex;
};

// Whether the chart has group or band headings: groups shown and some
// group there, or time bands shown and some band there.
inline bool HasHeadings(const CNetworkLayoutGrid& grid)
{
    return (grid.groupsShown && !grid.groups.empty()) || (grid.bandsShown && !grid.bands.empty());
}

} // namespace netlayout
