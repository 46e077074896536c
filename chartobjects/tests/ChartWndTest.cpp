#include "chartobjects/ChartWnd.h"

#include "RecordingDC.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>

#include <vector>

namespace {

// A window that draws one filled square and remembers how it was asked to draw.
class SquareWnd : public CChartWnd
{
public:
    using CChartWnd::CChartWnd;
    void DoDraw(CChartDC& dc, const CChartRect& rect, CChartPoint shift, bool screen) override
    {
        lastRect = rect;
        lastShift = shift;
        lastScreen = screen;
        dc.SetPen(ChartPen::None, 0, 0);
        dc.SetBrush(0x0000FF);
        dc.Rectangle({100 + shift.x, 100 + shift.y, 200 + shift.x, 200 + shift.y});
    }
    CChartRect lastRect;
    CChartPoint lastShift;
    int lastScreen = -1;
};

// 96 pixels per inch offscreen and 144 units per inch: a 480 x 320 client shows 720 x 480 units.
struct ChartWndFixture : ::testing::Test
{
    QWidget parent;
    SquareWnd wnd;

    ChartWndFixture()
    {
        const CChartRect place{0, 0, 480 + wnd.VerticalScrollBar()->sizeHint().width(),
                               320 + wnd.HorizontalScrollBar()->sizeHint().height()};
        wnd.Create(&parent, 7, &place, CChartWnd::StyleVisible);
        wnd.SetChartRect({0, 0, 5000, 4000});
    }
};

TEST_F(ChartWndFixture, CreateMakesAChildOnceAndOnlyUnderAParent)
{
    EXPECT_EQ(wnd.parentWidget(), &parent);
    EXPECT_EQ(wnd.GetDlgCtrlID(), 7);
    EXPECT_EQ(wnd.GetStyle(), unsigned(CChartWnd::StyleVisible | CChartWnd::StyleChild));
    EXPECT_FALSE(wnd.isHidden());
    EXPECT_EQ(wnd.View().GetWindowExtent(),
              (CChartPoint{MulDiv(144, 480, wnd.logicalDpiX()), MulDiv(144, 320, wnd.logicalDpiY())}));
    // A second Create and one without a parent change nothing.
    QWidget other;
    EXPECT_FALSE(wnd.Create(&other, 9, nullptr, 0));
    EXPECT_EQ(wnd.parentWidget(), &parent);
    EXPECT_EQ(wnd.GetDlgCtrlID(), 7);
    SquareWnd orphan;
    EXPECT_FALSE(orphan.Create(nullptr, 3, nullptr, CChartWnd::StyleVisible));
    EXPECT_EQ(orphan.GetDlgCtrlID(), 0);
    // Without a rectangle the window keeps Qt's default placement, and stays hidden unless asked.
    const QRect before = orphan.geometry();
    EXPECT_TRUE(orphan.Create(&other, 3, nullptr, 0));
    EXPECT_EQ(orphan.geometry(), before);
    EXPECT_TRUE(orphan.isHidden());
}

TEST_F(ChartWndFixture, ScrollBarRequestsMoveTheView)
{
    const CChartPoint line = wnd.View().GetLineStep();
    const CChartPoint page = wnd.View().GetPageStep();
    const CChartPoint min = wnd.View().GetScrollMin();
    const CChartPoint max = wnd.View().GetScrollMax();
    struct Row
    {
        const char* name;
        Qt::Orientation bar;
        int code;
        int position;
        CChartPoint expected;
    };
    wnd.ShiftWindowAbs(min.x, min.y);
    const Row rows[] = {
        {"line right", Qt::Horizontal, CChartWnd::LineDown, 0, {min.x + line.x, min.y}},
        {"page down", Qt::Vertical, CChartWnd::PageDown, 0, {min.x + line.x, min.y + page.y}},
        {"line up", Qt::Vertical, CChartWnd::LineUp, 0, {min.x + line.x, min.y + page.y - line.y}},
        {"thumb track", Qt::Horizontal, CChartWnd::ThumbTrack, 600, {600, min.y + page.y - line.y}},
        {"bottom", Qt::Vertical, CChartWnd::Bottom, 0, {600, max.y}},
        {"page left past the start", Qt::Horizontal, CChartWnd::PageUp, 0, {min.x, max.y}},
        {"end of scrolling: nothing", Qt::Horizontal, CChartWnd::EndScroll, 0, {min.x, max.y}},
        {"right end", Qt::Horizontal, CChartWnd::Bottom, 0, {max.x, max.y}},
        {"top", Qt::Vertical, CChartWnd::Top, 0, {max.x, min.y}},
    };
    for (const Row& r : rows) {
        wnd.OnScroll(r.bar, r.code, r.position);
        EXPECT_EQ(wnd.View().GetVisibleRect().TopLeft(), r.expected) << r.name;
    }

    // The bars themselves: a click on the arrow moves one line step and the bar follows the view.
    QScrollBar& across = *wnd.HorizontalScrollBar();
    wnd.ShiftWindowAbs(min.x, min.y);
    across.triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(wnd.View().GetVisibleRect().left, min.x + line.x);
    EXPECT_EQ(across.value(), min.x + line.x);
    across.triggerAction(QAbstractSlider::SliderToMaximum);
    EXPECT_EQ(wnd.View().GetVisibleRect().left, max.x);
    EXPECT_EQ(across.value(), max.x);
    // Set from outside, the bar is a thumb position.
    across.setValue(1200);
    EXPECT_EQ(wnd.View().GetVisibleRect().left, 1200);
}

TEST_F(ChartWndFixture, PrepareDCMapsTheVisibleRectangleOntoTheClient)
{
    wnd.ShiftWindowAbs(300, 200);
    QImage image(480, 320, QImage::Format_RGB32);
    QPainter painter(&image);
    wnd.PrepareDC(painter);
    const CChartRect& visible = wnd.View().GetVisibleRect();
    EXPECT_EQ(painter.transform().map(QPointF(visible.left, visible.top)), QPointF(0, 0));
    EXPECT_EQ(painter.transform().map(QPointF(visible.right, visible.bottom)), QPointF(480, 320));
    EXPECT_EQ(wnd.ToPhysical({visible.right, visible.bottom}), (CChartPoint{480, 320}));
    EXPECT_EQ(wnd.ToLogical({0, 0}), visible.TopLeft());
}

TEST_F(ChartWndFixture, PaintsTheUpdateRectangleForTheScreen)
{
    wnd.SetBkCol(0x00FF00);
    wnd.ShiftWindowAbs(0, 0);
    const QImage shot = wnd.grab(QRect(0, 0, 480, 320)).toImage();
    EXPECT_EQ(wnd.lastScreen, 1);
    EXPECT_EQ(wnd.lastShift, (CChartPoint{0, 0}));
    EXPECT_TRUE(wnd.lastRect.left <= 0 && wnd.lastRect.right >= 720) << wnd.lastRect.right;
    // The square at 100..200 units is 66..133 pixels; everything else is the background.
    const CChartPoint inside = wnd.ToPhysical({150, 150});
    EXPECT_EQ(shot.pixelColor(inside.x, inside.y), QColor(255, 0, 0));
    EXPECT_EQ(shot.pixelColor(300, 250), QColor(0, 255, 0));
}

TEST_F(ChartWndFixture, APaletteIsRealisedWhenAskedAndWhenAnotherChangesIt)
{
    wnd.SetBkCol(0xF0F0F0);
    EXPECT_EQ(wnd.GetDrawnBkCol(), 0xF0F0F0u);
    EXPECT_FALSE(wnd.OnQueryNewPalette()); // no palette: nothing to realise
    const std::vector<ChartColor> greys{0x000000, 0x808080, 0xFFFFFF};
    wnd.SetPalette(&greys);
    EXPECT_TRUE(wnd.OnQueryNewPalette());
    EXPECT_FALSE(wnd.OnQueryNewPalette()); // realised already
    EXPECT_EQ(wnd.GetDrawnBkCol(), 0xFFFFFFu);
    const QImage shot = wnd.grab(QRect(0, 0, 40, 40)).toImage();
    EXPECT_EQ(shot.pixelColor(30, 30), QColor(255, 255, 255));

    // The window's own realisation is no news; another's (or the application's) realises again.
    const std::vector<ChartColor> dark{0x000000, 0x202020};
    wnd.SetPalette(&dark);
    wnd.OnPaletteChanged(&wnd);
    EXPECT_EQ(wnd.GetDrawnBkCol(), 0xFFFFFFu);
    QEvent change(QEvent::PaletteChange);
    QApplication::sendEvent(&wnd, &change);
    EXPECT_EQ(wnd.GetDrawnBkCol(), 0x202020u);
    EXPECT_EQ(wnd.RealizePalette(), 0);
    // Taken away, the palette stops mapping colours with the next paint.
    wnd.SetPalette(nullptr);
    const QImage plain = wnd.grab(QRect(0, 0, 40, 40)).toImage();
    EXPECT_EQ(plain.pixelColor(30, 30), QColor(0xF0, 0xF0, 0xF0));
    EXPECT_EQ(wnd.GetDrawnBkCol(), 0xF0F0F0u);
    EXPECT_EQ(wnd.RealizePalette(), 0);
}

TEST_F(ChartWndFixture, TheWindowKeepsItsScrollKeysAndTab)
{
    EXPECT_EQ(CChartWnd::GetDlgCode(), unsigned(CChartWnd::WantArrows | CChartWnd::WantAllKeys));
    for (int key : {int(Qt::Key_Left), int(Qt::Key_PageDown), int(Qt::Key_End)}) {
        QKeyEvent overrideEvent(QEvent::ShortcutOverride, key, Qt::NoModifier);
        overrideEvent.ignore();
        QApplication::sendEvent(&wnd, &overrideEvent);
        EXPECT_TRUE(overrideEvent.isAccepted()) << key;
    }
    QKeyEvent letter(QEvent::ShortcutOverride, Qt::Key_A, Qt::ControlModifier);
    letter.ignore();
    QApplication::sendEvent(&wnd, &letter);
    EXPECT_FALSE(letter.isAccepted());

    // Scroll keys are the window's own; any other key goes on to the parent.
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QApplication::sendEvent(&wnd, &down);
    EXPECT_TRUE(down.isAccepted());
    QKeyEvent other(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier);
    QApplication::sendEvent(&wnd, &other);
    EXPECT_FALSE(other.isAccepted());
}

// With the border style a line runs round the window and the client area lies inside it.
TEST(ChartWndBorder, TheBorderStyleFramesTheClientArea)
{
    QWidget parent;
    SquareWnd wnd;
    const int barWidth = wnd.VerticalScrollBar()->sizeHint().width();
    const int barHeight = wnd.HorizontalScrollBar()->sizeHint().height();
    const CChartRect place{0, 0, 482 + barWidth, 322 + barHeight};
    ASSERT_TRUE(wnd.Create(&parent, 1, &place, CChartWnd::StyleVisible | CChartWnd::StyleBorder));
    wnd.SetBkCol(0x00FF00);
    wnd.SetChartRect({0, 0, 5000, 4000});
    wnd.ShiftWindowAbs(0, 0);
    // The client area is 480 x 320 pixels.
    EXPECT_EQ(wnd.View().GetWindowExtent(),
              (CChartPoint{MulDiv(144, 480, wnd.logicalDpiX()), MulDiv(144, 320, wnd.logicalDpiY())}));
    EXPECT_EQ(wnd.VerticalScrollBar()->geometry(), QRect(481, 1, barWidth, 320));
    const QImage shot = wnd.grab().toImage();
    const QColor frame = wnd.palette().color(QPalette::WindowText);
    EXPECT_EQ(shot.pixelColor(0, 0), frame);
    EXPECT_EQ(shot.pixelColor(300, 320), QColor(0, 255, 0)); // the client's last row
    EXPECT_EQ(shot.pixelColor(300, 321 + barHeight), frame);
    // The corner between the bars is the window's own colour.
    EXPECT_EQ(shot.pixelColor(482 + barWidth / 2, 322 + barHeight / 2),
              wnd.palette().color(QPalette::Window));
    // The square at 100..200 units, seen through the border's offset.
    const CChartPoint inside = wnd.ToPhysical({150, 150});
    EXPECT_EQ(shot.pixelColor(inside.x + 1, inside.y + 1), QColor(255, 0, 0));
    EXPECT_EQ(wnd.ClientPixel(QPointF(inside.x + 1, inside.y + 1)), inside);
}

} // namespace
