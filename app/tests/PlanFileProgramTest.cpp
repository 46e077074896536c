// Microsoft Project XML plans in the program: File Open shows a plan as a
// chart (tree chart, network chart and task sheet), a plan that a chart
// shows already brings that chart up, and each kind of file goes its way.
#include "app/CommandIds.h"
#include "app/EntryBar.h"
#include "app/MainFrame.h"
#include "app/ProgramDocument.h"
#include "app/ViewBar.h"
#include "app/tests/AppFixture.h"
#include "app/tests/BoxDropRunner.h"
#include "app/tests/FileDialogAnswers.h"
#include "app/tests/PlanFileFixture.h"
#include "charts/network/ProjectNetworkView.h"
#include "charts/sheet/ProjectTaskSheetView.h"
#include "charts/tree/ProjectVOKView.h"
#include "dialogs/link/ResynchronizeDialog.h"
#include "dialogs/project/CalendarDialog.h"
#include "model/calendar/Calendar.h"
#include "model/fields/FieldIds.h"
#include "model/project/LinkPath.h"
#include "msproject/link/MSProjectApp.h"
#include "msproject/link/TransferChart.h"
#include "msproject/server/Plan.h"
#include "msproject/server/PlanSchedule.h"
#include "msproject/tests/LinkDialogAnswers.h"
#include "platform/InstalledService.h"
#include "platform/StringTable.h"
#include "platform/automation/ObjectRegistry.h"
#include "platform/gui/MDIChildWnd.h"
#include "styles/TaskSheetViewStyle.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTimer>

namespace {

class PlanFileProgramTest : public CPlanFileFixture
{
protected:
    // The boxes measured here are the plain ones: a name, a thin frame.
    PlanFileProgramTest() { UsePlainViews(); }

    // The screen rectangles of the tree chart's boxes of tasks 1 to count,
    // each drawn with its top edge in the shot.
    void DrawnTreeBoxes(CProjectVOKView& tree, const QImage& shot, int count, std::vector<QRect>& boxes) const
    {
        const QPoint origin = tree.ChartWindow()->viewport()->mapTo(GetMainFrame(), QPoint(0, 0));
        boxes.clear();
        for (int task = 1; task <= count; ++task) {
            LumTreeRect box;
            ASSERT_TRUE(tree.Chart().GetPartRect(tree.ItemOfTask(task), LTPART::BOX, box)) << task;
            boxes.emplace_back(origin + QPoint(box.left, box.top),
                               origin + QPoint(box.right - 1, box.bottom - 1));
            EXPECT_GT(TopEdgeInk(shot, boxes.back()), boxes.back().width() / 2) << "box of task " << task;
        }
    }
    // Microsoft Project running beside the program, as the user keeps it,
    // and the garden plan opened as a chart; none when it did not open.
    CProgramDocument* OpenGardenBeside(CMSProjectApp& running, QString& plan)
    {
        StartWithLinkSetUp();
        EXPECT_TRUE(running.Connect(QStringLiteral("12.0")));
        plan = Write(QStringLiteral("Garden.xml"), kGardenPlan);
        auto* chart = dynamic_cast<CProgramDocument*>(app->OpenDocumentFile(plan));
        EXPECT_NE(chart, nullptr) << ui.LastMessage().toStdString();
        return chart;
    }
    // "Sow" and "Water" selected in Microsoft Project, which the user keeps
    // running: the chart gets them with their phase, part of the plan.
    void OpenChartOfSowAndWater(CMSProjectApp& running, CProgramDocument*& chart)
    {
        StartWithLinkSetUp();
        ASSERT_TRUE(running.Connect(QStringLiteral("12.0")));
        ASSERT_TRUE(running.OpenPlan(Write(QStringLiteral("Garden.xml"), kGardenPlan), false, true, false));
        ASSERT_TRUE(running.GotoTaskNumber(3));
        ASSERT_TRUE(running.SelectRowStep(1, true));
        chart = dynamic_cast<CProgramDocument*>(app->OpenDocumentFile(GetLinkPathPrefix()));
        ASSERT_NE(chart, nullptr) << ui.LastMessage().toStdString();
        ASSERT_EQ(chart->GetProject().GetTaskCount(), 4);
        ASSERT_FALSE(chart->GetProject().IsComplete());
    }
    // The same chart's tree chart in a window of a set size; null when the
    // chart did not open.
    CProjectVOKView* ShowTreeOfSowAndWater(CMSProjectApp& running, CProgramDocument*& chart)
    {
        OpenChartOfSowAndWater(running, chart);
        if (chart == nullptr)
            return nullptr;
        GetMainFrame()->showNormal();
        GetMainFrame()->resize(1000, 700);
        return dynamic_cast<CProjectVOKView*>(ActiveView());
    }
    // The chart's tasks as "name:level", in order.
    static QStringList TaskNamesAndLevels(const CProjectData& project)
    {
        QStringList rows;
        for (int row = 1; row < project.GetTaskCount(); ++row)
            rows << project.GetTask(row)->GetText(FieldId::Name) + QLatin1Char(':') +
                        QString::number(project.GetOutlineLevel(row));
        return rows;
    }
};

TEST_F(PlanFileProgramTest, FileOpenShowsAPlanAsTreeChartNetworkChartAndTaskSheet)
{
    StartWithLinkSetUp();
    CMainFrame* frame = GetMainFrame();
    frame->showNormal();
    frame->resize(1400, 700);
    dialogs.path = Write(QStringLiteral("Garden.xml"), kGardenPlan);
    ASSERT_TRUE(frame->ExecuteCommand(Cmd::FileOpen));
    EXPECT_TRUE(dialogs.requests.back().filters.join(u';').contains(QStringLiteral("*.xml")))
        << "File Open offers Microsoft Project XML plans";
    CProgramDocument* chart = ActiveChart();
    ASSERT_NE(chart, nullptr) << ui.LastMessage().toStdString();
    EXPECT_TRUE(ui.messages.empty()) << ui.LastMessage().toStdString();
    const CProjectData& project = chart->GetProject();
    ASSERT_EQ(project.GetTaskCount(), 5);
    EXPECT_EQ(project.GetTask(1)->GetText(FieldId::Name), QStringLiteral("Beds"));
    EXPECT_EQ(project.GetLinkCount(), 2);
    EXPECT_TRUE(project.IsLinked());
    EXPECT_EQ(chart->GetTitle(), QStringLiteral("Garden.xml"));

    // The tree chart: a box for every task, side by side under the phase.
    auto* tree = dynamic_cast<CProjectVOKView*>(ActiveView());
    ASSERT_NE(tree, nullptr);
    QImage shot = Shot("tessival-plan-tree.png");
    std::vector<QRect> boxes;
    ASSERT_NO_FATAL_FAILURE(DrawnTreeBoxes(*tree, shot, 4, boxes));
    EXPECT_LT(boxes[0].bottom(), boxes[1].top()) << "the phase stands above its tasks";
    EXPECT_EQ(boxes[1].top(), boxes[2].top());
    EXPECT_LT(boxes[1].right(), boxes[2].left());

    // The network chart, from the Views bar.
    QComboBox* combo = frame->ViewBar()->Combo();
    ASSERT_TRUE(WaitFor([&] { return combo->findText(QStringLiteral("Network")) >= 0; }));
    combo->setCurrentIndex(combo->findText(QStringLiteral("Network")));
    frame->ExecuteCommand(Ctl::ViewCombo);
    auto* network = dynamic_cast<CProjectNetworkView*>(ActiveView());
    ASSERT_NE(network, nullptr);
    shot = Shot("tessival-plan-network.png");
    // Its two links are drawn as blue lines between the boxes.
    int blue = 0;
    const QRect area(network->mapTo(frame, QPoint(0, 0)), network->size());
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (shot.rect().contains(x, y)) {
                const QRgb pixel = shot.pixel(x, y);
                blue += qBlue(pixel) > 180 && qRed(pixel) < 80 && qGreen(pixel) < 80 ? 1 : 0;
            }
    EXPECT_GT(blue, 40) << "link lines";

    // The task sheet: one row a task, in the plan's order.
    ASSERT_TRUE(frame->ExecuteCommand(Cmd::TaskSheetView));
    auto* sheet = dynamic_cast<CProjectTaskSheetView*>(ActiveView());
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->GetTaskRowCount(), 4);
    const int name = sheet->CurrentStyle().FindColumnOfField(FieldId::Name);
    EXPECT_EQ(sheet->Grid()->GetItemText(3, name), QStringLiteral("Sow"));
    // The views added with the chart had their fields fetched with the tasks.
    const int start = sheet->CurrentStyle().FindColumnOfField(FieldId::Start);
    EXPECT_TRUE(sheet->Grid()->GetItemText(3, start).startsWith(QStringLiteral("3/4/")))
        << sheet->Grid()->GetItemText(3, start).toStdString();
    Shot("tessival-plan-sheet.png");
}

