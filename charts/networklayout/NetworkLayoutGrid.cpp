/*
 * Keeps track of where the boxes of a network chart stand and answers questions about their cells,
 * both from the box list and from a separate occupancy map. Boxes hold rows and columns local to
 * their group and band, while the size arrays run over global rows and columns, so edits translate
 * through the base row or column before touching sizes. Lookups by id go through index maps that
 * must be built before use and again after the lists change. A cell map is filled from the boxes
 * for a pass, and from then on boxes must be moved through the helpers that take the map, or the
 * two drift apart.
 */
#include "charts/networklayout/NetworkLayoutGrid.h"

#include <algorithm>
#include <iterator>

namespace netlayout {

namespace {

// The greatest taken position before the given one in a row or column; -1 none.
int NearestBefore(const std::unordered_map<SCellKey, std::set<int>, SCellKeyHash>& lines,
                  const SCellKey& line, int before)
{
    const auto it = lines.find(line);
    if (it == lines.end())
        return -1;
    // The set is ordered, so the entry just before the first one not less than the given position
    // is the nearest. A negative position in the set is reported as -1 as well.
    const auto next = it->second.lower_bound(before);
    return next == it->second.begin() ? -1 : std::max(*std::prev(next), -1);
}

} // namespace

// Keeps the runs disjoint and never touching, which the searches rely on. With runs [2,4) and
// [5,7), inserting 4 extends the first to [2,5) and then swallows the second, leaving [2,7).
void CTakenRuns::Insert(int place)
{
    auto next = m_runs.upper_bound(place);
    if (next != m_runs.begin()) {
        const auto run = std::prev(next);
        if (place < run->second)
            return; // taken already
        if (place == run->second) {
            // Joins the run before; and the one after, when it starts next.
            run->second = place + 1;
            if (next != m_runs.end() && next->first == run->second) {
                run->second = next->second;
                m_runs.erase(next);
            }
            return;
        }
    }
    // No run ends at this place, but one may start right after it. A run's first place is its map
    // key and cannot be changed, so that run is erased and entered again: 4 before [5,7) becomes
    // [4,7).
    int end = place + 1;
    if (next != m_runs.end() && next->first == end) {
        end = next->second;
        m_runs.erase(next);
    }
    m_runs.emplace(place, end);
}

// Cuts the place out of its run, which may split it: erasing 4 from [2,7) leaves [2,4) and [5,7).
void CTakenRuns::Erase(int place)
{
    auto next = m_runs.upper_bound(place);
    if (next == m_runs.begin())
        return;
    const auto run = std::prev(next);
    // Both bounds are copied first, because the run may be erased or shortened before its tail is
    // entered again.
    const int first = run->first;
    const int end = run->second;
    if (place >= end)
        return; // not taken
    if (place == first)
        m_runs.erase(run);
    else
        run->second = place;
    if (place + 1 < end)
        m_runs.emplace(place + 1, end);
}

int CTakenRuns::FirstFreeFrom(int place) const
{
    const auto next = m_runs.upper_bound(place);
    if (next == m_runs.begin())
        return place;
    const auto run = std::prev(next);
    // Runs never touch, so the end of the run that holds the place is free without looking at the
    // next run.
    return place < run->second ? run->second : place;
}

int CTakenRuns::NearestBefore(int place) const
{
    const auto next = m_runs.lower_bound(place);
    if (next == m_runs.begin())
        return -1;
    const auto run = std::prev(next);
    // The run starts before the place but may reach past it, so the smaller bound counts: for
    // [2,7), place 5 answers 4 and place 9 answers 6.
    return std::max(std::min(run->second, place) - 1, -1);
}

int CCellMap::FindBoxAbove(SCellKey key) const
{
    // The line is keyed with row 0 whatever the box's row, matching how Enter files taken rows.
    // The row found there then completes the key for the lookup of the box itself.
    const auto column = m_columns.find({key.group, key.band, 0, key.column});
    if (column == m_columns.end())
        return -1;
    key.row = column->second.NearestBefore(key.row);
    return key.row < 0 ? -1 : Lookup(key);
}

int CCellMap::FirstFreeRow(SCellKey key) const
{
    const auto column = m_columns.find({key.group, key.band, 0, key.column});
    return column == m_columns.end() ? key.row : column->second.FirstFreeFrom(key.row);
}

int CCellMap::FindBoxLeft(SCellKey key) const
{
    key.column = NearestBefore(m_rows, {key.group, key.band, key.row, 0}, key.column);
    return key.column < 0 ? -1 : Lookup(key);
}

// The key's own column is ignored, and the two columns may come in either order. Both ends are
// excluded: between 2 and 5 only columns 3 and 4 count, and equal or neighbouring columns answer
// false.
bool CCellMap::IsTakenBetween(SCellKey key, int firstColumn, int lastColumn) const
{
    const auto row = m_rows.find({key.group, key.band, key.row, 0});
    if (row == m_rows.end())
        return false;
    const int low = std::min(firstColumn, lastColumn);
    const int high = std::max(firstColumn, lastColumn);
    const auto next = row->second.upper_bound(low);
    return next != row->second.end() && *next < high;
}

// The maps hold list positions, so reordering or shortening a list makes them stale. When an id
// occurs twice, emplace keeps the first position.
void CNetworkLayoutGrid::IndexGroupsAndBands()
{
    m_groupIndex.clear();
    m_bandIndex.clear();
    for (std::size_t i = 0; i < groups.size(); ++i)
        m_groupIndex.emplace(groups[i].id, static_cast<int>(i));
    for (std::size_t i = 0; i < bands.size(); ++i)
        m_bandIndex.emplace(bands[i].id, static_cast<int>(i));
}

void CNetworkLayoutGrid::IndexBoxes()
{
    m_boxIndex.clear();
    m_boxIndex.reserve(boxes.size());
    for (std::size_t i = 0; i < boxes.size(); ++i)
        m_boxIndex.emplace(boxes[i].uid, static_cast<int>(i));
}

// The stored position is used without a range check, so the index must match the list. The pointer
// is good only until the group list reallocates.
SLayoutGroup* CNetworkLayoutGrid::FindGroup(int id)
{
    const auto it = m_groupIndex.find(id);
    return it == m_groupIndex.end() ? nullptr : &groups[static_cast<std::size_t>(it->second)];
}

const SLayoutGroup* CNetworkLayoutGrid::FindGroup(int id) const
{
    // Casting const away is sound here because the shared lookup changes nothing, and the result
    // is const again.
    return const_cast<CNetworkLayoutGrid*>(this)->FindGroup(id);
}

SLayoutBand* CNetworkLayoutGrid::FindBand(int id)
{
    const auto it = m_bandIndex.find(id);
    return it == m_bandIndex.end() ? nullptr : &bands[static_cast<std::size_t>(it->second)];
}

const SLayoutBand* CNetworkLayoutGrid::FindBand(int id) const
{
    return const_cast<CNetworkLayoutGrid*>(this)->FindBand(id);
}

int CNetworkLayoutGrid::FindBox(int uid) const
{
    const auto it = m_boxIndex.find(uid);
    return it == m_boxIndex.end() ? -1 : it->second;
}

// A row not yet placed (-1) counts as the group's first row when groups are shown. An id without a
// group falls back to the plain row.
int CNetworkLayoutGrid::GlobalRow(int group, int row) const
{
    if (groupsShown) {
        if (const SLayoutGroup* node = FindGroup(group))
            return node->baseRow + std::max(row, 0);
    }
    return row;
}

int CNetworkLayoutGrid::GlobalColumn(int band, int column) const
{
    if (bandsShown) {
        if (const SLayoutBand* node = FindBand(band))
            return node->baseColumn + column;
    }
    return column;
}

// The arrays only grow here, and new entries get size 0 rather than the default size. A negative
// position leaves its array alone.
void CNetworkLayoutGrid::GrowToCover(int globalRow, int globalColumn)
{
    if (globalRow >= 0 && static_cast<std::size_t>(globalRow) >= rowHeights.size())
        rowHeights.resize(static_cast<std::size_t>(globalRow) + 1, 0);
    if (globalColumn >= 0 && static_cast<std::size_t>(globalColumn) >= columnWidths.size())
        columnWidths.resize(static_cast<std::size_t>(globalColumn) + 1, 0);
}

bool CNetworkLayoutGrid::SetTaskCell(int uid, int group, int band, int row, int column)
{
    // The group is unfolded before the cell and the box are checked, so these flags change even
    // when the call returns false.
    if (SLayoutGroup* node = FindGroup(group)) {
        node->hidden = false;
        if (!node->contentShown || node->omitted) {
            node->contentShown = true;
            node->closed = false;
            node->omitted = false;
        }
    }
    if (row < 0 || column < 0)
        return false;
    const int index = FindBox(uid);
    if (index < 0)
        return false;
    SLayoutBox& box = boxes[static_cast<std::size_t>(index)];
    box.group = group;
    // The milestone flag is only ever set here: a box that leaves the milestones group stays a
    // milestone.
    box.milestone = box.milestone || group == kMilestonesGroup;
    box.band = band;
    box.row = row;
    box.column = column;
    // The global position is read from the box, so its group, band, row and column must be stored
    // first.
    GrowToCover(GlobalRow(box), GlobalColumn(box));
    return true;
}

namespace {

// Inserts count zero entries at index (clamped to the end of the array).
void InsertSizes(std::vector<int>& sizes, int index, int count)
{
    if (count <= 0 || index < 0)
        return;
    const std::size_t at = std::min(static_cast<std::size_t>(index), sizes.size());
    sizes.insert(sizes.begin() + static_cast<std::ptrdiff_t>(at), static_cast<std::size_t>(count), 0);
}

// Removes count entries at index when at least one entry remains behind them.
void RemoveSizes(std::vector<int>& sizes, int index, int count)
{
    if (count <= 0 || index < 0)
        return;
    const std::size_t at = static_cast<std::size_t>(index);
    // With 5 sizes, removing 2 at index 2 leaves 3, but removing 2 at index 3 does nothing, as no
    // entry would remain behind them.
    if (at + static_cast<std::size_t>(count) < sizes.size())
        sizes.erase(sizes.begin() + static_cast<std::ptrdiff_t>(at),
                    sizes.begin() + static_cast<std::ptrdiff_t>(at + static_cast<std::size_t>(count)));
}

} // namespace

// The boxes' rows are local while the heights are global: with base row 4, inserting one row at 2
// moves a box from row 2 to 3 and puts a zero height at index 6. The base rows of other groups are
// not adjusted.
void CNetworkLayoutGrid::InsertRows(int group, int bandFilter, int atRow, int count)
{
    for (SLayoutBox& box : boxes) {
        if (box.group == group && (bandFilter < 0 || box.band == bandFilter) && box.row >= atRow)
            box.row += count;
    }
    InsertSizes(rowHeights, GlobalRow(group, atRow), count);
}

void CNetworkLayoutGrid::InsertColumns(int groupFilter, int band, int atColumn, int count)
{
    for (SLayoutBox& box : boxes) {
        if (box.band == band && (groupFilter < 0 || box.group == groupFilter) && box.column >= atColumn)
            box.column += count;
    }
    InsertSizes(columnWidths, GlobalColumn(band, atColumn), count);
}

// Boxes standing in atRow itself do not move. With atRow 3 and count 1, a box in row 4 takes row
// 3, so anything still in row 3 would then share that row with it.
void CNetworkLayoutGrid::DeleteRows(int group, int bandFilter, int atRow, int count)
{
    for (SLayoutBox& box : boxes) {
        if (box.group == group && (bandFilter < 0 || box.band == bandFilter) && box.row > atRow)
            box.row = std::max(box.row - count, 0);
    }
    RemoveSizes(rowHeights, GlobalRow(group, atRow), count);
}

void CNetworkLayoutGrid::DeleteColumns(int groupFilter, int band, int atColumn, int count)
{
    for (SLayoutBox& box : boxes) {
        if (box.band == band && (groupFilter < 0 || box.group == groupFilter) && box.column > atColumn)
            box.column = std::max(box.column - count, 0);
    }
    RemoveSizes(columnWidths, GlobalColumn(band, atColumn), count);
}

// Looks at the boxes of the group in all bands. The order is row, then group, the reverse of
// CCellMap::IsRowEmpty; both are ints, so a swap compiles unnoticed.
bool CNetworkLayoutGrid::IsRowEmpty(int row, int group) const
{
    return std::none_of(boxes.begin(), boxes.end(),
                        [&](const SLayoutBox& box) { return box.group == group && box.row == row; });
}

bool CNetworkLayoutGrid::IsColumnEmpty(int column, int band) const
{
    return std::none_of(boxes.begin(), boxes.end(),
                        [&](const SLayoutBox& box) { return box.band == band && box.column == column; });
}

// Scans the box list itself and so needs no cell map. When boxes share a cell the first in the
// list is answered, whereas a filled map holds the last.
int CNetworkLayoutGrid::FindBoxAtCell(int row, int column, int group, int band) const
{
    const SCellKey key{group, band, row, column};
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        if (CellOf(boxes[i]) == key)
            return static_cast<int>(i);
    }
    return -1;
}

