// The chart document in the program: opening from the command line and the
// File menu, saving, Save As, closing with changes, undo, recent files, and
// files that cannot be opened.
#include "app/CommandIds.h"
#include "app/MainFrame.h"
#include "app/ProgramDocument.h"
#include "app/tests/AppFixture.h"
#include "app/tests/FileDialogAnswers.h"
#include "dialogs/files/DocumentFileDialogs.h"
#include "document/Action.h"
#include "model/fields/FieldIds.h"
#include "platform/RecentFileList.h"
#include "platform/tests/ScopedEnvironmentVariable.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMdiArea>

namespace {

// Drives the whole program through its window: each test starts it with chosen arguments, runs
// menu commands, and then looks at the chart, the files on disk and the recorded messages.
// Questions and file choosers never wait for a user: the answers set in ui.answers and
// dialogs.path must be in place before the command that asks. Charts are opened from copies in a
// temporary folder, so the sample itself stays as the reference to compare with. Window removal,
// status panes and tool tips lag behind the commands, so the tests flush or wait for them.
const QString kSample = QStringLiteral(TESSIVAL_SAMPLES "/office-move.vok");
constexpr int kTaskPane = 1, kLinkedPane = 3;

// A file that cannot be opened reads as empty.
QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Renames the task at a display index.
class RenameTaskAction : public CAction
{
public:
    // Holds the new name until the first Do, which swaps it for the old one.
    RenameTaskAction(int index, QString name) : m_index(index), m_name(std::move(name)) {}
    void Do(CProjectDocument& document) override { Swap(document); }
    void Undo(CProjectDocument& document) override { Swap(document); }
    QString GetDescription() const override { return QStringLiteral("Rename Task"); }

private:
    // Exchanges the task's name with m_name, which is why Do and Undo can share it. Renaming
    // "Choose the new office" to "Find the new office" leaves the old name in m_name; the next
    // call puts it back and keeps the new one for Redo. It works only while the calls alternate
    // strictly, as the history makes them.
    void Swap(CProjectDocument& document)
    {
        CTaskFieldValues& task = *document.GetProject().GetTask(m_index);
        const QString old = task.GetText(FieldId::Name);
        task.SetText(FieldId::Name, m_name);
        m_name = old;
    }
    // The task is looked up by this index at every swap, so the order of tasks must be the same at
    // Undo as it was at Do.
    int m_index;
    QString m_name;
};

class ChartFileTest : public StartedApp
{
protected:
    // Counts the chart windows still open. Call this rather than reading the list directly after a
    // close, since no event loop has run in between to delete the window.
    int ChartWindows() const
    {
        // Closed windows go once their command has returned.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return int(GetMainFrame()->MdiArea()->subWindowList().size());
    }
    // Goes through the chart's history instead of setting the field, so the chart becomes modified
    // and the change can be undone. Needs an active chart.
    void Rename(int index, const QString& name)
    {
        ActiveChart()->GetHistory().AddAction(std::make_unique<RenameTaskAction>(index, name));
    }
    // The latest file comes first. Callers take value(0), which gives an empty string on an empty
    // list instead of failing.
    QStringList RecentFiles() const { return app->GetRecentFileList()->Files(); }

