// The sample chart as a new user meets it in the program's window: its
// views, what its boxes show and how they look, and the marks of the
// current box as the keyboard moves it.
#include "app/CommandIds.h"
#include "app/MainFrame.h"
#include "app/ProgramDocument.h"
#include "app/ViewBar.h"
#include "app/tests/AppFixture.h"
#include "app/tests/SheetDropRunner.h"
#include "charts/sheet/MyGridCtrl.h"
#include "charts/sheet/ProjectTaskSheetView.h"
#include "charts/tree/ProjectVOKView.h"
#include "model/fields/FieldIds.h"
#include "styles/TaskSheetViewStyle.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>

#include <functional>

namespace {

const QColor kRed(255, 0, 0);

bool IsRed(QRgb pixel)
{
    return qRed(pixel) > 200 && qGreen(pixel) < 80 && qBlue(pixel) < 80;
}

bool IsYellowGround(QRgb pixel)
{
    return qRed(pixel) > 240 && qGreen(pixel) > 230 && qBlue(pixel) > 180 && qBlue(pixel) < 225;
}

// The pixels of the outline of a rectangle that satisfy a test.
int CountOnOutline(const QImage& image, const QRect& rect, const std::function<bool(QRgb)>& test)
{
    int count = 0;
    const auto at = [&](int x, int y) {
        if (image.rect().contains(x, y) && test(image.pixel(x, y)))
            ++count;
    };
    for (int x = rect.left(); x <= rect.right(); ++x) {
        at(x, rect.top());
        at(x, rect.bottom());
    }
    for (int y = rect.top() + 1; y < rect.bottom(); ++y) {
        at(rect.left(), y);
        at(rect.right(), y);
    }
    return count;
}

int CountInside(const QImage& image, const QRect& rect, const std::function<bool(QRgb)>& test)
{
    int count = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            count += image.rect().contains(x, y) && test(image.pixel(x, y)) ? 1 : 0;
    return count;
}

// Runs of red pixels along a row from x0 to x1.
int RedRuns(const QImage& image, int y, int x0, int x1)
{
    int runs = 0;
    bool inRun = false;
    for (int x = x0; x <= x1; ++x) {
        const bool red = IsRed(image.pixel(x, y));
        runs += red && !inRun ? 1 : 0;
        inRun = red;
    }
    return runs;
}

class SampleChartTest : public StartedApp
{
protected:
    void StartOnSample()
    {
        Start({CopyOfSample()});
        frame = GetMainFrame();
        frame->showNormal();
        frame->resize(2000, 800); // the whole overview, unscrolled
        ASSERT_TRUE(WaitFor([&] { return frame->PaneText(1) == QStringLiteral("14 Tasks"); }));
        view = dynamic_cast<CProjectVOKView*>(frame->GetActiveView());
        ASSERT_NE(view, nullptr);
    }

    LumTreeHandle Item(int task) const { return view->ItemOfTask(task); }

    // A part of a task's box in the main window's pixels.
    QRect BoxInFrame(int task, int part = LTPART::BOX) const
    {
        LumTreeRect box;
        EXPECT_TRUE(view->Chart().GetPartRect(Item(task), part, box));
        const QPoint origin = view->ChartWindow()->viewport()->mapTo(frame, QPoint(0, 0));
        return QRect(origin + QPoint(box.left, box.top), origin + QPoint(box.right - 1, box.bottom - 1));
    }

    // What the window shows on the screen now: only the parts repainted
    // since the last look have changed.
    QImage OnScreen() const
    {
        QCoreApplication::processEvents();
        return frame->screen()->grabWindow(frame->winId()).toImage();
    }

    void SendMouse(QEvent::Type type, const QPointF& at, Qt::MouseButton button,
                   Qt::KeyboardModifiers keys = {})
    {
        QWidget* viewport = view->ChartWindow()->viewport();
        const Qt::MouseButtons buttons =
            type == QEvent::MouseButtonPress ? Qt::MouseButtons(button) : Qt::NoButton;
        QMouseEvent event(type, at, viewport->mapToGlobal(at), button, buttons, keys);
        QCoreApplication::sendEvent(viewport, &event);
    }
    // Moves the mouse to the middle of a task's box and clicks it.
    void ClickBox(int task, Qt::KeyboardModifiers keys = {})
    {
        LumTreeRect box;
        ASSERT_TRUE(view->Chart().GetPartRect(Item(task), LTPART::BOX, box));
        const QPointF at((box.left + box.right) / 2.0, (box.top + box.bottom) / 2.0);
        SendMouse(QEvent::MouseMove, at, Qt::NoButton);
        SendMouse(QEvent::MouseButtonPress, at, Qt::LeftButton, keys);
        SendMouse(QEvent::MouseButtonRelease, at, Qt::LeftButton, keys);
    }
    void PressKey(int key)
    {
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : view->ChartWindow();
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &release);
    }

