// Named pipes where the program expects files, from its window: as a
// chart's data source (the chart opens with its own tasks), and chosen as a
// chart, a data source, a page-layout file or a web-page template (refused
// at once, in the same words). The window never waits on the pipe.
#include "app/CommandIds.h"
#include "app/MainFrame.h"
#include "app/ProgramDocument.h"
#include "app/tests/AppFixture.h"
#include "app/tests/FileDialogAnswers.h"
#include "app/tests/TaskBoxShot.h"
#include "app/tests/WindowUserFixture.h"
#include "charts/print/PrintStyle.h"
#include "charts/tree/ProjectVOKView.h"
#include "model/fields/FieldIds.h"
#include "platform/StringTable.h"
#include "platform/tests/ScopedHome.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QStandardPaths>

#include <atomic>
#include <chrono>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Watches a named pipe from another thread. A reader waiting on the pipe
// (an open for reading blocks until a writer comes) is let go: the watch
// opens the pipe for writing and closes it again, so that a program that
// waits on it goes on, and the test can tell that it waited. An open that
// never waits is over long before the watch first looks.
class CPipeWatch
{
public:
    explicit CPipeWatch(const QString& path) : m_path(QFile::encodeName(path)), m_thread([this] { Watch(); })
    {
    }
    ~CPipeWatch() { Stop(); }

