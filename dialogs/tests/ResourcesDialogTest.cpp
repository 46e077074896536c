/*
 * Runs the resources dialog on a project with three resources and checks how its grid numbers,
 * inserts, deletes and refuses rows. As a test calls Open, its callback takes the user's place,
 * working on the dialog and its grid until it accepts or rejects. Edits stay in the dialog's rows
 * until OK carries them to the resource table and the tasks, so tests look at the rows inside the
 * callback and at the project after Open returns. Grid row 0 is the header, which makes row 1 the
 * first resource.
 */
#include "TaskInfoTestSupport.h"

#include "dialogs/project/ResourcesDialog.h"
#include "grid/GridCtrl.h"
#include "platform/InstalledService.h"

#include <QCoreApplication>
#include <QKeyEvent>

namespace {

class ResourcesDialogTest : public TaskInfoTest
{
protected:
    // GoogleTest builds a new fixture for each test, so every test starts from these three
    // resources.
    ResourcesDialogTest()
    {
        // IDs 1, 2 and 5 (the gaps are resources that were never made).
        CResourceTable& table = Project().Resources();
        table.RemoveAll();
        // The first number is the ID, which follows the row and changes with it; the second is the
        // UID, which stays with the resource.
        table.Add(1, 11, QStringLiteral("Ann Lee"), QStringLiteral("AL"), QStringLiteral("Staff"));
        table.Add(2, 12, QStringLiteral("Bob Ray"), QStringLiteral("BR"), QString());
        table.Add(5, 15, QStringLiteral("Eve Fox"), QStringLiteral("EF"), QStringLiteral("Movers"));
        // Tasks name resources by UID: task 3 has Bob (12) at 50% and Eve (15).
        Project().GetTask(3)->SetText(FieldId::TaskResourceInfo, QStringLiteral("12[50%]") +
                                                                     AssignmentSeparator() +
                                                                     QStringLiteral("15"));
    }
    bool Open(const std::function<void(CResourcesDlg&, CGridCtrl&)>& fill)
    {
        ResourcesDialogRunner runner = [&fill](CResourcesDlg& dialog) {
            dialog.show();
            fill(dialog, dialog.GridCtrl());
            // Visibility decides first, so a dialog that refused OK and stayed open counts as
            // cancelled.
            const int result = dialog.isVisible() ? QDialog::Rejected : dialog.result();
            dialog.hide();
            return result;
        };
        CServiceScope<ResourcesDialogRunner> running(SetResourcesDialogRunner, &runner);
        return ShowResourcesDialog(document);
    }
    // Collects the IDs of the first rows below the header. An ID of 0 marks a blank row that has
    // no number yet.
    std::vector<int> Ids(CResourcesDlg& dialog, int rows)
    {
        std::vector<int> ids;
        for (int row = 1; row <= rows; ++row)
            ids.push_back(dialog.GetRow(row).id);
        return ids;
    }
};

TEST_F(ResourcesDialogTest, GapsShowAsNumberedRowsThenTwentyBlankRows)
{
    Open([this](CResourcesDlg& dialog, CGridCtrl& grid) {
        // One header, rows for IDs 1 to 5 including the gaps 3 and 4, and 20 blank rows: 26 in
        // all.
        EXPECT_EQ(grid.GetRowCount(), 1 + 5 + 20);
        EXPECT_EQ(Ids(dialog, 6), (std::vector<int>{1, 2, 3, 4, 5, 0}));
        EXPECT_EQ(dialog.GetRow(5).name, QStringLiteral("Eve Fox"));
        EXPECT_EQ(dialog.GetRow(5).uid, 15);
        // A blank row shows spaces in its number cell, not its ID of 0.
        EXPECT_EQ(grid.GetItemText(6, 0), QStringLiteral("    "));
        EXPECT_EQ(grid.GetItemText(0, 1), QStringLiteral("Resource Name"));
        dialog.reject();
    });
    // With a link path set, the same table gives rows for 1, 2 and 5 alone, so the count drops to
    // 24.
    Project().SetLinkPath(QStringLiteral("::MSProject::"));
    Open([this](CResourcesDlg& dialog, CGridCtrl& grid) {
        EXPECT_EQ(Ids(dialog, 4), (std::vector<int>{1, 2, 5, 0})) << "a linked plan's gaps get no rows";
        EXPECT_EQ(grid.GetRowCount(), 1 + 3 + 20);
        dialog.reject();
    });
    Project().SetLinkPath(QString());
}

TEST_F(ResourcesDialogTest, DeletingRenumbersAndOkRemovesTheResourceFromTasks)
{
    ASSERT_TRUE(Open([this](CResourcesDlg& dialog, CGridCtrl& grid) {
        grid.SetFocusCell(2, 1);
        dialog.DeleteResource();
        // With row 2 gone, the rows 3, 4 and 5 move up to 2, 3 and 4, which takes Eve from ID 5 to
        // 4.
        EXPECT_EQ(Ids(dialog, 4), (std::vector<int>{1, 2, 3, 4}));
        EXPECT_EQ(dialog.GetRow(4).name, QStringLiteral("Eve Fox"));
        // Despite its name the list holds UIDs: Bob's 12, not his ID 2.
        EXPECT_EQ(dialog.RemovedIds(), std::vector<int>{12});
        // A row without ID is never deleted.
        grid.SetFocusCell(10, 1);
        const int rows = grid.GetRowCount();
        dialog.DeleteResource();
        EXPECT_EQ(grid.GetRowCount(), rows);
        dialog.accept();
    }));
    const CResourceTable& table = Project().Resources();
    // The lookup answers -1 for a resource that is not in the table.
    EXPECT_EQ(table.FindByUID(12), -1);
    EXPECT_EQ(table.At(table.FindByUID(15)).id, 4);
    // Bob's "12[50%]" is gone together with its separator, while Eve's entry still fits because
    // her UID did not change with her ID.
    EXPECT_EQ(Project().GetTask(3)->GetText(FieldId::TaskResourceInfo), QStringLiteral("15"));
    EXPECT_TRUE(document.IsModified());
}

TEST_F(ResourcesDialogTest, TypingIntoABlankRowNumbersTheRowsAboveAndMakesInitials)
{
    ASSERT_TRUE(Open([](CResourcesDlg& dialog, CGridCtrl& grid) {
        // Rows 6 and 7 get numbers too, so that the IDs run on without a gap up to the typed row.
        // The initials take the first character of each word, which gives "PM2".
        grid.OnEditCell(8, 1, QStringLiteral("Project Manager 2")); // the third blank row after ID 5
        EXPECT_EQ(dialog.GetRow(6).id, 6);
        EXPECT_EQ(dialog.GetRow(7).id, 7);
        EXPECT_EQ(dialog.GetRow(8).id, 8);
        EXPECT_EQ(dialog.GetRow(8).initials, QStringLiteral("PM2"));
        dialog.accept();
    }));
    const CResourceTable& table = Project().Resources();
    const int index = table.FindByID(8);
    // Stops the test before a missing entry's -1 is used as an index.
    ASSERT_GE(index, 0);
    EXPECT_EQ(table.At(index).name, QStringLiteral("Project Manager 2"));
    EXPECT_EQ(table.FindByID(6), -1) << "numbered rows left empty add nothing";
}

TEST_F(ResourcesDialogTest, InsertRenumbersTheRowsBelow)
{
    Open([this](CResourcesDlg& dialog, CGridCtrl& grid) {
        grid.SetFocusCell(2, 1);
        dialog.InsertResource();
        // The new row takes ID 2, Bob moves to 3 and Eve from 5 to 6; row 7 is the first blank
        // one.
        EXPECT_EQ(Ids(dialog, 7), (std::vector<int>{1, 2, 3, 4, 5, 6, 0}));
        EXPECT_EQ(dialog.GetRow(3).name, QStringLiteral("Bob Ray"));
        // The focus keeps its position, so it now stands on the new row and no longer on Bob.
        EXPECT_EQ(grid.GetFocusCell(), CellId(2, 1));
        dialog.reject();
    });
    EXPECT_EQ(Project().Resources().At(Project().Resources().FindByUID(12)).id, 2)
        << "Cancel changes nothing";
}

TEST_F(ResourcesDialogTest, DeletingTheLastRowKeepsTheFocusOnARow)
{
    Open([](CResourcesDlg& dialog, CGridCtrl& grid) {
        // Number every row, then delete from the bottom.
        const int last = grid.GetRowCount() - 1;
        // Typing into row 25, the last of 26, numbers every row above it, so this row has an ID
        // and can be deleted. After that 25 rows are left and the focus has to move up to row 24.
        grid.OnEditCell(last, 1, QStringLiteral("Last One"));
        grid.SetFocusCell(last, 1);
        dialog.DeleteResource();
        EXPECT_EQ(grid.GetRowCount(), last);
        EXPECT_TRUE(grid.IsValid(grid.GetFocusCell()));
        EXPECT_EQ(grid.GetFocusCell().row, last - 1);
        dialog.reject();
    });
}

TEST_F(ResourcesDialogTest, AListSeparatorInANameOrInitialsIsRefused)
{
    const struct
    {
        const char* name;
        int column;
    } cases[] = {{"name", CResourcesDlg::NameColumn}, {"initials", CResourcesDlg::InitialsColumn}};
    for (const auto& c : cases) {
        ui.messages.clear();
        bool stayedOpen = false;
        CellId focus;
        EXPECT_FALSE(Open([&](CResourcesDlg& dialog, CGridCtrl& grid) {
            grid.OnEditCell(2, c.column, QStringLiteral("Bob, Ray"));
            // Moves the focus away from the bad cell, so that finding it there afterwards proves
            // that accept put it back.
            grid.SetFocusCell(1, 1);
            dialog.accept();
            stayedOpen = dialog.isVisible();
            // Read before reject, while the refused dialog is still open.
            focus = grid.GetFocusCell();
            dialog.reject();
        })) << c.name;
        EXPECT_TRUE(stayedOpen) << c.name;
        EXPECT_EQ(focus, CellId(2, c.column)) << c.name;
        EXPECT_EQ(ui.LastMessage(),
                  QStringLiteral("Invalid value.\n\nYou cannot include list separator characters in "
                                 "Resource Names or Resource Initials."))
            << c.name;
    }
    EXPECT_EQ(Project().Resources().At(Project().Resources().FindByUID(12)).name, QStringLiteral("Bob Ray"));
}

TEST_F(ResourcesDialogTest, Screenshot)
{
    Open([](CResourcesDlg& dialog, CGridCtrl& grid) {
        const QImage shot = dialog.grab().toImage();
        shot.save(QStringLiteral("resources-dialog.png"));
        EXPECT_FALSE(shot.isNull());
        EXPECT_EQ(grid.GetItemText(1, 1), QStringLiteral("Ann Lee"));
        dialog.reject();
    });
}

} // namespace

