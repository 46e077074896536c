/*
 * Saves a grid style as XML, reads it back and sends it to a chart item. Writing and reading both
 * walk the cells row by row and pass over positions covered by a merged cell, so a cell element
 * needs no column number: its place follows from the ones before it. Reading is driven by the
 * reader's start events: Begin sizes the grid, each row element moves the row on, and each cell
 * element takes the next free position. The read position is kept in members between those events.
 */
#include "styles/GridStyle.h"

#include "lumtreectrl/LumTreeCtrl.h"
#include "model/xml/XmlReader.h"
#include "model/xml/XmlWriter.h"

#include <QString>
#include <QStringList>

#include <algorithm>

// The grid's element, its reader and its transfer to the chart.
//
// A column's stretch flag rides on the first cell of the column. Where
// merged cells cover a column in every row, no cell of its own carries it:
// such columns are listed in "stretchcols" ("1 3") so the flag survives.

namespace {

// Whether a column holds the origin of some cell.
bool HasOrigin(const CGridSpans& spans, int column)
{
    // A cell spanning columns 0 to 2 in every row leaves columns 1 and 2 without an origin, so
    // both fail this test.
    for (int row = 0; row < spans.Rows(); ++row)
        if (spans.IsOrigin(spans.Index(row, column)))
            return true;
    return false;
}

} // namespace

bool CGridStyle::WriteXml(CXmlWriter& writer, QStringView id, bool all) const
{
    writer.StartElement(ElementName());
    if (!id.isNull())
        writer.WriteAttribute(u"id", id);
    writer.WriteIntAttribute(u"rows", GetRows());
    writer.WriteIntAttribute(u"cols", GetColumns());
    const std::pair<QStringView, int> frame[] = {{u"top", m_framed.top}, {u"left", m_framed.left}};
    for (const auto& [name, value] : frame)
        if (all || value != 0)
            writer.WriteIntAttribute(name, value);
    // Bottom and right are left out when they are the grid's last row and column, just as top and
    // left are when they are 0.
    if (all || m_framed.bottom != GetRows() - 1)
        writer.WriteIntAttribute(u"bottom", m_framed.bottom);
    if (all || m_framed.right != GetColumns() - 1)
        writer.WriteIntAttribute(u"right", m_framed.right);
    if (all || !m_diag)
        writer.WriteBoolAttribute(u"diag", m_diag);
    QStringList uncarried;
    for (int column = 0; column < GetColumns(); ++column)
        if (IsColumnStretch(column) && !HasOrigin(m_spans, column))
            uncarried.append(QString::number(column));
    if (!uncarried.isEmpty())
        writer.WriteAttribute(u"stretchcols", uncarried.join(u' '));
    writer.CloseStartTag(false);

    // Remembers which columns have had their flag written, so only the first origin cell met in a
    // column carries it.
    std::vector<bool> stretchWritten(static_cast<size_t>(GetColumns()), false);
    for (int row = 0; row < GetRows(); ++row) {
        writer.StartElement(u"row");
        if (all || IsRowStretch(row))
            writer.WriteBoolAttribute(u"stretch", IsRowStretch(row));
        writer.CloseStartTag(false);
        for (int column = 0; column < GetColumns(); ++column) {
            const int index = CellIndex(row, column);
            // Covered positions get no element. ReadCell skips the same positions, so the two must
            // stay in step.
            if (!m_spans.IsOrigin(index))
                continue;
            const GridRect range = GetCellRange(index);
            // Stays -1 for a cell that does not carry its column's flag.
            int stretch = -1;
            if (IsColumnStretch(column) && !stretchWritten[static_cast<size_t>(column)]) {
                stretch = 1;
                stretchWritten[static_cast<size_t>(column)] = true;
            }
            // The range's ends are inclusive, so rows 1 to 2 give a row span of 2.
            GetCell(index)->WriteXml(writer, range.bottom - range.top + 1, range.right - range.left + 1,
                                     stretch, all);
        }
        writer.EndElement(u"row");
    }
    return writer.EndElement(ElementName());
}

// Has to be called before Begin, which cuts the element's row and column counts down to these
// limits: with a limit of 10 rows, rows="50" gives 10.
void CGridStyle::SetReadSizeLimit(int rows, int columns)
{
    m_readMaxRows = std::clamp(rows, 1, kMaxCells);
    m_readMaxColumns = std::clamp(columns, 1, kMaxCells);
}

void CGridStyle::Begin(CXmlReader& reader)
{
    PushSelf(reader);
    int rows = 1, columns = 1;
    reader.GetIntAttribute(u"rows", rows);
    reader.GetIntAttribute(u"cols", columns);
    // The size comes first because the frame and the column flags below refer to rows and columns
    // of the new grid.
    SetSize(std::clamp(rows, 1, m_readMaxRows), std::clamp(columns, 1, m_readMaxColumns));

    // Starts from the frame as it stands after SetSize, and the attributes then replace single
    // sides of it.
    GridRect frame = m_framed;
    reader.GetIntAttribute(u"top", frame.top);
    reader.GetIntAttribute(u"left", frame.left);
    reader.GetIntAttribute(u"bottom", frame.bottom);
    reader.GetIntAttribute(u"right", frame.right);
    SetFramedRange(frame);
    reader.GetBoolAttribute(u"diag", m_diag);
    QString uncarried;
    if (reader.GetStringAttribute(u"stretchcols", uncarried)) {
        // Words that are not whole numbers are passed over, and the rest of the list still counts.
        for (const QString& word : uncarried.split(u' ', Qt::SkipEmptyParts)) {
            bool ok = false;
            const int column = word.toInt(&ok);
            if (ok)
                SetColumnStretch(column, true);
        }
    }
    // One before the first row, so the first row element moves it to 0.
    m_readRow = -1;
    m_readColumn = -1;
    m_readInRow = false;
}