int CNetworkLayoutGrid::GetCommonGroup(const std::vector<int>& uids) const
{
    int common = -1;
    for (const int uid : uids) {
        const int index = FindBox(uid);
        // Tasks without a box are passed over, so they neither set the common group nor break it.
        if (index < 0)
            continue;
        const int group = boxes[static_cast<std::size_t>(index)].group;
        if (common == -1)
            common = group;
        else if (common != group)
            return -2;
    }
    return common;
}

namespace {

// Walks sizes from first; past the array (or when the walk is not bounded
// by count) the default size counts and the index comes arithmetically.
int IndexAt(const std::vector<int>& sizes, int defaultSize, int coordinate, int first, int count, int* low,
            int* high)
{
    // Positions are measured from the leading edge of the first entry, not from the start of the
    // array.
    int position = 0;
    int index = std::max(first, 0);
    const int end = count > 0 ? index + count : index;
    for (; index < end && static_cast<std::size_t>(index) < sizes.size(); ++index) {
        const int size = sizes[static_cast<std::size_t>(index)];
        // With sizes 20, 0, 30, coordinate 20 answers index 2 with bounds 20 and 50: an entry of
        // size 0 has no extent and is stepped over.
        if (coordinate < position + size) {
            if (low)
                *low = position;
            if (high)
                *high = position + size;
            return index;
        }
        position += size;
    }
    // Past the walked entries every row or column has the default size; a
    // size of 0 or less cannot reach any further coordinate.
    int steps = 0;
    // With sizes 20, 0, 30 all walked and default 10, coordinate 75 leaves 25 past position 50,
    // which is 2 steps: index 5 with bounds 70 and 80. With count 0 nothing is walked and this
    // counts from the first index alone.
    if (defaultSize > 0 && coordinate >= position)
        steps = (coordinate - position) / defaultSize;
    index += steps;
    position += steps * std::max(defaultSize, 0);
    if (low)
        *low = position;
    if (high)
        *high = position + std::max(defaultSize, 0);
    return index;
}

} // namespace

