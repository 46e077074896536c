#include "app/MainFrame.h"
#include "app/tests/AppFixture.h"
#include "model/project/MSProjectLink.h"
#include "platform/gui/InstanceChecker.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QProcess>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// The real program, run with this test's folders for settings, runtime
// socket and home.
struct ProgramRun {
    int exitCode = -1;
    QString output;
};

class ProgramTest : public StartedApp
{
protected:
    // Runs the program while this process keeps handling events (it may be
    // the first instance the program talks to).
    ProgramRun RunProgram(const QStringList& arguments)
    {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), folder.path());
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), folder.filePath(QStringLiteral("config")));
        environment.insert(QStringLiteral("HOME"), folder.path());
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(folder.path());
        process.start(QStringLiteral(TESSIVAL_PROGRAM), arguments);
        EXPECT_TRUE(process.waitForStarted(10000));
        EXPECT_TRUE(WaitFor([&] { return process.state() == QProcess::NotRunning; }, 60000));
        return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
                QString::fromUtf8(process.readAllStandardOutput() + process.readAllStandardError())};
    }

    void MakeStaleSocket()
    {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        ASSERT_GE(fd, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray name = QFile::encodeName(SocketPath());
        std::copy(name.begin(), name.end(), address.sun_path);
        ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
        ::close(fd);
    }
};

TEST_F(ProgramTest, StartsHeadlessOnTheSampleShowsItsWindowAndEndsCleanly)
{
    const ProgramRun run = RunProgram({"--smoke-test", QStringLiteral(TESSIVAL_SAMPLES "/office-move.vok")});
    EXPECT_EQ(run.exitCode, 0) << run.output.toStdString();
    EXPECT_TRUE(run.output.contains(QStringLiteral("painted")));
    // A complete start saves its settings and leaves no socket behind.
    QFile settings(folder.filePath(QStringLiteral("config/Quorvane/user.settings")));
    ASSERT_TRUE(settings.open(QIODevice::ReadOnly));
    const QByteArray text = settings.readAll();
    EXPECT_TRUE(text.contains("office-move.vok")); // in the recent-file list
    EXPECT_TRUE(text.contains("wp.showCmd"));
    EXPECT_TRUE(text.contains("BarState"));
    EXPECT_FALSE(QFile::exists(SocketPath()));
}

TEST_F(ProgramTest, ASecondStartHandsItsFilesToTheFirst)
{
    Start();
    CRecordingUiServices ui;
    const ProgramRun run = RunProgram({"plan.vok", "--", "-odd name.vok"});
    EXPECT_EQ(run.exitCode, 0) << run.output.toStdString();
    // Both files reached the first instance's document, in order, as absolute paths.
    ASSERT_TRUE(WaitFor([&] { return ui.messages.size() == 2; }));
    EXPECT_EQ(ui.messages[0].text, FileDoesNotExistText(QDir(folder.path()).filePath(QStringLiteral("plan.vok"))));
    EXPECT_EQ(ui.messages[1].text,
              FileDoesNotExistText(QDir(folder.path()).filePath(QStringLiteral("-odd name.vok"))));
}

TEST_F(ProgramTest, ASecondStartHandsOverItsPrintRequest)
{
    Start();
    CRecordingUiServices ui;
    const QString plan = QDir(folder.path()).filePath(QStringLiteral("plan.vok"));
    const ProgramRun run = RunProgram({"-p", plan});
    EXPECT_EQ(run.exitCode, 0) << run.output.toStdString();
    ASSERT_TRUE(WaitFor([&] { return !ui.messages.empty(); }));
    EXPECT_EQ(ui.messages[0].text, FileDoesNotExistText(plan));
}

TEST_F(ProgramTest, ASecondStartWithASetUpFlagIsRefusedWithAMessage)
{
    Start();
    const int framesBefore = int(GetMainFrame()->MdiArea()->subWindowList().size());
    CRecordingUiServices ui;
    {
        CProjectChartApp second({"-sMSPs"}, SocketPath());
        EXPECT_FALSE(second.InitInstance());
        EXPECT_EQ(second.ExitInstance(), CProjectChartApp::kExitFailed);
    }
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.LastMessage(), MSProjectLinkUnavailableText());
    EXPECT_EQ(AfxGetApp(), app.get());
    EXPECT_EQ(int(GetMainFrame()->MdiArea()->subWindowList().size()), framesBefore);
}

TEST_F(ProgramTest, ASocketLeftByACrashedInstanceIsTakenOver)
{
    MakeStaleSocket();
    Start();
    EXPECT_TRUE(app->InstanceChecker()->IsTracking());
}

TEST_F(ProgramTest, WithNoneRunningTheStartBecomesTheFirstInstance)
{
    Start();
    EXPECT_TRUE(app->IsStarted());
    EXPECT_TRUE(app->InstanceChecker()->IsTracking());
    CInstanceChecker later(SocketPath());
    EXPECT_TRUE(later.PreviousInstanceRunning());
}

TEST_F(ProgramTest, RequestsAreTakenOnlyWhenTheWindowCanTakeThem)
{
    Start();
    EXPECT_EQ(app->AcknowledgeRequest(QStringLiteral("[open(\"/a.vok\")]")), CInstanceChecker::Taken);
    EXPECT_EQ(app->AcknowledgeRequest(QStringLiteral("[open(/a.vok)]")), CInstanceChecker::NotUnderstood);
    QDialog dialog(GetMainFrame());
    dialog.setModal(true);
    dialog.show();
    EXPECT_EQ(app->AcknowledgeRequest(QStringLiteral("[open(\"/a.vok\")]")), CInstanceChecker::Busy);
}

TEST_F(ProgramTest, ASetUpRunEndsWithoutAWindowAndSavesNothing)
{
    CProjectChartApp setup({"-uMSP"}, SocketPath());
    CRecordingUiServices ui;
    EXPECT_FALSE(setup.InitInstance());
    EXPECT_EQ(setup.ExitInstance(), CProjectChartApp::kExitFailed);
    EXPECT_EQ(ui.LastMessage(), MSProjectLinkUnavailableText());
    EXPECT_FALSE(setup.IsStarted());
    EXPECT_FALSE(setup.GetMainWnd()->isVisible());
    EXPECT_FALSE(QFile::exists(SocketPath()));
}

TEST_F(ProgramTest, APrintStartSaysPlainlyWhatCouldNotBeDoneAndEnds)
{
    CProjectChartApp print({"-p", folder.filePath(QStringLiteral("plan.vok"))}, SocketPath());
    CRecordingUiServices ui;
    EXPECT_FALSE(print.InitInstance());
    EXPECT_EQ(print.ExitInstance(), CProjectChartApp::kExitFailed);
    ASSERT_FALSE(ui.messages.empty());
    EXPECT_EQ(ui.messages.front().text, FileDoesNotExistText(folder.filePath(QStringLiteral("plan.vok"))));
}

} // namespace