namespace {

TEST_F(ResourcesDialogTest, DeleteAndInsertKeysActOnRowsOnlyWhileNoCellIsEdited)
{
    Open([this](CResourcesDlg& dialog, CGridCtrl& grid) {
        grid.SetFocusCell(2, 1);
        // sendEvent delivers the key before it returns, so the next line already sees the result,
        // and the event can live on the stack.
        QKeyEvent insert(QEvent::KeyPress, Qt::Key_Insert, Qt::NoModifier);
        QCoreApplication::sendEvent(&grid, &insert);
        EXPECT_EQ(Ids(dialog, 3), (std::vector<int>{1, 2, 3}));
        // The IDs 1, 2, 3 would read the same without an insertion; Bob's move from row 2 to row 3
        // is the real proof.
        EXPECT_EQ(dialog.GetRow(3).name, QStringLiteral("Bob Ray"));
        QKeyEvent remove(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
        QCoreApplication::sendEvent(&grid, &remove);
        // The focus was still on the inserted row, so Delete removed that one and Bob is back in
        // row 2.
        EXPECT_EQ(dialog.GetRow(2).name, QStringLiteral("Bob Ray"));
        // While a cell is edited, Delete deletes characters, not the row.
        grid.SetFocusCell(2, 1);
        grid.BeginCellEdit(2, 1, QPoint(-1, -1), 0);
        // Without an open editor the Delete below would remove the row, so the check of the row
        // count would mean nothing.
        ASSERT_TRUE(grid.IsEditingFocusCell());
        const int rows = grid.GetRowCount();
        QKeyEvent editing(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
        QCoreApplication::sendEvent(&grid, &editing);
        EXPECT_EQ(grid.GetRowCount(), rows);
        grid.EndCellEditing();
        dialog.reject();
    });
}

} // namespace
