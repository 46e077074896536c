/*
 * Checks that the version dialog lists the names it is given, has the row passed to SetSelection
 * current once shown, and answers the row current at accept: 0 here, although 1 was preselected.
 */
#include "dialogs/link/SelectVersionDialog.h"

#include <QListWidget>

#include <gtest/gtest.h>

namespace {

TEST(SelectVersionDialogTest, ListsTheNamesWithThePreselectionAndAnswersTheChoice)
{
    CSelectVersionDlg dialog(
        {QStringLiteral("Microsoft Project 2000"), QStringLiteral("Microsoft Project 2007")});
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Microsoft Project"));
    dialog.SetSelection(1);
    dialog.show();
    EXPECT_EQ(dialog.List()->count(), 2);
    EXPECT_EQ(dialog.List()->currentRow(), 1) << "the newest is preselected";
    dialog.List()->setCurrentRow(0);
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.Selection(), 0);
}

} // namespace