    CRecordingUiServices ui;
    FileDialogAnswers dialogs;
};

TEST_F(ChartFileTest, TheSampleOpensFromTheCommandLineAndSavesUnchanged)
{
    const QString path = CopyOfSample();
    Start({path});
    CProgramDocument* chart = ActiveChart();
    ASSERT_NE(chart, nullptr) << ui.LastMessage().toStdString();
    EXPECT_TRUE(ui.messages.empty()) << ui.LastMessage().toStdString();
    EXPECT_EQ(chart->GetTitle(), QStringLiteral("office-move.vok"));
    EXPECT_EQ(chart->GetProject().GetTaskCount(), 14); // the top task and thirteen more
    EXPECT_EQ(RecentFiles().value(0), path);
    // The pane is filled some time after the chart opens, not by the opening itself.
    ASSERT_TRUE(WaitFor([&] { return !GetMainFrame()->PaneText(kTaskPane).isEmpty(); }));
    EXPECT_EQ(GetMainFrame()->PaneText(kTaskPane), QStringLiteral("14 Tasks")); // the project's box too
    EXPECT_EQ(GetMainFrame()->PaneText(kLinkedPane), QString());

    ASSERT_TRUE(GetMainFrame()->ExecuteCommand(Cmd::FileSave));
    EXPECT_TRUE(ui.messages.empty()) << ui.LastMessage().toStdString();
    // Compared byte for byte, so a change in the order or format of what the writer puts out fails
    // here, even if the chart would read back the same.
    EXPECT_EQ(ReadAll(path).toStdString(), ReadAll(kSample).toStdString());
}

TEST_F(ChartFileTest, TheTaskCountGoesWithTheLastChart)
{
    Start({CopyOfSample()});
    ASSERT_TRUE(WaitFor([&] { return !GetMainFrame()->PaneText(kTaskPane).isEmpty(); }));
    ASSERT_TRUE(GetMainFrame()->ExecuteCommand(Cmd::FileClose));
    ASSERT_EQ(ChartWindows(), 0);
    // The pane is cleared later than the window goes, hence the wait.
    EXPECT_TRUE(WaitFor([&] { return GetMainFrame()->PaneText(kTaskPane).isEmpty(); }))
        << GetMainFrame()->PaneText(kTaskPane).toStdString();
}

TEST_F(ChartFileTest, ClosingAChangedChartAsksToSaveAndCancelKeepsIt)
{
    const QString path = CopyOfSample();
    Start({path});
    Rename(2, QStringLiteral("Find the new office"));
    ASSERT_TRUE(ActiveChart()->IsModified());

    ui.answers = {ID::CANCEL};
    GetMainFrame()->ExecuteCommand(Cmd::FileClose);
    // Counts the messages since the start, so this also shows that opening the chart was silent.
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, QStringLiteral("Save changes to office-move?"));
    EXPECT_EQ(ChartWindows(), 1);
    EXPECT_TRUE(ActiveChart()->IsModified());

    // No closes the window and throws the rename away; the file must still equal the sample.
    ui.answers = {ID::NO};
    GetMainFrame()->ExecuteCommand(Cmd::FileClose);
    EXPECT_EQ(ChartWindows(), 0);
    EXPECT_EQ(ReadAll(path), ReadAll(kSample));

    // File Open again, change, and Yes saves the change.
    dialogs.path = path;
    GetMainFrame()->ExecuteCommand(Cmd::FileOpen);
    ASSERT_NE(ActiveChart(), nullptr);
    EXPECT_EQ(app->Settings().currentDocumentFolder, folder.path()); // the next dialog starts there
    Rename(2, QStringLiteral("Find the new office"));
    ui.answers = {ID::YES};
    GetMainFrame()->ExecuteCommand(Cmd::FileClose);
    EXPECT_EQ(ChartWindows(), 0);
    // The window is already gone here, so the name can only be found if Yes wrote the file before
    // closing.
    EXPECT_TRUE(ReadAll(path).contains("Name=\"Find the new office\""));
}

TEST_F(ChartFileTest, UndoAndRedoNameTheChangeAndTakeItBack)
{
    Start({CopyOfSample()});
    CMainFrame* frame = GetMainFrame();
    Rename(2, QStringLiteral("Find the new office"));
    // The rename went straight to the history without a command, so the menu's texts and states
    // are refreshed by hand. After the ExecuteCommand calls below, they are read without this.
    frame->UpdateCommandUI();
    QAction* undo = frame->CommandAction(Cmd::EditUndo);
    ASSERT_NE(undo, nullptr);
    EXPECT_TRUE(undo->isEnabled());
    // What follows the tab is the shortcut shown at the menu's right edge; the tool tip, which is
    // set later, leaves it out.
    EXPECT_EQ(undo->text(), QStringLiteral("Undo Rename Task\tCtrl+Z"));
    ASSERT_TRUE(WaitFor([&] { return undo->toolTip() == QStringLiteral("Undo Rename Task"); }));

    frame->ExecuteCommand(Cmd::EditUndo);
    EXPECT_EQ(ActiveChart()->GetProject().GetTask(2)->GetText(FieldId::Name),
              QStringLiteral("Choose the new office"));
    // The rename was the only action in the history, so one undo leaves nothing more to take back.
    EXPECT_FALSE(undo->isEnabled());
    EXPECT_EQ(frame->CommandAction(Cmd::EditRedo)->text(), QStringLiteral("Redo Rename Task\tCtrl+Y"));
    frame->ExecuteCommand(Cmd::EditRedo);
    EXPECT_EQ(ActiveChart()->GetProject().GetTask(2)->GetText(FieldId::Name),
              QStringLiteral("Find the new office"));
}

