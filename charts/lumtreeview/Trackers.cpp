/*
 * Runs the line and rectangle drags as small state machines driven by the view's mouse events. A
 * non-null m_window means a drag is running: a successful Track, TrackHandle or TrackRubberBand
 * sets it, MoveTo updates the geometry and asks for a repaint, and Finish or Cancel clears it
 * before the last repaint so that Draw leaves the band out. Both trackers keep the starting
 * geometry, to measure whole moves from and to restore on Cancel. The line tracker can also scroll
 * the window from a timer while the pointer rests near the edge.
 */
#include "charts/lumtreeview/Trackers.h"

#include <QCursor>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

namespace {

constexpr int kTrackDirectionThreshold = 5;
constexpr int kAutoScrollMargin = 10;
constexpr int kAutoScrollPeriodMs = 100;

// The rectangle with two points as its corners, whichever way they lie.
QRect RectBetween(const QPoint& a, const QPoint& b)
{
    // Both corners count as inside, so two equal points give a rectangle of 1 by 1, not an empty
    // one.
    return QRect(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                 QPoint(std::max(a.x(), b.x()), std::max(a.y(), b.y())));
}

QPoint ClampIntoRect(const QPoint& point, const QRect& area)
{
    // std::clamp needs its lower limit not above the upper one, so the area must not be empty;
    // TrackHandle refuses to start with an empty one.
    return QPoint(std::clamp(point.x(), area.left(), area.right()),
                  std::clamp(point.y(), area.top(), area.bottom()));
}

// The band is drawn inverting what lies under it, so that it shows on any
// colour; where the paint device cannot invert, in black.
void SetBandPen(QPainter& painter, Qt::PenStyle style, int width)
{
    const bool inverts =
        painter.paintEngine() != nullptr && painter.paintEngine()->hasFeature(QPaintEngine::RasterOpModes);
    if (inverts)
        painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    // Inverting needs white, since XOR with black would leave the pixels unchanged.
    painter.setPen(QPen(inverts ? Qt::white : Qt::black, width, style));
    painter.setBrush(Qt::NoBrush);
}

// An arrow pointing one way, or a ring for no direction; drawn once per
// cursor number.
QPixmap TrackCursorPixmap(int id)
{
    QPixmap pixmap(32, 32);
    // A new pixmap has undefined contents until it is filled.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::white, 1));
    painter.setBrush(Qt::black);
    if (id == CLineTracker::CursorTrack) {
        // The wide black strokes go first and the thin white ones over them, which leaves a dark
        // edge visible on light and dark backgrounds.
        painter.setPen(QPen(Qt::black, 3));
        painter.drawLine(16, 4, 16, 28);
        painter.drawLine(4, 16, 28, 16);
        painter.setPen(QPen(Qt::white, 1));
        painter.drawLine(16, 5, 16, 27);
        painter.drawLine(5, 16, 27, 16);
        return pixmap;
    }
    if (id == CLineTracker::CursorNone) {
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(Qt::black, 3));
        painter.drawEllipse(QPoint(16, 16), 8, 8);
        return pixmap;
    }
    // An arrow pointing right, turned to its direction.
    const std::map<int, int> angles = {{CLineTracker::CursorRight, 0},
                                       {CLineTracker::CursorDown, 90},
                                       {CLineTracker::CursorLeft, 180},
                                       {CLineTracker::CursorUp, 270}};
    const auto found = angles.find(id);
    painter.translate(16, 16);
    // With y growing downwards, positive angles turn clockwise, so 90 points down. A number not in
    // the table gets the arrow pointing right.
    painter.rotate(found != angles.end() ? found->second : 0);
    QPainterPath arrow;
    arrow.moveTo(12, 0);
    arrow.lineTo(2, -9);
    arrow.lineTo(2, -4);
    arrow.lineTo(-12, -4);
    arrow.lineTo(-12, 4);
    arrow.lineTo(2, 4);
    arrow.lineTo(2, 9);
    arrow.closeSubpath();
    painter.drawPath(arrow);
    return pixmap;
}

} // namespace

