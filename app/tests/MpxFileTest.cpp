// MPX exchange files in the program: opened from the command line and the
// File menu, written by Save As, and files that cannot be read.
#include "app/CommandIds.h"
#include "app/MainFrame.h"
#include "app/ProgramDocument.h"
#include "app/tests/AppFixture.h"
#include "app/tests/FileDialogAnswers.h"
#include "app/tests/TaskBoxShot.h"
#include "app/tests/WindowUserFixture.h"
#include "charts/sheet/MyGridCtrl.h"
#include "charts/sheet/ProjectTaskSheetView.h"
#include "charts/tree/ProjectVOKView.h"
#include "model/fields/FieldIds.h"
#include "model/tests/LanguagesLocale.h"
#include "platform/gui/MDIChildWnd.h"
#include "styles/TaskSheetViewStyle.h"

#include <QDir>
#include <QFile>
#include <QMdiArea>

namespace {

const char kBridge[] = "MPX,Planner of Record,4.0,ANSI\r\n"
                       "30,Bridge,Acme,Lee,,12/2/2024\r\n"
                       "61,90,98,1,40,3,74\r\n"
                       "70,1,11,Survey,2d,1,\r\n"
                       "70,2,12,Pour,3d,1,11\r\n"
                       "70,3,13,Caf\xe9 opening,1d,1,12\r\n";

// A German planner's file: semicolons, decimal commas, fixed costs in euros,
// weekday dates and its own words for constraint and task types; one task
// with a negative duration, and the file cut inside its last record.
const char kGermanBridge[] =
    "MPX;Planer;4.0;ANSI\r\n"
    "10;\x80;0;2;.;,\r\n"
    "12;1;1;480;.;:;;;0;0\r\n"
    "30;Br\xfc"
    "cke;;;;Di 07.01.03\r\n"
    "60;Nr.;Einmalige Nr.;Name;Dauer;Anfang;Feste Kosten;Einschr\xe4nkungsart;Fest;Vorg\xe4nger\r\n"
    "61;90;98;1;40;50;35;91;80;70\r\n"
    "70;1;1;Vermessen;2t;Di 07.01.03;3.526,25 \x80;So fr\xfch wie m\xf6glich;Feste Arbeit;\r\n"
    "70;2;2;Betonieren;-3t;;1.234,56 \x80;So sp\xe4t wie m\xf6glich;Ja;1\r\n"
    "70;3;3;Pr\xfc"
    "fen;1t;;0,50 \x80;So fr\xfch wie m\xf6glich;Nein;2\r\n"
    "70;4;4;Abnah";

class MpxFileTest : public StartedApp
{
protected:
    QStringList Names(const CProgramDocument& chart) const
    {
        QStringList names;
        for (int i = 1; i < chart.GetProject().GetTaskCount(); ++i)
            names << chart.GetProject().GetTask(i)->GetText(FieldId::Name);
        return names;
    }

    CRecordingUiServices ui;
    FileDialogAnswers dialogs;
};

TEST_F(MpxFileTest, AnMpxFileOpensFromTheCommandLineAsAChartOfItsTasks)
{
    Start({Write(QStringLiteral("bridge.mpx"), kBridge)});
    CMainFrame* frame = GetMainFrame();
    CProgramDocument* chart = ActiveChart();
    ASSERT_NE(chart, nullptr) << ui.LastMessage().toStdString();
    EXPECT_TRUE(ui.messages.empty()) << ui.LastMessage().toStdString();
    EXPECT_EQ(Names(*chart), QStringList({"Survey", "Pour", QString::fromUtf8("Café opening")}));
    EXPECT_FALSE(chart->HasChartFile()); // saving asks where the chart goes
    const CProjectData& project = chart->GetProject();
    // Scheduled from the header's start along the links.
    EXPECT_EQ(project.GetTask(2)->GetDateRef(FieldId::Start), COleDateTime(2024, 12, 4, 8, 0));

    frame->showNormal();
    frame->resize(1600, 700);
    // The project's box over its three tasks.
    ASSERT_TRUE(WaitFor([&] { return frame->PaneText(1) == QStringLiteral("4 Tasks"); }))
        << frame->PaneText(1).toStdString();
    auto* view = dynamic_cast<CProjectVOKView*>(frame->GetActiveView());
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->Chart().GetItemText(view->ItemOfTask(1)).contains(QStringLiteral("Survey")));

