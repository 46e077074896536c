// The Views dialog through its widgets, opened by the View menu's Views
// command on the sample chart: its two tree-chart views listed (the network
// view is not), rename, copy, delete, descriptions, import and export, and
// how the chosen view is shown afterwards.
#include "app/ViewsDialog.h"
#include "app/CommandIds.h"
#include "app/MainFrame.h"
#include "app/ProgramDocument.h"
#include "app/tests/AppFixture.h"
#include "app/tests/FileDialogAnswers.h"
#include "platform/StringTable.h"
#include "platform/UiServices.h"
#include "styles/ViewList.h"
#include "styles/ViewStyle.h"

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMenu>
#include <QPushButton>
#include <QTimer>

#include <functional>

namespace {

// Each test starts on the sample chart with nothing marked as changed, does its work on the open
// dialog inside InDialog, and checks the chart once OK has closed it. Messages and questions go to
// ui, not to the screen.
class ViewsDialogTest : public ChartApp
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(StartOnSample());
        // Cleared so that a later IsModified can only be the test's own doing.
        chart->SetModifiedFlag(false);
    }
    // Runs View > Views... and does what the user does in the dialog; the
    // dialog is closed with OK afterwards.
    void InDialog(const std::function<void(CViewsDlg&)>& act)
    {
        // The command returns only when its modal dialog has closed, so the work is queued first
        // and runs from the dialog's own event loop.
        bool reached = false;
        QTimer::singleShot(0, [&] {
            auto* dialog = dynamic_cast<CViewsDlg*>(QApplication::activeModalWidget());
            if (dialog != nullptr) {
                reached = true;
                act(*dialog);
                // A failed ASSERT inside act returns from act alone, so the dialog is still closed
                // and the command can return.
                dialog->accept();
            }
        });
        GetMainFrame()->ExecuteCommand(Cmd::ViewsDialog);
        // Without this, a dialog that never opened would let the test pass with none of its checks
        // run.
        EXPECT_TRUE(reached);
    }
    static QStringList Items(const CViewsDlg& dialog)
    {
        QStringList names;
        for (int i = 0; i < dialog.List()->count(); ++i)
            names << dialog.List()->item(i)->text();
        return names;
    }
    // Selects a row as a click would, so the dialog reacts to the change of current item. The
    // match is exact because "Phase lists" is also part of "Copy of Phase lists". A failed ASSERT
    // leaves only this function, not the test.
    static void Choose(CViewsDlg& dialog, const QString& name)
    {
        const QList<QListWidgetItem*> found = dialog.List()->findItems(name, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1);
        dialog.List()->setCurrentItem(found.front());
    }
    QString UndoText()
    {
        // The menu is refreshed first, so that the text read belongs to the history as it stands
        // now.
        GetMainFrame()->UpdateCommandUI();
        return GetMainFrame()->CommandAction(Cmd::EditUndo)->text();
    }

    // Keeps each message shown and replies to questions: a test sets answers before a step that
    // asks, or defaultAnswer for whatever asks later.
    CRecordingUiServices ui;
};

TEST_F(ViewsDialogTest, ListsTheTreeChartsAndRefusesANameInUse)
{
    InDialog([this](CViewsDlg& dialog) {
        EXPECT_EQ(Items(dialog), (QStringList{QStringLiteral("Overview"), QStringLiteral("Phase lists")}));
        EXPECT_EQ(dialog.List()->currentItem()->text(), QStringLiteral("Overview")) << "the current view";
        EXPECT_TRUE(dialog.DeleteButton()->isEnabled());

        Choose(dialog, QStringLiteral("Phase lists"));
        QListWidgetItem* item = dialog.List()->currentItem();
        // Typed over the label: refused names come back as they were.
        for (const char* taken : {"Overview", "   ", "Task network"}) {
            // Setting an item's text emits the same change signal as an edit in place, so the
            // dialog has judged the name by the time the call returns. "Task network" is refused
            // although no row shows it: names are compared with more than the listed rows.
            item->setText(QString::fromLatin1(taken));
            EXPECT_EQ(ui.LastMessage(), QStringLiteral("View names must be unique")) << taken;
            EXPECT_EQ(item->text(), QStringLiteral("Phase lists")) << taken;
        }
        // One message for each of the three names: putting the old label back is itself a change
        // of the item and must not raise another.
        EXPECT_EQ(ui.messages.size(), 3u);
        EXPECT_FALSE(chart->IsModified());
        item->setText(QString()); // editing given up
        // An empty label is put back like a refused name, but silently: the count stays at three.
        EXPECT_EQ(item->text(), QStringLiteral("Phase lists"));
        EXPECT_EQ(ui.messages.size(), 3u);

        item->setText(QStringLiteral("Phases"));
        // FindView gives the position in the chart's list, or -1 when there is none; the renamed
        // view keeps position 1.
        EXPECT_EQ(chart->GetViewList().FindView(u"Phases"), 1);
        EXPECT_TRUE(chart->IsModified());
        EXPECT_TRUE(chart->GetViewList().GetAt(1)->IsChanged());
    });
    // A rename changes the list of views: the chosen view shows at once.
    EXPECT_EQ(chart->GetCurrentViewName(), QStringLiteral("Phases"));
    // Unlike the plain switch in the next test, a rename followed by showing the view leaves
    // nothing to undo.
    EXPECT_FALSE(chart->GetHistory().CanUndo());
}