int GetDragDirection(const QPoint& from, const QPoint& to)
{
    const int dx = to.x() - from.x();
    const int dy = to.y() - from.y();
    // A move of (4, -4) is still no direction, (4, -6) is up and (5, 5) is right.
    if (std::abs(dx) < kTrackDirectionThreshold && std::abs(dy) < kTrackDirectionThreshold)
        return TrackDir::None;
    if (std::abs(dx) < std::abs(dy))
        return dy < 0 ? TrackDir::Up : TrackDir::Down;
    return dx < 0 ? TrackDir::Left : TrackDir::Right;
}

QCursor TrackCursor(int id)
{
    // The hot spot is the centre of the 32 by 32 pixmap.
    return QCursor(TrackCursorPixmap(id), 16, 16);
}

// --- CLineTracker ------------------------------------------------------------------------------

CLineTracker::CLineTracker() = default;

// Defined here because the header only forward-declares QTimer, and the unique_ptr needs the full
// type to delete it.
CLineTracker::~CLineTracker() = default;

void CLineTracker::SetPoints(const QPoint& first, const QPoint& second)
{
    m_points[0] = first;
    m_points[1] = second;
}

void CLineTracker::GetPoints(QPoint& first, QPoint& second) const
{
    first = m_points[0];
    second = m_points[1];
}

QRect CLineTracker::HandleRect(const QPoint& end) const
{
    // With the 8-pixel size, an end at x = 100 has a handle covering 96 to 103.
    return QRect(end.x() - m_handleSize.width() / 2, end.y() - m_handleSize.height() / 2,
                 m_handleSize.width(), m_handleSize.height());
}

int CLineTracker::HitTest(int x, int y) const
{
    const QPoint point(x, y);
    // The handles come before the line, and the first end wins where the two overlap, as on a very
    // short line.
    if (HandleRect(m_points[0]).contains(point))
        return FirstEnd;
    if (HandleRect(m_points[1]).contains(point))
        return SecondEnd;
    // A cheap rejection before the square root: the point must lie in the ends' box widened
    // sideways or in the one widened up and down.
    const QRect box = RectBetween(m_points[0], m_points[1]);
    const QRect wide = box.adjusted(-m_tolerance, 0, m_tolerance, 0);
    const QRect tall = box.adjusted(0, -m_tolerance, 0, m_tolerance);
    if (!wide.contains(point) && !tall.contains(point))
        return NoHandle;
    const int dx = m_points[1].x() - m_points[0].x();
    const int dy = m_points[1].y() - m_points[0].y();
    const double length = std::sqrt(double(dx) * dx + double(dy) * dy);
    // A line without length can be hit only on its handles; going on would divide by zero.
    if (length == 0)
        return NoHandle;
    // The wider type keeps the products below from overflowing an int.
    const long long rx = x - m_points[0].x();
    const long long ry = y - m_points[0].y();
    // Projects the point onto the line: along is the distance from the first end, across the
    // distance to the side. For a line from (0, 0) to (100, 0) and the point (50, 8), along is 50
    // and across is 8, within the tolerance of 10, so the line is hit.
    const double along = double(ry * dy + rx * dx) / length;
    const double across = double(ry * dx - rx * dy) / length;
    return along >= 0 && along <= length && across >= -m_tolerance && across <= m_tolerance ? WholeLine
                                                                                            : NoHandle;
}

bool CLineTracker::Track(ITrackedWindow& window, int x, int y, bool notify, bool cursorByDirection,
                         bool autoScroll)
{
    // Both ends start at the press, so the bounds check in TrackHandle tests that very point.
    SetPoints(QPoint(x, y), QPoint(x, y));
    return TrackHandle(window, x, y, SecondEnd, notify, cursorByDirection, autoScroll);
}

