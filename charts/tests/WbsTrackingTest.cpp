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
    ASSERT_EQ(view->ResizeModeAt(from), -1);
    ASSERT_EQ(view->ResizeModeAt(to), -1);
    ASSERT_EQ(DarkPixelsOnRow(to.y(), to.x(), from.x()), 0);
    Press(from);
    Move(to);
    ASSERT_TRUE(view->BandTracker().IsTracking());
    EXPECT_EQ(view->BandTracker().Rect(), QRect(to, from));
    EXPECT_GT(DarkPixelsOnRow(to.y(), to.x(), from.x()), 20) << "the band's top edge";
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

} // namespace
