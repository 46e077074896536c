#pragma once

// The program started with the stand-in Microsoft Project set up, and a
// small plan of a garden to open: what the tests of plans in the program
// share.
#include "app/CommandIds.h"
#include "app/EntryBar.h"
#include "app/MainFrame.h"
#include "app/ProgramDocument.h"
#include "app/tests/AppFixture.h"
#include "app/tests/FileDialogAnswers.h"
#include "charts/sheet/ProjectTaskSheetView.h"
#include "msproject/link/MSProjectApp.h"
#include "msproject/server/Plan.h"
#include "platform/gui/MDIChildWnd.h"
#include "platform/tests/ScopedEnvironmentVariable.h"
#include "styles/TaskSheetViewStyle.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QScreen>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

// A small plan of a garden: a phase with three linked tasks, one resource.
inline constexpr char kGardenPlan[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<Project xmlns=\"http://schemas.microsoft.com/project\">\n"
    "  <Name>Garden.xml</Name><Title>Garden</Title><CurrentDate>2026-03-02T08:00:00</CurrentDate>\n"
    "  <StartDate>2026-03-02T08:00:00</StartDate><MinutesPerDay>480</MinutesPerDay>\n"
    "  <Tasks>\n"
    "    <Task><UID>0</UID><ID>0</ID><Name>Garden</Name><OutlineLevel>0</OutlineLevel></Task>\n"
    "    <Task><UID>1</UID><ID>1</ID><Name>Beds</Name><OutlineLevel>1</OutlineLevel>"
    "<Start>2026-03-02T08:00:00</Start><Duration>PT40H0M0S</Duration></Task>\n"
    "    <Task><UID>2</UID><ID>2</ID><Name>Dig</Name><OutlineLevel>2</OutlineLevel>"
    "<Start>2026-03-02T08:00:00</Start><Duration>PT16H0M0S</Duration></Task>\n"
    "    <Task><UID>3</UID><ID>3</ID><Name>Sow</Name><OutlineLevel>2</OutlineLevel>"
    "<Start>2026-03-04T08:00:00</Start><Duration>PT8H0M0S</Duration>"
    "<PredecessorLink><PredecessorUID>2</PredecessorUID><Type>1</Type></PredecessorLink></Task>\n"
    "    <Task><UID>4</UID><ID>4</ID><Name>Water</Name><OutlineLevel>2</OutlineLevel>"
    "<Start>2026-03-05T08:00:00</Start><Duration>PT8H0M0S</Duration>"
    "<PredecessorLink><PredecessorUID>3</PredecessorUID><Type>1</Type></PredecessorLink></Task>\n"
    "  </Tasks>\n"
    "  <Resources><Resource><UID>1</UID><ID>1</ID><Name>Ann</Name></Resource></Resources>\n"
    "  <Assignments><Assignment><UID>1</UID><TaskUID>2</TaskUID><ResourceUID>1</ResourceUID>"
    "<Units>1</Units></Assignment></Assignments>\n"
    "</Project>\n";

// Microsoft Project's own settings (its organizer store) in a folder of
// the test's while it lives; the program started in the test ends first.
class CPlanSettingsScope
{
public:
    CPlanSettingsScope(const QTemporaryDir& folder, std::unique_ptr<CProjectChartApp>& app)
        : m_app(app), m_config("XDG_CONFIG_HOME", folder.filePath(QStringLiteral("config")))
    {
    }
    ~CPlanSettingsScope()
    {
        if (m_app) {
            m_app->ExitInstance();
            m_app.reset();
        }
    }
    CPlanSettingsScope(const CPlanSettingsScope&) = delete;
    CPlanSettingsScope& operator=(const CPlanSettingsScope&) = delete;

private:
    std::unique_ptr<CProjectChartApp>& m_app; // not owned: the test's program
    CScopedEnvironmentVariable m_config;      // put back after the program ended
};

class CPlanFileFixture : public StartedApp
{
protected:
    void StartWithLinkSetUp()
    {
        Start();
        ASSERT_TRUE(SetupMSProject(false, true));
    }
    // The program started with the link set up, Microsoft Project running
    // beside it as the user keeps it, and the garden plan (written as
    // "Garden.xml", its path in planPath) open as a chart; null, said, when
    // any of it failed.
    CProgramDocument* OpenGardenBesideMSProject(CMSProjectApp& running, QString& planPath)
    {
        StartWithLinkSetUp();
        if (!running.Connect(QStringLiteral("12.0"))) {
            ADD_FAILURE() << "Microsoft Project did not start";
            return nullptr;
        }
        planPath = Write(QStringLiteral("Garden.xml"), kGardenPlan);
        auto* chart = dynamic_cast<CProgramDocument*>(app->OpenDocumentFile(planPath));
        EXPECT_NE(chart, nullptr) << ui.LastMessage().toStdString();
        return chart;
    }
    QImage Shot(const char* name)
    {
        QCoreApplication::processEvents();
        CMainFrame* frame = GetMainFrame();
        const QImage shot = frame->screen()->grabWindow(frame->winId()).toImage();
        shot.save(QString::fromLatin1(name)); // beside the tests, under build/, to look at
        return shot;
    }
    // Dark pixels along the top edge of a rectangle of the window.
    static int TopEdgeInk(const QImage& shot, const QRect& rect)
    {
        int ink = 0;
        for (int x = rect.left(); x <= rect.right(); ++x)
            ink += shot.rect().contains(x, rect.top()) && qGray(shot.pixel(x, rect.top())) < 128 ? 1 : 0;
        return ink;
    }

    CProjectTaskSheetView* Sheet() const { return dynamic_cast<CProjectTaskSheetView*>(ActiveView()); }
    // Types a cell's text through the entry bar, as the user does.
    void Type(int row, int field, const QString& text)
    {
        CMainFrame& main = *GetMainFrame();
        CProjectTaskSheetView* sheet = Sheet();
        ASSERT_NE(sheet, nullptr);
        sheet->Grid()->SetFocusCell(row, sheet->CurrentStyle().FindColumnOfField(field));
        main.EntryBar()->Edit()->setText(text);
        main.ExecuteCommand(Cmd::EntryOk);
    }
    // A plan file's tasks as "name|level|duration|predecessors", in order.
    static QStringList PlanRows(const QString& path)
    {
        CPlan plan;
        QString error;
        if (!plan.Open(path, error))
            return {error};
        QStringList rows;
        for (const CPlanElement* task : plan.VisibleTasks())
            rows << QStringList{task->ChildText(u"Name"), task->ChildText(u"OutlineLevel"),
                                task->ChildText(u"Duration"), plan.PredecessorText(*task, false)}
                        .join(u'|');
        return rows;
    }

    CRecordingUiServices ui;
    FileDialogAnswers dialogs;
    CPlanSettingsScope planSettings{folder, app}; // last: the program ends before the others go
};