bool CLineTracker::TrackHandle(ITrackedWindow& window, int x, int y, int handle, bool notify,
                               bool cursorByDirection, bool autoScroll)
{
    if (IsTracking() || (handle != FirstEnd && handle != SecondEnd && handle != WholeLine))
        return false;
    const bool bounded = !m_bounds.isEmpty();
    if (bounded && (!m_bounds.contains(m_points[0]) || !m_bounds.contains(m_points[1])))
        return false;
    QRect clip = window.TrackClientRect();
    // Each translation turns the limits of one end into limits for the pointer. With bounds from x
    // = 0 to 99, ends at 20 and 60 and the grab at 30, they give 10 to 109 and -30 to 69, so the
    // pointer may go from 10 to 69. At 69 the ends stand at 59 and 99.
    if (bounded && handle == WholeLine) {
        // Both ends stay inside the bounds while the grab point stays in the area.
        clip &= m_bounds.translated(x - m_points[0].x(), y - m_points[0].y());
        clip &= m_bounds.translated(x - m_points[1].x(), y - m_points[1].y());
    } else if (bounded) {
        // For a single end the bounds replace the client area, so they may reach beyond the
        // window.
        clip = m_bounds;
    }
    if (clip.isEmpty())
        return false;
    // From here on IsTracking is true, which Draw and SetTrackCursor rely on below.
    m_window = &window;
    m_handle = handle;
    m_grab = QPoint(x, y);
    m_clip = clip;
    m_notify = notify;
    m_cursorByDirection = cursorByDirection;
    m_pendingScroll = TrackDir::None;
    // 0 equals none of the cursor numbers, so the first SetTrackCursor always sets a cursor.
    m_cursorId = 0;
    std::copy(std::begin(m_points), std::end(m_points), std::begin(m_startPoints));
    std::copy(std::begin(m_points), std::end(m_points), std::begin(m_drawn));
    // MoveTo takes the timer's existence as the sign that this drag scrolls.
    if (autoScroll) {
        m_timer = std::make_unique<QTimer>();
        m_timer->callOnTimeout([this] { AutoScrollStep(); });
        m_timer->start(kAutoScrollPeriodMs);
    }
    window.UpdateTrackBand();
    SetTrackCursor(cursorByDirection);
    return true;
}

void CLineTracker::MoveTo(const QPoint& pointer)
{
    if (!IsTracking())
        return;
    const QPoint at = ClampIntoRect(pointer, m_clip);
    QPoint candidate[2] = {m_points[0], m_points[1]};
    if (m_handle == SecondEnd) {
        candidate[1] = at;
    } else if (m_handle == FirstEnd) {
        candidate[0] = at;
    } else {
        // The shift is measured from the grab point and applied to the starting ends, so the line
        // keeps its length and slope however many moves arrive.
        const QPoint shift = at - m_grab;
        candidate[0] = m_startPoints[0] + shift;
        candidate[1] = m_startPoints[1] + shift;
    }
    if (m_timer) {
        // In an area from 0 to 199 the inner part is 10 to 189, so 9 scrolls left and 190 right.
        // The horizontal tests come first, so a corner scrolls sideways.
        const QRect trigger =
            m_clip.adjusted(kAutoScrollMargin, kAutoScrollMargin, -kAutoScrollMargin, -kAutoScrollMargin);
        m_pendingScroll = at.x() < trigger.left()     ? TrackDir::Left
                          : at.x() > trigger.right()  ? TrackDir::Right
                          : at.y() < trigger.top()    ? TrackDir::Up
                          : at.y() > trigger.bottom() ? TrackDir::Down
                                                      : TrackDir::None;
    }
    // A pointer that moves while clamped to the same spot causes no notification and no repaint.
    // m_drawn is updated first because Draw paints from it.
    if (candidate[0] != m_drawn[0] || candidate[1] != m_drawn[1]) {
        m_drawn[0] = candidate[0];
        m_drawn[1] = candidate[1];
        if (m_notify)
            m_window->OnTrackPoint(candidate[1]);
        m_window->UpdateTrackBand();
    }
    // m_points takes over only positions inside the bounds, while m_drawn holds what is on screen.
    if (m_bounds.isEmpty() || (m_bounds.contains(candidate[0]) && m_bounds.contains(candidate[1])))
        SetPoints(candidate[0], candidate[1]);
    // Must follow SetPoints, since the cursor's direction is read from m_points.
    SetTrackCursor(m_cursorByDirection);
}

bool CLineTracker::Finish(const QPoint& pointer)
{
    if (!IsTracking())
        return false;
    // The release point counts as a last move, even if no move event reported it.
    MoveTo(pointer);
    End(true);
    return true;
}

void CLineTracker::Cancel()
{
    if (IsTracking())
        End(false);
}

