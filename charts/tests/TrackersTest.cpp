#include "charts/lumtreeview/Trackers.h"

#include <gtest/gtest.h>

#include <QCursor>
#include <QImage>
#include <QPainter>

#include <vector>

namespace {

// A window 200 x 100 that counts what the trackers tell it and can scroll
// a given number of lines each way.
class CTrackWindowDouble : public ITrackedWindow
{
public:
    QRect TrackClientRect() const override { return QRect(0, 0, 200, 100); }
    bool TrackScroll(int direction, bool doIt) override
    {
        // One budget serves both directions. Once it is used up, a scroll is refused whether it is
        // asked about or carried out.
        if (linesLeft <= 0)
            return false;
        // With doIt false the call is a question: it answers true without using up a line or
        // recording a scroll.
        if (doIt) {
            --linesLeft;
            scrolls.push_back(direction);
        }
        return true;
    }
    void OnTrackPoint(const QPoint& point) override { told.push_back(point); }
    void OnTrackEnded() override { ++ended; }
    // The 1000 added here is taken off again by AfterTrackScroll, so a point comes out right only
    // if both calls reach it. A y of 50 becomes 1050, then 40. Both methods need an array of two
    // points.
    void BeforeTrackScroll(QPoint* points) override
    {
        // The contents move 10 pixels for each line: the ends keep their place.
        for (int i = 0; i < 2; ++i)
            points[i] += QPoint(0, 1000);
    }
    void AfterTrackScroll(QPoint* points) override
    {
        for (int i = 0; i < 2; ++i)
            points[i] -= QPoint(0, 1010);
    }
    void UpdateTrackBand() override { ++updates; }
    void SetTrackCursor(const QCursor* cursor) override { hasCursor = cursor != nullptr; }

