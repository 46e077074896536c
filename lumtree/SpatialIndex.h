#pragma once

#include <QRect>

#include <vector>

// A bucket grid over rectangles: each entry is filed in every bucket its
// rectangle meets, so finding what meets a window costs the buckets of
// the window and the entries in them, not the whole chart. Buckets are
// sized so that there are about as many as entries.
class CLtSpatialIndex
{
public:
    void Build(const std::vector<QRect>& rects, const QRect& bounds);
    // Files the rectangles again after some moved: on the grid already
    // chosen while they all still lie within it, else as Build does. The
    // answers are the same either way; only the buckets may differ.
    void Refill(const std::vector<QRect>& rects, const QRect& bounds);
    // Indexes of the rectangles that meet `window`, ascending.
    std::vector<int> Query(const QRect& window) const;
    int Count() const { return static_cast<int>(m_rects.size()); }

private:
    // The bucket grid over m_bounds for these rectangles.
    void ChooseGrid(const std::vector<QRect>& rects);
    // Files every valid rectangle in the buckets it meets.
    void File(const std::vector<QRect>& rects);
    // The buckets a rectangle meets: columns c0..c1, rows r0..r1.
    void Buckets(const QRect& r, int& c0, int& c1, int& r0, int& r1) const;

    std::vector<QRect> m_rects;
    // The entries of bucket b are m_entries[m_bucketStart[b] .. m_bucketStart[b + 1]),
    // ascending: one run of memory for all buckets instead of a list each.
    std::vector<int> m_bucketStart;
    std::vector<int> m_entries;
    QRect m_bounds;
    int m_columns = 0;
    int m_rows = 0;
    int m_cellWidth = 1;
    int m_cellHeight = 1;
    mutable std::vector<unsigned> m_seen;
    mutable unsigned m_stamp = 0;
};