TEST_F(ChartFileTest, SavingANewChartAsksForItsNameAndRemembersTheFile)
{
    // Without arguments the program starts with a new chart that has no file yet, which is why
    // Save has to ask for a name.
    Start();
    dialogs.path = QDir(folder.path()).filePath(QStringLiteral("plan")); // no extension typed
    ASSERT_TRUE(GetMainFrame()->ExecuteCommand(Cmd::FileSave));
    ASSERT_EQ(dialogs.requests.size(), 1u);
    EXPECT_EQ(dialogs.requests[0].title, QStringLiteral("Save As"));
    // Only the last part of the suggestion is compared, as it may come with a folder.
    EXPECT_EQ(QFileInfo(dialogs.requests[0].fileName).fileName(), QStringLiteral("VOKchart1"));
    // The extension is added to the typed name: "plan" becomes "plan.vok", and the title and
    // recent files use the full name.
    const QString saved = QDir(folder.path()).filePath(QStringLiteral("plan.vok"));
    EXPECT_TRUE(QFile::exists(saved)) << ui.LastMessage().toStdString();
    EXPECT_EQ(ActiveChart()->GetTitle(), QStringLiteral("plan.vok"));
    EXPECT_EQ(RecentFiles().value(0), saved);
    EXPECT_EQ(app->Settings().currentDocumentFolder, folder.path());

    // Cancel in the dialog saves nothing.
    dialogs.path.clear();
    // An empty answer path stands for Cancel. Save As asks even though the chart now has a file,
    // so the requests go from one to two.
    GetMainFrame()->ExecuteCommand(Cmd::FileSaveAs);
    EXPECT_EQ(dialogs.requests.size(), 2u);
    EXPECT_EQ(dialogs.requests[1].title, QStringLiteral("Save As"));
}

TEST_F(ChartFileTest, FilesThatCannotBeOpenedAreReportedAndTheProgramGoesOn)
{
    const QString damaged = QDir(folder.path()).filePath(QStringLiteral("damaged.vok"));
    QFile file(damaged);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Breaks off inside a start tag, so no XML parser can read it to the end.
    file.write("<?xml version=\"1.0\"?>\n<project><proj><tasks><task ID=\"1\"");
    // Closed before the start, so that the program finds all the bytes on disk.
    file.close();
    const QString missing = QDir(folder.path()).filePath(QStringLiteral("missing.vok"));
    // The arguments are opened in this order, and the messages below are checked in the same
    // order.
    Start({missing, damaged});
    EXPECT_TRUE(app->IsStarted());
    EXPECT_EQ(ChartWindows(), 0);
    ASSERT_EQ(ui.messages.size(), 2u);
    EXPECT_EQ(ui.messages[0].text, FileDoesNotExistText(missing));
    EXPECT_TRUE(ui.messages[1].text.startsWith(QStringLiteral("Unable to open file."))) << ui.LastMessage().toStdString();
    // A failed opening must leave the file as it was.
    EXPECT_EQ(ReadAll(damaged), QByteArray("<?xml version=\"1.0\"?>\n<project><proj><tasks><task ID=\"1\""));
    // Neither file was opened, so neither may be offered again.
    EXPECT_TRUE(RecentFiles().isEmpty());
}

