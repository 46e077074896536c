// The chart document's commands as the menus show them: which are enabled
// for a chart linked or not, read-only, empty or with a current task, and
// what they do through the program's window.
#include "app/CommandIds.h"
#include "app/DocumentServices.h"
#include "app/MainFrame.h"
#include "app/ProgramDocument.h"
#include "app/tests/AppFixture.h"
#include "app/tests/FileDialogAnswers.h"
#include "dialogs/commands/CommandDialogs.h"
#include "dialogs/files/DocumentFileDialogs.h"
#include "dialogs/print/PageLayoutsDialog.h"
#include "document/DocumentLink.h"
#include "document/ViewUpdateHint.h"
#include "platform/InstalledService.h"
#include "platform/RegistryKey.h"
#include "platform/UiServices.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QTimer>

#include <algorithm>
#include <functional>

namespace {

// Every command of the chart as a whole, with whether it is enabled for
// a chart that is not linked to a plan and for one that is (the other
// edition installed).
struct SEnableRow
{
    int id;
    const char* name;
    // Expected state while no link is active. It is the column used for a read-only and a new
    // chart too, where the two Goto rows are then taken out.
    bool unlinked;
    bool linked;
};
// The rows stand in three groups: enabled either way, enabled only with a link, enabled only
// without one. A command missing here is checked by neither of the tests that walk the table, so a
// new command of the chart needs its row.
const SEnableRow kEnableTable[] = {
    {Cmd::ViewsDialog, "Views...", true, true},
    {Cmd::FilePageLayouts, "Print Borders...", true, true},
    {Cmd::Resources, "Resources...", true, true},
    {Cmd::FieldNames, "Field Names...", true, true},
    {Cmd::BorderNames, "Border Names...", true, true},
    {Cmd::Rollup, "Rollup...", true, true},
    {Cmd::FileProperties, "Properties", true, true},
    {Cmd::ChartSettings, "Chart Settings...", true, true},
    {Cmd::ProjectInfo, "Project Information...", true, true},
    {Cmd::WorkingTime, "Calendar...", true, true},
    {Cmd::CustomizeFields, "Customize Fields...", true, true},
    {Cmd::Resync, "Resync", true, true},
    {Cmd::GotoProject, "Goto Project", true, true},
    {Cmd::NextView, "Next View", true, true},
    {Cmd::PreviousView, "Previous View", true, true},
    {Cmd::Unlink, "Unlink", false, true},
    {Cmd::FetchProjectInfo, "Fetch Project Information", false, true},
    {Cmd::RefreshAndReset, "Refresh and Reset", false, true},
    {Cmd::RenumberTasks, "Renumber Tasks", true, false},
    {Cmd::GotoMorrendt, "Goto Morrendt", true, false},
    {Cmd::GotoTessival, "Goto Tessival", true, false},
};

class DocumentCommandsTest : public ChartApp
{
protected:
    // The states are refreshed first, because the tests change the project directly and then ask
    // at once. A command without an action counts as disabled, so a false answer does not prove
    // that the menu has the command.
    bool Enabled(int id)
    {
        GetMainFrame()->UpdateCommandUI();
        const QAction* action = GetMainFrame()->CommandAction(id);
        return action != nullptr && action->isEnabled();
    }
    // Refreshed like Enabled, since the text too depends on the chart's link. Without an action
    // the result is a null string, which matches no expected text.
    QString Text(int id)
    {
        GetMainFrame()->UpdateCommandUI();
        const QAction* action = GetMainFrame()->CommandAction(id);
        return action != nullptr ? action->text() : QString();
    }
    // Morrendt beside the program, as its own settings say.
    void InstallOtherEdition()
    {
        CRegistryKey key(RegistryRoot::CurrentUser, QStringLiteral("Software\\Quorvane\\Morrendt\\Options"),
                         CRegistryKey::ReadWrite);
        ASSERT_TRUE(key.WriteDWord(QStringLiteral("GotoProgram"), 1));
    }

