#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <Qt>

#include <memory>

class QCursor;
class QPainter;
class QTimer;

// Mouse drags of the chart views that draw a band while the button is
// held: a straight line (`CLineTracker`: linking boxes, the insert drag)
// and a rectangle (`CChartTracker`: rubber-band selection, moving a box by
// its border). A tracker does not run a loop of its own: the view starts
// it on the press, hands it every move and the release (or Escape and the
// right button, which cancel), and paints its band from its paint handler.
// The pointer is never confined: a line's moving end is clamped into the
// allowed area, so it stops at the edge while the mouse goes on; a
// rectangle follows the pointer and only its bounds hold it back.
//
// Example: a press on empty space calls `band.TrackRubberBand(view, p)`,
// each move `band.MoveTo(q)`, the release `band.Finish(q)`; in between the
// view's paint calls `band.Draw(painter)` and the selection is `band.Rect()`.

// The screen directions of a drag.
namespace TrackDir {
enum : int { None = 0, Left = 1, Up = 2, Right = 3, Down = 4 };
}

// The direction of a drag from one point to another: none while both
// differences are under 5 pixels, else by the larger difference, a tie
// going to the horizontal.
int GetDragDirection(const QPoint& from, const QPoint& to);

// What a window offers the trackers that drag in it (client pixels).
class ITrackedWindow
{
public:
    virtual ~ITrackedWindow() = default;
    // Where a drag without bounds may go.
    virtual QRect TrackClientRect() const = 0;
    // Scrolls one line in a direction (TrackDir) when doIt; whether it can.
    virtual bool TrackScroll(int /*direction*/, bool /*doIt*/) { return false; }
    // Where the moving end of a notifying line drag stands now.
    virtual void OnTrackPoint(const QPoint& /*point*/) {}
    // A notifying drag ended (completed or cancelled).
    virtual void OnTrackEnded() {}
    // Around an automatic scroll: the tracker's two end points, which the
    // window keeps on the same place of its contents.
    virtual void BeforeTrackScroll(QPoint* /*points*/) {}
    virtual void AfterTrackScroll(QPoint* /*points*/) {}
    // The band moved: repaint what shows it.
    virtual void UpdateTrackBand() = 0;
    // The cursor while a drag runs; null puts back the window's own.
    virtual void SetTrackCursor(const QCursor* /*cursor*/) {}
};

// A straight line with a handle at each end.
class CLineTracker
{
public:
    // Handles: the first end, the second end, the whole line; -1 none.
    enum : int { FirstEnd = 0, SecondEnd = 2, WholeLine = 8, NoHandle = -1 };
    // Cursor numbers: by direction none, left, up, right, down, and the
    // plain tracking cursor.
    enum : int {
        CursorNone = 225,
        CursorLeft = 226,
        CursorRight = 227,
        CursorUp = 228,
        CursorDown = 229,
        CursorTrack = 235
    };

    CLineTracker();
    virtual ~CLineTracker();
    CLineTracker(const CLineTracker&) = delete;
    CLineTracker& operator=(const CLineTracker&) = delete;

    void SetPoints(const QPoint& first, const QPoint& second);
    void GetPoints(QPoint& first, QPoint& second) const;
    QPoint First() const { return m_points[0]; }
    QPoint Second() const { return m_points[1]; }
    // Both ends stay inside; an empty rectangle lets the line go anywhere
    // in the window.
    void SetBounds(const QRect& bounds) { m_bounds = bounds; }

    // FirstEnd on the first end's handle, SecondEnd on the second's,
    // WholeLine on the line, NoHandle elsewhere.
    int HitTest(int x, int y) const;
    // A handle's square around an end point.
    QRect HandleRect(const QPoint& end) const;