    // The ring where the view marks the current (and the hot) box.
    int RedMarksAround(const QImage& shot, int task) const
    {
        int count = 0;
        for (int gap = 3; gap <= 5; ++gap)
            count +=
                CountOnOutline(shot, BoxInFrame(task, LTPART::OUTER).adjusted(-gap, -gap, gap, gap), IsRed);
        return count;
    }

    CMainFrame* frame = nullptr;
    CProjectVOKView* view = nullptr;
};

// Tasks of the sample: 0 the project, 1 "Planning", 2 "Choose the new
// office" (critical), 3 "Sign the lease" (critical), 6 "Order furniture"
// (not critical), 13 the milestone "Office open" (critical).
TEST_F(SampleChartTest, ShowsTheProjectBoxFieldsInTheBoxesAndTheBorderOfEachKindOfTask)
{
    StartOnSample();
    const CLumTreeCtrl& chart = view->Chart();
    // The project's own box comes first, above the phases.
    EXPECT_EQ(view->TaskOfItem(chart.GetNextItem(LTGN::FIRSTDISPLAY, 0)), 0);
    EXPECT_EQ(chart.GetItemText(Item(0)).split(QLatin1Char('\t'), Qt::SkipEmptyParts),
              QStringList({"0", "Office Move", "16d", "9/2/2024", "9/23/2024"}));
    EXPECT_EQ(chart.GetItemText(Item(3)).split(QLatin1Char('\t'), Qt::SkipEmptyParts),
              QStringList({"3", "Sign the lease", "1d", "9/9/2024", "9/9/2024"}));
    LumTreeRect project, phase;
    ASSERT_TRUE(chart.GetPartRect(Item(0), LTPART::BOX, project));
    ASSERT_TRUE(chart.GetPartRect(Item(1), LTPART::BOX, phase));
    EXPECT_LT(project.bottom, phase.top);

    // Look at the boxes on the screen as the user sees them.
    const QImage shot = OnScreen();
    shot.save(QStringLiteral("tessival-sample.png")); // beside the tests, under build/, to look at
    const QRect critical = BoxInFrame(2), plain = BoxInFrame(6), milestone = BoxInFrame(13);
    std::printf("shot %dx%d critical %d,%d plain %d,%d milestone %d,%d\n", shot.width(), shot.height(),
                critical.x(), critical.y(), plain.x(), plain.y(), milestone.right(), milestone.bottom());
    ASSERT_TRUE(shot.rect().contains(critical) && shot.rect().contains(plain) &&
                shot.rect().contains(milestone));
    // Critical: a red border all round; not critical: none.
    EXPECT_GT(CountOnOutline(shot, critical, IsRed), critical.width() + critical.height());
    EXPECT_EQ(CountOnOutline(shot, plain.adjusted(-1, -1, 1, 1), IsRed) + CountOnOutline(shot, plain, IsRed),
              0);
    // The milestone: a double border on a yellow ground.
    EXPECT_GT(CountInside(shot, milestone, IsYellowGround), milestone.width() * milestone.height() / 3);
    EXPECT_EQ(RedRuns(shot, milestone.center().y(), milestone.left() - 2, milestone.left() + 8), 2);
    EXPECT_EQ(RedRuns(shot, critical.center().y(), critical.left() - 2, critical.left() + 8), 1);
}