    CRecordingUiServices ui;
};

TEST_F(DocumentCommandsTest, TheEnableTableFollowsTheLink)
{
    InstallOtherEdition();
    StartOn(CopyOfSample());
    // The states are applied in turn to one chart, each on top of what the one before left. The
    // last sets only the current row and is linked because the third made it so; moving it up
    // would test an unlinked chart against the linked column.
    const struct
    {
        const char* state;
        std::function<void(CProgramDocument&)> make;
        bool linked;
    } states[] = {
        {"unlinked, current task", [](CProgramDocument& d) { d.GetProject().SetCurrentRow(2); }, false},
        {"unlinked, no current task", [](CProgramDocument& d) { d.GetProject().SetCurrentRow(-1); }, false},
        {"linked",
         [](CProgramDocument& d) {
             // The ampersand in the name is deliberate: the Unlink text checked after the loop has
             // to cope with it.
             d.GetProject().SetLinkPath(QStringLiteral("/plans/R&D.mpp"));
             d.GetProject().SetLinkedPlanPath(QStringLiteral("/plans/R&D.mpp"));
             d.GetProject().SetLinkActive(true);
         },
         true},
        {"linked, no current task", [](CProgramDocument& d) { d.GetProject().SetCurrentRow(-1); }, true},
    };
    for (const auto& state : states) {
        state.make(*chart);
        // All 21 rows are checked in each of the four states. With a link, Unlink is expected
        // enabled and Renumber Tasks disabled; without one it is the other way round, whatever the
        // current row.
        for (const SEnableRow& row : kEnableTable)
            EXPECT_EQ(Enabled(row.id), state.linked ? row.linked : row.unlinked)
                << state.state << ": " << row.name;
    }
    // Only the file name is shown, not its folder. The ampersand is doubled because Qt takes a
    // single one in an action's text as the mark of a shortcut letter, and R&D would appear as RD
    // with the D underlined.
    EXPECT_EQ(Text(Cmd::Unlink), QStringLiteral("Unlink from R&&D.mpp"));
    // The linked plan path set above stays in place, so this also shows that the name is not taken
    // from it once the link is gone; a general word stands in.
    chart->GetProject().SetLinkPath(QString());
    chart->GetProject().SetLinkActive(false);
    EXPECT_EQ(Text(Cmd::Unlink), QStringLiteral("Unlink from Datasource"));
}

TEST_F(DocumentCommandsTest, AReadOnlyOrEmptyChartKeepsItsCommands)
{
    // Without the other edition the hand-over is not offered at all.
    const QString path = CopyOfSample();
    // Write permission goes before the chart is opened, and the assertion after opening makes sure
    // it took effect. Otherwise the loop would pass on an ordinary writable chart.
    QFile::setPermissions(path, QFile::ReadOwner);
    StartOn(path);
    ASSERT_TRUE(chart->IsReadOnly());
    for (const SEnableRow& row : kEnableTable) {
        // The table assumes the other edition, which this test does not install. Goto Morrendt is
        // therefore expected as true and not true, which is disabled, while Renumber Tasks stays
        // enabled and Unlink disabled as in the table.
        const bool handOver = row.id == Cmd::GotoMorrendt || row.id == Cmd::GotoTessival;
        EXPECT_EQ(Enabled(row.id), row.unlinked && !handOver) << "read-only: " << row.name;
    }
    GetMainFrame()->ExecuteCommand(Cmd::FileNew);
    // File New makes another document active, so the fixture's pointer is moved to it. The cast
    // gives null if there is no active document or one of another kind, and the assertion stops
    // the test there.
    chart = dynamic_cast<CProgramDocument*>(GetMainFrame()->GetActiveDocument());
    ASSERT_NE(chart, nullptr);
    for (const SEnableRow& row : kEnableTable) {
        const bool handOver = row.id == Cmd::GotoMorrendt || row.id == Cmd::GotoTessival;
        EXPECT_EQ(Enabled(row.id), row.unlinked && !handOver) << "new chart: " << row.name;
    }
}

TEST_F(DocumentCommandsTest, CustomizeFieldsDoesNothingAndTheTitleDialogsOpenOverTheChart)
{
    StartOn(CopyOfSample());
    // Cleared so that the check at the end speaks only of the commands run here.
    chart->SetModifiedFlag(false);
    EXPECT_TRUE(GetMainFrame()->ExecuteCommand(Cmd::CustomizeFields));
    EXPECT_TRUE(ui.messages.empty());
    QStringList opened;
    // Takes the place of showing a dialog: it notes the title and answers Cancel, so no modal loop
    // waits for a user.
    CommandDialogRunner runner = [&opened](CDataDialog& dialog) {
        opened.append(dialog.windowTitle());
        return int(QDialog::Rejected);
    };
    // Holds the address of a local, so it is declared after the runner and the list: locals are
    // destroyed in reverse order, and both outlive it.
    CServiceScope<CommandDialogRunner> running(SetCommandDialogRunner, &runner);
    for (int id : {Cmd::FieldNames, Cmd::BorderNames, Cmd::Rollup})
        EXPECT_TRUE(GetMainFrame()->ExecuteCommand(id));
    EXPECT_EQ(opened, (QStringList{QStringLiteral("Field Names"), QStringLiteral("Border Names"),
                                   QStringLiteral("Rollup")}));
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_FALSE(chart->IsModified()) << "Cancel changes nothing";
}

TEST_F(DocumentCommandsTest, GotoMorrendtHandsACopyToTheDesktop)
{
    InstallOtherEdition();
    const QString path = CopyOfSample();
    StartOn(path);
    QString opened;
    // Stands in for the desktop and reports success, so no other program is started and the test
    // learns which file was handed over.
    ShellOpener opener = [&opened](const QString& file) {
        opened = file;
        return true;
    };
    CServiceScope<ShellOpener> opening(SetShellOpener, &opener);
    ASSERT_TRUE(GetMainFrame()->ExecuteCommand(Cmd::GotoMorrendt));
    EXPECT_EQ(opened, QDir(folder.path()).filePath(QStringLiteral("office-move.mrd")));
    EXPECT_TRUE(QFile::exists(opened));
    // The hand-over writes a copy and is no Save As: the chart keeps its own path and gains no
    // change to save.
    EXPECT_EQ(chart->GetPathName(), path);
    EXPECT_FALSE(chart->IsModified());
}

TEST_F(DocumentCommandsTest, AViewFileOpenedIsMergedAndShownUndoably)
{
    const QString path = CopyOfSample();
    StartOn(path);
    const QString viewFile = QDir(folder.path()).filePath(QStringLiteral("Boxes.vov"));
    ASSERT_TRUE(chart->GetViewList().WriteViewFile(viewFile, *chart->GetViewList().GetAt(0)));
    // The view file goes in by the same call as a chart, but the result lands in the chart already
    // open, which is the one the checks read.
    ASSERT_NE(app->OpenDocumentFile(viewFile), nullptr);
    EXPECT_EQ(chart->GetCurrentViewName(), QStringLiteral("Boxes"));
    EXPECT_TRUE(chart->IsModified());
    GetMainFrame()->ExecuteCommand(Cmd::EditUndo);
    EXPECT_EQ(chart->GetCurrentViewName(), QStringLiteral("Overview"));
    EXPECT_GE(chart->GetViewList().FindView(u"Boxes"), 0) << "the view stays; only the switch is undone";
}

// The hints a chart sends its views.
class HintLog : public CDocumentView
{
public:
    void OnUpdate(CDocumentView*, int hint, CUpdateObject*) override { hints.push_back(hint); }
    std::vector<int> hints;
};

TEST_F(DocumentCommandsTest, ChangedPageLayoutsLayThePagesOutAgain)
{
    StartOn(CopyOfSample());
    HintLog log;
    chart->AddView(log);
    for (const bool change : {true, false}) {
        log.hints.clear();
        // Queued before the command runs, because the command returns only when its dialog closes.
        // The timer fires inside the dialog's own event loop and closes it from there.
        QTimer::singleShot(0, [change] {
            if (auto* dialog = dynamic_cast<CPrintStylesDlg*>(QApplication::activeModalWidget())) {
                if (change)
                    dialog->OnNew();
                // Both passes close the dialog this way, so the hint is shown to depend on whether
                // a layout was added and not on how the dialog ended.
                dialog->reject();
            }
        });
        GetMainFrame()->ExecuteCommand(Cmd::FilePageLayouts);
        EXPECT_EQ(std::count(log.hints.begin(), log.hints.end(), int(Hint::PagesChanged)), change ? 1 : 0)
            << (change ? "a layout added" : "nothing changed");
    }
    // The log is a local and goes before the fixture's chart does, so it must leave the chart's
    // views first.
    chart->RemoveView(log);
}

TEST_F(DocumentCommandsTest, TheOpenDialogDescribesChartViewAndLayoutFiles)
{
    const QString path = CopyOfSample();
    StartOn(path);
    const QString viewFile = QDir(folder.path()).filePath(QStringLiteral("Boxes.vov"));
    QFile file(viewFile);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(R"(<?xml version="1.0"?><vok_view id="Boxes" description="All the boxes"/>)");
    // Closing flushes the buffered text to disk; the description below is read from the file by
    // its path.
    file.close();
    FileDialogAnswers files; // cancels
    GetMainFrame()->ExecuteCommand(Cmd::FileOpen);
    ASSERT_EQ(files.requests.size(), 1u);
    // Called here after the command has returned, so the function has to work without the dialog.
    // The reference points into the recorded requests and holds only while no further request is
    // added.
    const auto& describe = files.requests[0].describe;
    ASSERT_TRUE(describe);
    EXPECT_EQ(describe(viewFile), QStringLiteral("View Name: Boxes\nAll the boxes"));
    EXPECT_EQ(describe(path), QString()) << "the sample links to no plan";
    EXPECT_EQ(describe(folder.path()), QString()) << "a folder";
}

TEST(DescribedFileDialog, ShowsTheDescriptionOfTheFilePointedAt)
{
    CFileDialogs::SRequest request;
    request.title = QStringLiteral("Open");
    request.filters = QStringList{QStringLiteral("All Files (*)")};
    request.describe = [](const QString& path) { return QStringLiteral("About ") + path; };
    QString shown;
    QTimer::singleShot(0, [&shown] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr)
            return;
        // Emitted by hand in place of a user pointing at a file. The path need not exist, since
        // the describing function above only puts a word before it.
        Q_EMIT dialog->currentChanged(QStringLiteral("/plans/a.vok"));
        for (const QLabel* label : dialog->findChildren<QLabel*>())
            if (label->text().startsWith(u"About "))
                shown = label->text();
        dialog->reject();
    });
    QString path;
    int filter = 0;
    EXPECT_FALSE(FileDialogs().GetOpenFileName(request, path, filter));
    EXPECT_EQ(shown, QStringLiteral("About /plans/a.vok"));
}

