/*
 * Holds one cell object per grid position, with the row and column flags, the framed range and the
 * span maps beside them. SetSize brings all of these to the same dimensions, and the constructors,
 * assignment and Reset go through it before filling in content. Merging changes only the span
 * maps, so cell objects at covered positions keep their contents. Searches by field follow the
 * span maps, while resolving and collecting go over every cell object.
 */
#include "styles/GridStyle.h"

#include "model/fields/FieldIds.h"

#include <algorithm>

const CRuntimeClass CGridStyle::kRuntimeClass{"CGridStyle", CRuntimeClass::kSchemaVersionable,
                                              &CreateRuntimeObject<CGridStyle>};

CGridStyle::CGridStyle()
{
    SetDefaults();
}

CGridStyle::CGridStyle(const CGridStyle& other) : CStyleObject(other)
{
    *this = other;
}

CGridStyle& CGridStyle::operator=(const CGridStyle& other)
{
    if (&other == this)
        return *this;
    // The size comes first: it gives both grids equally many cells for the loop below, and it
    // resets the framed range and flags, which therefore have to be copied afterwards. The read
    // limits and reading position are not taken over.
    SetSize(other.GetRows(), other.GetColumns());
    m_framed = other.m_framed;
    m_diag = other.m_diag;
    // Cells are copied by value into this grid's own objects, so the two grids share none.
    for (size_t i = 0; i < m_cells.size(); ++i)
        *m_cells[i] = *other.m_cells[i];
    m_rowFlags = other.m_rowFlags;
    m_columnFlags = other.m_columnFlags;
    m_spans = other.m_spans;
    return *this;
}

void CGridStyle::SetDefaults()
{
    m_diag = true;
    SetSize(0, 0);
}

bool CGridStyle::IsEqual(const CStyleObject& other) const
{
    return IsEqualSame(*this, other);
}

bool CGridStyle::operator==(const CGridStyle& other) const
{
    // Equal span maps also mean equal rows and columns, and so equally many cells; the loop below
    // relies on that when it indexes the other grid. Cells at covered positions count in the
    // comparison too.
    if (m_diag != other.m_diag || !(m_framed == other.m_framed) || m_rowFlags != other.m_rowFlags ||
        m_columnFlags != other.m_columnFlags || !(m_spans == other.m_spans))
        return false;
    for (size_t i = 0; i < m_cells.size(); ++i)
        if (!(*m_cells[i] == *other.m_cells[i]))
            return false;
    return true;
}

void CGridStyle::SetSize(int rows, int columns)
{
    columns = std::clamp(columns, 0, kMaxCells);
    // Columns are clipped first and rows get what is left: 300 columns allow at most 65535 / 300 =
    // 218 rows. Without columns there is nothing to divide by, and the row limit stands alone.
    rows = std::clamp(rows, 0, columns > 0 ? kMaxCells / columns : kMaxCells);
    const auto count = static_cast<size_t>(rows) * static_cast<size_t>(columns);
    m_cells.resize(count);
    // Cells that survive the resize are reset in place, so pointers to them stay valid; slots just
    // added are null and get a new object. Pointers to cells beyond a smaller size dangle.
    for (auto& cell : m_cells) {
        if (cell)
            cell->SetDefaults();
        else
            cell = std::make_unique<CCellStyle>();
    }
    m_rowFlags.assign(static_cast<size_t>(rows), 0);
    m_columnFlags.assign(static_cast<size_t>(columns), 0);
    m_spans.Reset(rows, columns);
    // An empty grid gets right or bottom -1 here, a range that contains no position.
    m_framed = {0, 0, columns - 1, rows - 1};
}

void CGridStyle::Reset(GridContent content)
{
    SetDefaults();
    // SetDefaults has just emptied the grid, so the single cell made here is new and carries
    // nothing over.
    SetSize(1, 1);
    CCellStyle& cell = *m_cells.front();
    if (content == GridContent::TaskName) {
        cell.SetValue(CCellStyle::Field, FieldId::Name);
    } else if (content == GridContent::PageChart) {
        cell.SetValue(CCellStyle::Field, FieldId::Chart);
        for (const LtSide side : kLtSides)
            cell.SetValue(CCellStyle::PadOf(side), 360);
    } else {
        cell.SetValue(CCellStyle::Field, FieldId::Id);
    }
}