    int linesLeft = 0;
    std::vector<int> scrolls;
    std::vector<QPoint> told;
    int ended = 0;
    int updates = 0;
    bool hasCursor = false;
};

TEST(TrackersTest, DragDirections)
{
    const QPoint from(100, 100);
    struct Row
    {
        const char* name;
        QPoint to;
        int direction;
    };
    // The limit lies between 4 and 5 pixels: a move of 4 across and 4 up is still a click, while 5
    // across is a drag. The longer axis decides, so 3 across and 8 up gives Up.
    const Row rows[] = {
        {"a click", {104, 96}, TrackDir::None},
        {"left", {90, 102}, TrackDir::Left},
        {"right", {105, 100}, TrackDir::Right},
        {"mainly up", {103, 92}, TrackDir::Up},
        {"down", {100, 130}, TrackDir::Down},
        {"a tie goes across", {110, 110}, TrackDir::Right},
        {"a tie to the left", {90, 90}, TrackDir::Left},
    };
    for (const Row& row : rows)
        EXPECT_EQ(GetDragDirection(from, row.to), row.direction) << row.name;
}

TEST(TrackersTest, LineHitTest)
{
    CLineTracker tracker;
    tracker.SetPoints(QPoint(10, 10), QPoint(110, 10));
    struct Row
    {
        const char* name;
        QPoint point;
        int hit;
    };
    // The first row is also just 3 pixels from the line, so handles must win over the line. At 9
    // pixels across the line is hit and at 11 it is missed, but 9 pixels past its end already
    // misses: the tolerance does not lengthen the line.
    const Row rows[] = {
        {"first handle", {13, 13}, CLineTracker::FirstEnd},
        {"second handle", {107, 7}, CLineTracker::SecondEnd},
        {"on the line", {60, 10}, CLineTracker::WholeLine},
        {"within the tolerance", {60, 19}, CLineTracker::WholeLine},
        {"past the tolerance", {60, 21}, CLineTracker::NoHandle},
        {"beyond the end", {119, 10}, CLineTracker::NoHandle},
    };
    for (const Row& row : rows)
        EXPECT_EQ(tracker.HitTest(row.point.x(), row.point.y()), row.hit) << row.name;

    // A slanted line: the distance across it counts, not the axes'.
    tracker.SetPoints(QPoint(0, 0), QPoint(100, 100));
    // This point is 10 / sqrt(2), about 7 pixels, from the diagonal; the next one is 40 / sqrt(2),
    // about 28.
    EXPECT_EQ(tracker.HitTest(55, 45), CLineTracker::WholeLine);
    EXPECT_EQ(tracker.HitTest(70, 30), CLineTracker::NoHandle);
    // A line of no length is hit only at its handles.
    tracker.SetPoints(QPoint(50, 50), QPoint(50, 50));
    EXPECT_EQ(tracker.HitTest(52, 52), CLineTracker::FirstEnd);
    // At 8 pixels off, a real line would still be hit, as the 9 pixel row above shows.
    EXPECT_EQ(tracker.HitTest(50, 58), CLineTracker::NoHandle);
}

TEST(TrackersTest, TheMovingEndIsClampedIntoTheBoundsAndCancelPutsTheLineBack)
{
    CTrackWindowDouble window;
    CLineTracker tracker;
    tracker.SetPoints(QPoint(20, 20), QPoint(60, 40));
    tracker.SetBounds(QRect(10, 10, 100, 50)); // x 10-109, y 10-59
    // The three flags turn on, in order, telling the window about points, the direction cursor,
    // and automatic scrolling, as the tests here use them.
    ASSERT_TRUE(tracker.TrackHandle(window, 60, 40, CLineTracker::SecondEnd, true, false, false));
    EXPECT_EQ(tracker.ClipArea(), QRect(10, 10, 100, 50));
    tracker.MoveTo(QPoint(500, -30)); // far outside: the end stops at the corner
    EXPECT_EQ(tracker.Second(), QPoint(109, 10));
    EXPECT_EQ(tracker.First(), QPoint(20, 20));
    // The window is told the clamped point, not the raw pointer position.
    EXPECT_EQ(window.told, (std::vector<QPoint>{QPoint(109, 10)}));
    tracker.Cancel();
    EXPECT_FALSE(tracker.IsTracking());
    EXPECT_EQ(tracker.Second(), QPoint(60, 40));
    EXPECT_EQ(window.ended, 1);
    EXPECT_FALSE(window.hasCursor);

    // The whole line: both ends stay inside while the grab point goes on.
    ASSERT_TRUE(tracker.TrackHandle(window, 40, 30, CLineTracker::WholeLine, false, false, false));
    // The pointer moves by (260, 270), but the second end can go only from (60, 40) to (109, 59).
    // That shift of (49, 19) is applied to both ends, so the first lands on (69, 39) and the line
    // keeps its length and slope.
    tracker.MoveTo(QPoint(300, 300));
    EXPECT_TRUE(tracker.Finish(QPoint(300, 300)));
    EXPECT_EQ(tracker.First(), QPoint(69, 39));
    EXPECT_EQ(tracker.Second(), QPoint(109, 59));

    // Refusals: another handle, a line outside the bounds.
    EXPECT_FALSE(tracker.TrackHandle(window, 40, 30, 5, false, false, false));
    tracker.SetPoints(QPoint(0, 0), QPoint(60, 40));
    EXPECT_FALSE(tracker.TrackHandle(window, 0, 0, CLineTracker::FirstEnd, false, false, false));
    EXPECT_FALSE(tracker.IsTracking());
}

TEST(TrackersTest, WithoutBoundsANewLineStaysInTheWindowAndItsCursorShowsTheDirection)
{
    CTrackWindowDouble window;
    CLineTracker tracker;
    ASSERT_TRUE(tracker.Track(window, 100, 50, false, true, false));
    EXPECT_TRUE(window.hasCursor);
    tracker.MoveTo(QPoint(103, 47)); // within 5 pixels: no direction
    EXPECT_EQ(tracker.TrackCursorId(true), CLineTracker::CursorNone);
    tracker.MoveTo(QPoint(-40, 60));
    // With no bounds set, the window's client rectangle limits the end, so x stops at 0.
    EXPECT_EQ(tracker.Second(), QPoint(0, 60));
    EXPECT_EQ(tracker.TrackCursorId(true), CLineTracker::CursorLeft);
    EXPECT_EQ(tracker.TrackCursorId(false), CLineTracker::CursorTrack);
    EXPECT_TRUE(window.told.empty()) << "a drag without notify tells nothing";
    EXPECT_TRUE(tracker.Finish(QPoint(-40, 60)));
    // The end of a drag goes unreported too when notify is off.
    EXPECT_EQ(window.ended, 0);
    EXPECT_FALSE(tracker.Finish(QPoint(1, 1))) << "no drag runs any more";
}

TEST(TrackersTest, AutoScrollRunsWhileThePointerIsInTheOuterBandUntilTheWindowCannotScroll)
{
    CTrackWindowDouble window;
    window.linesLeft = 2;
    CLineTracker tracker;
    ASSERT_TRUE(tracker.Track(window, 100, 50, false, false, true));
    tracker.MoveTo(QPoint(150, 95)); // 5 pixels from the bottom
    EXPECT_EQ(tracker.PendingScroll(), TrackDir::Down);
    // Scrolling moves the contents under a still pointer, so the step has to pass the ends through
    // BeforeTrackScroll and AfterTrackScroll: y goes 50, 1050, 40.
    tracker.AutoScrollStep();
    // The first end stays on its place of the contents: 10 pixels up.
    EXPECT_EQ(tracker.First(), QPoint(100, 40));
    tracker.AutoScrollStep();
    tracker.AutoScrollStep(); // nothing left to scroll: the direction is dropped
    EXPECT_EQ(window.scrolls, (std::vector<int>{TrackDir::Down, TrackDir::Down}));
    EXPECT_EQ(tracker.PendingScroll(), TrackDir::None);
    tracker.MoveTo(QPoint(195, 50));
    // The window has no lines left here, yet a direction is pending: MoveTo sets it from the
    // position alone, and a refused step drops it.
    EXPECT_EQ(tracker.PendingScroll(), TrackDir::Right);
    tracker.MoveTo(QPoint(100, 50));
    EXPECT_EQ(tracker.PendingScroll(), TrackDir::None);
    tracker.Cancel();
}

TEST(TrackersTest, TheBandIsDrawnOnlyWhileADragRuns)
{
    CTrackWindowDouble window;
    CLineTracker line;
    QImage image(200, 100, QImage::Format_RGB32);
    const auto darkPixels = [&image] {
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                count += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
        return count;
    };
    // The painter goes out of scope when the lambda returns, which ends painting before the pixels
    // are read.
    const auto paint = [&image](const auto& tracker) {
        image.fill(Qt::white);
        QPainter painter(&image);
        tracker.Draw(painter);
    };
    ASSERT_TRUE(line.Track(window, 10, 50, false, false, false));
    line.MoveTo(QPoint(109, 50));
    paint(line);
    // Both ends are drawn: x from 10 to 109 makes 100 pixels.
    EXPECT_EQ(darkPixels(), 100) << "the line inverts the white under it";
    line.Finish(QPoint(109, 50));
    paint(line);
    EXPECT_EQ(darkPixels(), 0);

    CChartTracker band;
    ASSERT_TRUE(band.TrackRubberBand(window, 20, 20, false));
    band.MoveTo(QPoint(60, 40));
    paint(band);
    // A solid outline of 41 x 21 pixels would have 120 dark ones, so the limit leaves room for a
    // broken line.
    EXPECT_GT(darkPixels(), 40);
    EXPECT_EQ(image.pixel(40, 30), qRgb(255, 255, 255)) << "only the outline";
    band.Cancel();
    paint(band);
    EXPECT_EQ(darkPixels(), 0);
}

TEST(TrackersTest, AMovedRectangleStaysInsideItsBoundsAndOnItsAxes)
{
    CChartTracker tracker;
    tracker.m_bounds = QRect(0, 0, 100, 100);
    tracker.m_rect = QRect(40, 40, 20, 20);
    // Wider than its bounds: it ends with its right side on theirs.
    QRect wide(-10, 10, 150, 10);
    // A width of 150 cannot fit into 100, so one side must stick out; the right side is the one
    // brought to 99.
    tracker.AdjustRect(CChartTracker::MoveHandle, wide);
    EXPECT_EQ(wide.right(), 99);
    QRect other(-10, 10, 20, 10);
    tracker.AdjustRect(3, other);
    EXPECT_EQ(other.left(), -10) << "only the move handle is kept in";

    CTrackWindowDouble window;
    EXPECT_FALSE(tracker.Track(window, 5, 5, false)) << "not on the rectangle";
    tracker.m_horizontalMove = false;
    ASSERT_TRUE(tracker.Track(window, 50, 50, false));
    // The drag is (40, 150). The horizontal part is dropped, and the top stops at 80 because 80 +
    // 20 - 1 is 99, the last row of the bounds.
    tracker.MoveTo(QPoint(90, 200));
    EXPECT_EQ(tracker.Rect(), QRect(40, 80, 20, 20)) << "left and right stay; the bottom stops at the bounds";
    EXPECT_TRUE(tracker.Finish(QPoint(90, 200)));

    // Back to where it began: no change.
    tracker.m_horizontalMove = true;
    ASSERT_TRUE(tracker.Track(window, 50, 90, false));
    tracker.MoveTo(QPoint(70, 70));
    // Finish places the rectangle by its own point and compares it with the start, so the move in
    // between does not count as a change.
    EXPECT_FALSE(tracker.Finish(QPoint(50, 90)));
    EXPECT_EQ(tracker.Rect(), QRect(40, 80, 20, 20));
    // Escape puts it back.
    ASSERT_TRUE(tracker.Track(window, 50, 90, false));
    tracker.MoveTo(QPoint(10, 10));
    tracker.Cancel();
    EXPECT_EQ(tracker.Rect(), QRect(40, 80, 20, 20));
}

TEST(TrackersTest, ARubberBandFollowsThePointerEitherWay)
{
    CTrackWindowDouble window;
    CChartTracker band;
    ASSERT_TRUE(band.TrackRubberBand(window, 150, 80, false));
    band.MoveTo(QPoint(-50, 400));
    EXPECT_TRUE(band.Finish(QPoint(-50, 400)));
    // Unlike a line's end, the band is not held inside the window. Its corners are sorted, so
    // dragging to the left still gives a rectangle with left -50 and right 150.
    EXPECT_EQ(band.Rect(), QRect(QPoint(-50, 80), QPoint(150, 400)));
    // A click is no band.
    ASSERT_TRUE(band.TrackRubberBand(window, 10, 10, false));
    EXPECT_FALSE(band.Finish(QPoint(10, 10)));
}
} // namespace