TEST_F(PlanFileProgramTest, APlanThatAChartShowsBringsThatChartUp)
{
    StartWithLinkSetUp();
    const QString plan = Write(QStringLiteral("Garden.xml"), kGardenPlan);
    CDocument* first = app->OpenDocumentFile(plan);
    ASSERT_NE(first, nullptr) << ui.LastMessage().toStdString();
    const size_t open = app->GetAllDocuments().size();
    EXPECT_EQ(app->OpenDocumentFile(plan), first);
    EXPECT_EQ(app->GetAllDocuments().size(), open) << "no second chart of the plan";
}

TEST_F(PlanFileProgramTest, AChartSavedWhileLinkedOpensAgainFromItsPlanAndIsFoundForThePlan)
{
    StartWithLinkSetUp();
    const QString plan = Write(QStringLiteral("Garden.xml"), kGardenPlan);
    auto* chart = dynamic_cast<CProgramDocument*>(app->OpenDocumentFile(plan));
    ASSERT_NE(chart, nullptr) << ui.LastMessage().toStdString();
    const QString saved = QDir(folder.path()).filePath(QStringLiteral("Garden chart.vok"));
    ASSERT_TRUE(chart->DoSave(saved));
    app->CloseAllDocuments();

    // The chart file holds the link; its tasks come from the plan again.
    auto* reopened = dynamic_cast<CProgramDocument*>(app->OpenDocumentFile(saved));
    ASSERT_NE(reopened, nullptr) << ui.LastMessage().toStdString();
    EXPECT_TRUE(ui.messages.empty()) << ui.LastMessage().toStdString();
    EXPECT_EQ(reopened->GetProject().GetTaskCount(), 5);
    EXPECT_EQ(reopened->GetProject().GetLinkCount(), 2);
    EXPECT_TRUE(reopened->GetProject().IsLinked());
    app->CloseAllDocuments();

    // Opening the plan finds the chart that links to it beside it.
    CDocument* found = app->OpenDocumentFile(plan);
    ASSERT_NE(found, nullptr) << ui.LastMessage().toStdString();
    EXPECT_EQ(found->GetPathName(), QFileInfo(saved).absoluteFilePath());
    app->CloseAllDocuments();

    // A remembered chart that links to another plan now is not taken.
    const QString other = QDir(folder.path()).filePath(QStringLiteral("Other.vok"));
    ASSERT_TRUE(QFile::copy(saved, other));
    ASSERT_TRUE(QFile::remove(saved));
    {
        QFile chartFile(other);
        ASSERT_TRUE(chartFile.open(QIODevice::ReadWrite));
        QByteArray bytes = chartFile.readAll();
        bytes.replace(QFile::encodeName(QDir::toNativeSeparators(plan)), "/elsewhere/Other.xml");
        bytes.replace(plan.toUtf8(), "/elsewhere/Other.xml");
        chartFile.resize(0);
        chartFile.write(bytes);
    }
    app->Settings().fileAssociations.Set(plan, other);
    CDocument* fresh = app->OpenDocumentFile(plan);
    ASSERT_NE(fresh, nullptr) << ui.LastMessage().toStdString();
    EXPECT_TRUE(fresh->GetPathName().isEmpty())
        << "a new chart of the plan, not " << fresh->GetPathName().toStdString();
    app->CloseAllDocuments();
    ASSERT_TRUE(QFile::copy(other, saved));
    {
        // And back, linked to the plan, for the last case.
        QFile chartFile(saved);
        ASSERT_TRUE(chartFile.open(QIODevice::ReadWrite));
        QByteArray bytes = chartFile.readAll();
        bytes.replace("/elsewhere/Other.xml", plan.toUtf8());
        chartFile.resize(0);
        chartFile.write(bytes);
    }

    // Microsoft Project runs while a chart links to it, and ends with it.
    {
        CDocument* linked = app->OpenDocumentFile(saved);
        ASSERT_NE(linked, nullptr) << ui.LastMessage().toStdString();
        DispatchPtr running;
        EXPECT_TRUE(
            AutomationRegistry().GetActiveObject(QStringLiteral("MSProject.Application"), running).Ok() &&
            running);
        running.reset();
        app->CloseAllDocuments();
        EXPECT_FALSE(
            AutomationRegistry().GetActiveObject(QStringLiteral("MSProject.Application"), running).Ok() &&
            running);
    }

    // Without its plan the chart says so, offers to look for it, and (not
    // looked for) opens detached from it.
    ASSERT_TRUE(QFile::remove(plan));
    ui.messages.clear();
    ui.answers = {ID::NO};
    auto* detached = dynamic_cast<CProgramDocument*>(app->OpenDocumentFile(saved));
    ASSERT_NE(detached, nullptr);
    EXPECT_FALSE(detached->GetProject().IsLinked());
    EXPECT_TRUE(detached->IsModified());
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_TRUE(ui.messages[0].text.contains(QStringLiteral("The data file could not be found")))
        << ui.messages[0].text.toStdString();
}

TEST_F(PlanFileProgramTest, AnEditInTheSheetOfAPlanIsInThePlanFileAfterSaving)
{
    StartWithLinkSetUp();
    // The user keeps Microsoft Project running beside the chart.
    CMSProjectApp running;
    ASSERT_TRUE(running.Connect(QStringLiteral("12.0")));
    const QString plan = Write(QStringLiteral("Garden.xml"), kGardenPlan);
    QStringList expected = PlanRows(plan);
    ASSERT_EQ(expected.size(), 4);
    auto* chart = dynamic_cast<CProgramDocument*>(app->OpenDocumentFile(plan));
    ASSERT_NE(chart, nullptr) << ui.LastMessage().toStdString();
    CMainFrame& main = *GetMainFrame();
    main.ExecuteCommand(Cmd::TaskSheetView);
    Type(3, FieldId::Name, QStringLiteral("Sow seeds"));
    EXPECT_EQ(chart->GetProject().GetTask(3)->GetText(FieldId::Name), QStringLiteral("Sow seeds"));

    dialogs.path = QDir(folder.path()).filePath(QStringLiteral("Garden chart.vok"));
    ASSERT_TRUE(main.ExecuteCommand(Cmd::FileSave));
    EXPECT_TRUE(ui.messages.empty()) << ui.LastMessage().toStdString();
    expected[2].replace(QStringLiteral("Sow|"), QStringLiteral("Sow seeds|"));
    // The phase's duration is Microsoft Project's own sum of its tasks.
    QStringList saved = PlanRows(plan);
    ASSERT_EQ(saved.size(), 4);
    EXPECT_TRUE(saved[0].startsWith(QStringLiteral("Beds|1|"))) << saved[0].toStdString();
    EXPECT_EQ(saved.mid(1), expected.mid(1)) << "the edit, and nothing else";

    // Opened again, the plan shows the edit in the sheet, and the rest as it was.
    app->CloseAllDocuments();
    auto* reopened = dynamic_cast<CProgramDocument*>(app->OpenDocumentFile(plan));
    ASSERT_NE(reopened, nullptr) << ui.LastMessage().toStdString();
    main.ExecuteCommand(Cmd::TaskSheetView);
    ASSERT_NE(Sheet(), nullptr);
    const int name = Sheet()->CurrentStyle().FindColumnOfField(FieldId::Name);
    QStringList names;
    for (int row = 1; row <= 4; ++row)
        names << Sheet()->Grid()->GetItemText(row, name);
    EXPECT_EQ(names, QStringList({"Beds", "Dig", "Sow seeds", "Water"}));
    EXPECT_EQ(reopened->GetProject().GetLinkCount(), 2) << "the links as they were";
    running.Release();
}