int CNetworkLayoutGrid::RowAtY(int y, int firstRow, int rowCount, int* top, int* bottom) const
{
    return IndexAt(rowHeights, defaultRowHeight, y, firstRow, rowCount, top, bottom);
}

int CNetworkLayoutGrid::ColumnAtX(int x, int firstColumn, int columnCount, int* left, int* right) const
{
    return IndexAt(columnWidths, defaultColumnWidth, x, firstColumn, columnCount, left, right);
}

std::vector<CNetworkLayoutGrid::SBoxCell> CNetworkLayoutGrid::GetBoxCells(const std::vector<int>& uids) const
{
    std::vector<SBoxCell> cells;
    cells.reserve(uids.size());
    for (const int uid : uids) {
        const int index = FindBox(uid);
        if (index < 0) {
            // A placeholder keeps the result the same length and order as the uids, so callers can
            // match them by position.
            cells.push_back({uid, -1, -1, -1, -1});
            continue;
        }
        const SLayoutBox& box = boxes[static_cast<std::size_t>(index)];
        cells.push_back({uid, box.row, box.column, box.group, box.band});
    }
    return cells;
}

std::vector<CNetworkLayoutGrid::SBoxCell> CNetworkLayoutGrid::GetAllBoxCells() const
{
    std::vector<SBoxCell> cells;
    cells.reserve(boxes.size());
    for (const SLayoutBox& box : boxes)
        cells.push_back({box.uid, box.row, box.column, box.group, box.band});
    return cells;
}

