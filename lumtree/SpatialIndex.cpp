#include "lumtree/SpatialIndex.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kMaxBucketsPerSide = 1024;

} // namespace

void CLtSpatialIndex::Build(const std::vector<QRect>& rects, const QRect& bounds)
{
    m_rects = rects;
    m_bounds = bounds;
    for (const QRect& r : rects)
        if (r.isValid())
            m_bounds |= r;
    m_seen.assign(rects.size(), 0);
    m_stamp = 0;
    int count = std::max(1, static_cast<int>(rects.size()));
    double side = std::sqrt(static_cast<double>(count));
    double aspect = m_bounds.height() > 0 ? static_cast<double>(m_bounds.width()) / m_bounds.height() : 1.0;
    aspect = std::clamp(aspect, 1.0 / 64, 64.0);
    m_columns = std::clamp(static_cast<int>(std::ceil(side * std::sqrt(aspect))), 1, kMaxBucketsPerSide);
    m_rows = std::clamp(static_cast<int>(std::ceil(side / std::sqrt(aspect))), 1, kMaxBucketsPerSide);
    m_cellWidth = std::max(1, (m_bounds.width() + m_columns - 1) / m_columns);
    m_cellHeight = std::max(1, (m_bounds.height() + m_rows - 1) / m_rows);
    m_buckets.assign(static_cast<size_t>(m_columns) * static_cast<size_t>(m_rows), {});
    for (size_t i = 0; i < rects.size(); ++i) {
        const QRect& r = rects[i];
        if (!r.isValid())
            continue;
        int c0, c1, r0, r1;
        Buckets(r, c0, c1, r0, r1);
        for (int y = r0; y <= r1; ++y)
            for (int x = c0; x <= c1; ++x)
                m_buckets[static_cast<size_t>(y) * static_cast<size_t>(m_columns) + static_cast<size_t>(x)]
                    .push_back(static_cast<int>(i));
    }
}

void CLtSpatialIndex::Buckets(const QRect& r, int& c0, int& c1, int& r0, int& r1) const
{
    c0 = std::clamp((r.left() - m_bounds.left()) / m_cellWidth, 0, m_columns - 1);
    c1 = std::clamp((r.right() - m_bounds.left()) / m_cellWidth, 0, m_columns - 1);
    r0 = std::clamp((r.top() - m_bounds.top()) / m_cellHeight, 0, m_rows - 1);
    r1 = std::clamp((r.bottom() - m_bounds.top()) / m_cellHeight, 0, m_rows - 1);
}

std::vector<int> CLtSpatialIndex::Query(const QRect& window) const
{
    std::vector<int> found;
    QRect w = window & m_bounds;
    if (w.isEmpty() || m_rects.empty())
        return found;
    if (++m_stamp == 0) {
        std::fill(m_seen.begin(), m_seen.end(), 0u);
        m_stamp = 1;
    }
    int c0, c1, r0, r1;
    Buckets(w, c0, c1, r0, r1);
    for (int y = r0; y <= r1; ++y)
        for (int x = c0; x <= c1; ++x)
            for (int i : m_buckets[static_cast<size_t>(y) * static_cast<size_t>(m_columns) + static_cast<size_t>(x)]) {
                if (m_seen[static_cast<size_t>(i)] == m_stamp)
                    continue;
                m_seen[static_cast<size_t>(i)] = m_stamp;
                if (m_rects[static_cast<size_t>(i)].intersects(window))
                    found.push_back(i);
            }
    std::sort(found.begin(), found.end());
    return found;
}