    // The boxes as the user sees them: each task's box is drawn, one beside
    // the other, on the window.
    const std::vector<QRect> boxes = DrawnTaskBoxes(*frame, *view, 3, QStringLiteral("tessival-mpx.png"));
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_FALSE(boxes[0].intersects(boxes[1]));
    EXPECT_FALSE(boxes[1].intersects(boxes[2]));
}

TEST_F(MpxFileTest, SaveAsMpxWritesTheChartAndFileOpenReadsItBack)
{
    Start({CopyOfSample()});
    CProgramDocument* chart = ActiveChart();
    ASSERT_NE(chart, nullptr);
    const QStringList names = Names(*chart);
    const QString mpx = QDir(folder.path()).filePath(QStringLiteral("move.mpx"));
    dialogs.path = mpx;
    dialogs.filterIndex = 2; // "MPX"
    ASSERT_TRUE(GetMainFrame()->ExecuteCommand(Cmd::FileSaveAs));
    EXPECT_TRUE(ui.messages.empty()) << ui.LastMessage().toStdString();
    QFile written(mpx);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_TRUE(written.readAll().startsWith("MPX,Tessival,4.0,ANSI\r\n"));
    EXPECT_EQ(chart->GetTitle(), QStringLiteral("office-move.vok")); // an export: the chart stays itself

    dialogs.path = mpx;
    ASSERT_TRUE(GetMainFrame()->ExecuteCommand(Cmd::FileOpen));
    CProgramDocument* back = ActiveChart();
    ASSERT_NE(back, chart);
    ASSERT_NE(back, nullptr) << ui.LastMessage().toStdString();
    EXPECT_TRUE(ui.messages.empty()) << ui.LastMessage().toStdString();
    EXPECT_EQ(Names(*back), names);
    EXPECT_EQ(back->GetProject().Links().Count(), chart->GetProject().Links().Count());
}

TEST_F(MpxFileTest, AnMpxFileThatCannotBeReadSaysWhichLineAndOpensNothing)
{
    const QString broken = Write(QStringLiteral("broken.mpx"), "MPX,x,4.0,ANSI\r\n30,Bridge\r\n");
    Start({broken});
    EXPECT_TRUE(app->IsStarted());
    EXPECT_EQ(ActiveChart(), nullptr);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, QStringLiteral("Unable to open file.\n\nbroken.mpx: line 2: The file ends "
                                                  "before its first task (record 70)."));
}

TEST_F(MpxFileTest, ValuesThatCannotBeUsedAreListedByLineAndTheRestOpens)
{
    const QString odd = Write(QStringLiteral("odd.mpx"), "MPX,x,4.0,ANSI\r\n11,99,0,1,0,40\r\n"
                                                         "61,90,98,1,40\r\n70,1,1,Survey,2d\r\n");
    Start({odd});
    CProgramDocument* chart = ActiveChart();
    ASSERT_NE(chart, nullptr);
    EXPECT_EQ(Names(*chart), QStringList{QStringLiteral("Survey")});
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text,
              QStringLiteral(
                  "Some of the file's values could not be used:\n\n"
                  "odd.mpx: line 2: warning: The default duration unit \"99\" is unknown.\n"
                  "odd.mpx: line 2: warning: The hours per day \"0\" cannot be used; the project keeps 8."));
}