    // Starts a new line at the point and drags its second end.
    bool Track(ITrackedWindow& window, int x, int y, bool notify, bool cursorByDirection, bool autoScroll);
    // Starts dragging a handle of the line from the point; false, nothing
    // started, for another handle, a line outside the bounds or an empty
    // area to move in.
    bool TrackHandle(ITrackedWindow& window, int x, int y, int handle, bool notify, bool cursorByDirection,
                     bool autoScroll);
    bool IsTracking() const { return m_window != nullptr; }
    // The area the pointer is clamped to while dragging.
    QRect ClipArea() const { return m_clip; }

    // The pointer moved.
    void MoveTo(const QPoint& pointer);
    // The left button was released there: the line keeps its place; true.
    // False when no drag ran.
    bool Finish(const QPoint& pointer);
    // Escape or the right button: the line goes back where it was.
    void Cancel();
    // One tick of the automatic scroll (every 100 ms while the pointer is
    // in the outer 10 pixels of the area).
    void AutoScrollStep();
    // The direction the next tick scrolls (TrackDir).
    int PendingScroll() const { return m_pendingScroll; }

    // The band of a running drag, in the tracker's pen.
    void Draw(QPainter& painter) const;
    // The cursor number for the current line.
    int TrackCursorId(bool byDirection) const;
    void SetTrackCursor(bool byDirection);

    Qt::PenStyle m_penStyle = Qt::SolidLine;
    int m_penWidth = 0; // a one-pixel pen
    QSize m_handleSize{8, 8};
    int m_tolerance = 10;

private:
    void End(bool completed);

    QPoint m_points[2];
    QRect m_bounds;
    // The running drag.
    ITrackedWindow* m_window = nullptr; // not owned
    int m_handle = NoHandle;
    QPoint m_grab;
    QPoint m_startPoints[2];
    QPoint m_drawn[2];
    QRect m_clip;
    bool m_notify = false;
    bool m_cursorByDirection = false;
    int m_pendingScroll = TrackDir::None;
    int m_cursorId = 0; // the cursor shown, 0 none yet
    std::unique_ptr<QTimer> m_timer;
};

// The cursor shown for a line tracker's cursor number.
QCursor TrackCursor(int id);

// A rectangle that is dragged whole (kept inside bounds and on the allowed
// axes), or drawn from a point as a rubber band.
class CChartTracker
{
public:
    // Handles of the rectangle: corners 0-3 (top left, top right, bottom
    // right, bottom left), sides 4-7 (top, right, bottom, left), 8 inside
    // (moving it whole); -1 none.
    enum : int { NoHandle = -1, MoveHandle = 8 };
    enum EStyle : int { Dotted, Hatched };

    CChartTracker() = default;
    virtual ~CChartTracker() = default;

    QRect m_rect;
    EStyle m_style = Dotted;
    int m_handleSize = 6;
    bool m_allowInvert = false;
    QRect m_bounds; // where a moved rectangle stays; null: anywhere
    bool m_horizontalMove = true;
    bool m_verticalMove = true;

    QRect Rect() const { return m_rect; }
    QRect StartRect() const { return m_startRect; }
    int HitTest(const QPoint& point) const;

    // Starts moving the rectangle from a point on it or its handles (any
    // handle moves it whole); false when the point is on none.
    bool Track(ITrackedWindow& window, int x, int y, bool allowInvert);
    // Starts a rubber band at the point.
    bool TrackRubberBand(ITrackedWindow& window, int x, int y, bool allowInvert);
    bool IsTracking() const { return m_window != nullptr; }

    void MoveTo(const QPoint& pointer);
    // The left button was released there: true when the rectangle changed.
    bool Finish(const QPoint& pointer);
    // Escape or the right button: the rectangle goes back.
    void Cancel();

    // The rectangle of a running drag (a rubber band only once it has a size).
    void Draw(QPainter& painter) const;

    // Keeps a moved rectangle inside the bounds and on the allowed axes: a
    // rectangle left of the bounds comes back to their left, then one right
    // of them to their right; a fixed axis keeps its starting edges.
    virtual void AdjustRect(int handle, QRect& rect) const;

private:
    ITrackedWindow* m_window = nullptr; // not owned
    bool m_rubberBand = false;
    QPoint m_grab;
    QRect m_startRect;
};