TEST_F(ViewsDialogTest, ChoosingAnotherViewIsOneUndoableSwitch)
{
    // Only the selection changes here, so OK makes an ordinary switch, recorded as one action that
    // carries the view's name.
    InDialog([](CViewsDlg& dialog) { Choose(dialog, QStringLiteral("Phase lists")); });
    EXPECT_EQ(chart->GetCurrentViewName(), QStringLiteral("Phase lists"));
    EXPECT_EQ(UndoText(), QStringLiteral("Undo Switch to view 'Phase lists'\tCtrl+Z"));
    GetMainFrame()->ExecuteCommand(Cmd::EditUndo);
    EXPECT_EQ(chart->GetCurrentViewName(), QStringLiteral("Overview"));

    // Choosing the current view again records nothing; the chart knows the
    // dialog is open only while it is.
    const int actions = chart->GetHistory().GetCount();
    bool openWhileShown = false;
    InDialog([&](CViewsDlg&) { openWhileShown = chart->IsViewsDialogOpen(); });
    // The count was taken after the undo, so equality means that OK on the current view neither
    // added an action nor dropped one.
    EXPECT_EQ(chart->GetHistory().GetCount(), actions);
    EXPECT_TRUE(openWhileShown);
    EXPECT_FALSE(chart->IsViewsDialogOpen());
}

TEST_F(ViewsDialogTest, ADescriptionIsKeptWhenAnotherViewIsChosen)
{
    InDialog([this](CViewsDlg& dialog) {
        dialog.Description()->setText(QStringLiteral("All the boxes"));
        // setText clears a line edit's modified flag, which typing would set; setting it by hand
        // makes the text count as the user's edit.
        dialog.Description()->setModified(true);
        Choose(dialog, QStringLiteral("Phase lists"));
        // Checked while the dialog is still open: the text is stored when the row changes, not at
        // OK.
        EXPECT_EQ(chart->GetViewList().GetAt(0)->GetDescription(), QStringLiteral("All the boxes"));
        EXPECT_TRUE(chart->IsModified());
        EXPECT_EQ(dialog.Description()->text(), chart->GetViewList().GetAt(1)->GetDescription());
        Choose(dialog, QStringLiteral("Overview"));
        EXPECT_EQ(dialog.Description()->text(), QStringLiteral("All the boxes"));
    });
}

TEST_F(ViewsDialogTest, CopyDeleteThenUndoAndClose)
{
    // An action that names a view, then the view deleted under it.
    chart->SwitchToView(QStringLiteral("Phase lists"));
    // The history must hold something here, or finding it empty after the delete would prove
    // nothing.
    ASSERT_TRUE(chart->GetHistory().CanUndo());
    InDialog([this](CViewsDlg& dialog) {
        // Copies the current row, which is "Phase lists" after the switch above; the copy goes to
        // the end of the list and becomes current.
        dialog.OnCopy();
        EXPECT_EQ(Items(dialog), (QStringList{QStringLiteral("Overview"), QStringLiteral("Phase lists"),
                                              QStringLiteral("Copy of Phase lists")}));
        EXPECT_EQ(dialog.List()->currentItem()->text(), QStringLiteral("Copy of Phase lists"));

        // The last of three deleted: the new last is chosen.
        ui.answers = {ID::NO};
        dialog.OnDelete();
        EXPECT_EQ(ui.LastMessage(),
                  QStringLiteral("Are you sure you want to delete view 'Copy of Phase lists' ?"));
        // Answering No leaves all three rows.
        EXPECT_EQ(dialog.List()->count(), 3);
        ui.answers = {ID::YES};
        dialog.OnDelete();
        EXPECT_EQ(Items(dialog), (QStringList{QStringLiteral("Overview"), QStringLiteral("Phase lists")}));
        EXPECT_EQ(dialog.List()->currentItem()->text(), QStringLiteral("Phase lists"));

        Choose(dialog, QStringLiteral("Phase lists"));
        ui.answers = {ID::YES};
        dialog.OnDelete();
        EXPECT_EQ(Items(dialog), (QStringList{QStringLiteral("Overview")}));
        // One listed view must remain, so the button and the third entry of the context menu are
        // both disabled.
        EXPECT_FALSE(dialog.DeleteButton()->isEnabled());
        EXPECT_FALSE(dialog.ContextMenu()->actions().at(2)->isEnabled());
        // The recorded switch names "Phase lists"; undoing or redoing it after the delete would
        // refer to a view that is gone.
        EXPECT_FALSE(chart->GetHistory().CanUndo()) << "cleared before the view went";
    });
    EXPECT_EQ(chart->GetCurrentViewName(), QStringLiteral("Overview"));
    EXPECT_EQ(chart->GetViewList().FindView(u"Phase lists"), -1);
    EXPECT_EQ(UndoText(), QStringLiteral("Can't Undo\tCtrl+Z"));
    // Undo is run on the empty history on purpose; the chart must still close normally afterwards.
    GetMainFrame()->ExecuteCommand(Cmd::EditUndo);
    ui.defaultAnswer = ID::NO; // not saved
    GetMainFrame()->ExecuteCommand(Cmd::FileClose);
    // Qt deletes objects passed to deleteLater from the event loop, which is not running here, so
    // those deletions are delivered by hand before the windows are counted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(GetMainFrame()->MdiArea()->subWindowList().isEmpty());
}