// Another planner's file: its word for no date in the header, and task
// records whose outline level is empty. The empty dates open without a
// word (they once filled the list of values that could not be used); the
// tasks without a level open at level 1 (once dropped without a word), each
// named with its line.
TEST_F(MpxFileTest, EmptyDatesOpenWithoutAWordAndTasksWithoutALevelAreListed)
{
    Start({Write(QStringLiteral("levels.mpx"),
                 "MPX,Planner,4.0,ANSI\r\n"
                 "30,Bridge,,,Standard,12/2/2024,NA,0,,,,,,,,,,,,,,NA,NA,NA,NA\r\n"
                 "61,90,98,1,40,3,58\r\n"
                 "70,1,1,Survey,2d,1,NA\r\n70,2,2,Pour,3d,,NA\r\n70,3,3,Cure,1d,,NA\r\n"
                 "70,4,4,Test,1d,,NA\r\n")});
    CProgramDocument* chart = ActiveChart();
    ASSERT_NE(chart, nullptr) << ui.LastMessage().toStdString();
    EXPECT_EQ(Names(*chart), QStringList({"Survey", "Pour", "Cure", "Test"}));
    for (int i = 1; i <= 4; ++i)
        EXPECT_EQ(chart->GetProject().GetOutlineLevel(i), 1) << i;
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text,
              QStringLiteral("Some of the file's values could not be used:\n\n"
                             "levels.mpx: line 5: warning: Task \"Pour\" has no outline level; it is placed "
                             "at level 1.\n"
                             "levels.mpx: line 6: warning: Task \"Cure\" has no outline level; it is placed "
                             "at level 1.\n"
                             "levels.mpx: line 7: warning: Task \"Test\" has no outline level; it is placed "
                             "at level 1."));
}

// What once read as nothing or as the wrong value: costs with the euro
// sign, the weekday date of the project start, the constraint and task
// types in German. What the chart could not use is listed, each with its
// line; the rest opens and is drawn.
TEST_F(MpxFileTest, AGermanPlannersFileOpensWithItsValuesAndListsWhatItCouldNotUse)
{
    CLanguagesLocaleInfo german = GermanUser();
    const CScopedLocaleInfo scope(german);
    Start({Write(QStringLiteral("bruecke.mpx"), kGermanBridge)});
    CMainFrame* frame = GetMainFrame();
    CProgramDocument* chart = ActiveChart();
    ASSERT_NE(chart, nullptr) << ui.LastMessage().toStdString();
    EXPECT_EQ(Names(*chart), QStringList({"Vermessen", "Betonieren", QString::fromUtf8("Prüfen")}));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text,
              QStringLiteral(
                  "Some of the file's values could not be used:\n\n"
                  "bruecke.mpx: line 8: warning: Task \"Betonieren\": the Duration \"-3t\" is negative; "
                  "it is read as 0t.\n"
                  "bruecke.mpx: line 10: warning: The file ends inside this record: it was cut short, so "
                  "the record is passed over and whatever followed it is missing."));
    const CProjectData& project = chart->GetProject();
    EXPECT_EQ(project.Summary().GetDate(FieldId::ProjectStart), COleDateTime(2003, 1, 7, 8, 0));
    EXPECT_EQ(project.GetTask(1)->GetDateRef(FieldId::Start), COleDateTime(2003, 1, 7, 8, 0));
    const double costs[] = {3526.25, 1234.56, 0.5};
    const int constraints[] = {0, 1, 0}, types[] = {2, 1, 0};
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(project.GetTask(i)->GetCostRef(FieldId::FixedCost), COleCurrency::FromDouble(costs[i - 1]))
            << i;
        EXPECT_EQ(project.GetTask(i)->GetListValue(FieldId::ConstraintType), constraints[i - 1]) << i;
        EXPECT_EQ(project.GetTask(i)->GetListValue(FieldId::Type), types[i - 1]) << i;
    }

    // The boxes as the user sees them, each drawn on the window; the task
    // sheet shows the negative duration as none, in German.
    frame->showNormal();
    frame->resize(1600, 700);
    ASSERT_TRUE(WaitFor([&] { return frame->PaneText(1) == QStringLiteral("4 Tasks"); }))
        << frame->PaneText(1).toStdString();
    auto* view = dynamic_cast<CProjectVOKView*>(frame->GetActiveView());
    ASSERT_NE(view, nullptr);
    // The shipped work-breakdown view: ID, name and the German duration first.
    const QString boxText = view->Chart().GetItemText(view->ItemOfTask(1));
    EXPECT_TRUE(boxText.startsWith(QStringLiteral("1\tVermessen\t2t\t"))) << boxText.toStdString();
    EXPECT_EQ(DrawnTaskBoxes(*frame, *view, 3, QStringLiteral("tessival-mpx-german.png")).size(), 3u);
    frame->ExecuteCommand(Cmd::TaskSheetView);
    auto* sheet = dynamic_cast<CProjectTaskSheetView*>(frame->MDIGetActive()->GetActiveView());
    ASSERT_NE(sheet, nullptr);
    const int duration = sheet->CurrentStyle().FindColumnOfField(FieldId::Duration);
    const QString durations[] = {QStringLiteral("2t"), QStringLiteral("0t"), QStringLiteral("1t")};
    for (int row = 1; row <= 3; ++row)
        EXPECT_EQ(sheet->Grid()->GetItemText(row, duration), durations[row - 1]) << row;
}

