/*
 * Checks the dialog that asks what to do with a chart whose linked plan can no longer be found. No
 * document is needed: OpenResynchronize fills in the names and shows the dialog, and the tests
 * pick a choice and call accept themselves. The file dialog behind the renamed choice is replaced
 * by a function that the test controls, so it can play both a cancelled and a confirmed selection.
 */
#include "dialogs/link/ResynchronizeDialog.h"
#include "platform/InstalledService.h"

#include <QImage>
#include <QLabel>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The caller owns the dialog. show() returns at once, unlike exec(), so a test can go on working
// with the open dialog.
std::unique_ptr<CResynchronizeDlg> OpenResynchronize()
{
    auto dialog = std::make_unique<CResynchronizeDlg>();
    dialog->SetChartName(QStringLiteral("Garden.vok"));
    dialog->SetPlanPath(QStringLiteral("/plans/garden.mpp"));
    // A folder at first: the file chooser starts here, and the chosen file replaces it.
    dialog->SetNewPlanPath(QStringLiteral("/plans"));
    dialog->show();
    return dialog;
}

TEST(ResynchronizeDialogTest, OpensWithTheChartAndPlanAndNoChoice)
{
    const auto dialog = OpenResynchronize();
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Resynchronize VOK Chart"));
    EXPECT_EQ(
        dialog->MessageLabel()->text(),
        QStringLiteral("The VOK chart 'Garden.vok' is linked to Microsoft Project file '/plans/garden.mpp' "
                       "which is no longer available."));
    for (int choice = 0; choice < 3; ++choice)
        EXPECT_FALSE(dialog->ChoiceButton(choice)->isChecked()) << choice;
    // -1 stands for no choice made, since the choices themselves count from 0.
    EXPECT_EQ(dialog->Choice(), -1);

    // Closing a chart without a document needs no question.
    dialog->ChoiceButton(CResynchronizeDlg::kClose)->click();
    dialog->accept();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(dialog->Choice(), CResynchronizeDlg::kClose);
}

TEST(ResynchronizeDialogTest, ARenamedPlanIsChosenAndACancelledChoiceKeepsTheDialogOpen)
{
    const auto dialog = OpenResynchronize();
    QString startedAt;
    // The chooser captures this by reference, so changing it later changes the answer of the
    // chooser already installed.
    bool answer = false;
    CResynchronizeDlg::FileChooser chooser = [&](const QString& title, const QString& filter,
                                                 const QString& extension, const QString& start,
                                                 QString& chosen) {
        EXPECT_EQ(title, QStringLiteral("Choose Linked Project"));
        // The plans this system reads are listed unless the user asks for others.
        EXPECT_TRUE(filter.startsWith(QStringLiteral("Microsoft Project XML plans (*.xml);;")))
            << filter.toStdString();
        EXPECT_EQ(extension, QStringLiteral("xml"));
        startedAt = start;
        // Filled in even when the answer is false, so the test can show that the dialog ignores
        // the path of a cancelled selection.
        chosen = QStringLiteral("/plans/garden-2.mpp");
        return answer;
    };
    // Takes the chooser's address, so the chooser is declared first and outlives the scope.
    const CServiceScope choosing(CResynchronizeDlg::SetFileChooser, &chooser);
    dialog->ChoiceButton(CResynchronizeDlg::kRenamed)->click();
    dialog->accept();
    EXPECT_TRUE(dialog->isVisible()) << "the file dialog was cancelled";
    EXPECT_TRUE(dialog->ChoiceButton(CResynchronizeDlg::kRenamed)->isChecked());
    EXPECT_EQ(startedAt, QStringLiteral("/plans"));
    // Still the starting folder: "/plans/garden-2.mpp" was offered but not confirmed.
    EXPECT_EQ(dialog->NewPlanPath(), QStringLiteral("/plans"));

    // The renamed choice is still checked, so a second OK is enough to ask again, and this time
    // the path is kept.
    answer = true;
    dialog->accept();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(dialog->NewPlanPath(), QStringLiteral("/plans/garden-2.mpp"));
}

TEST(ResynchronizeDialogTest, Screenshot)
{
    const auto dialog = OpenResynchronize();
    dialog->ChoiceButton(CResynchronizeDlg::kReactivate)->setChecked(true);
    const QImage shot = dialog->grab().toImage();
    shot.save(
        QStringLiteral("tessival-resynchronize-dialog.png")); // beside the tests, under build/, to look at
    // The message stands above the three choices, which follow each other downwards.
    const auto top = [&dialog](QWidget* widget) { return widget->mapTo(dialog.get(), QPoint()).y(); };
    using D = CResynchronizeDlg;
    // Positions are compared in the dialog's own coordinates, where y grows downwards, so a
    // smaller value stands higher.
    EXPECT_LT(top(dialog->MessageLabel()), top(dialog->ChoiceButton(D::kClose)));
    EXPECT_LT(top(dialog->ChoiceButton(D::kClose)), top(dialog->ChoiceButton(D::kReactivate)));
    EXPECT_LT(top(dialog->ChoiceButton(D::kReactivate)), top(dialog->ChoiceButton(D::kRenamed)));
    EXPECT_GT(shot.width(), dialog->MessageLabel()->width() / 2);
}

} // namespace