// A chart whose schedule would run past either end of the years a date can
// hold says which end, and opens unscheduled.
TEST_F(ChartFileTest, AScheduleBeyondTheYearsADateHoldsNamesItsEnd)
{
    // 30000 days are about 82 years, even counted as plain calendar days. From 9950 forwards that
    // reaches about 10032, past 9999; from 150 backwards it reaches about 68, before 100.
    const struct
    {
        const char* name;
        const char* summary;
        const char* says;
    } cases[] = {
        {"from the start", R"(ScheduleFromStart="yes" Start="9950-01-03T08:00")", "after the year 9999"},
        {"from the finish", R"(ScheduleFromStart="no" Finish="0150-01-03T17:00")", "before the year 100"},
    };
    Start();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each round expects exactly one message, so those of the round before are dropped.
        ui.messages.clear();
        dialogs.path = Write(QStringLiteral("far.vok"),
                             QByteArray("<project><proj><calendar/><summary ") + c.summary +
                                 "/><tasks><task ID=\"1\" UniqueID=\"1\" OutlineLevel=\"1\" Name=\"Age\" "
                                 "Duration=\"30000ed\"/></tasks></proj></project>\n");
        ASSERT_TRUE(GetMainFrame()->ExecuteCommand(Cmd::FileOpen));
        ASSERT_EQ(ui.messages.size(), 1u) << ui.LastMessage().toStdString();
        EXPECT_EQ(ui.messages[0].text,
                  QStringLiteral("Some dates of the schedule would fall %1, so the schedule was not "
                                 "calculated.\n\nCheck the durations, lags and constraint dates.")
                      .arg(QString::fromLatin1(c.says)));
        ASSERT_NE(ActiveChart(), nullptr);
        // A null start shows that the chart was kept but no dates were calculated.
        EXPECT_TRUE(ActiveChart()->GetProject().GetTask(1)->GetDateRef(FieldId::Start).IsNull());
        // The next round writes and opens a file of the same name, so this chart has to be closed
        // first.
        ASSERT_TRUE(GetMainFrame()->ExecuteCommand(Cmd::FileClose));
    }
}

TEST_F(ChartFileTest, AMissingChartOpensTheOtherEditionsFileOnlyWhenAskedTo)
{
    Start({QStringLiteral("-dde")});
    // Only the .mrd file is created; the .vok file asked for below does not exist, which is what
    // brings up the question.
    const QString other = CopyOfSample(QStringLiteral("shed.mrd"));
    const QString chart = QDir(folder.path()).filePath(QStringLiteral("shed.vok"));
    ui.answers = {ID::NO};
    // No gives a null document and leaves the other file alone.
    EXPECT_EQ(app->OpenDocumentFile(chart), nullptr);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text,
              QStringLiteral("The Tessival file 'shed' doesn't exist, but there is a Morrendt file that has the same "
                             "name.\n\nWould you like to open the Morrendt file 'shed' by converting it to a "
                             "Tessival file?"));
    EXPECT_TRUE(QFile::exists(other));

    ui.answers = {ID::YES};
    ASSERT_NE(app->OpenDocumentFile(chart), nullptr);
    // Yes replaces the file: shed.mrd is gone and the open chart goes by shed.vok.
    EXPECT_FALSE(QFile::exists(other));
    EXPECT_EQ(ActiveChart()->GetPathName(), chart);
}

TEST_F(ChartFileTest, ViewAndPageLayoutFilesNeedAnOpenChart)
{
    // Started this way the program has no chart open, which is the state both refusals depend on.
    Start({QStringLiteral("-dde")});
    EXPECT_EQ(app->OpenDocumentFile(QDir(folder.path()).filePath(QStringLiteral("a.vov"))), nullptr);
    // The extension is matched whatever its case. Neither file was ever created, yet the message
    // is about the missing chart, so that is checked before the file.
    EXPECT_EQ(app->OpenDocumentFile(QDir(folder.path()).filePath(QStringLiteral("a.VOP"))), nullptr);
    ASSERT_EQ(ui.messages.size(), 2u);
    EXPECT_EQ(ui.messages[0].text, QStringLiteral("Cannot merge the View - no chart is open."));
    EXPECT_EQ(ui.messages[1].text, QStringLiteral("Cannot merge the Page Layout - no chart is open."));
}

TEST_F(ChartFileTest, ARecentFileOpensAgainAndLeavesTheListWhenItIsGone)
{
    const QString path = CopyOfSample();
    Start({path});
    GetMainFrame()->ExecuteCommand(Cmd::FileClose);
    ASSERT_EQ(ChartWindows(), 0);
    // The first recent file is the chart just closed, the only one on the list.
    ASSERT_TRUE(GetMainFrame()->ExecuteCommand(Cmd::FileMruFirst));
    ASSERT_NE(ActiveChart(), nullptr);
    EXPECT_EQ(ActiveChart()->GetPathName(), path);
    GetMainFrame()->ExecuteCommand(Cmd::FileClose);
    ASSERT_EQ(ChartWindows(), 0);

    // Removed while no chart is open, so the command has to go to the disk and find nothing.
    QFile::remove(path);
    GetMainFrame()->ExecuteCommand(Cmd::FileMruFirst);
    EXPECT_EQ(ui.LastMessage(), FileDoesNotExistText(path));
    // The failed opening also takes the entry off the list.
    EXPECT_TRUE(RecentFiles().isEmpty());
}