TEST_F(SampleChartTest, ItsSecondViewListsEachPhasesTasksBelowIt)
{
    StartOnSample();
    QComboBox* combo = frame->ViewBar()->Combo();
    ASSERT_TRUE(WaitFor([&] { return combo->count() == 3; })); // with the network view
    EXPECT_EQ(combo->currentText(), QStringLiteral("Overview"));
    EXPECT_TRUE(view->Chart().GetShowRoot()); // the project's box
    // Across in the overview...
    LumTreeRect first, second;
    ASSERT_TRUE(view->Chart().GetPartRect(Item(2), LTPART::BOX, first));
    ASSERT_TRUE(view->Chart().GetPartRect(Item(3), LTPART::BOX, second));
    EXPECT_EQ(first.top, second.top);
    EXPECT_LT(first.right, second.left);

    combo->setCurrentIndex(combo->findText(QStringLiteral("Phase lists")));
    frame->ExecuteCommand(Ctl::ViewCombo);
    view = dynamic_cast<CProjectVOKView*>(frame->GetActiveView());
    ASSERT_NE(view, nullptr);
    // ...one below the other here, without the project's box.
    EXPECT_FALSE(view->Chart().GetShowRoot());
    ASSERT_TRUE(view->Chart().GetPartRect(Item(2), LTPART::BOX, first));
    ASSERT_TRUE(view->Chart().GetPartRect(Item(3), LTPART::BOX, second));
    EXPECT_EQ(first.left, second.left);
    EXPECT_LT(first.bottom, second.top);
    EXPECT_EQ(view->Chart().GetItemText(Item(3)).split(QLatin1Char('\t'), Qt::SkipEmptyParts),
              QStringList({"3", "Sign the lease", "1d"}));
}

TEST_F(SampleChartTest, AKeyboardMoveTakesTheRedFrameFromTheOldBoxToTheNewOnScreen)
{
    StartOnSample();
    view->Chart().EnsureVisible(Item(2));
    ClickBox(2);
    // The mouse rests on the box it clicked.
    ASSERT_TRUE(WaitFor([&] { return view->GetHotItem() == Item(2); }));
    const QImage before = OnScreen();
    EXPECT_GT(RedMarksAround(before, 2), 0);
    EXPECT_EQ(RedMarksAround(before, 3), 0);

    PressKey(Qt::Key_Right);
    ASSERT_EQ(view->Chart().GetNextItem(LTGN::CURRENT, 0), Item(3));
    const QImage after = OnScreen();
    after.save(QStringLiteral("tessival-keyboard-move.png"));
    EXPECT_EQ(RedMarksAround(after, 2), 0);
    EXPECT_GT(RedMarksAround(after, 3), 0);

    // A selection made with Ctrl goes from the screen with the next plain click.
    ClickBox(6, Qt::ControlModifier);
    const QRect selected = BoxInFrame(6).adjusted(-12, -12, 12, 12);
    const auto isSelectionBlue = [](QRgb pixel) { return qBlue(pixel) > 180 && qRed(pixel) < 60; };
    EXPECT_GT(CountInside(OnScreen(), selected, isSelectionBlue), 0);
    ClickBox(3);
    EXPECT_EQ(CountInside(OnScreen(), selected, isSelectionBlue), 0);
}

// A row dragged in the sheet of the sample, at once after the sheet opens:
// its 14 rows fit in the window, so the first stays at the top, and the
// focus goes with the moved task.
TEST_F(SampleChartTest, ARowDraggedInItsSheetLeavesEveryRowInSight)
{
    StartOnSample();
    frame->resize(1000, 600);
    ASSERT_TRUE(frame->ExecuteCommand(Cmd::TaskSheetView));
    auto* sheet = dynamic_cast<CProjectTaskSheetView*>(frame->GetActiveView());
    ASSERT_NE(sheet, nullptr);
    CMyGridCtrl& grid = *sheet->Grid();
    const int name = sheet->CurrentStyle().FindColumnOfField(FieldId::Name);
    const QString moved = grid.GetItemText(3, name);
    grid.SetSelectedRange(3, 1, 3, grid.GetColumnCount() - 1);
    grid.UpdateFullSelection();
    QRect target;
    grid.GetCellRect(6, name, target);
    {
        const CSheetDropRunner drop(*sheet, target.center());
        sheet->OnDragStart(GridMouseRowDragPending, QPoint());
    }
    EXPECT_EQ(grid.GetItemText(5, name), moved) << "moved before the target";
    EXPECT_EQ(grid.GetFocusCell().row, 5) << "the focus goes with the moved task";
    QCoreApplication::processEvents();
    EXPECT_EQ(grid.GetTopLeftNonFixedCell(true).row, 1) << "nothing scrolled out of sight";
    frame->grab().save(QStringLiteral("tessival-sample-drag.png"));
}

} // namespace