class MpxTypedPlanTest : public WindowUserTest
{
protected:
    FileDialogAnswers dialogs;
};

// A plan typed into the sheet and saved as MPX: every task's record holds
// its remaining duration, the milestone's "0d" and the 1-day task's "1d"
// too (the duration a new task already had, so typing it changed
// nothing); both were once written empty. Opened again, each task has the
// remaining duration it had.
TEST_F(MpxTypedPlanTest, ATypedPlanSavedAsMpxWritesEveryTasksRemainingDuration)
{
    ShowWindow(1400, 800);
    ASSERT_TRUE(frame->ExecuteCommand(Cmd::FileNew));
    TakeOpenedChart();
    CProjectTaskSheetView* sheet = ShowSheet();
    ASSERT_NE(sheet, nullptr);
    CMyGridCtrl& grid = *sheet->Grid();
    grid.setFocus();
    grid.SetFocusCell(1, sheet->CurrentStyle().FindColumnOfField(FieldId::Name));
    Type(QStringLiteral("Survey\t1d\n\x02Pour\t3d\n\x02Open\t0d\n\x02"));
    const CProjectData& project = chart->GetProject();
    ASSERT_EQ(project.GetTaskCount(), 4);
    EXPECT_EQ(project.FormatTaskFieldAt(3, FieldId::Milestone, 0), QStringLiteral("Yes"));

    const QString mpx = QDir(folder.path()).filePath(QStringLiteral("typed.mpx"));
    dialogs.path = mpx;
    dialogs.filterIndex = 2; // "MPX"
    ASSERT_TRUE(frame->ExecuteCommand(Cmd::FileSaveAs));
    EXPECT_TRUE(ui.messages.empty()) << ui.LastMessage().toStdString();
    QFile written(mpx);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    qsizetype remainingColumn = -1;
    QList<QByteArray> remaining;
    for (const QByteArray& line : written.readAll().split('\n')) {
        const QList<QByteArray> fields = line.trimmed().split(',');
        if (fields.front() == "61")
            remainingColumn = fields.indexOf("43"); // Remaining Duration
        else if (fields.front() == "70" && remainingColumn > 0)
            remaining << fields.value(remainingColumn);
    }
    // The project's own summary task first: its tasks side by side take 3 days.
    EXPECT_EQ(remaining, (QList<QByteArray>{"3d", "1d", "3d", "0d"}));

    dialogs.path = mpx;
    ASSERT_TRUE(frame->ExecuteCommand(Cmd::FileOpen));
    auto* back = dynamic_cast<CProgramDocument*>(frame->GetActiveDocument());
    ASSERT_NE(back, nullptr);
    ASSERT_NE(back, chart);
    ASSERT_EQ(back->GetProject().GetTaskCount(), 4);
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(back->GetProject().GetTask(i)->GetDuration(FieldId::RemainingDuration),
                  project.GetTask(i)->GetDuration(FieldId::RemainingDuration))
            << i;
    EXPECT_EQ(back->GetProject().FormatTaskFieldAt(1, FieldId::RemainingDuration, 0), QStringLiteral("1d"));
}

} // namespace
