#pragma once

#include <QRect>

#include <utility>
#include <vector>

// A bucket grid over rectangles: each entry is filed in every bucket its
// rectangle meets, so finding what meets a window costs the buckets of
// the window and the entries in them, not the whole chart. Buckets are
// sized so that there are about as many as entries. An entry moved alone
// is filed again in its own buckets only, so that moving some boxes costs
// those boxes, not the chart.
class CLtSpatialIndex
{
public:
    // The index keeps the rectangles: a list handed over whole is kept as it
    // is, without a copy beside it.
    void Build(std::vector<QRect> rects, const QRect& bounds);
    // Files the rectangles again after some moved: on the grid already
    // chosen while they all still lie within it, else as Build does. The
    // answers are the same either way; only the buckets may differ.
    void Refill(std::vector<QRect> rects, const QRect& bounds);
    // Files entry `entry` again at `rect`; false, changing nothing, when
    // the rectangle lies outside the grid (the index must then be built
    // again).
    bool Move(int entry, const QRect& rect);
    // Files these entries again at their new rectangles: one by one while
    // that costs less than filing every entry again, else all at once as
    // Refill does.
    void Move(const std::vector<std::pair<int, QRect>>& moves, const QRect& bounds);
    // Indexes of the rectangles that meet `window`, ascending.
    std::vector<int> Query(const QRect& window) const;
    int Count() const { return static_cast<int>(m_rects.size()); }
    // The union of the rectangles as QRect's union makes it, from the
    // grid's outermost buckets; false when a rectangle that is neither
    // valid nor null (and so not filed) is among them.
    bool United(QRect& united) const;

private:
    // One filing of an entry in a bucket; a bucket's filings are a list.
    struct Filing
    {
        int entry;
        int next;
    };
    struct Span
    {
        int c0, c1, r0, r1;
    };
    // The bucket grid over m_bounds for these rectangles.
    void ChooseGrid(const std::vector<QRect>& rects);
    // Keeps the rectangles and files every valid one in the buckets it meets.
    void File(std::vector<QRect> rects);
    // The buckets a rectangle meets: columns c0..c1, rows r0..r1.
    Span Buckets(const QRect& r) const;
    void Link(int entry, const Span& span);
    void Unlink(int entry, const Span& span);
    size_t Bucket(int column, int row) const
    {
        return static_cast<size_t>(row) * static_cast<size_t>(m_columns) + static_cast<size_t>(column);
    }

    std::vector<QRect> m_rects;
    std::vector<int> m_heads; // by bucket: its first filing, -1 none
    std::vector<Filing> m_filings;
    int m_freeFiling = -1; // filings given back, linked through `next`
    // By column and row: how many filed rectangles begin and end there, so
    // that the union reads the outermost buckets only.
    std::vector<int> m_beginColumns;
    std::vector<int> m_endColumns;
    std::vector<int> m_beginRows;
    std::vector<int> m_endRows;
    int m_strays = 0;         // rectangles neither valid nor null
    size_t m_filingCount = 0; // filings in buckets
    QRect m_bounds;
    int m_columns = 0;
    int m_rows = 0;
    int m_cellWidth = 1;
    int m_cellHeight = 1;
    mutable std::vector<unsigned> m_seen;
    mutable unsigned m_stamp = 0;
};
