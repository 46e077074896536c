// Building a plan in the work-breakdown chart alone, through the program's
// window: a new chart, boxes inserted and named, a branch dragged, undo,
// save and open again.
#include "app/CommandIds.h"
#include "app/EntryBar.h"
#include "app/MainFrame.h"
#include "app/ProgramDocument.h"
#include "app/tests/AppFixture.h"
#include "app/tests/BoxDropRunner.h"
#include "app/tests/FileDialogAnswers.h"
#include "charts/tests/ChartViewTestSupport.h"
#include "charts/tests/CustomBoxAnswer.h"
#include "charts/tree/ProjectVOKView.h"
#include "document/ClipboardSource.h"
#include "model/fields/FieldIds.h"
#include "platform/tests/EventLoop.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>

namespace {

class WbsEditingTest : public StartedApp
{
protected:
    // Boxes that show their names alone, found by them.
    WbsEditingTest() { UsePlainViews(); }

    CProjectVOKView* View() const { return dynamic_cast<CProjectVOKView*>(GetMainFrame()->GetActiveView()); }
    CProgramDocument* Chart() const
    {
        return dynamic_cast<CProgramDocument*>(GetMainFrame()->GetActiveDocument());
    }

    void Run(int command) { ASSERT_TRUE(GetMainFrame()->ExecuteCommand(command)) << command; }

    // Types a name into the current box: the first key in the chart starts
    // the entry, the rest goes into the entry field, Enter stores it.
    void TypeName(const QString& name)
    {
        QWidget* chart = View()->ChartWindow();
        chart->setFocus();
        QKeyEvent first(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, name.left(1));
        QApplication::sendEvent(chart, &first);
        CEntryEdit* edit = GetMainFrame()->EntryBar()->Edit();
        edit->setText(name);
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(edit, &enter);
        QCoreApplication::processEvents();
    }

    // Types text as a user does, each key where the keyboard focus is: the
    // first, on the chart, starts the entry when the box's field takes typing.
    void TypeKeys(const QString& text)
    {
        QWidget* chart = View()->ChartWindow();
        chart->setFocus();
        for (const QChar c : text) {
            QWidget* focus = chart->window()->focusWidget();
            QKeyEvent press(QEvent::KeyPress, int(c.toUpper().unicode()), Qt::NoModifier, QString(c));
            QApplication::sendEvent(focus != nullptr ? focus : chart, &press);
        }
    }

    LumTreeHandle ItemNamed(const QString& name) const
    {
        for (const LumTreeHandle item : Items(View()->Chart()))
            if (View()->Chart().GetItemText(item) == name)
                return item;
        return 0;
    }

    void MakeCurrent(const QString& name)
    {
        const LumTreeHandle item = ItemNamed(name);
        ASSERT_NE(item, 0u) << name.toStdString();
        View()->Chart().SetCurrent(item);
    }

    std::vector<QString> Outline() const { return OutlineLines(View()->Chart()); }

    int RowNamed(const QString& name) const
    {
        const CProjectData& project = Chart()->GetProject();
        for (int row = 0; row < project.GetTaskCount(); ++row)
            if (project.GetTask(row)->GetText(FieldId::Name) == name)
                return row;
        return -1;
    }