// A user who opens a plan gets the plan, set-up or not: declining the
// set-up offers to read it once into a chart of its own, shown at once.
// Declining that too is said in one message, with nothing after it.
TEST_F(PlanFileProgramTest, APlanOpenedWithoutTheSetUpIsReadOnceIntoAChartOfItsOwn)
{
    Start();
    CMainFrame* frame = GetMainFrame();
    frame->showNormal();
    frame->resize(1400, 700);
    const QString plan = Write(QStringLiteral("Garden.xml"), kGardenPlan);

    ui.answers = {ID::NO, ID::NO};
    EXPECT_EQ(app->OpenDocumentFile(plan), nullptr);
    ASSERT_EQ(ui.messages.size(), 3u) << ui.LastMessage().toStdString();
    EXPECT_TRUE(ui.messages[0].text.contains(QStringLiteral("has not been configured")));
    EXPECT_TRUE(
        ui.messages[1].text.startsWith(QStringLiteral("Without the set-up, 'Garden.xml' can be read once")));
    EXPECT_TRUE(
        ui.messages[2].text.startsWith(QStringLiteral("'Garden.xml' was not read: Microsoft Project is "
                                                      "not set up for Tessival.")))
        << ui.messages[2].text.toStdString();

    ui.messages.clear();
    ui.answers = {ID::NO, ID::YES};
    auto* chart = dynamic_cast<CProgramDocument*>(app->OpenDocumentFile(plan));
    ASSERT_NE(chart, nullptr) << ui.LastMessage().toStdString();
    EXPECT_EQ(ui.messages.size(), 2u) << ui.LastMessage().toStdString();
    const CProjectData& project = chart->GetProject();
    ASSERT_EQ(project.GetTaskCount(), 5);
    EXPECT_FALSE(project.IsLinked()) << "a chart of its own";
    EXPECT_EQ(project.GetLinkCount(), 2);

    // The tree chart: a box for every task, the phase above its tasks.
    auto* tree = dynamic_cast<CProjectVOKView*>(ActiveView());
    ASSERT_NE(tree, nullptr);
    const QImage shot = Shot("tessival-plan-read-once.png");
    std::vector<QRect> boxes;
    ASSERT_NO_FATAL_FAILURE(DrawnTreeBoxes(*tree, shot, 4, boxes));
    EXPECT_LT(boxes[0].bottom(), boxes[1].top());
    EXPECT_EQ(boxes[1].top(), boxes[2].top());
}

// A plan file that is read-only says so as it opens. Its edits are never
// lost: the chart's save offers the plan a new name, and so does closing
// the chart while the plan's changes are saved nowhere.
TEST_F(PlanFileProgramTest, AReadOnlyPlanSaysSoAndClosingOffersToSaveItsEditsUnderANewName)
{
    StartWithLinkSetUp();
    CMSProjectApp running;
    ASSERT_TRUE(running.Connect(QStringLiteral("12.0")));
    const QString plan = Write(QStringLiteral("Garden.xml"), kGardenPlan);
    ASSERT_TRUE(QFile::setPermissions(plan, QFileDevice::ReadOwner));
    const QStringList before = PlanRows(plan);
    ui.messages.clear();
    auto* chart = dynamic_cast<CProgramDocument*>(app->OpenDocumentFile(plan));
    ASSERT_NE(chart, nullptr) << ui.LastMessage().toStdString();
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text,
              QStringLiteral("'Garden.xml' is read-only and was opened Read-Only: changes to "
                             "the plan can be saved only under a new name."));
    CMainFrame& main = *GetMainFrame();
    main.ExecuteCommand(Cmd::TaskSheetView);
    Type(3, FieldId::Name, QStringLiteral("Sow seeds"));

    // The chart is saved; the plan, offered a new name, is not.
    dialogs.path = QDir(folder.path()).filePath(QStringLiteral("Garden chart.vok"));
    ui.messages.clear();
    ui.answers = {ID::NO};
    ASSERT_TRUE(main.ExecuteCommand(Cmd::FileSave));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_TRUE(ui.messages[0].text.endsWith(QStringLiteral("Save the plan under a new name?")));
    EXPECT_EQ(PlanRows(plan), before);

    // Closing asks about the plan's changes and saves them where the user says.
    const QString renamed = QDir(folder.path()).filePath(QStringLiteral("Garden 2.xml"));
    {
        const CPlanFileAnswer newName([renamed](const SPlanFileRequest&, QString& path, int&) {
            path = renamed;
            return true;
        });
        ui.messages.clear();
        ui.answers = {ID::YES, ID::YES};
        main.ExecuteCommand(Cmd::FileClose);
    }
    ASSERT_EQ(ui.messages.size(), 2u) << ui.LastMessage().toStdString();
    EXPECT_EQ(ui.messages[0].text,
              QStringLiteral("The changes to the Microsoft Project plan 'Garden.xml' are not "
                             "saved.\n\nSave them before 'Garden chart.vok' closes?"));
    // The chart closed (its window goes once the command has returned); the
    // program's first, empty chart stays.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QStringList windows;
    for (const QMdiSubWindow* window : main.MdiArea()->subWindowList())
        windows << window->windowTitle();
    EXPECT_FALSE(windows.contains(QStringLiteral("Garden chart.vok"))) << windows.join(u',').toStdString();
    EXPECT_EQ(windows.size(), 1) << windows.join(u',').toStdString();
    const QStringList saved = PlanRows(renamed);
    ASSERT_EQ(saved.size(), 4);
    EXPECT_TRUE(saved[2].startsWith(QStringLiteral("Sow seeds|"))) << saved[2].toStdString();
    EXPECT_EQ(PlanRows(plan), before) << "the read-only file keeps what it had";

    // The chart's file follows its plan to the new name.
    ui.messages.clear();
    auto* reopened = dynamic_cast<CProgramDocument*>(app->OpenDocumentFile(dialogs.path));
    ASSERT_NE(reopened, nullptr) << ui.LastMessage().toStdString();
    EXPECT_EQ(reopened->GetProject().GetLinkPath(), renamed);
    running.Release();
}

