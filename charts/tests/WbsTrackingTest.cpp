#include "charts/tests/WbsEditTestSupport.h"

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>

namespace {

// Drags through the work-breakdown chart's window: the band the left
// button draws shows in the window's paint while the button is held, and a
// line's end stays inside the window.
class WbsTrackingTest : public WbsEditTest
{
protected:
    WbsTrackingTest()
    {
        view->show();
        viewport = view->ChartWindow()->viewport();
    }
    ~WbsTrackingTest() override { CProjectVOKView::SetInsertDragMode(false); }

    void Mouse(QEvent::Type type, const QPoint& at, Qt::MouseButton button, Qt::MouseButtons held)
    {
        QMouseEvent event(type, QPointF(at), viewport->mapToGlobal(QPointF(at)), button, held,
                          Qt::NoModifier);
        QApplication::sendEvent(viewport, &event);
    }
    void Press(const QPoint& at) { Mouse(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton); }
    void Move(const QPoint& at) { Mouse(QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton); }
    void Release(const QPoint& at) { Mouse(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton); }

    // The dark pixels of the window's picture along a row, from x0 to x1.
    int DarkPixelsOnRow(int y, int x0, int x1) const
    {
        const QImage image = viewport->grab().toImage();
        int count = 0;
        for (int x = x0; x <= x1; ++x)
            count += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
        return count;
    }

    QWidget* viewport = nullptr;
};

TEST_F(WbsTrackingTest, TheRubberBandShowsInThePaintWhileDrawnAndEscapeDropsIt)
{
    // Empty space at the bottom right of the window.
    const QPoint from(viewport->width() - 10, viewport->height() - 10);
    const QPoint to(viewport->width() - 120, viewport->height() - 70);
    ASSERT_EQ(view->ResizeModeAt(from), WbsEdit::BoxResize::Off);
    ASSERT_EQ(view->ResizeModeAt(to), WbsEdit::BoxResize::Off);
    ASSERT_EQ(DarkPixelsOnRow(to.y(), to.x(), from.x()), 0);
    Press(from);
    Move(to);
    ASSERT_TRUE(view->BandTracker().IsTracking());
    EXPECT_EQ(view->BandTracker().Rect(), QRect(to, from));
    EXPECT_GT(DarkPixelsOnRow(to.y(), to.x(), from.x()), 20) << "the band's top edge";
    viewport->grab().save(QStringLiteral("tessival-rubber-band.png")); // beside the tests, to look at
    Release(to);
    EXPECT_FALSE(view->BandTracker().IsTracking());
    EXPECT_EQ(DarkPixelsOnRow(to.y(), to.x(), from.x()), 0) << "gone with the release";

    // Escape ends a band around boxes without selecting them.
    view->Chart().ClearSelection();
    const QRect both = BoxOf(5).united(BoxOf(6)).adjusted(-3, -3, 3, 3);
    Press(both.topLeft());
    Move(both.bottomRight());
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(view->ChartWindow(), &escape);
    EXPECT_FALSE(view->BandTracker().IsTracking());
    Release(both.bottomRight());
    EXPECT_TRUE(SelectedIds().empty());
}

TEST_F(WbsTrackingTest, AnInsertDragsLineStopsAtTheWindowsEdgeAndItsDirectionInserts)
{
    CProjectVOKView::SetInsertDragMode(true);
    MakeCurrent(7);
    const int tasks = document.GetProject().GetTaskCount();
    const QPoint from = BoxOf(7).center();
    Press(from);
    ASSERT_TRUE(view->InsertTracker().IsTracking());
    Move(QPoint(from.x(), viewport->height() + 400)); // far below the window
    EXPECT_EQ(view->InsertTracker().Second(), QPoint(from.x(), viewport->height() - 1));
    EXPECT_EQ(view->InsertTracker().First(), from);
    EXPECT_EQ(view->InsertTracker().TrackCursorId(true), CLineTracker::CursorDown);
    Release(QPoint(from.x(), viewport->height() + 400));
    EXPECT_FALSE(view->InsertTracker().IsTracking());
    EXPECT_EQ(document.GetProject().GetTaskCount(), tasks + 1) << "Insert Task Below";

    // A click is no drag: nothing is inserted.
    MakeCurrent(7);
    Press(BoxOf(7).center());
    Release(BoxOf(7).center() + QPoint(3, 2));
    EXPECT_EQ(document.GetProject().GetTaskCount(), tasks + 1);
}

// A box dragged by its border moves along that border's axis only, and no
// further back than its offset reaches 0; its frame shows hatched.
TEST_F(WbsTrackingTest, ABorderDragStaysOnItsAxisAndStopsWhereTheOffsetEnds)
{
    MakeCurrent(7);
    const QRect box = BoxOf(7);
    const QPoint onRight(box.right() - 1, box.center().y());
    ASSERT_EQ(view->ResizeModeAt(onRight), WbsEdit::BoxResize::Across);
    Press(onRight);
    const CChartTracker& tracker = view->BorderTracker();
    ASSERT_TRUE(tracker.IsTracking());
    const QRect start = tracker.StartRect();
    EXPECT_TRUE(start.contains(box));
    Move(onRight + QPoint(-60, 25)); // back past an offset of 0, and down
    EXPECT_EQ(tracker.Rect().top(), start.top()) << "not across";
    EXPECT_GT(tracker.Rect().left(), start.left() - 60) << "stopped where the offset ends";
    const int furthestBack = tracker.Rect().left();
    Move(onRight + QPoint(-90, 0));
    EXPECT_EQ(tracker.Rect().left(), furthestBack);
    Move(onRight + QPoint(30, 25));
    EXPECT_EQ(tracker.Rect(), start.translated(30, 0));
    const QImage image = viewport->grab().toImage();
    int dark = 0;
    const QRect moved = tracker.Rect();
    for (int x = moved.left(); x < moved.left() + 6; ++x)
        dark += qGray(image.pixel(x, moved.center().y())) < 128 ? 1 : 0;
    EXPECT_GT(dark, 0) << "the hatched frame";
    const int actions = document.GetHistory().GetCount();
    Release(onRight + QPoint(30, 25));
    EXPECT_FALSE(tracker.IsTracking());
    EXPECT_EQ(document.GetHistory().GetCount(), actions + 1) << "one Position Box";
}

} // namespace