TEST(BrowseDataFile, StartsOnTheTypeOfTheOldPath)
{
    FileDialogAnswers files;
    // The type comes from the old path's extension in any case of letters: Bridge.MPP gives filter
    // 1 and mpp. An unknown extension, an empty path and a bare mpp without a dot all give filter
    // 0 with txt.
    const struct
    {
        const char* path;
        int filter;
        const char* suffix; // given to a name typed without one
    } cases[] = {
        {"/plans/Bridge.MPP", 1, "mpp"},
        {"/plans/bridge.mpx", 2, "mpx"},
        {"/plans/tasks.Txt", 3, "txt"},
        {"/plans/bridge.vok", 0, "txt"},
        {"", 0, "txt"},
        {"mpp", 0, "txt"},
    };
    for (const auto& row : cases) {
        // The answer is the same for each row and differs from every old path, so the chosen path
        // can only have come from the dialog.
        files.path = QStringLiteral("/elsewhere/bridge.mpp");
        QString chosen;
        EXPECT_TRUE(BrowseDataFile(QString::fromLatin1(row.path), QStringLiteral("/docs"), chosen))
            << row.path;
        EXPECT_EQ(chosen, files.path) << row.path;
        ASSERT_FALSE(files.requests.empty());
        // Requests pile up over the rows; the last is the one this row made.
        const CFileDialogs::SRequest& request = files.requests.back();
        EXPECT_EQ(request.filterIndex, row.filter) << row.path;
        EXPECT_EQ(request.defaultSuffix, QString::fromLatin1(row.suffix)) << row.path;
        EXPECT_EQ(request.title, QStringLiteral("Browse for Data File"));
        EXPECT_EQ(request.folder, QStringLiteral("/docs"));
    }
    // With no path to give, the dialog answers as cancelled, and browsing must report that even
    // when the old path is a good one.
    files.path.clear();
    QString chosen;
    EXPECT_FALSE(BrowseDataFile(QStringLiteral("/plans/Bridge.mpp"), QStringLiteral("/docs"), chosen));
}

} // namespace
