// The Groups dialog of the sample's network view, and Field Names and
// Rollup, through the program's window: what OK changes, what undo takes
// back, and what outlives the chart.
#include "app/CommandIds.h"
#include "app/MainFrame.h"
#include "app/ProgramDocument.h"
#include "app/ProjectChartApp.h"
#include "app/ViewBar.h"
#include "app/tests/AppFixture.h"
#include "charts/network/ProjectNetworkView.h"
#include "charts/print/BorderPageInfo.h"
#include "charts/print/ChartPrinting.h"
#include "charts/print/PrintPreview.h"
#include "dialogs/commands/CommandDialogs.h"
#include "dialogs/controls/StepEdit.h"
#include "dialogs/format/GroupsDialog.h"
#include "dialogs/print/PageSetupDialog.h"
#include "dialogs/project/RollupDialog.h"
#include "dialogs/project/TitleDialogs.h"
#include "model/fields/FieldIds.h"
#include "model/fields/FieldTitles.h"
#include "model/project/ProjectData.h"
#include "platform/InstalledService.h"
#include "platform/SettingScope.h"
#include "platform/UiServices.h"
#include "platform/gui/LabelWnd.h"
#include "platform/gui/MDIChildWnd.h"
#include "styles/NetworkGroupNode.h"
#include "styles/NetworkViewStyle.h"
#include "styles/ViewList.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace {

// Executes commands through the main window, answers their dialogs from a script, and checks what
// reaches the chart's styles, project, page settings and history. The runner is installed for the
// whole test and is handed each command dialog as a CDataDialog. An answer recognises the dialog
// by dynamic_cast, works its controls and returns its result, which tells the command whether to
// apply the values. Answer replaces the previous script entirely, so one answer must deal with all
// the dialogs its command opens. Grouping is expected to add a history step, while field titles
// and roll-ups change the project without one.
class GroupsAndTitlesProgramTest : public ChartApp
{
protected:
    // The roll-up defaults Set as Default stores outlive no test.
    CSettingScope<CProjectData::SRollupDefaults> m_rollupDefaults{CProjectData::SetDefaultRollups, {}};
    // The sample's "Task network" view in the chart's window.
    CProjectNetworkView* ShowNetwork()
    {
        QComboBox* combo = GetMainFrame()->ViewBar()->Combo();
        // The view names may arrive after the chart has opened, so this waits for the entry. Until
        // then findText gives -1, which would leave the combo with nothing selected.
        EXPECT_TRUE(WaitFor([combo] { return combo->findText(QStringLiteral("Task network")) >= 0; }));
        combo->setCurrentIndex(combo->findText(QStringLiteral("Task network")));
        // Setting the index in code does not count as a user's pick in Qt (activated is not
        // emitted), so the command is sent to make the program switch views.
        GetMainFrame()->ExecuteCommand(Ctl::ViewCombo);
        EXPECT_EQ(chart->GetViewList().GetCurrentViewName(), QStringLiteral("Task network"));
        return dynamic_cast<CProjectNetworkView*>(GetMainFrame()->MDIGetActive()->GetActiveView());
    }
    // Runs the dialogs a command opens with the user's doings, one per kind.
    void Answer(const CommandDialogRunner& act) { runner = act; }

    CRecordingUiServices ui;
    CommandDialogRunner runner;
    // Holds the address of runner, so a later Answer takes effect without installing again. It is
    // declared after runner and is therefore destroyed first, while runner still exists.
    CServiceScope<CommandDialogRunner> running{SetCommandDialogRunner, &runner};
};