TEST_F(PlanFileProgramTest, GotoProjectMovesASelfContainedChartIntoANewPlan)
{
    StartWithLinkSetUp();
    CMainFrame& main = *GetMainFrame();
    ASSERT_TRUE(main.ExecuteCommand(Cmd::FileNew));
    auto* chart = dynamic_cast<CProgramDocument*>(main.GetActiveDocument());
    ASSERT_NE(chart, nullptr);
    main.ExecuteCommand(Cmd::TaskSheetView);
    const QStringList names{"Survey", "Piers", "Deck"};
    for (int row = 1; row <= 3; ++row) {
        Type(row, FieldId::Name, names[row - 1]);
        Type(row, FieldId::Duration, QStringLiteral("%1d").arg(row));
    }
    Type(3, FieldId::Predecessors, QStringLiteral("2"));
    ASSERT_EQ(chart->GetProject().GetTaskCount(), 4) << ui.LastMessage().toStdString();

    const QString plan = QDir(folder.path()).filePath(QStringLiteral("Bridge.xml"));
    SPlanFileRequest asked;
    const CPlanFileAnswer bridge([&](const SPlanFileRequest& request, QString& path, int& type) {
        asked = request;
        path = plan;
        type = 0;
        return true;
    });
    ui.messages.clear();
    main.ExecuteCommand(Cmd::GotoProject);
    ASSERT_FALSE(ui.messages.empty());
    EXPECT_TRUE(
        ui.messages[0].text.startsWith(QStringLiteral("This VOK chart is currently self-contained.")));
    EXPECT_EQ(asked.title, QStringLiteral("Save Microsoft Project plan"));
    // Microsoft Project shows no window here: the user is told where the plan is.
    ASSERT_EQ(ui.messages.size(), 2u) << ui.LastMessage().toStdString();
    EXPECT_EQ(ui.messages[1].text, QStringLiteral("The chart was saved as the Microsoft Project plan '%1'.")
                                       .arg(QDir::toNativeSeparators(plan)));

    const CProjectData& project = chart->GetProject();
    EXPECT_TRUE(project.IsLinked());
    EXPECT_EQ(project.GetLinkPath(), plan);
    EXPECT_EQ(project.GetTaskUID(2), CTaskKey(2)) << "the chart's tasks have the plan's keys";
    EXPECT_EQ(PlanRows(plan),
              QStringList({"Survey|1|PT8H0M0S|", "Piers|1|PT16H0M0S|", "Deck|1|PT24H0M0S|2"}));
    // The chart's link follows the new keys.
    ASSERT_EQ(project.GetLinkCount(), 1);
    EXPECT_EQ(project.Links().Links()[0].predecessor, CTaskKey(2));
    EXPECT_EQ(project.Links().Links()[0].successor, CTaskKey(3));
}

TEST_F(PlanFileProgramTest, TheActivePlanBecomesAChartLinkedOnlyWhenItWasSaved)
{
    StartWithLinkSetUp();
    CMSProjectApp running;
    ASSERT_TRUE(running.Connect(QStringLiteral("12.0")));
    ASSERT_TRUE(running.OpenPlan(Write(QStringLiteral("Garden.xml"), kGardenPlan), false, true, false));
    auto* linked = dynamic_cast<CProgramDocument*>(app->OpenDocumentFile(GetLinkPathPrefix()));
    ASSERT_NE(linked, nullptr) << ui.LastMessage().toStdString();
    EXPECT_TRUE(ui.messages.empty()) << ui.LastMessage().toStdString();
    EXPECT_TRUE(linked->GetProject().IsLinked());
    EXPECT_EQ(linked->GetProject().GetTaskCount(), 5);

    // A new plan, never saved: said so, and the chart stands on its own.
    ASSERT_TRUE(running.NewPlan(false));
    ui.messages.clear();
    auto* unlinked = dynamic_cast<CProgramDocument*>(app->OpenDocumentFile(GetLinkPathPrefix()));
    ASSERT_NE(unlinked, nullptr) << ui.LastMessage().toStdString();
    ASSERT_FALSE(ui.messages.empty());
    EXPECT_EQ(ui.messages[0].text, LoadResourceString(StringId::ActivePlanNotSaved));
    EXPECT_FALSE(unlinked->GetProject().IsLinked());
    EXPECT_NE(unlinked, linked);
}