    void Stop()
    {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
    }
    bool ReaderWaited() const { return m_readerWaited; }

private:
    void Watch()
    {
        using namespace std::chrono_literals;
        const auto firstLook = std::chrono::steady_clock::now() + 1s;
        while (!m_stop) {
            std::this_thread::sleep_for(20ms);
            if (std::chrono::steady_clock::now() < firstLook)
                continue;
            // Succeeds only while some reader has the pipe open.
            const int writer = ::open(m_path.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (writer >= 0) {
                m_readerWaited = true;
                ::close(writer);
            }
        }
    }

    QByteArray m_path;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_readerWaited{false};
    std::thread m_thread; // last: it starts once the rest is made
};

class DataSourcePipeProgramTest : public StartedApp
{
protected:
    CRecordingUiServices ui;
    FileDialogAnswers dialogs;
};

TEST_F(DataSourcePipeProgramTest, AChartWhoseDataSourceIsAPipeOpensWithItsOwnTasksAndNeverWaits)
{
    const QString pipe = QDir(folder.path()).filePath(QStringLiteral("tasks.txt"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QString chart = QDir(folder.path()).filePath(QStringLiteral("bridge.vok"));
    {
        QFile file(chart);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("<project><proj><calendar/><summary Start=\"2024-03-04T08:00\"/><DataSource path=\"" +
                   QFile::encodeName(pipe) +
                   "\"/><tasks>"
                   "<task ID=\"1\" UniqueID=\"1\" OutlineLevel=\"1\" Name=\"Survey\" Duration=\"2d\"/>"
                   "<task ID=\"2\" UniqueID=\"2\" OutlineLevel=\"1\" Name=\"Pour\" Duration=\"1d\" "
                   "UniqueIDPredecessors=\"1\"/></tasks></proj></project>\n");
    }
    Start();
    CMainFrame* frame = GetMainFrame();
    frame->showNormal();
    frame->resize(1200, 700);

    CPipeWatch watch(pipe);
    dialogs.path = chart;
    ASSERT_TRUE(frame->ExecuteCommand(Cmd::FileOpen));
    watch.Stop();
    EXPECT_FALSE(watch.ReaderWaited()) << "the window waited on the pipe";

    // Told why, and asked whether to look for another data file (No here):
    // the chart then opens detached, scheduled from its own tasks.
    ASSERT_GE(ui.messages.size(), 2u);
    EXPECT_TRUE(ui.messages[0].text.contains(QStringLiteral("it is a pipe or a device, not a file")))
        << ui.messages[0].text.toStdString();
    EXPECT_EQ(ui.messages[1].text, FormatResourceString(StringId::LinkedFileUnusable, pipe));
    CProgramDocument* document = ActiveChart();
    ASSERT_NE(document, nullptr) << ui.LastMessage().toStdString();
    EXPECT_FALSE(document->IsLinked());
    const CProjectData& project = document->GetProject();
    ASSERT_EQ(project.GetTaskCount(), 3);
    EXPECT_EQ(project.GetTask(2)->GetDateRef(FieldId::Start), COleDateTime(2024, 3, 6, 8, 0));

    // As the user sees it: both tasks' boxes drawn side by side.
    ASSERT_TRUE(WaitFor([&] { return frame->PaneText(1) == QStringLiteral("3 Tasks"); }))
        << frame->PaneText(1).toStdString();
    auto* view = dynamic_cast<CProjectVOKView*>(frame->GetActiveView());
    ASSERT_NE(view, nullptr);
    const std::vector<QRect> boxes =
        DrawnTaskBoxes(*frame, *view, 2, QStringLiteral("tessival-pipe-source.png"));
    ASSERT_EQ(boxes.size(), 2u);
    for (int task = 1; task <= 2; ++task)
        EXPECT_TRUE(view->Chart()
                        .GetItemText(view->ItemOfTask(task))
                        .contains(QString::fromLatin1(task == 1 ? "Survey" : "Pour")));
    EXPECT_FALSE(boxes[0].intersects(boxes[1]));
}

// What the program says of a pipe, whatever it was chosen as.
QString PipeRefusal(const QString& name)
{
    return QStringLiteral("'%1' is not a file that can be read: it is a pipe or a device.").arg(name);
}

class PipeChosenProgramTest : public WindowUserTest
{
protected:
    // The window shown with the sample chart, opened from the File menu.
    void ShowSample()
    {
        ShowWindow(1200, 700);
        dialogs.path = CopyOfSample();
        ASSERT_TRUE(frame->ExecuteCommand(Cmd::FileOpen));
        TakeOpenedChart();
    }
    QString MadePipe(const QString& path)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        EXPECT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0) << path.toStdString();
        return path;
    }

    CScopedHome scopedHome{folder.path()}; // the web pages' default folder and the program's template
    FileDialogAnswers dialogs;
};

TEST_F(PipeChosenProgramTest, FileOpenRefusesAPipeAtOnceInTheSameWordsWhateverItIsOpenedAs)
{
    ShowSample();
    auto* layouts = dynamic_cast<CPrintStyleList*>(&chart->GetPageLayouts());
    ASSERT_NE(layouts, nullptr);
    const QStringList layoutNames = layouts->GetNames();
    for (const char* name : {"plan.vok", "tasks.txt", "layout.vop"}) {
        SCOPED_TRACE(name);
        const QString pipe = MadePipe(QDir(folder.path()).filePath(QString::fromLatin1(name)));
        ui.messages.clear();
        CPipeWatch watch(pipe);
        dialogs.path = pipe;
        frame->ExecuteCommand(Cmd::FileOpen);
        watch.Stop();
        EXPECT_FALSE(watch.ReaderWaited()) << "the window waited on the pipe";
        ASSERT_EQ(ui.messages.size(), 1u) << ui.LastMessage().toStdString();
        EXPECT_EQ(ui.messages[0].text, PipeRefusal(QString::fromLatin1(name)));
        EXPECT_EQ(frame->GetActiveDocument(), chart) << "no other chart came";
        EXPECT_EQ(layouts->GetNames(), layoutNames);
    }
}

// Save As Web Pages with a pipe for the template, typed by the user or where
// the program keeps its own template: the dialog opens at once and Save is
// refused in a chart's words, the dialog kept and no page written.
TEST_F(PipeChosenProgramTest, AWebPageTemplateThatIsAPipeIsRefusedAtOnce)
{
    ShowSample();
    const QString own = QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
                            .filePath(QStringLiteral("VOKTemplate.html"));
    const QString out = QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
                            .filePath(QStringLiteral("html"));
    const struct
    {
        const char* name;
        QString pipe;
        bool typed; // else the program's own template, offered by the dialog
    } cases[] = {
        {"the program's own", own, false},
        {"typed", QDir(folder.path()).filePath(QStringLiteral("pages.html")), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(c.pipe);
        MadePipe(c.pipe);
        ui.messages.clear();
        CPipeWatch watch(c.pipe);
        QString offered;
        bool keptOpen = false;
        ASSERT_TRUE(InModalDialog(Cmd::FileSaveAsWebPages, [&](QDialog& dialog) {
            EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Save Web Pages"));
            if (auto* field = qobject_cast<QLineEdit*>(QApplication::focusWidget()))
                offered = field->text();
            if (c.typed) {
                Press(Qt::Key_A, {}, Qt::ControlModifier);
                Type(c.pipe);
            }
            Type(QStringLiteral("\n"));
            keptOpen = dialog.isVisible();
        }));
        watch.Stop();
        EXPECT_FALSE(watch.ReaderWaited()) << "the window waited on the pipe";
        if (!c.typed) {
            EXPECT_EQ(offered, own);
        }
        EXPECT_TRUE(keptOpen);
        ASSERT_EQ(ui.messages.size(), 1u) << ui.LastMessage().toStdString();
        EXPECT_EQ(ui.messages[0].text, PipeRefusal(QFileInfo(c.pipe).fileName()));
        EXPECT_TRUE(QDir(out).entryList(QDir::Files).isEmpty()) << out.toStdString();
        QFile::remove(c.pipe);
    }
}

} // namespace