TEST_F(GroupsAndTitlesProgramTest, GroupByResourceNamesOnTheNetworkViewIsUndoneAndRedone)
{
    StartOnSample();
    CProjectNetworkView* view = ShowNetwork();
    ASSERT_NE(view, nullptr);
    // A reference, so the checks below see what the command, Undo and Redo leave behind. It relies
    // on the view keeping the same style object throughout.
    CNetworkViewStyle& style = view->CurrentStyle();
    ASSERT_EQ(style.Groups().Value(CGroupStyle::Show), 0);
    // Steps are counted from here, so the checks do not depend on what opening the sample put into
    // the history.
    const int historyBefore = chart->GetHistory().GetCount();

    int groupsShown = 0;
    Answer([&groupsShown](CDataDialog& dialog) {
        // This branch runs nested: OnChange in the branch below opens the Group By dialog, which
        // calls this same runner again before the Groups dialog has finished.
        if (auto* groupBy = dynamic_cast<CGroupByDialog*>(&dialog)) {
            groupBy->show();
            groupBy->ModeButton(CGroupStyle::ByFields)->click();
            // The field is looked up by its id in the item data, so the order and wording of the
            // list do not matter.
            groupBy->FieldCombo(0)->setCurrentIndex(groupBy->FieldCombo(0)->findData(FieldId::ResourceNames));
            groupBy->accept();
            return groupBy->result();
        }
        auto* groups = dynamic_cast<CGroupsDlg*>(&dialog);
        if (groups == nullptr)
            return int(QDialog::Rejected);
        // Counts the Groups dialog alone; the nested Group By dialog has returned before this
        // point.
        ++groupsShown;
        groups->show();
        groups->OnChange();
        // The nested dialog's choice must show here before the Groups dialog is accepted. The
        // leading space is part of the expected text.
        EXPECT_EQ(groups->Description()->text(), QStringLiteral(" Resource Names"));
        groups->accept();
        return groups->result();
    });
    // Show Groups while none show opens the dialog.
    ASSERT_TRUE(GetMainFrame()->ExecuteCommand(Cmd::ShowGroups));
    EXPECT_EQ(groupsShown, 1);
    EXPECT_EQ(style.Groups().Value(CGroupStyle::Show), 1);
    EXPECT_EQ(style.Groups().Value(CGroupStyle::GroupBy), CGroupStyle::ByFields);
    EXPECT_EQ(style.Groups().GetField(0), FieldId::ResourceNames);
    const auto names = [&style] {
        QStringList list;
        for (const auto& node : style.GroupNodes())
            list.append(node->name);
        return list;
    };
    // Movers is a resource name, so finding it shows that the groups were rebuilt from the field
    // and not merely that the setting was stored.
    EXPECT_TRUE(names().contains(QStringLiteral("Movers"))) << names().join(u',').toStdString();
    // Two dialogs were accepted, yet they make one step.
    EXPECT_EQ(chart->GetHistory().GetCount(), historyBefore + 1);
    EXPECT_EQ(chart->GetUndoDescription(), QStringLiteral("Undo Format Groups"));
    EXPECT_TRUE(chart->IsModified());

    GetMainFrame()->ExecuteCommand(Cmd::EditUndo);
    EXPECT_EQ(style.Groups().Value(CGroupStyle::Show), 0);
    // Undo must restore the kind of grouping as well as the show flag, both of which the single
    // step changed.
    EXPECT_EQ(style.Groups().Value(CGroupStyle::GroupBy), CGroupStyle::ByOutline);
    GetMainFrame()->ExecuteCommand(Cmd::EditRedo);
    EXPECT_EQ(style.Groups().Value(CGroupStyle::Show), 1);
    EXPECT_EQ(style.Groups().GetField(0), FieldId::ResourceNames);

    // Cancel changes nothing; "No Groups" hides them again, undoably.
    Answer(
        [](CDataDialog& dialog) { return dynamic_cast<CGroupsDlg*>(&dialog) ? int(QDialog::Rejected) : 0; });
    GetMainFrame()->ExecuteCommand(Cmd::FormatGroups);
    // Redo brought the count back to historyBefore + 1, so a step from the cancelled dialog would
    // make it + 2.
    EXPECT_EQ(chart->GetHistory().GetCount(), historyBefore + 1);
    Answer([](CDataDialog& dialog) {
        auto* groups = dynamic_cast<CGroupsDlg*>(&dialog);
        if (groups == nullptr)
            return int(QDialog::Rejected);
        groups->show();
        // The button ends the dialog by itself, so there is no accept here and the result is the
        // one its handler set.
        qobject_cast<QAbstractButton*>(groups->Control(CGroupsDlg::NoGroupsButton))->click();
        return groups->result();
    });
    GetMainFrame()->ExecuteCommand(Cmd::FormatGroups);
    EXPECT_EQ(style.Groups().Value(CGroupStyle::Show), 0);
    EXPECT_EQ(style.Groups().GetField(0), FieldId::ResourceNames) << "the grouping is kept for next time";
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(GroupsAndTitlesProgramTest, ScreenshotOfTheGroupsDialogOnTheSample)
{
    StartOnSample();
    ASSERT_NE(ShowNetwork(), nullptr);
    bool shot = false;
    Answer([&shot](CDataDialog& dialog) {
        auto* groups = dynamic_cast<CGroupsDlg*>(&dialog);
        if (groups == nullptr)
            return int(QDialog::Rejected);
        groups->resize(560, 600);
        groups->show();
        // Lets the pending show and layout events run, so that the picture and the geometry read
        // below are settled.
        QCoreApplication::processEvents();
        const QImage image = groups->grab().toImage();
        image.save(
            QStringLiteral("tessival-groups-sample.png")); // beside the tests, under build/, to look at
        EXPECT_FALSE(image.isNull());
        EXPECT_EQ(groups->windowTitle(), QStringLiteral("Groups"));
        EXPECT_EQ(groups->GroupList()->count(), 4) << "the project and its three phases";
        // The project is item 0 and the first phase item 1, indented by four spaces for its
        // outline level.
        EXPECT_EQ(groups->GroupList()->item(1)->text(), QStringLiteral("    Planning"));
        EXPECT_EQ(groups->LevelChoice()->count(), 11);
        // The list sits above the heading controls, inside the dialog.
        const QRect list = groups->GroupList()->geometry();
        // geometry() is relative to the list's parent, so this check and the next take the list to
        // be a direct child of the dialog. LevelChoice is mapped because it may sit in a nested
        // panel.
        EXPECT_TRUE(groups->rect().contains(list));
        EXPECT_LT(list.bottom(), groups->LevelChoice()->mapTo(groups, QPoint(0, 0)).y());
        shot = true;
        return int(QDialog::Rejected);
    });
    GetMainFrame()->ExecuteCommand(Cmd::FormatGroups);
    // The checks live inside the answer; without this flag the test would pass even if the dialog
    // did not open.
    EXPECT_TRUE(shot);
}

TEST_F(GroupsAndTitlesProgramTest, FieldNamesAndRollupWriteIntoTheChartWithoutUndo)
{
    StartOnSample();
    // Cleared so that the modified check below can be put down to the Field Names command.
    chart->SetModifiedFlag(false);
    const int historyBefore = chart->GetHistory().GetCount();
    Answer([](CDataDialog& dialog) {
        auto* titles = dynamic_cast<CFieldNamesDlg*>(&dialog);
        if (titles == nullptr)
            return int(QDialog::Rejected);
        titles->show();
        titles->SetTitleAt(titles->RowOf(FieldId::Text1), QStringLiteral("Supplier"));
        titles->accept();
        return titles->result();
    });
    ASSERT_TRUE(GetMainFrame()->ExecuteCommand(Cmd::FieldNames));
    EXPECT_EQ(chart->GetProject().FieldTitles().GetTitle(FieldId::Text1), QStringLiteral("Supplier"));
    // With no history step, the modified flag is what marks the chart as changed by the new title.
    EXPECT_TRUE(chart->IsModified());
    EXPECT_EQ(chart->GetHistory().GetCount(), historyBefore) << "titles are not undoable";

    // Rollup: OK stores the choice; "Set as Default" reaches the program's settings at once.
    Answer([](CDataDialog& dialog) {
        auto* rollup = dynamic_cast<CRollupDlg*>(&dialog);
        if (rollup == nullptr)
            return int(QDialog::Rejected);
        rollup->show();
        rollup->SelectRow(rollup->RowOf(FieldId::Cost1));
        rollup->ChooseOption(RollupMode::LargestOrFirst);
        // Pressed before accept, so one pass covers both destinations: the default in the
        // program's settings and the choice in this chart's project.
        rollup->OnSetAsDefault();
        rollup->accept();
        return rollup->result();
    });
    ASSERT_TRUE(GetMainFrame()->ExecuteCommand(Cmd::Rollup));
    EXPECT_EQ(chart->GetProject().GetFieldRollup(FieldId::Cost1), RollupMode::LargestOrFirst);
    // The settings keep a code for each field in an array indexed by field id, hence the
    // conversion of the mode before comparing.
    EXPECT_EQ(app->Settings().rollups[static_cast<std::size_t>(FieldId::Cost1)],
              RollupCode(RollupMode::LargestOrFirst));
    EXPECT_EQ(chart->GetHistory().GetCount(), historyBefore);
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(GroupsAndTitlesProgramTest, PageSetupScalesTheChartAndPreviewOpensThePreview)
{
    StartOnSample();
    auto* view = dynamic_cast<CLumTreeView*>(GetMainFrame()->MDIGetActive()->GetActiveView());
    ASSERT_NE(view, nullptr);
    chart->SetModifiedFlag(false);
    // Filled while the dialog is open and compared after the command, when the dialog can no
    // longer be asked.
    QString layoutShown;
    Answer([&layoutShown](CDataDialog& dialog) {
        auto* setup = dynamic_cast<CChartPageSetupDlg*>(&dialog);
        if (setup == nullptr)
            return int(QDialog::Rejected);
        setup->show();
        QCoreApplication::processEvents();
        const QImage image = setup->grab().toImage();
        image.save(QStringLiteral("tessival-page-setup-sample.png")); // beside the tests, to look at
        EXPECT_FALSE(image.isNull());
        EXPECT_TRUE(setup->rect().contains(setup->LayoutChoice()->geometry()));
        EXPECT_FALSE(setup->PrinterName()->isHidden());
        layoutShown = setup->LayoutChoice()->currentText();
        setup->ModeButtons()->button(SPageSettings::Scale)->click();
        setup->ScaleBox()->SetText(QStringLiteral("60"));
        // Preview... closes the dialog in place of OK. The checks after the command therefore also
        // show that the mode and scale are kept on this way out.
        qobject_cast<QAbstractButton*>(setup->Control(CChartPageSetupDlg::PreviewButton))->click();
        return setup->result();
    });
    ASSERT_TRUE(GetMainFrame()->ExecuteCommand(Cmd::FilePageSetup));
    EXPECT_EQ(layoutShown, chart->GetViewList().GetCurrentView()->GetPageLayoutName())
        << "the view's page layout is offered";
    // Read through the view's page setup, where the command must have stored what was typed as
    // text in the dialog.
    EXPECT_EQ(PageSetupOf(*view).Settings().scale, 60);
    EXPECT_EQ(PageSetupOf(*view).Settings().mode, SPageSettings::Scale);
    EXPECT_TRUE(chart->IsModified());
    EXPECT_TRUE(view->IsInPrintPreview()) << "Preview... opens the print preview";
    // The expectation above does not stop the test, so the preview may be missing here and is
    // closed only if there is one.
    if (CPrintPreview* preview = PrintPreviewOf(*view))
        preview->close();
    EXPECT_TRUE(ui.messages.empty());
}

} // namespace