int CNetworkLayoutGrid::CountCritical() const
{
    return static_cast<int>(
        std::count_if(boxes.begin(), boxes.end(), [](const SLayoutBox& box) { return box.critical; }));
}

// The shortest of the three lists sets how many entries are used. Group and band stay as they are,
// the size arrays are not grown, and a cell map filled earlier does not learn of the move.
void CNetworkLayoutGrid::SetBoxPositions(const std::vector<int>& uids, const std::vector<int>& rows,
                                         const std::vector<int>& columns)
{
    const std::size_t count = std::min({uids.size(), rows.size(), columns.size()});
    for (std::size_t i = 0; i < count; ++i) {
        const int index = FindBox(uids[i]);
        if (index < 0 || rows[i] < 0 || columns[i] < 0)
            continue;
        boxes[static_cast<std::size_t>(index)].row = rows[i];
        boxes[static_cast<std::size_t>(index)].column = columns[i];
    }
}

void CNetworkLayoutGrid::RemapBoxTaskIds(const std::vector<int>& oldUids, const std::vector<int>& newUids)
{
    // Collecting the pairs first and looking up each box once makes swaps work: with 1 to 2 and 2
    // to 1, a box renamed to 2 is not renamed back. If an old uid is listed twice, the first pair
    // counts.
    std::unordered_map<int, int> renamed;
    for (std::size_t i = 0; i < std::min(oldUids.size(), newUids.size()); ++i)
        renamed.emplace(oldUids[i], newUids[i]);
    for (SLayoutBox& box : boxes) {
        if (const auto it = renamed.find(box.uid); it != renamed.end())
            box.uid = it->second;
    }
    // The index is keyed by uid, so it must be rebuilt before FindBox can find the renamed boxes.
    IndexBoxes();
}