CCellStyle* CGridStyle::GetCell(int index)
{
    if (m_cells.empty())
        return nullptr;
    // An index outside the grid gives the first cell, so callers that must tell the two apart have
    // to check the index themselves.
    return m_spans.Contains(index) ? m_cells[static_cast<size_t>(index)].get() : m_cells.front().get();
}

const CCellStyle* CGridStyle::GetCell(int index) const
{
    // The cast only shares the lookup; the other overload changes nothing in the grid.
    return const_cast<CGridStyle*>(this)->GetCell(index);
}

int CGridStyle::FindCellIndexByPtr(const CCellStyle* cell) const
{
    for (size_t i = 0; i < m_cells.size(); ++i)
        if (m_cells[i].get() == cell)
            return static_cast<int>(i);
    return -1;
}

bool CGridStyle::IsRowStretch(int row) const
{
    return row >= 0 && row < GetRows() && (m_rowFlags[static_cast<size_t>(row)] & 1) != 0;
}

void CGridStyle::SetRowStretch(int row, bool stretch)
{
    if (row >= 0 && row < GetRows())
        m_rowFlags[static_cast<size_t>(row)] = stretch ? 1 : 0;
}

bool CGridStyle::IsColumnStretch(int column) const
{
    return column >= 0 && column < GetColumns() && (m_columnFlags[static_cast<size_t>(column)] & 1) != 0;
}

void CGridStyle::SetColumnStretch(int column, bool stretch)
{
    if (column >= 0 && column < GetColumns())
        m_columnFlags[static_cast<size_t>(column)] = stretch ? 1 : 0;
}

bool CGridStyle::SetFramedRange(const GridRect& range)
{
    // Checking left and top against 0 is enough, since right and bottom may not be smaller than
    // them.
    if (range.left < 0 || range.top < 0 || range.left > range.right || range.top > range.bottom ||
        range.right >= GetColumns() || range.bottom >= GetRows())
        return false;
    m_framed = range;
    return true;
}

void CGridStyle::ResolveCellFields(CFieldSet& fields, bool blankSpecial)
{
    // Covered positions are included, because their cells can be shown again after a split.
    for (auto& cell : m_cells)
        cell->ResolveFields(fields, blankSpecial);
}

void CGridStyle::ResolveFonts(CFontSet& fonts)
{
    for (auto& cell : m_cells)
        cell->ResolveFont(fonts);
}

void CGridStyle::CollectUsedFields(std::vector<int>& fields) const
{
    for (const auto& cell : m_cells)
        cell->CollectUsedFields(fields);
}

void CGridStyle::SetSpan(int originRow, int originColumn, const GridRect& range)
{
    // Both corners must lie in the grid, since CGridSpans writes its arrays without checking. A
    // reversed range contains no origin and is refused by the last test; an empty grid refuses
    // everything.
    const GridRect whole{0, 0, GetColumns() - 1, GetRows() - 1};
    if (whole.Contains(range.top, range.left) && whole.Contains(range.bottom, range.right) &&
        range.Contains(originRow, originColumn))
        m_spans.SetSpan(originRow, originColumn, range);
}

int CGridStyle::FindCellByField(int field) const
{
    if (m_cells.empty())
        return -1;
    int index = 0;
    // The walk starts at position 0 and ends when NextCell wraps back to it. That needs position 0
    // to be an origin, which holds in consistent maps because no cell can begin before it. With a
    // single cell NextCell answers 0 at once.
    do {
        if (m_cells[static_cast<size_t>(index)]->Value(CCellStyle::Field) == field)
            return index;
        index = NextCell(index);
    } while (index != 0);
    return -1;
}

bool CGridStyle::IsConsistent() const
{
    if (!m_spans.IsConsistent() || m_cells.size() != static_cast<size_t>(GetCellCount()))
        return false;
    // An empty grid must be accepted before the framed range is tested: at 0 x 0 its range has
    // right -1, which the test below would reject.
    if (GetCellCount() == 0)
        return true;
    return m_framed.left >= 0 && m_framed.top >= 0 && m_framed.left <= m_framed.right &&
           m_framed.top <= m_framed.bottom && m_framed.right < GetColumns() && m_framed.bottom < GetRows();
}
