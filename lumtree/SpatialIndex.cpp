#include "lumtree/SpatialIndex.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <utility>

namespace {

constexpr int kMaxBucketsPerSide = 4096;

} // namespace

void CLtSpatialIndex::Build(std::vector<QRect> rects, const QRect& bounds)
{
    m_bounds = bounds;
    for (const QRect& r : rects)
        if (r.isValid())
            m_bounds |= r;
    // Room around what is there, so that rectangles that move a little
    // beyond it (a box grown at the chart's edge) are filed again alone.
    if (m_bounds.isValid())
        m_bounds.adjust(-m_bounds.width() / 16, -m_bounds.height() / 16, m_bounds.width() / 16,
                        m_bounds.height() / 16);
    ChooseGrid(rects);
    File(std::move(rects));
}

void CLtSpatialIndex::Refill(std::vector<QRect> rects, const QRect& bounds)
{
    // The grid stays while everything lies within it and the entries are
    // about as many: only its buckets' fill then costs anything.
    const size_t before = m_rects.size();
    bool fits = !m_bounds.isEmpty() && rects.size() <= 2 * before && 2 * rects.size() >= before &&
                (bounds.isNull() || m_bounds.contains(bounds));
    for (size_t i = 0; fits && i < rects.size(); ++i)
        fits = !rects[i].isValid() || m_bounds.contains(rects[i]);
    if (!fits) {
        Build(std::move(rects), bounds);
        return;
    }
    File(std::move(rects));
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

void CLtSpatialIndex::File(std::vector<QRect> rects)
{
    // The old list goes before anything new is made.
    m_rects = std::move(rects);
    const std::vector<QRect>& filed = m_rects;
    m_seen.assign(filed.size(), 0);
    m_stamp = 0;
    m_heads.assign(static_cast<size_t>(m_columns) * static_cast<size_t>(m_rows), -1);
    // Counted first: grown filing by filing, the list would take twice its
    // size and leave the heap the blocks it grew out of.
    size_t filings = 0;
    for (const QRect& r : filed) {
        if (!r.isValid())
            continue;
        const Span span = Buckets(r);
        filings += static_cast<size_t>(span.c1 - span.c0 + 1) * static_cast<size_t>(span.r1 - span.r0 + 1);
    }
    m_filings.clear();
    m_filings.shrink_to_fit();
    m_filings.reserve(filings);
    m_filingCount = 0;
    m_freeFiling = -1;
    m_beginColumns.assign(static_cast<size_t>(m_columns), 0);
    m_endColumns.assign(static_cast<size_t>(m_columns), 0);
    m_beginRows.assign(static_cast<size_t>(m_rows), 0);
    m_endRows.assign(static_cast<size_t>(m_rows), 0);
    m_strays = 0;
    // Filed from the last to the first, each at the front of its buckets'
    // lists, so that every list starts in rectangle order.
    for (size_t i = filed.size(); i-- > 0;) {
        if (filed[i].isValid())
            Link(static_cast<int>(i), Buckets(filed[i]));
        else if (!filed[i].isNull())
            ++m_strays;
    }
}

bool CLtSpatialIndex::Move(int entry, const QRect& rect)
{
    if (entry < 0 || entry >= static_cast<int>(m_rects.size()) ||
        (rect.isValid() && !m_bounds.contains(rect)))
        return false;
    QRect& old = m_rects[static_cast<size_t>(entry)];
    if (old.isValid() && rect.isValid()) {
        const Span before = Buckets(old);
        const Span after = Buckets(rect);
        if (before.c0 == after.c0 && before.c1 == after.c1 && before.r0 == after.r0 &&
            before.r1 == after.r1) {
            old = rect;
            return true;
        }
    }
    if (old.isValid())
        Unlink(entry, Buckets(old));
    else if (!old.isNull())
        --m_strays;
    if (rect.isValid())
        Link(entry, Buckets(rect));
    else if (!rect.isNull())
        ++m_strays;
    old = rect;
    return true;
}

void CLtSpatialIndex::Move(const std::vector<std::pair<int, QRect>>& moves, const QRect& bounds)
{
    const auto known = [this](int entry) { return entry >= 0 && entry < static_cast<int>(m_rects.size()); };
    bool fits = true;
    for (const auto& move : moves)
        fits = fits && (!move.second.isValid() || m_bounds.contains(move.second));
    // Taking an entry out of its buckets and putting it in others costs
    // about as much as filing it twice, and long connectors lie in many
    // buckets; once many entries move, filing all of them is cheaper.
    if (fits && moves.size() <= m_rects.size() / 8) {
        const auto area = [](const Span& span) {
            return static_cast<size_t>(span.c1 - span.c0 + 1) * static_cast<size_t>(span.r1 - span.r0 + 1);
        };
        size_t cost = 0;
        for (const auto& [entry, rect] : moves) {
            if (!known(entry))
                continue;
            const QRect& old = m_rects[static_cast<size_t>(entry)];
            if (old.isValid())
                cost += area(Buckets(old));
            if (rect.isValid())
                cost += area(Buckets(rect));
        }
        if (cost <= m_filingCount / 2) {
            for (const auto& [entry, rect] : moves)
                Move(entry, rect);
            return;
        }
    }
    for (const auto& [entry, rect] : moves)
        if (known(entry))
            m_rects[static_cast<size_t>(entry)] = rect;
    // Everything else stayed where it was, within the grid.
    if (fits)
        File(m_rects);
    else
        Build(m_rects, bounds);
}

void CLtSpatialIndex::Link(int entry, const Span& span)
{
    for (int y = span.r0; y <= span.r1; ++y)
        for (int x = span.c0; x <= span.c1; ++x) {
            int filing = m_freeFiling;
            if (filing >= 0) {
                m_freeFiling = m_filings[static_cast<size_t>(filing)].next;
            } else {
                filing = static_cast<int>(m_filings.size());
                m_filings.emplace_back();
            }
            int& head = m_heads[Bucket(x, y)];
            m_filings[static_cast<size_t>(filing)] = {entry, head};
            head = filing;
            ++m_filingCount;
        }
    ++m_beginColumns[static_cast<size_t>(span.c0)];
    ++m_endColumns[static_cast<size_t>(span.c1)];
    ++m_beginRows[static_cast<size_t>(span.r0)];
    ++m_endRows[static_cast<size_t>(span.r1)];
}

void CLtSpatialIndex::Unlink(int entry, const Span& span)
{
    for (int y = span.r0; y <= span.r1; ++y)
        for (int x = span.c0; x <= span.c1; ++x) {
            for (int* link = &m_heads[Bucket(x, y)]; *link >= 0;
                 link = &m_filings[static_cast<size_t>(*link)].next) {
                Filing& filing = m_filings[static_cast<size_t>(*link)];
                if (filing.entry != entry)
                    continue;
                const int freed = *link;
                *link = filing.next;
                filing.next = m_freeFiling;
                m_freeFiling = freed;
                --m_filingCount;
                break;
            }
        }
    --m_beginColumns[static_cast<size_t>(span.c0)];
    --m_endColumns[static_cast<size_t>(span.c1)];
    --m_beginRows[static_cast<size_t>(span.r0)];
    --m_endRows[static_cast<size_t>(span.r1)];
}

CLtSpatialIndex::Span CLtSpatialIndex::Buckets(const QRect& r) const
{
    return {std::clamp((r.left() - m_bounds.left()) / m_cellWidth, 0, m_columns - 1),
            std::clamp((r.right() - m_bounds.left()) / m_cellWidth, 0, m_columns - 1),
            std::clamp((r.top() - m_bounds.top()) / m_cellHeight, 0, m_rows - 1),
            std::clamp((r.bottom() - m_bounds.top()) / m_cellHeight, 0, m_rows - 1)};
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
    const Span span = Buckets(w);
    for (int y = span.r0; y <= span.r1; ++y)
        for (int x = span.c0; x <= span.c1; ++x)
            for (int f = m_heads[Bucket(x, y)]; f >= 0; f = m_filings[static_cast<size_t>(f)].next) {
                const int i = m_filings[static_cast<size_t>(f)].entry;
                if (m_seen[static_cast<size_t>(i)] == m_stamp)
                    continue;
                m_seen[static_cast<size_t>(i)] = m_stamp;
                if (m_rects[static_cast<size_t>(i)].intersects(window))
                    found.push_back(i);
            }
    std::sort(found.begin(), found.end());
    return found;
}

bool CLtSpatialIndex::United(QRect& united) const
{
    united = QRect();
    if (m_strays > 0)
        return false;
    const auto first =
        std::find_if(m_beginColumns.begin(), m_beginColumns.end(), [](int n) { return n > 0; });
    if (first == m_beginColumns.end())
        return true;
    // No rectangle begins before the first column that one begins in, so
    // every rectangle in that column's buckets begins there, and the
    // leftmost of them is the leftmost of all; the same for the other sides.
    const auto visit = [this](int c0, int c1, int r0, int r1, const auto& take) {
        for (int y = r0; y <= r1; ++y)
            for (int x = c0; x <= c1; ++x)
                for (int f = m_heads[Bucket(x, y)]; f >= 0; f = m_filings[static_cast<size_t>(f)].next)
                    take(m_rects[static_cast<size_t>(m_filings[static_cast<size_t>(f)].entry)]);
    };
    const auto lastOf = [](const std::vector<int>& counts) {
        int i = static_cast<int>(counts.size()) - 1;
        while (i > 0 && counts[static_cast<size_t>(i)] == 0)
            --i;
        return i;
    };
    const int leftColumn = static_cast<int>(first - m_beginColumns.begin());
    const int rightColumn = lastOf(m_endColumns);
    const int topRow =
        static_cast<int>(std::find_if(m_beginRows.begin(), m_beginRows.end(), [](int n) { return n > 0; }) -
                         m_beginRows.begin());
    const int bottomRow = lastOf(m_endRows);
    int left = INT_MAX, right = INT_MIN, top = INT_MAX, bottom = INT_MIN;
    visit(leftColumn, leftColumn, 0, m_rows - 1,
          [&left](const QRect& r) { left = std::min(left, r.left()); });
    visit(rightColumn, rightColumn, 0, m_rows - 1,
          [&right](const QRect& r) { right = std::max(right, r.right()); });
    visit(0, m_columns - 1, topRow, topRow, [&top](const QRect& r) { top = std::min(top, r.top()); });
    visit(0, m_columns - 1, bottomRow, bottomRow,
          [&bottom](const QRect& r) { bottom = std::max(bottom, r.bottom()); });
    united = QRect(QPoint(left, top), QPoint(right, bottom));
    return true;
}
