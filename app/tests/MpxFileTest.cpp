// MPX exchange files in the program: opened from the command line and the
// File menu, written by Save As, and files that cannot be read.
#include "app/CommandIds.h"
#include "app/MainFrame.h"
#include "app/ProgramDocument.h"
#include "app/tests/AppFixture.h"
#include "app/tests/FileDialogAnswers.h"
#include "charts/tree/ProjectVOKView.h"
#include "model/fields/FieldIds.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QMdiArea>
#include <QScreen>

namespace {

const char kBridge[] = "MPX,Planner of Record,4.0,ANSI\r\n"
                       "30,Bridge,Acme,Lee,,12/2/2024\r\n"
                       "61,90,98,1,40,3,74\r\n"
                       "70,1,11,Survey,2d,1,\r\n"
                       "70,2,12,Pour,3d,1,11\r\n"
                       "70,3,13,Caf\xe9 opening,1d,1,12\r\n";

class MpxFileTest : public StartedApp
{
protected:
    QString Write(const QString& name, const QByteArray& bytes)
    {
        const QString path = QDir(folder.path()).filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    CProgramDocument* ActiveChart() const
    {
        return dynamic_cast<CProgramDocument*>(GetMainFrame()->GetActiveDocument());
    }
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
    ASSERT_TRUE(WaitFor([&] { return frame->PaneText(1) == QStringLiteral("3 Tasks"); }))
        << frame->PaneText(1).toStdString();
    auto* view = dynamic_cast<CProjectVOKView*>(frame->GetActiveView());
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->Chart().GetItemText(view->ItemOfTask(1)).contains(QStringLiteral("Survey")));

    // The boxes as the user sees them: each task's box is drawn, one beside
    // the other, on the window.
    QCoreApplication::processEvents();
    const QImage shot = frame->screen()->grabWindow(frame->winId()).toImage();
    shot.save(QStringLiteral("tessival-mpx.png")); // beside the tests, under build/, to look at
    const QPoint origin = view->ChartWindow()->viewport()->mapTo(frame, QPoint(0, 0));
    std::vector<QRect> boxes;
    for (int task = 1; task <= 3; ++task) {
        LumTreeRect box;
        ASSERT_TRUE(view->Chart().GetPartRect(view->ItemOfTask(task), LTPART::BOX, box));
        boxes.emplace_back(origin + QPoint(box.left, box.top),
                           origin + QPoint(box.right - 1, box.bottom - 1));
        ASSERT_TRUE(shot.rect().contains(boxes.back())) << task;
        int ink = 0;
        for (int x = boxes.back().left(); x <= boxes.back().right(); ++x)
            ink += qGray(shot.pixel(x, boxes.back().top())) < 128 ? 1 : 0;
        EXPECT_GT(ink, boxes.back().width() / 2) << "the box's top border of task " << task;
    }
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

} // namespace