TEST_F(ViewsDialogTest, ExportAndImportAViewFile)
{
    FileDialogAnswers files;
    // One path answers both the export and the import. The view comes back listed as "Boxes only",
    // after the file, though "Overview" was current at the export.
    files.path = QDir(folder.path()).filePath(QStringLiteral("Boxes only.vov"));
    InDialog([&](CViewsDlg& dialog) {
        dialog.OnExport();
        EXPECT_TRUE(QFile::exists(files.path));
        EXPECT_EQ(dialog.List()->count(), 2) << "exported outside the views folder: not listed";
        dialog.OnImport();
        EXPECT_EQ(Items(dialog), (QStringList{QStringLiteral("Overview"), QStringLiteral("Phase lists"),
                                              QStringLiteral("Boxes only")}));
        EXPECT_EQ(dialog.List()->currentItem()->text(), QStringLiteral("Boxes only"));
        EXPECT_TRUE(chart->IsModified());
        // A file that does not read adds nothing and says why.
        QFile broken(QDir(folder.path()).filePath(QStringLiteral("broken.vov")));
        ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
        // The text stops inside its first tag, so it cannot be read as a view.
        broken.write("<vok_view");
        broken.close();
        files.path = broken.fileName();
        // Counted just before the import, so that messages from earlier steps do not matter.
        const size_t messages = ui.messages.size();
        dialog.OnImport();
        EXPECT_EQ(dialog.List()->count(), 3);
        EXPECT_EQ(ui.messages.size(), messages + 1);
    });
    // The failed import left the selection alone, so OK shows the view imported before it.
    EXPECT_EQ(chart->GetCurrentViewName(), QStringLiteral("Boxes only"));
}

TEST_F(ViewsDialogTest, Screenshot)
{
    // Built directly, not through InDialog: show() does not block, so the test can go on and grab
    // the picture.
    CViewsDlg dialog(*chart, chart->GetCurrentViewName());
    dialog.resize(420, 300);
    // The dialog is laid out and painted as usual, but no window appears.
    dialog.setAttribute(Qt::WA_DontShowOnScreen);
    dialog.show();
    QCoreApplication::processEvents();
    const QImage shot = dialog.grab().toImage();
    shot.save(QStringLiteral("tessival-views-dialog.png")); // beside the tests, under build/, to look at
    // The picture is measured in device pixels, so this, and the pixel lookup below, expect a
    // device pixel ratio of 1.
    ASSERT_EQ(shot.size(), dialog.size());
    // The list stands left of the buttons, the description below it, and
    // the current view's row is drawn selected.
    const QRect list = dialog.List()->geometry();
    const QRect newButton = dialog.findChildren<QPushButton*>().front()->geometry();
    EXPECT_LT(list.right(), newButton.left());
    EXPECT_GT(dialog.Description()->geometry().top(), list.bottom());
    const QRect row = dialog.List()->visualItemRect(dialog.List()->item(0));
    const QColor highlight = dialog.List()->palette().color(QPalette::Highlight);
    // The row's rectangle is in viewport coordinates, the picture in the dialog's, hence mapTo.
    // The point lies a third of the width right of the centre, past a short label's letters: in a
    // row 240 wide, 80 to the right of the middle.
    const QPoint inRow = dialog.List()->viewport()->mapTo(&dialog, row.center() + QPoint(row.width() / 3, 0));
    EXPECT_EQ(QColor(shot.pixel(inRow)).rgb(), highlight.rgb());
}

} // namespace