// Enters the first boxCount boxes and leaves out unplaced ones. Of several boxes in one cell the
// last entered takes it, while the row counts it once.
void CNetworkLayoutGrid::FillCellMap(CCellMap& map, std::size_t boxCount) const
{
    map.Clear();
    map.Reserve(boxes.size());
    boxCount = std::min(boxCount, boxes.size());
    for (std::size_t i = 0; i < boxCount; ++i) {
        if (boxes[i].row >= 0 && boxes[i].column >= 0)
            map.Enter(CellOf(boxes[i]), static_cast<int>(i));
    }
}

void CNetworkLayoutGrid::ShiftRowsUp(CCellMap& map, int group, int bandFilter, int atRow, int count)
{
    // Re-key in two sweeps so that a moved box never overwrites one not yet moved.
    std::vector<int> moved;
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        SLayoutBox& box = boxes[i];
        if (box.group == group && (bandFilter < 0 || box.band == bandFilter) && box.row > atRow) {
            // Removal needs the box's old cell, so it comes before the row changes. It does
            // nothing when the map gives that cell to another box.
            map.Remove(CellOf(box), static_cast<int>(i));
            box.row = std::max(box.row - count, 0);
            moved.push_back(static_cast<int>(i));
        }
    }
    // Each moved box is entered here, including one that was not in the map before the shift.
    for (const int i : moved)
        map.Enter(CellOf(boxes[static_cast<std::size_t>(i)]), i);
    RemoveSizes(rowHeights, GlobalRow(group, atRow), count);
}

void CNetworkLayoutGrid::MoveBoxToRow(CCellMap& map, int index, int newRow, bool locked)
{
    SLayoutBox& box = boxes[static_cast<std::size_t>(index)];
    // The old row is kept because it decides below whether a gap was left.
    const int oldRow = box.row;
    map.Remove(CellOf(box), index);
    box.row = newRow;
    map.Enter(CellOf(box), index);
    // The map answers for all bands of the group, so the shift runs without a band filter. The
    // moved box can shift too: going from row 2 to 5 and leaving row 2 empty, it ends in row 4, so
    // callers should read its row again.
    if (!locked && oldRow != newRow && map.IsRowEmpty(box.group, oldRow))
        ShiftRowsUp(map, box.group, -1, oldRow, 1);
}

} // namespace netlayout