TEST_F(PlanFileProgramTest, EachKindOfFileGoesItsWay)
{
    StartWithLinkSetUp();
    const QString plan = Write(QStringLiteral("Garden.xml"), kGardenPlan);
    const QString list = Write(QStringLiteral("tasks.txt"), "Name\tDuration\r\nDig\t2d\r\nSow\t1d\r\n");
    struct Case
    {
        const char* name;
        QString path;
        int tasks;           // of the chart opened; -1: none opens
        const char* message; // the first message shown, "" for none
    };
    // The merges first, while no chart is open to take them.
    app->CloseAllDocuments();
    const Case cases[] = {
        {"a view file without a chart", Write(QStringLiteral("v.vov"), "<view/>"), -1,
         "Cannot merge the View - no chart is open."},
        {"a page layout without a chart", Write(QStringLiteral("p.vop"), "<layout/>"), -1,
         "Cannot merge the Page Layout - no chart is open."},
        {"a chart that is not there", QDir(folder.path()).filePath(QStringLiteral("gone.vok")), -1,
         "Unable to open '"},
        {"the active plan when Microsoft Project holds none", GetLinkPathPrefix(), -1,
         "Microsoft Project is not running or it has no active project"},
        {"a broken plan", Write(QStringLiteral("Broken.xml"), "<Project><Tasks>"), -1,
         "Microsoft Project could not open '"},
        {"a broken MPX file", Write(QStringLiteral("broken.mpx"), "MPX,x,4.0\r\n30,x\r\n"), -1,
         "Unable to open file."},
        {"a plan", plan, 5, ""},
        {"a task list", list, 3, ""},
        {"an MPX file",
         Write(QStringLiteral("bridge.mpx"),
               "MPX,Planner of Record,4.0,ANSI\r\n30,Bridge\r\n61,90,98,1,40\r\n"
               "70,1,11,Survey,2d\r\n70,2,12,Pour,3d\r\n"),
         3, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui.messages.clear();
        CDocument* opened = app->OpenDocumentFile(c.path);
        if (c.tasks < 0) {
            EXPECT_EQ(opened, nullptr);
        } else {
            auto* chart = dynamic_cast<CProgramDocument*>(opened);
            ASSERT_NE(chart, nullptr) << ui.LastMessage().toStdString();
            EXPECT_EQ(chart->GetProject().GetTaskCount(), c.tasks);
        }
        if (*c.message == 0)
            EXPECT_TRUE(ui.messages.empty()) << ui.LastMessage().toStdString();
        else
            EXPECT_TRUE(!ui.messages.empty() && ui.messages[0].text.startsWith(QString::fromUtf8(c.message)))
                << ui.LastMessage().toStdString();
    }
}

TEST_F(PlanFileProgramTest, ACalendarEditedInALinkedChartReachesThePlanFile)
{
    StartWithLinkSetUp();
    CMSProjectApp running;
    ASSERT_TRUE(running.Connect(QStringLiteral("12.0")));
    // Digging takes the whole first week: sowing and watering follow it.
    QByteArray xml(kGardenPlan);
    xml.replace("PT16H0M0S", "PT40H0M0S");
    // The plan's own holiday, which the chart never showed, stays.
    xml.replace("<Tasks>",
                "<CalendarUID>1</CalendarUID><Calendars><Calendar><UID>1</UID><Name>Standard</Name>"
                "<IsBaseCalendar>1</IsBaseCalendar><Exceptions><Exception><TimePeriod>"
                "<FromDate>2026-03-11T00:00:00</FromDate><ToDate>2026-03-11T23:59:00</ToDate>"
                "</TimePeriod><DayWorking>0</DayWorking></Exception></Exceptions></Calendar>"
                "</Calendars><Tasks>");
    const QString plan = Write(QStringLiteral("Garden.xml"), xml);
    auto* chart = dynamic_cast<CProgramDocument*>(app->OpenDocumentFile(plan));
    ASSERT_NE(chart, nullptr) << ui.LastMessage().toStdString();

    CMainFrame& main = *GetMainFrame();
    main.showNormal();
    main.resize(1200, 600);

    // Tools > Calendar: Saturday becomes a working day.
    bool reached = false;
    QTimer::singleShot(0, [&reached] {
        if (auto* dialog = dynamic_cast<CCalendarDlg*>(QApplication::activeModalWidget())) {
            reached = true;
            dialog->WorkingDayBox(6)->click();
            dialog->accept();
        }
    });
    main.ExecuteCommand(Cmd::WorkingTime);
    ASSERT_TRUE(reached);
    EXPECT_TRUE(ui.messages.empty()) << ui.LastMessage().toStdString();
    EXPECT_TRUE(chart->GetProject().GetCalendar().UsesNormalHours(6));
    EXPECT_TRUE(chart->GetProject().IsLinked());
    // The plan scheduled by it: sowing on Saturday, watering on Monday.
    EXPECT_EQ(chart->GetProject().GetTask(4)->GetDateRef(FieldId::Finish),
              COleDateTime(2026, 3, 9, 17, 0, 0));

    // The tree chart shows the tasks the plan scheduled anew: a box each,
    // the phase above its three tasks side by side.
    auto* tree = dynamic_cast<CProjectVOKView*>(ActiveView());
    ASSERT_NE(tree, nullptr);
    const QImage shot = Shot("tessival-linked-calendar-tree.png");
    std::vector<QRect> boxes;
    ASSERT_NO_FATAL_FAILURE(DrawnTreeBoxes(*tree, shot, 4, boxes));
    EXPECT_LT(boxes[0].bottom(), boxes[1].top());
    EXPECT_EQ(boxes[1].top(), boxes[3].top());

    dialogs.path = QDir(folder.path()).filePath(QStringLiteral("Garden chart.vok"));
    ASSERT_TRUE(main.ExecuteCommand(Cmd::FileSave));
    EXPECT_TRUE(ui.messages.empty()) << ui.LastMessage().toStdString();
    CPlan saved;
    QString error;
    ASSERT_TRUE(saved.Open(plan, error)) << error.toStdString();
    EXPECT_EQ(PlanWorkingCalendar(saved).GetDayHours(2026, 3, 7), (WorkingHours{480, 720, 780, 1020}))
        << "Saturday 7 March works in the plan file";
    EXPECT_EQ(PlanWorkingCalendar(saved).GetDayHours(2026, 3, 11), WorkingHours()) << "the plan's holiday";

    // Undo gives the plan its weekend back.
    main.ExecuteCommand(Cmd::EditUndo);
    EXPECT_FALSE(chart->GetProject().GetCalendar().UsesNormalHours(6));
    EXPECT_EQ(chart->GetProject().GetTask(4)->GetDateRef(FieldId::Finish),
              COleDateTime(2026, 3, 10, 17, 0, 0));
    running.Release();
}

TEST_F(PlanFileProgramTest, ALinkWithoutAChartOpensTheChartTemplateForTheActivePlan)
{
    StartWithLinkSetUp();
    CMainFrame& main = *GetMainFrame();
    // The template: a chart saved beside the program as "t.vok".
    const QString chartTemplate =
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("t.vok"));
    struct STemplateFile
    {
        QString path;
        ~STemplateFile() { QFile::remove(path); }
    } templateFile{chartTemplate};
    ASSERT_TRUE(main.ExecuteCommand(Cmd::FileNew));
    auto* blank = dynamic_cast<CProgramDocument*>(main.GetActiveDocument());
    ASSERT_NE(blank, nullptr);
    ASSERT_TRUE(blank->DoSave(chartTemplate));
    app->CloseAllDocuments();
    QFile templateBytes(chartTemplate);
    ASSERT_TRUE(templateBytes.open(QIODevice::ReadOnly));
    const QByteArray before = templateBytes.readAll();
    templateBytes.close();

    CMSProjectApp running;
    ASSERT_TRUE(running.Connect(QStringLiteral("12.0")));
    const QString plan = Write(QStringLiteral("Garden.xml"), kGardenPlan);
    ASSERT_TRUE(running.OpenPlan(plan, false, true, false));
    ui.messages.clear();
    auto* chart =
        dynamic_cast<CProgramDocument*>(app->OpenDocumentFile(GetLinkPathPrefix() + QStringLiteral("12.0")));
    ASSERT_NE(chart, nullptr) << ui.LastMessage().toStdString();
    EXPECT_TRUE(ui.messages.empty()) << ui.LastMessage().toStdString();
    EXPECT_TRUE(chart->GetProject().IsLinked());
    EXPECT_EQ(QFileInfo(chart->GetProject().GetLinkPath()).fileName(), QStringLiteral("Garden.xml"));
    EXPECT_EQ(chart->GetProject().GetTaskCount(), 5);
    EXPECT_TRUE(chart->GetPathName().isEmpty()) << "saving asks where the chart goes";
    EXPECT_FALSE(app->IsOpeningChartTemplate());
    ASSERT_TRUE(templateBytes.open(QIODevice::ReadOnly));
    EXPECT_EQ(templateBytes.readAll(), before) << "the template stays as it was";
    templateBytes.close();
    app->CloseAllDocuments();

    // Without a template the link builds a new linked chart.
    ASSERT_TRUE(QFile::remove(chartTemplate));
    auto* built =
        dynamic_cast<CProgramDocument*>(app->OpenDocumentFile(GetLinkPathPrefix() + QStringLiteral("12.0")));
    ASSERT_NE(built, nullptr) << ui.LastMessage().toStdString();
    EXPECT_TRUE(built->GetProject().IsLinked());
    EXPECT_EQ(built->GetProject().GetTaskCount(), 5);
    running.Release();
}

TEST_F(PlanFileProgramTest, APlanChangedBehindItsChartIsOfferedForARefreshWhenTheProgramIsActivated)
{
    // The user works on the plan in Microsoft Project beside the chart.
    CMSProjectApp running;
    QString plan;
    auto* chart = OpenGardenBesideMSProject(running, plan);
    ASSERT_NE(chart, nullptr);
    CMainFrame& main = *GetMainFrame();
    main.showNormal();
    main.resize(1000, 500);
    main.ExecuteCommand(Cmd::TaskSheetView);
    const auto activate = [] { Q_EMIT qGuiApp->applicationStateChanged(Qt::ApplicationActive); };
    const auto nameInSheet = [this](int row) {
        CProjectTaskSheetView* sheet = Sheet();
        return sheet ? sheet->Grid()->GetItemText(row, sheet->CurrentStyle().FindColumnOfField(FieldId::Name))
                     : QString();
    };
    const auto renameInPlan = [&running](int uid, const QString& name) {
        ASSERT_TRUE(running.SetTaskField(uid, FieldId::Name, CVariant::FromText(name)));
        ASSERT_TRUE(running.SavePlan());
    };

    // Nothing changed: coming back asks nothing.
    ui.messages.clear();
    activate();
    EXPECT_TRUE(ui.messages.empty()) << ui.LastMessage().toStdString();

    // Declined, the chart stays as it is and the same change is not asked
    // about again.
    renameInPlan(3, QStringLiteral("Sow seeds"));
    ui.answers = {ID::NO};
    activate();
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_TRUE(ui.messages[0].text.contains(QStringLiteral("has changed since the chart")))
        << ui.messages[0].text.toStdString();
    EXPECT_EQ(nameInSheet(3), QStringLiteral("Sow"));
    activate();
    EXPECT_EQ(ui.messages.size(), 1u);

    // Accepted, the chart is refetched: both changes are in the sheet.
    renameInPlan(4, QStringLiteral("Water well"));
    ui.answers = {ID::YES};
    activate();
    ASSERT_EQ(ui.messages.size(), 2u);
    EXPECT_EQ(chart->GetProject().GetTask(3)->GetText(FieldId::Name), QStringLiteral("Sow seeds"));
    EXPECT_EQ(nameInSheet(3), QStringLiteral("Sow seeds"));
    EXPECT_EQ(nameInSheet(4), QStringLiteral("Water well"));
    EXPECT_EQ(chart->GetProject().GetLinkCount(), 2);
    const QImage shot = Shot("tessival-plan-refetched.png");
    CProjectTaskSheetView* sheet = Sheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(shot.rect().contains(QRect(sheet->mapTo(&main, QPoint(0, 0)), sheet->size())))
        << "the refetched sheet is in the window";
    activate();
    EXPECT_EQ(ui.messages.size(), 2u)
        << "a refetched chart has seen the plan: " << ui.LastMessage().toStdString();
    running.Release();
}

