#pragma once

#include <QPoint>

#include <algorithm>
#include <array>
#include <cstdint>
#include <initializer_list>
#include <span>

// The points of one connector path, held in place: a path has two to five
// (from the parent, its stem, the bar, into the child; a list beside the
// parent's box along the bar to its own stem), and a chart has a
// path a box, so a list of its own per path would cost an allocation and
// more than its points again.
class CLtPathPoints
{
public:
    static constexpr int kMax = 5;

    CLtPathPoints() = default;
    // Points beyond kMax are not kept.
    CLtPathPoints(std::initializer_list<QPoint> points)
        : m_count(static_cast<std::uint8_t>(std::min<std::size_t>(points.size(), kMax)))
    {
        std::copy_n(points.begin(), m_count, m_points.begin());
    }

    int size() const { return m_count; }
    bool empty() const { return m_count == 0; }
    const QPoint& operator[](int i) const { return m_points[static_cast<std::size_t>(i)]; }
    const QPoint* begin() const { return m_points.data(); }
    const QPoint* end() const { return m_points.data() + m_count; }
    QPoint* begin() { return m_points.data(); }
    QPoint* end() { return m_points.data() + m_count; }
    operator std::span<const QPoint>() const { return {begin(), end()}; }

private:
    std::array<QPoint, kMax> m_points{};
    std::uint8_t m_count = 0;
};
