#include "lumtree/SpatialIndex.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace {

constexpr int kMaxBucketsPerSide = 4096;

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
    // Buckets about the size of the rectangles filed (the middle one, so
    // that a few long connectors do not make them large), so that each is
    // filed in few of them (a grid of the chart's shape files the boxes of a
    // wide, flat chart in many), and not many more buckets than entries.
    const int count = std::max(1, static_cast<int>(rects.size()));
    std::vector<int> widths, heights;
    widths.reserve(rects.size());
    heights.reserve(rects.size());
    for (const QRect& r : rects)
        if (r.isValid()) {
            widths.push_back(r.width());
            heights.push_back(r.height());
        }
    const auto middle = [](std::vector<int>& values, int fallback) {
        if (values.empty())
            return std::max(1, fallback);
        const auto at = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
        std::nth_element(values.begin(), at, values.end());
        return std::max(1, *at);
    };
    const double cellWidth = middle(widths, m_bounds.width());
    const double cellHeight = middle(heights, m_bounds.height());
    double columns = std::max(1.0, std::ceil(m_bounds.width() / cellWidth));
    double rows = std::max(1.0, std::ceil(m_bounds.height() / cellHeight));
    const double limit = 2.0 * count;
    if (columns * rows > limit) {
        const double shrink = std::sqrt(limit / (columns * rows));
        columns = std::ceil(columns * shrink);
        rows = std::ceil(rows * shrink);
        // A side held at one bucket leaves the other to take the rest.
        if (columns * rows > limit)
            (columns > rows ? columns : rows) = std::max(1.0, std::floor(limit / std::min(columns, rows)));
    }
    m_columns = std::clamp(static_cast<int>(columns), 1, kMaxBucketsPerSide);
    m_rows = std::clamp(static_cast<int>(rows), 1, kMaxBucketsPerSide);
    m_cellWidth = std::max(1, (m_bounds.width() + m_columns - 1) / m_columns);
    m_cellHeight = std::max(1, (m_bounds.height() + m_rows - 1) / m_rows);
    // Counted first, then filed: each bucket's entries land in rectangle order.
    const size_t bucketCount = static_cast<size_t>(m_columns) * static_cast<size_t>(m_rows);
    const auto forEachBucket = [this](const QRect& r, const auto& take) {
        int c0, c1, r0, r1;
        Buckets(r, c0, c1, r0, r1);
        for (int y = r0; y <= r1; ++y)
            for (int x = c0; x <= c1; ++x)
                take(static_cast<size_t>(y) * static_cast<size_t>(m_columns) + static_cast<size_t>(x));
    };
    m_bucketStart.assign(bucketCount + 1, 0);
    for (const QRect& r : rects)
        if (r.isValid())
            forEachBucket(r, [this](size_t bucket) { ++m_bucketStart[bucket + 1]; });
    for (size_t b = 0; b < bucketCount; ++b)
        m_bucketStart[b + 1] += m_bucketStart[b];
    m_entries.resize(static_cast<size_t>(m_bucketStart[bucketCount]));
    std::vector<int> filled(m_bucketStart.begin(), m_bucketStart.end() - 1);
    for (size_t i = 0; i < rects.size(); ++i)
        if (rects[i].isValid())
            forEachBucket(rects[i], [&](size_t bucket) {
                m_entries[static_cast<size_t>(filled[bucket]++)] = static_cast<int>(i);
            });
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
        for (int x = c0; x <= c1; ++x) {
            const size_t bucket =
                static_cast<size_t>(y) * static_cast<size_t>(m_columns) + static_cast<size_t>(x);
            for (int e = m_bucketStart[bucket]; e < m_bucketStart[bucket + 1]; ++e) {
                const int i = m_entries[static_cast<size_t>(e)];
                if (m_seen[static_cast<size_t>(i)] == m_stamp)
                    continue;
                m_seen[static_cast<size_t>(i)] = m_stamp;
                if (m_rects[static_cast<size_t>(i)].intersects(window))
                    found.push_back(i);
            }
        }
    std::sort(found.begin(), found.end());
    return found;
}