// Checks the list of file types offered when saving, row by row for one project language each. A
// language with its own MPX words gets five types, the last being MPX in English. English needs no
// such extra entry, and a language without words, such as Finnish, gets the same four filters as
// English.
TEST(SaveFileTypes, FollowTheProjectsLanguage)
{
    constexpr int kFinnish = 0x0B; // a language the program has no words of
    const struct {
        const char* name;
        int language;
        QStringList filters;
    } cases[] = {
        {"German",
         Lang::German,
         {"VOK Chart (*.vok)", "Morrendt Chart (*.mrd)", "MPX (German) (*.mpx)", "MPX (for P3) (*.mpx)",
          "MPX (English) (*.mpx)"}},
        {"English",
         Lang::English,
         {"VOK Chart (*.vok)", "Morrendt Chart (*.mrd)", "MPX (*.mpx)", "MPX (for P3) (*.mpx)"}},
        {"Norwegian",
         Lang::Norwegian,
         {"VOK Chart (*.vok)", "Morrendt Chart (*.mrd)", "MPX (Norwegian) (*.mpx)", "MPX (for P3) (*.mpx)",
          "MPX (English) (*.mpx)"}},
        {"Finnish",
         kFinnish,
         {"VOK Chart (*.vok)", "Morrendt Chart (*.mrd)", "MPX (*.mpx)", "MPX (for P3) (*.mpx)"}},
    };
    for (const auto& row : cases) {
        const std::vector<SSaveFileType> types = SaveFileTypes(row.language);
        QStringList filters;
        for (const SSaveFileType& type : types)
            filters.append(type.filter);
        EXPECT_EQ(filters, row.filters) << row.name;
        // The chart types save charts; MPX in the project's language, for P3
        // flattened in English, and in English.
        EXPECT_EQ(types[0].type, CDocumentApp::SaveType::Chart) << row.name;
        EXPECT_EQ(types[2].type, CDocumentApp::SaveType::Mpx) << row.name;
        // The project's language is kept even where the filter names none: for Finnish the type
        // still carries 0x0B.
        EXPECT_EQ(types[2].language, row.language) << row.name;
        EXPECT_TRUE(types[3].flattened && types[3].language == Lang::English) << row.name;
        // The fifth type is there only for German and Norwegian; the filters compared above
        // already fix the count for each row.
        if (types.size() > 4) {
            EXPECT_TRUE(!types[4].flattened && types[4].language == 0x09) << row.name;
        }
    }
}

TEST_F(ChartFileTest, FileChoosersStartInTheUsersDocumentsFolder)
{
    const QString home = folder.filePath(QStringLiteral("home"));
    const QString documents = QDir(home).filePath(QStringLiteral("Documents"));
    ASSERT_TRUE(QDir().mkpath(documents));
    // Both variables must be set before Start, so that the program sees them when it works out its
    // default folders. Qt reads the user's folder names from the configuration folder, and an own
    // setting there could move Documents elsewhere.
    const CScopedEnvironmentVariable homeVariable("HOME", home);
    const CScopedEnvironmentVariable configVariable("XDG_CONFIG_HOME",
                                                    folder.filePath(QStringLiteral("config")));
    Start({CopyOfSample()});

    // No answer path is set, so the chooser is cancelled and the first folder offered is not
    // replaced by one the user picked.
    GetMainFrame()->ExecuteCommand(Cmd::FileOpen); // cancelled
    ASSERT_EQ(dialogs.requests.size(), 1u);
    EXPECT_EQ(dialogs.requests[0].folder, documents);
    ActiveChart()->GetViewList().ImportViews(); // view files: the template folder
    ASSERT_EQ(dialogs.requests.size(), 2u);
    // With nothing chosen before, the template folder falls back to the same Documents folder.
    EXPECT_EQ(dialogs.requests[1].folder, documents);
}

} // namespace