void CLineTracker::End(bool completed)
{
    // Cleared before the window is called, so that the repaint finds no running drag and the band
    // disappears.
    ITrackedWindow* window = std::exchange(m_window, nullptr);
    m_timer.reset();
    m_pendingScroll = TrackDir::None;
    if (!completed)
        SetPoints(m_startPoints[0], m_startPoints[1]);
    window->UpdateTrackBand();
    if (m_notify)
        window->OnTrackEnded();
    window->SetTrackCursor(nullptr);
}

void CLineTracker::AutoScrollStep()
{
    if (!IsTracking() || m_pendingScroll == TrackDir::None)
        return;
    // Asks first without scrolling. When the window can go no further the direction is dropped,
    // and the ticks do nothing until a move sets it again.
    if (!m_window->TrackScroll(m_pendingScroll, false)) {
        m_pendingScroll = TrackDir::None;
        return;
    }
    // Remembered because the window may change the ends in either of the two calls around the
    // scroll. If an end goes from 50 to 30, its starting point moves back by 20 as well, so Cancel
    // also returns to the scrolled place.
    const QPoint before[2] = {m_points[0], m_points[1]};
    m_window->BeforeTrackScroll(m_points);
    m_window->TrackScroll(m_pendingScroll, true);
    m_window->AfterTrackScroll(m_points);
    // Where the window moved the ends, the start of a whole-line drag follows.
    for (int i = 0; i < 2; ++i)
        m_startPoints[i] += m_points[i] - before[i];
    // The band has to be painted at the ends as the window left them.
    std::copy(std::begin(m_points), std::end(m_points), std::begin(m_drawn));
    m_window->UpdateTrackBand();
}

void CLineTracker::Draw(QPainter& painter) const
{
    if (!IsTracking())
        return;
    painter.save();
    SetBandPen(painter, m_penStyle, m_penWidth);
    painter.drawLine(m_drawn[0], m_drawn[1]);
    painter.restore();
}

int CLineTracker::TrackCursorId(bool byDirection) const
{
    if (!byDirection)
        return CursorTrack;
    // The direction runs from the first end to the second, not along the pointer's latest move.
    switch (GetDragDirection(m_points[0], m_points[1])) {
    case TrackDir::Left:
        return CursorLeft;
    case TrackDir::Up:
        return CursorUp;
    case TrackDir::Right:
        return CursorRight;
    case TrackDir::Down:
        return CursorDown;
    default:
        return CursorNone;
    }
}

void CLineTracker::SetTrackCursor(bool byDirection)
{
    const int id = TrackCursorId(byDirection);
    // Made afresh only when the direction changes, not on every move.
    if (!IsTracking() || id == m_cursorId)
        return;
    m_cursorId = id;
    const QCursor cursor = TrackCursor(id);
    // The cursor is a local, so the pointer is valid only during the call.
    m_window->SetTrackCursor(&cursor);
}

// --- CChartTracker -----------------------------------------------------------------------------

int CChartTracker::HitTest(const QPoint& point) const
{
    if (m_rect.isNull())
        return NoHandle;
    // The edges may be the wrong way round in m_rect; the spots below need them in order.
    const QRect r = m_rect.normalized();
    // The index of a spot is returned as the handle number, so this order must match the numbering
    // in the header.
    const QPoint spots[8] = {r.topLeft(),
                             r.topRight(),
                             r.bottomRight(),
                             r.bottomLeft(),
                             QPoint(r.center().x(), r.top()),
                             QPoint(r.right(), r.center().y()),
                             QPoint(r.center().x(), r.bottom()),
                             QPoint(r.left(), r.center().y())};
    const int half = m_handleSize / 2;
    // Corners are tried before sides, so they win where handles overlap on a small rectangle. At
    // size 6 a spot at 100 covers 97 to 102.
    for (int i = 0; i < 8; ++i)
        if (QRect(spots[i].x() - half, spots[i].y() - half, m_handleSize, m_handleSize).contains(point))
            return i;
    return r.contains(point) ? MoveHandle : NoHandle;
}

bool CChartTracker::Track(ITrackedWindow& window, int x, int y, bool allowInvert)
{
    if (IsTracking() || HitTest(QPoint(x, y)) == NoHandle)
        return false;
    m_window = &window;
    m_rubberBand = false;
    m_allowInvert = allowInvert;
    m_grab = QPoint(x, y);
    m_startRect = m_rect;
    window.UpdateTrackBand();
    return true;
}