// The plan file replaced on disk (copied over from elsewhere) while the
// Microsoft Project the chart keeps running still holds it as it was: the
// refresh reads the file as it is now. Unsaved changes in Microsoft
// Project's copy go only when the user lets them go.
TEST_F(PlanFileProgramTest, APlanFileReplacedOnDiskIsReadAsItIsNowNotFromTheCopyMicrosoftProjectHolds)
{
    CMSProjectApp running;
    QString plan;
    CProgramDocument* chart = OpenGardenBeside(running, plan);
    ASSERT_NE(chart, nullptr);
    const auto replaceFile = [this, &plan](const char* sowName) {
        const QString copy = Write(QStringLiteral("Elsewhere.xml"),
                                   QByteArray(kGardenPlan).replace("<Name>Sow</Name>", sowName));
        ASSERT_TRUE(QFile::remove(plan));
        ASSERT_TRUE(QFile::rename(copy, plan));
    };
    const auto name = [chart](int task) { return chart->GetProject().GetTask(task)->GetText(FieldId::Name); };
    const auto activate = [] { Q_EMIT qGuiApp->applicationStateChanged(Qt::ApplicationActive); };

    const struct
    {
        const char* what;
        const char* sowInFile;
        const char* waterInCopy; // typed in Microsoft Project and not saved; none: the copy is unchanged
        std::vector<int> answers;
        const char* sowSeen;
        const char* waterSeen;
    } cases[] = {
        {"an unchanged copy is read again from the file",
         "<Name>Sow beans</Name>",
         nullptr,
         {ID::YES},
         "Sow beans",
         "Water"},
        {"unsaved changes kept: the copy is read",
         "<Name>Sow peas</Name>",
         "Water well",
         {ID::YES, ID::NO},
         "Sow beans",
         "Water well"},
        {"unsaved changes let go: the file is read",
         "<Name>Sow corn</Name>",
         nullptr,
         {ID::YES, ID::YES},
         "Sow corn",
         "Water"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.waterInCopy != nullptr) {
            ASSERT_TRUE(running.SetTaskField(4, FieldId::Name,
                                             CVariant::FromText(QString::fromLatin1(c.waterInCopy))));
        }
        ASSERT_NO_FATAL_FAILURE(replaceFile(c.sowInFile));
        ui.messages.clear();
        ui.answers = c.answers;
        activate();
        ASSERT_EQ(ui.messages.size(), c.answers.size()) << ui.LastMessage().toStdString();
        EXPECT_TRUE(ui.messages[0].text.contains(QStringLiteral("has changed since the chart")));
        if (c.answers.size() > 1) {
            EXPECT_EQ(
                ui.messages[1].text,
                QStringLiteral("Microsoft Project holds changes to the plan '%1' that have not been saved, "
                               "and the plan's file has changed since.\n\nDiscard those changes and "
                               "read the file as it is now?")
                    .arg(QDir::toNativeSeparators(plan)));
        }
        EXPECT_EQ(name(3), QString::fromLatin1(c.sowSeen));
        EXPECT_EQ(name(4), QString::fromLatin1(c.waterSeen));
        EXPECT_EQ(chart->GetProject().GetTaskCount(), 5);
        EXPECT_EQ(chart->GetProject().GetLinkCount(), 2);
        activate();
        EXPECT_EQ(ui.messages.size(), c.answers.size()) << "each change is asked about once";
    }
    running.Release();
}