void CGridStyle::OnStartElement(CXmlReader& reader, QStringView name)
{
    // A grid pushed before its element began reads the element here.
    if (name == ElementName() && !IsInsideOwnElement(reader)) {
        Begin(reader);
        // Begin has pushed this handler again, so one of its two entries is taken off.
        reader.PopHandler();
        return;
    }
    if (IsStartAtLevel(reader, 1)) {
        // Cells inside any other child element are ignored, because this flag is then false.
        m_readInRow = name == u"row";
        if (!m_readInRow)
            return;
        // Stops at GetRows(), a row that ReadCell turns away: in a grid of 3 rows the fourth and
        // fifth row elements both get 3.
        m_readRow = std::min(m_readRow + 1, GetRows());
        m_readColumn = -1;
        bool stretch = false;
        reader.GetBoolAttribute(u"stretch", stretch);
        SetRowStretch(m_readRow, stretch);
    } else if (name == u"cell" && m_readInRow && IsStartAtLevel(reader, 2)) {
        ReadCell(reader);
    }
}

void CGridStyle::ReadCell(CXmlReader& reader)
{
    // Cells past the grid's rows or columns are left out.
    if (m_readRow < 0 || m_readRow >= GetRows())
        return;
    const int row = m_readRow;
    int column = std::min(m_readColumn + 1, GetColumns());
    // Skips positions covered by spans read earlier. After a cell with colspan 2 at column 0, the
    // next cell element lands on column 2.
    while (column < GetColumns() && !m_spans.IsOrigin(CellIndex(row, column)))
        ++column;
    // Stored before the check below, so that once a row is full its further cell elements stay at
    // GetColumns() and are dropped.
    m_readColumn = column;
    if (column >= GetColumns())
        return;
    const int index = CellIndex(row, column);
    GetCell(index)->Begin(reader);

    int rowspan = 1, colspan = 1;
    reader.GetIntAttribute(u"rowspan", rowspan);
    reader.GetIntAttribute(u"colspan", colspan);
    if (rowspan > 1 || colspan > 1) {
        // A span stops at the grid's edge; one that would overlap an
        // earlier merged cell is left out.
        const GridRect range{column, row, column + std::clamp(colspan, 1, GetColumns() - column) - 1,
                             row + std::clamp(rowspan, 1, GetRows() - row) - 1};
        bool free = true;
        for (int r = range.top; r <= range.bottom && free; ++r)
            for (int c = range.left; c <= range.right && free; ++c) {
                const int position = CellIndex(r, c);
                // Every position but the cell's own must be neither covered by a merged cell nor
                // the start of one.
                free = position == index || (m_spans.IsOrigin(position) && !m_spans.IsMergedOrigin(position));
            }
        if (free)
            m_spans.SetSpan(row, column, range);
    }
    // A cell without the attribute leaves the flag alone, so what "stretchcols" or an earlier cell
    // set is kept.
    bool stretch = IsColumnStretch(column);
    if (reader.GetBoolAttribute(u"stretch", stretch))
        SetColumnStretch(column, stretch);
}

// The grid record goes first to give the item its size; rows, columns, cells and merges then refer
// to it. The result is always true.
bool CGridStyle::ApplyToItem(int grid, const CLumTreeCtrl& chart) const
{
    LumTreeGridRecord record{GetRows(),      GetColumns(),    m_framed.left, m_framed.top,
                             m_framed.right, m_framed.bottom, m_diag ? 1 : 0};
    chart.SetGrid(grid, record);
    for (int row = 0; row < GetRows(); ++row) {
        chart.SetGridRow(grid, row, IsRowStretch(row));
        for (int column = 0; column < GetColumns(); ++column) {
            chart.SetGridColumn(grid, column, IsColumnStretch(column));
            const int index = CellIndex(row, column);
            GetCell(index)->ApplyToItem(grid, row, column, chart);
            // A span that starts and ends at the same cell is not merged, so there is no merge to
            // send.
            if (m_spans.SpanStart(index) == m_spans.SpanEnd(index))
                continue;
            const GridRect range = GetCellRange(index);
            // The corners run top, left, bottom, right here, but left, top, right, bottom in the
            // grid record above.
            LumTreeMergeRecord merge{row, column, range.top, range.left, range.bottom, range.right};
            if (merge.lastRow >= merge.firstRow && merge.lastColumn >= merge.firstColumn)
                chart.MergeGridCells(grid, merge);
        }
    }
    return true;
}