bool CChartTracker::TrackRubberBand(ITrackedWindow& window, int x, int y, bool allowInvert)
{
    if (IsTracking())
        return false;
    m_window = &window;
    m_rubberBand = true;
    m_allowInvert = allowInvert;
    m_grab = QPoint(x, y);
    // The band starts as a single pixel, and Finish compares against it, so a plain click reports
    // no change.
    m_rect = RectBetween(m_grab, m_grab);
    m_startRect = m_rect;
    window.UpdateTrackBand();
    return true;
}

void CChartTracker::MoveTo(const QPoint& pointer)
{
    if (!IsTracking())
        return;
    // The rectangle follows the pointer past the window's edge (its drawing
    // is clipped there); only the bounds hold a moved one back.
    const QPoint& at = pointer;
    QRect rect;
    if (m_rubberBand) {
        rect = RectBetween(m_grab, at);
        // The base version leaves a rubber band as it is; the call gives an override the chance to
        // limit it.
        AdjustRect(NoHandle, rect);
    } else {
        // Always taken from the starting rectangle, so a position held back by the bounds does not
        // add up. With the left edge starting at 10 and bounds from 0, a pointer shift of -30 is
        // held at 0, and the edge moves again only once the shift is above -10.
        rect = m_startRect.translated(at - m_grab);
        AdjustRect(MoveHandle, rect);
    }
    if (rect == m_rect)
        return;
    m_rect = rect;
    m_window->UpdateTrackBand();
}

bool CChartTracker::Finish(const QPoint& pointer)
{
    if (!IsTracking())
        return false;
    MoveTo(pointer);
    // The last repaint happens with the drag already over, which removes the band.
    std::exchange(m_window, nullptr)->UpdateTrackBand();
    return m_rect != m_startRect;
}

void CChartTracker::Cancel()
{
    if (!IsTracking())
        return;
    m_rect = m_startRect;
    std::exchange(m_window, nullptr)->UpdateTrackBand();
}

void CChartTracker::AdjustRect(int handle, QRect& rect) const
{
    if (handle != MoveHandle)
        return;
    const bool bounded = !m_bounds.isNull();
    // A fixed axis goes back to its start and is not checked against the bounds.
    if (!m_horizontalMove) {
        rect.moveLeft(m_startRect.left());
    } else if (bounded) {
        // The right edge is checked last and wins for a rectangle wider than the bounds: with
        // bounds 0 to 99, one from -20 to 129 first moves to 0 to 149 and then to -50 to 99.
        if (rect.left() < m_bounds.left())
            rect.moveLeft(m_bounds.left());
        if (rect.right() > m_bounds.right())
            rect.moveRight(m_bounds.right());
    }
    if (!m_verticalMove) {
        rect.moveTop(m_startRect.top());
    } else if (bounded) {
        if (rect.top() < m_bounds.top())
            rect.moveTop(m_bounds.top());
        if (rect.bottom() > m_bounds.bottom())
            rect.moveBottom(m_bounds.bottom());
    }
}

void CChartTracker::Draw(QPainter& painter) const
{
    // A band is skipped only while both sides are under 2 pixels, so one that is 1 wide and 50
    // high is drawn.
    if (!IsTracking() || (m_rubberBand && m_rect.width() < 2 && m_rect.height() < 2))
        return;
    painter.save();
    if (m_style == Hatched) {
        // A hatched border a handle wide, inside the rectangle's outline.
        QPainterPath ring;
        // Under the path's default odd-even rule the inner rectangle cuts a hole in the outer one,
        // leaving just the frame to fill.
        ring.addRect(m_rect);
        ring.addRect(m_rect.adjusted(m_handleSize, m_handleSize, -m_handleSize, -m_handleSize));
        painter.setPen(Qt::NoPen);
        painter.setBrush(QBrush(Qt::black, Qt::BDiagPattern));
        painter.drawPath(ring);
    } else {
        SetBandPen(painter, Qt::DotLine, 0);
        painter.drawRect(m_rect);
    }
    // Undoes the pen, brush and XOR mode, which would otherwise affect whatever is painted next.
    painter.restore();
}