    CRecordingUiServices ui;
    FileDialogAnswers dialogs;
};

TEST_F(WbsEditingTest, APlanBuiltInTheChartComesBackTheSameAfterSavingAndOpening)
{
    Start();
    ASSERT_NE(View(), nullptr);
    GetMainFrame()->showNormal();
    GetMainFrame()->resize(1400, 900);

    // The first box under the chart's top, named by typing.
    Run(Cmd::InsertSubtask);
    TypeName(QStringLiteral("Office move"));
    ASSERT_NE(ItemNamed(QStringLiteral("Office move")), 0u) << ui.LastMessage().toStdString();

    // Three boxes under it, one under the second of them.
    for (const char* name : {"Pack", "Move", "Unpack"}) {
        MakeCurrent(QStringLiteral("Office move"));
        Run(Cmd::InsertSubtask);
        TypeName(QString::fromUtf8(name));
    }
    MakeCurrent(QStringLiteral("Move"));
    Run(Cmd::InsertSubtask);
    TypeName(QStringLiteral("Book a van"));
    // Rename one.
    MakeCurrent(QStringLiteral("Pack"));
    TypeName(QStringLiteral("Pack boxes"));
    const std::vector<QString> planned = Outline();
    ASSERT_EQ(planned.size(), 6u); // the top box and five
    EXPECT_NE(std::find(planned.begin(), planned.end(), QStringLiteral("...Book a van")), planned.end());

    // Drag the last box under the first with the mouse, then take it back.
    CBoxDropRunner drop(*View());
    drop.target = View()->Chart().GetNextItem(LTGN::FIRSTCHILD, ItemNamed(QStringLiteral("Office move")));
    const QString firstChild = View()->Chart().GetItemText(drop.target);
    MakeCurrent(QStringLiteral("Book a van"));
    LumTreeRect box;
    ASSERT_TRUE(View()->Chart().GetPartRect(ItemNamed(QStringLiteral("Book a van")), LTPART::BOX, box));
    CBoxDropRunner::DragBox(*View(), ItemNamed(QStringLiteral("Book a van")));
    EXPECT_EQ(View()->Chart().GetItemText(
                  View()->Chart().GetNextItem(LTGN::PARENT, ItemNamed(QStringLiteral("Book a van")))),
              firstChild);
    Run(Cmd::EditUndo);
    EXPECT_EQ(Outline(), planned);

    // Save, close, open again: the same outline.
    const QString path = QDir(folder.path()).filePath(QStringLiteral("office.vok"));
    dialogs.path = path;
    Run(Cmd::FileSave);
    ASSERT_FALSE(Chart()->IsModified()) << ui.LastMessage().toStdString();
    Run(Cmd::FileClose);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    dialogs.path = path;
    Run(Cmd::FileOpen);
    ASSERT_NE(View(), nullptr);
    // The top box shows the project's title, which is now the file's name.
    const std::vector<QString> reopened = Outline();
    EXPECT_EQ(reopened.front(), QStringLiteral("office"));
    EXPECT_EQ(std::vector<QString>(reopened.begin() + 1, reopened.end()),
              std::vector<QString>(planned.begin() + 1, planned.end()));
}

TEST_F(WbsEditingTest, CustomBoxSettingsGiveTheCurrentBoxItsOwnBorderUndoably)
{
    Start();
    ASSERT_NE(View(), nullptr);
    GetMainFrame()->showNormal();
    GetMainFrame()->resize(1000, 700);
    Run(Cmd::InsertSubtask);
    TypeName(QStringLiteral("Office move"));
    MakeCurrent(QStringLiteral("Office move"));
    const LumTreeHandle box = ItemNamed(QStringLiteral("Office move"));
    LumTreeRect rect;
    ASSERT_TRUE(View()->Chart().GetPartRect(box, LTPART::BOX, rect));
    // The box's frame on screen, as the user sees it.
    const auto boxPixels = [&](QColor colour) {
        const QImage shot =
            View()->ChartWindow()->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        int count = 0;
        for (int y = std::max(0, rect.top - 3); y < std::min(shot.height(), rect.bottom + 3); ++y)
            for (int x = std::max(0, rect.left - 3); x < std::min(shot.width(), rect.right + 3); ++x)
                count += QColor(shot.pixel(x, y)) == colour ? 1 : 0;
        return count;
    };
    const QColor red(255, 0, 0);
    ASSERT_EQ(boxPixels(red), 0);

    const CCustomBoxAnswer answer([](SCustomBoxSettings& settings) {
        settings.border.width = BorderWidth::Thick;
        settings.border.color = 0x0000FF; // red (0x00BBGGRR)
    });
    Run(Cmd::CustomBoxSettings);
    ASSERT_EQ(answer.shown.size(), 1u);
    EXPECT_GT(boxPixels(red), (rect.right - rect.left) * 2) << "a red frame round the box";
    EXPECT_TRUE(Chart()->IsModified());
    Run(Cmd::EditUndo);
    EXPECT_EQ(boxPixels(red), 0);
    Run(Cmd::EditRedo);
    EXPECT_GT(boxPixels(red), (rect.right - rect.left) * 2);
}

// Two boxes under the top, "Ordinary" and "Outside", the second a task of
// another project, as a link to it brings into the chart.
class OutsideTaskTyping : public WbsEditingTest
{
protected:
    void SetUp() override
    {
        Start();
        ASSERT_NE(View(), nullptr);
        GetMainFrame()->showNormal();
        GetMainFrame()->resize(1000, 700);
        Run(Cmd::InsertSubtask);
        TypeName(QStringLiteral("Ordinary"));
        MakeCurrent(QStringLiteral("Ordinary"));
        Run(Cmd::InsertAfter);
        TypeName(QStringLiteral("Outside"));
        ordinary = RowNamed(QStringLiteral("Ordinary"));
        outside = RowNamed(QStringLiteral("Outside"));
        ASSERT_GT(ordinary, 0);
        ASSERT_GT(outside, 0);
        Chart()->GetProject().GetTask(outside)->SetFlag(FieldId::ExternalTask, true);
        entry = GetMainFrame()->EntryBar()->Edit();
    }

    // The chart's current task (the one its file keeps) is `current`; the
    // user's box is the one named.
    void OnBoxWhileCurrent(const QString& box, int current)
    {
        Chart()->SetCurrentTask(current);
        MakeCurrent(box);
        GetMainFrame()->UpdateCommandUI();
    }
    QWidget* Focus() const { return View()->ChartWindow()->window()->focusWidget(); }

    int ordinary = -1;
    int outside = -1;
    CEntryEdit* entry = nullptr; // not owned
};

TEST_F(OutsideTaskTyping, TheOutsideBoxRefusesTypingWhileAnOrdinaryTaskIsCurrent)
{
    OnBoxWhileCurrent(QStringLiteral("Outside"), ordinary);
    EXPECT_TRUE(entry->isReadOnly());
    TypeKeys(QStringLiteral("Renamed"));
    EXPECT_NE(Focus(), entry) << "no entry started";
    EXPECT_EQ(entry->text(), QStringLiteral("Outside"));
    EXPECT_EQ(Chart()->GetProject().GetTask(outside)->GetText(FieldId::Name), QStringLiteral("Outside"));
}

TEST_F(OutsideTaskTyping, AnOrdinaryBoxTakesTypingWhileTheOutsideTaskIsCurrent)
{
    OnBoxWhileCurrent(QStringLiteral("Ordinary"), outside);
    EXPECT_FALSE(entry->isReadOnly());
    TypeKeys(QStringLiteral("Typed"));
    ASSERT_EQ(Focus(), entry) << "the first key starts the entry";
    EXPECT_EQ(entry->text(), QStringLiteral("Typed"));
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(entry, &enter);
    QCoreApplication::processEvents();
    EXPECT_NE(ItemNamed(QStringLiteral("Typed")), 0u) << ui.LastMessage().toStdString();
    EXPECT_EQ(Chart()->GetProject().GetTask(ordinary)->GetText(FieldId::Name), QStringLiteral("Typed"));
}

} // namespace