// Goto Project on a linked chart selects the chart's current task in
// Microsoft Project by its unique id; a task the plan no longer holds by
// that id is looked for at the row of its ID.
TEST_F(PlanFileProgramTest, GotoProjectSelectsTheCurrentTaskInThePlan)
{
    CMSProjectApp running;
    QString plan;
    CProgramDocument* chart = OpenGardenBeside(running, plan);
    ASSERT_NE(chart, nullptr);
    CMainFrame& main = *GetMainFrame();
    main.ExecuteCommand(Cmd::TaskSheetView);
    ASSERT_NE(Sheet(), nullptr);
    // "Dig" leaves the plan behind the chart's back: "Sow" and "Water" move up a row there.
    running.DeleteTask(2, false);

    const struct
    {
        const char* what;
        int row;            // in the sheet: the chart's task ID
        int selectedInPlan; // the unique id of the plan's task selected afterwards
    } cases[] = {
        {"by its unique id", 4, 4},
        {"by its unique id, at another row", 3, 3},
        {"gone from the plan: the row of its ID", 2, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Sheet()->Grid()->SetFocusCell(c.row, Sheet()->CurrentStyle().FindColumnOfField(FieldId::Name));
        ASSERT_EQ(chart->GetProject().GetCurrentRow(), c.row);
        ui.messages.clear();
        EXPECT_TRUE(main.ExecuteCommand(Cmd::GotoProject));
        int level = 0;
        EXPECT_EQ(running.GetSelectedTask(level), c.selectedInPlan);
        EXPECT_TRUE(ui.messages.empty()) << ui.LastMessage().toStdString();
        EXPECT_TRUE(chart->GetProject().IsLinked());
        EXPECT_EQ(chart->GetProject().GetTaskCount(), 5) << "the chart stays as it is";
    }

    // A chart out of date after an edit takes what the plan worked out
    // first; its current task stays current and is the one selected.
    chart->GetProject().SetOutOfDate(true);
    Sheet()->Grid()->SetFocusCell(4, Sheet()->CurrentStyle().FindColumnOfField(FieldId::Name));
    EXPECT_TRUE(main.ExecuteCommand(Cmd::GotoProject));
    EXPECT_FALSE(chart->GetProject().IsOutOfDate());
    EXPECT_EQ(chart->GetProject().GetTaskCount(), 4) << "Dig's deletion in the plan arrived";
    int level = 0;
    EXPECT_EQ(running.GetSelectedTask(level), 4);
    running.Release();
}

// A row deleted in the sheet of a plan leaves the plan to work out what
// follows from it (here: "Water" loses the task it followed). The chart
// fetches the plan again at once and shows that; with the refresh after
// edits switched off it says that it needs a refresh instead.
TEST_F(PlanFileProgramTest, AnEditThePlanWorksOnIsFetchedBackAtOnce)
{
    StartWithLinkSetUp();
    CMSProjectApp running;
    ASSERT_TRUE(running.Connect(QStringLiteral("12.0")));
    CMainFrame& main = *GetMainFrame();
    main.showNormal();
    main.resize(1000, 500);
    int n = 0;
    for (const bool refresh : {true, false}) {
        SCOPED_TRACE(refresh ? "refreshed after edits" : "not refreshed");
        const QString plan = Write(QStringLiteral("Garden%1.xml").arg(++n), kGardenPlan);
        auto* chart = dynamic_cast<CProgramDocument*>(app->OpenDocumentFile(plan));
        ASSERT_NE(chart, nullptr) << ui.LastMessage().toStdString();
        CProjectData& project = chart->GetProject();
        EXPECT_TRUE(project.RefreshesAfterEdits()) << "on for every chart";
        project.SetRefreshAfterEdits(refresh);
        main.ExecuteCommand(Cmd::TaskSheetView);
        ASSERT_NE(Sheet(), nullptr);
        const COleDateTime waterBefore = project.GetTask(4)->GetDateRef(FieldId::Start);
        const int startColumn = Sheet()->CurrentStyle().FindColumnOfField(FieldId::Start);
        ASSERT_GE(startColumn, 0);
        const QString shownBefore = Sheet()->Grid()->GetItemText(Sheet()->GetRowOfTask(4), startColumn);
        Sheet()->Grid()->SetFocusCell(3, Sheet()->CurrentStyle().FindColumnOfField(FieldId::Name));
        ui.messages.clear();
        ASSERT_TRUE(main.ExecuteCommand(Cmd::EditDelete));
        EXPECT_TRUE(ui.messages.empty()) << ui.LastMessage().toStdString();
        ASSERT_EQ(project.GetTaskCount(), 4);
        const int water = project.FindTaskIndex(CTaskKey(4));
        ASSERT_GT(water, 0);
        const COleDateTime waterAfter = project.GetTask(water)->GetDateRef(FieldId::Start);
        EXPECT_EQ(project.IsOutOfDate(), !refresh);
        if (refresh) {
            EXPECT_LT(waterAfter, waterBefore) << "the plan's new start, fetched back";
            EXPECT_EQ(waterAfter, COleDateTime(2026, 3, 2, 8, 0, 0));
        } else {
            EXPECT_EQ(waterAfter, waterBefore);
        }
        EXPECT_EQ(project.RefreshesAfterEdits(), refresh) << "a reload keeps the setting";

        // The sheet as drawn shows Water's start as the chart now holds it.
        CProjectTaskSheetView* sheet = Sheet();
        ASSERT_NE(sheet, nullptr);
        const int row = sheet->GetRowOfTask(water);
        const QString shown = sheet->Grid()->GetItemText(row, startColumn);
        EXPECT_EQ(shown != shownBefore, refresh) << shown.toStdString();
        if (refresh) {
            const QImage shot = Shot("tessival-plan-edit-fetched.png");
            QRect cell;
            ASSERT_TRUE(sheet->Grid()->GetCellRect(row, startColumn, cell));
            const QRect onScreen(sheet->Grid()->viewport()->mapTo(&main, cell.topLeft()), cell.size());
            int ink = 0;
            for (int y = onScreen.top(); y <= onScreen.bottom(); ++y)
                for (int x = onScreen.left(); x <= onScreen.right(); ++x)
                    ink += shot.rect().contains(x, y) && qGray(shot.pixel(x, y)) < 100 ? 1 : 0;
            EXPECT_GT(ink, 10) << "the fetched start is drawn";
        }
        app->CloseAllDocuments();
    }
    running.Release();
}

// A predecessor typed in the sheet: the plan moves the task, and the chart
// shows where at once.
TEST_F(PlanFileProgramTest, ATypedPredecessorBringsThePlansDatesBack)
{
    CMSProjectApp running;
    QString plan;
    CProgramDocument* chart = OpenGardenBeside(running, plan);
    ASSERT_NE(chart, nullptr);
    GetMainFrame()->ExecuteCommand(Cmd::TaskSheetView);
    ASSERT_NE(Sheet(), nullptr);
    CProjectData& project = chart->GetProject();
    ASSERT_EQ(project.GetTask(4)->GetDateRef(FieldId::Start), COleDateTime(2026, 3, 5, 8, 0, 0));
    ui.messages.clear();
    ASSERT_NO_FATAL_FAILURE(Type(4, FieldId::Predecessors, QStringLiteral("2")));
    EXPECT_TRUE(ui.messages.empty()) << ui.LastMessage().toStdString();
    EXPECT_FALSE(project.IsOutOfDate()) << "no refresh left to do";
    const int water = project.FindTaskIndex(CTaskKey(4));
    ASSERT_GT(water, 0);
    EXPECT_EQ(project.GetTask(water)->GetDateRef(FieldId::Start), COleDateTime(2026, 3, 4, 8, 0, 0))
        << "Water follows Dig now, as the plan has it";
    running.Release();
}

TEST_F(PlanFileProgramTest, APlanGoneFromItsPlaceLeadsToTheResynchronizeDialog)
{
    CMSProjectApp running;
    QString plan;
    CProgramDocument* chart = OpenGardenBeside(running, plan);
    ASSERT_NE(chart, nullptr);
    // Saved under another name and the old file removed.
    const QString renamed = QDir(folder.path()).filePath(QStringLiteral("Garden 2.xml"));
    ASSERT_TRUE(QFile::copy(plan, renamed));
    ASSERT_TRUE(QFile::remove(plan));

    QString message;
    QString offered;
    CResynchronizeDlg::FileChooser chooser = [&](const QString&, const QString&, const QString&,
                                                 const QString& start, QString& chosen) {
        offered = start;
        chosen = renamed;
        return true;
    };
    const CServiceScope choosing(CResynchronizeDlg::SetFileChooser, &chooser);
    QTimer::singleShot(0, [&] {
        auto* dialog = dynamic_cast<CResynchronizeDlg*>(QApplication::activeModalWidget());
        if (dialog == nullptr)
            return;
        message = dialog->MessageLabel()->text();
        dialog->ChoiceButton(CResynchronizeDlg::kRenamed)->click();
        dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
    Q_EMIT qGuiApp->applicationStateChanged(Qt::ApplicationActive);
    EXPECT_TRUE(message.contains(QStringLiteral("which is no longer available"))) << message.toStdString();
    EXPECT_TRUE(message.contains(QDir::toNativeSeparators(plan))) << message.toStdString();
    EXPECT_EQ(offered, QFileInfo(plan).absolutePath());
    EXPECT_EQ(chart->GetProject().GetLinkPath(), renamed);
    EXPECT_TRUE(chart->IsModified()) << "the chart links to another file now";
    EXPECT_EQ(chart->GetProject().GetTaskCount(), 5);
    EXPECT_TRUE(ui.messages.empty()) << ui.LastMessage().toStdString();
    running.Release();
}

// Unlinking a chart that holds part of a plan: the chart goes on alone
// with the whole plan (what the selection left out hidden), its working
// time and its own schedule, with nothing left to fetch.
TEST_F(PlanFileProgramTest, AChartUnlinkedFromItsPlanTakesTheWholePlanAlong)
{
    CMSProjectApp running;
    CProgramDocument* chart = nullptr;
    OpenChartOfSowAndWater(running, chart);
    ASSERT_NE(chart, nullptr);
    CProjectData& project = chart->GetProject();
    ASSERT_FALSE(project.MarkedKeys().IsEmpty() && project.IsComplete()) << "a part of the plan";
    ui.messages.clear();
    ui.answers = {ID::YES};
    ASSERT_TRUE(GetMainFrame()->ExecuteCommand(Cmd::Unlink));
    ASSERT_EQ(ui.messages.size(), 1u) << ui.LastMessage().toStdString();
    EXPECT_TRUE(ui.messages[0].text.startsWith(QStringLiteral("Are you sure you want to unlink from")));
    EXPECT_FALSE(chart->IsLinked());
    EXPECT_TRUE(project.GetLinkPath().isEmpty());
    ASSERT_EQ(project.GetTaskCount(), 5) << "every task of the plan";
    EXPECT_TRUE(project.HiddenKeys().Contains(CTaskKey(2))) << "Dig was not selected";
    EXPECT_FALSE(project.HiddenKeys().Contains(CTaskKey(3)));
    EXPECT_TRUE(project.MarkedKeys().IsEmpty()) << "nothing left to fetch";
    EXPECT_EQ(project.GetLinkCount(), 2);
    const int sow = project.FindTaskIndex(CTaskKey(3));
    ASSERT_GT(sow, 0);
    EXPECT_EQ(project.GetTask(sow)->GetDateRef(FieldId::Start), COleDateTime(2026, 3, 4, 8, 0, 0))
        << "scheduled after Dig by the chart itself";
    EXPECT_EQ(project.GetTask(sow)->GetPredecessorText(), QString()) << "no plan texts kept";
    running.Release();
}

TEST_F(PlanFileProgramTest, ShowAllSubtasksBringsThePartOfThePlanAChartOfASelectionLacks)
{
    CMSProjectApp running;
    CProgramDocument* chart = nullptr;
    OpenChartOfSowAndWater(running, chart);
    ASSERT_NE(chart, nullptr);
    CMainFrame& main = *GetMainFrame();
    main.ExecuteCommand(Cmd::TaskSheetView);
    ASSERT_NE(Sheet(), nullptr);
    EXPECT_EQ(Sheet()->GetTaskRowCount(), 3);

    main.ExecuteCommand(Cmd::ShowAllSubtasks);
    EXPECT_TRUE(chart->GetProject().IsComplete());
    ASSERT_EQ(Sheet()->GetTaskRowCount(), 4);
    const int name = Sheet()->CurrentStyle().FindColumnOfField(FieldId::Name);
    EXPECT_EQ(Sheet()->Grid()->GetItemText(2, name), QStringLiteral("Dig"));
    EXPECT_EQ(chart->GetProject().GetLinkCount(), 2);
    EXPECT_TRUE(chart->GetProject().MarkedKeys().IsEmpty()) << "the plan's tasks came with their fields";
    EXPECT_TRUE(ui.messages.empty()) << ui.LastMessage().toStdString();
    running.Release();
}

TEST_F(PlanFileProgramTest, ShowSubtasksInTheTreeChartFetchesThePhasesOtherTasks)
{
    CMSProjectApp running;
    CProgramDocument* chart = nullptr;
    OpenChartOfSowAndWater(running, chart);
    ASSERT_NE(chart, nullptr);
    auto* tree = dynamic_cast<CProjectVOKView*>(ActiveView());
    ASSERT_NE(tree, nullptr);
    // The phase "Beds" is the current box.
    tree->Chart().SetCurrent(tree->ItemOfTask(1));
    GetMainFrame()->ExecuteCommand(Cmd::ShowSubtasks);
    const CProjectData& project = chart->GetProject();
    ASSERT_EQ(project.GetTaskCount(), 5);
    EXPECT_EQ(project.GetTask(2)->GetText(FieldId::Name), QStringLiteral("Dig"));
    EXPECT_EQ(project.GetTask(1)->GetSpareNumber(), 3) << "the phase's children are all there";
    EXPECT_NE(tree->ItemOfTask(2), 0u) << "Dig has a box";
    EXPECT_TRUE(tree->Chart().GetItemText(tree->ItemOfTask(2)).contains(QStringLiteral("Dig")));
    EXPECT_EQ(project.GetLinkCount(), 2);
    EXPECT_TRUE(ui.messages.empty()) << ui.LastMessage().toStdString();
    running.Release();
}

// In a chart of part of a plan, a box dragged with the mouse onto its phase
// becomes the phase's first subtask: the place comes from the plan's whole
// outline (the phase's first task, which the chart lacked, arrives with it
// and stays second), the plan has the task there with its link, and the
// tree chart draws it as the phase's first box.
TEST_F(PlanFileProgramTest, ABoxDraggedOntoItsPhaseInAPartialChartBecomesTheFirstSubtaskInThePlan)
{
    CMSProjectApp running;
    CProgramDocument* chart = nullptr;
    CProjectVOKView* tree = ShowTreeOfSowAndWater(running, chart);
    ASSERT_NE(tree, nullptr);
    const CProjectData& project = chart->GetProject();
    const CTaskKey waterKey = project.GetTaskUID(3);
    QApplication::clipboard()->setText(QStringLiteral("Weed"));
    ASSERT_EQ(QApplication::clipboard()->text(), QStringLiteral("Weed"));
    {
        CBoxDropRunner drop(*tree);
        drop.target = tree->ItemOfTask(1); // the phase Beds
        tree->Chart().SetCurrent(tree->ItemOfTask(3));
        CBoxDropRunner::DragBox(*tree, tree->ItemOfTask(3)); // Water
    }
    EXPECT_TRUE(ui.messages.empty()) << ui.LastMessage().toStdString();
    EXPECT_TRUE(project.IsComplete()) << "the whole outline was read for the place";
    EXPECT_EQ(TaskNamesAndLevels(project), QStringList({"Beds:1", "Water:2", "Dig:2", "Sow:2"}));
    ASSERT_EQ(project.GetTaskCount(), 5);
    constexpr int water = 2;
    EXPECT_NE(project.GetTaskUID(water), waterKey) << "the plan's new key";
    EXPECT_TRUE(QApplication::clipboard()->text().isEmpty()) << "Microsoft Project moved the rows through it";

    // In the plan: Water first under Beds, still after Sow.
    const int planUid = static_cast<int>(project.GetTaskUID(water).Value());
    EXPECT_EQ(running.GetTaskIdOf(planUid), 2);
    EXPECT_EQ(running.GetTaskOutlineLevel(planUid), 2);
    EXPECT_TRUE(project.HasLinkBetween(project.GetTaskUID(4), project.GetTaskUID(water)))
        << "Sow before Water";

    // Drawn: every box, Water's as the phase's first.
    const QImage shot = Shot("tessival-linked-first-subtask-drag.png");
    std::vector<QRect> boxes;
    DrawnTreeBoxes(*tree, shot, 4, boxes);
    ASSERT_EQ(boxes.size(), 4u);
    EXPECT_EQ(tree->Chart().GetNextItem(LTGN::FIRSTCHILD, tree->ItemOfTask(1)), tree->ItemOfTask(water));
    EXPECT_TRUE(boxes[1].left() < boxes[2].left() || boxes[1].top() < boxes[2].top())
        << "Water's box comes before Dig's";
    running.Release();
}

// Insert Subtask on the phase of a chart that holds part of a plan: the
// new task goes first under the phase in the plan, before the phase's task
// the chart lacked, which the chart reads for the place; the tree chart
// shows every task.
TEST_F(PlanFileProgramTest, InsertSubtaskInAPartialChartPutsTheTaskFirstInThePlan)
{
    CMSProjectApp running;
    CProgramDocument* chart = nullptr;
    CProjectVOKView* tree = ShowTreeOfSowAndWater(running, chart);
    ASSERT_NE(tree, nullptr);
    tree->Chart().SetCurrent(tree->ItemOfTask(1)); // the phase Beds
    ASSERT_TRUE(GetMainFrame()->ExecuteCommand(Cmd::InsertSubtask));
    EXPECT_TRUE(ui.messages.empty()) << ui.LastMessage().toStdString();
    const CProjectData& project = chart->GetProject();
    EXPECT_EQ(TaskNamesAndLevels(project),
              QStringList({"Beds:1", "New Task:2", "Dig:2", "Sow:2", "Water:2"}));
    ASSERT_EQ(project.GetTaskCount(), 6);
    const int planUid = static_cast<int>(project.GetTaskUID(2).Value());
    EXPECT_EQ(running.GetTaskIdOf(planUid), 2);
    EXPECT_EQ(running.GetTaskOutlineLevel(planUid), 2);

    const QImage shot = Shot("tessival-linked-insert-subtask.png");
    std::vector<QRect> boxes;
    DrawnTreeBoxes(*tree, shot, 5, boxes);
    EXPECT_EQ(tree->Chart().GetNextItem(LTGN::FIRSTCHILD, tree->ItemOfTask(1)), tree->ItemOfTask(2));
    EXPECT_EQ(tree->GetCurrentItem(), tree->ItemOfTask(2)) << "the new task is current, to be named";
    running.Release();
}

} // namespace
