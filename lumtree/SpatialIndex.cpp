#include "lumtree/SpatialIndex.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

namespace {

constexpr int kMaxBucketsPerSide = 4096;

} // namespace

void CLtSpatialIndex::Build(const std::vector<QRect>& rects, const QRect& bounds)
{
    m_bounds = bounds;
    for (const QRect& r : rects)
        if (r.isValid())
            m_bounds |= r;
    ChooseGrid(rects);
    File(rects);
}

void CLtSpatialIndex::Refill(const std::vector<QRect>& rects, const QRect& bounds)
{
    // The grid stays while everything lies within it and the entries are
    // about as many: only its buckets' fill then costs anything.
    const size_t before = m_rects.size();
    bool fits = !m_bounds.isEmpty() && rects.size() <= 2 * before && 2 * rects.size() >= before &&
                (bounds.isNull() || m_bounds.contains(bounds));
    for (size_t i = 0; fits && i < rects.size(); ++i)
        fits = !rects[i].isValid() || m_bounds.contains(rects[i]);
    if (!fits) {
        Build(rects, bounds);
        return;
    }
    File(rects);
}

void CLtSpatialIndex::ChooseGrid(const std::vector<QRect>& rects)
{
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
}

void CLtSpatialIndex::File(const std::vector<QRect>& rects)
{
    m_rects = rects;
    m_seen.assign(rects.size(), 0);
    m_stamp = 0;
    // Counted first, then filed: each bucket's entries land in rectangle
    // order. Each rectangle's buckets are worked out once, for both passes.
    const size_t bucketCount = static_cast<size_t>(m_columns) * static_cast<size_t>(m_rows);
    struct SSpan
    {
        std::uint16_t c0, c1, r0, r1;
    };
    std::vector<SSpan> spans(rects.size());
    m_bucketStart.assign(bucketCount + 1, 0);
    for (size_t i = 0; i < rects.size(); ++i) {
        if (!rects[i].isValid())
            continue;
        int c0, c1, r0, r1;
        Buckets(rects[i], c0, c1, r0, r1);
        spans[i] = {static_cast<std::uint16_t>(c0), static_cast<std::uint16_t>(c1),
                    static_cast<std::uint16_t>(r0), static_cast<std::uint16_t>(r1)};
        for (int y = r0; y <= r1; ++y)
            for (int x = c0; x <= c1; ++x)
                ++m_bucketStart[static_cast<size_t>(y) * static_cast<size_t>(m_columns) +
                                static_cast<size_t>(x) + 1];
    }
    for (size_t b = 0; b < bucketCount; ++b)
        m_bucketStart[b + 1] += m_bucketStart[b];
    m_entries.resize(static_cast<size_t>(m_bucketStart[bucketCount]));
    std::vector<int> filled(m_bucketStart.begin(), m_bucketStart.end() - 1);
    for (size_t i = 0; i < rects.size(); ++i) {
        if (!rects[i].isValid())
            continue;
        const SSpan& span = spans[i];
        for (int y = span.r0; y <= span.r1; ++y)
            for (int x = span.c0; x <= span.c1; ++x) {
                const size_t bucket =
                    static_cast<size_t>(y) * static_cast<size_t>(m_columns) + static_cast<size_t>(x);
                m_entries[static_cast<size_t>(filled[bucket]++)] = static_cast<int>(i);
            }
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
