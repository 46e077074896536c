#include "app/FeatureSeams.h"
#include "app/HugePageRestart.h"
#include "app/MainFrame.h"
#include "app/tests/AppFixture.h"
#include "charts/tests/PdfChecks.h"
#include "msproject/link/MSProjectLink.h"
#include "platform/gui/InstanceChecker.h"
#include "samples/SampleCharts.h"

#include <QDate>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMdiArea>
#include <QProcess>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <vector>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// The real program, run with this test's folders for settings, runtime
// socket and home.
struct ProgramRun {
    int exitCode = -1;
    QString output; // standard output and error
    QString errors; // standard error
    qint64 milliseconds = 0;
};

class ProgramTest : public StartedApp
{
protected:
    // Runs the program while this process keeps handling events (it may be
    // the first instance the program talks to). environment: changes to the
    // headless environment the program gets.
    ProgramRun RunProgram(const QStringList& arguments,
                          const std::function<void(QProcessEnvironment&)>& environmentChange = {})
    {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), folder.path());
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), folder.filePath(QStringLiteral("config")));
        environment.insert(QStringLiteral("HOME"), folder.path());
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        if (environmentChange)
            environmentChange(environment);
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(folder.path());
        QElapsedTimer timer;
        timer.start();
        process.start(QStringLiteral(TESSIVAL_PROGRAM), arguments);
        EXPECT_TRUE(process.waitForStarted(10000));
        EXPECT_TRUE(WaitFor([&] { return process.state() == QProcess::NotRunning; }, 60000));
        ProgramRun run;
        run.milliseconds = timer.elapsed();
        run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        const QByteArray out = process.readAllStandardOutput();
        const QByteArray err = process.readAllStandardError();
        run.output = QString::fromUtf8(out + err);
        run.errors = QString::fromUtf8(err);
        return run;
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

// A start on a large chart runs the program again on huge pages: the
// restarted program gets the same command line and opens the chart.
TEST_F(ProgramTest, ALargeChartComesUpAfterTheRestartOnHugePages)
{
    const QString path = folder.filePath(QStringLiteral("large.vok"));
    ASSERT_TRUE(WriteNewChart(path, [](CProjectData& project) { BuildGeneratedProject(project, 8000); }));
    ASSERT_GE(QFileInfo(path).size(), kHugePageChartBytes);
    const ProgramRun run = RunProgram({"--smoke-test", path});
    EXPECT_EQ(run.exitCode, 0) << run.output.toStdString();
    EXPECT_TRUE(run.output.contains(QStringLiteral("painted")));
    QFile settings(folder.filePath(QStringLiteral("config/Quorvane/user.settings")));
    ASSERT_TRUE(settings.open(QIODevice::ReadOnly));
    EXPECT_TRUE(settings.readAll().contains("large.vok")); // in the recent-file list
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

TEST_F(ProgramTest, ASecondStartWithASetUpFlagSetsUpMicrosoftProjectWithoutAWindow)
{
    Start();
    const int framesBefore = int(GetMainFrame()->MdiArea()->subWindowList().size());
    CRecordingUiServices ui;
    {
        // The set-up concerns Microsoft Project (here the stand-in), not the running window.
        CProjectChartApp second({"-sMSPs"}, SocketPath());
        EXPECT_FALSE(second.InitInstance());
        EXPECT_EQ(second.ExitInstance(), 0);
    }
    EXPECT_TRUE(ui.messages.empty()) << "a silent set-up asks nothing";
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
    EXPECT_EQ(setup.ExitInstance(), 0) << "the removal ran in the stand-in Microsoft Project";
    // One version installed needs no question; the run says it did its work.
    ASSERT_EQ(ui.messages.size(), 1u) << ui.LastMessage().toStdString();
    EXPECT_TRUE(ui.LastMessage().contains(QStringLiteral("link components were removed")))
        << ui.LastMessage().toStdString();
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

// The headless check never waits for an answer: every message box goes
// to standard error with its default answer, and a file that does not open
// cleanly ends the check at once with its own code.
struct HeadlessCase
{
    const char* name;
    const char* fileName;
    QByteArray content;  // empty: no file at all
    bool heldByAnother;  // this process (the first instance) has it open
    const char* message; // part of what standard error says
};

const HeadlessCase kHeadlessCases[] = {
    {"MissingFile", "plan.vok", {}, false, "The file does not exist."},
    {"NotAChart", "notes.vok", "shopping list\n", false, "not an XML file"},
    {"HeldByAnotherInstance", "office-move.vok", "sample", true, "will be opened Read-Only"},
};

class HeadlessCheckTest : public ProgramTest, public ::testing::WithParamInterface<HeadlessCase>
{
};

TEST_P(HeadlessCheckTest, EndsAtOnceWithItsMessageOnStandardErrorAndItsOwnCode)
{
    const HeadlessCase& check = GetParam();
    const QString path = folder.filePath(QString::fromLatin1(check.fileName));
    if (check.content == "sample")
        CopyOfSample(QString::fromLatin1(check.fileName));
    else if (!check.content.isEmpty()) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(check.content);
    }
    if (check.heldByAnother) {
        Start({path});
        ASSERT_EQ(app->GetAllDocuments().size(), 1u);
    }
    const ProgramRun run = RunProgram({"--smoke-test", path});
    EXPECT_EQ(run.exitCode, CProjectChartApp::kExitFileNotOpened) << run.output.toStdString();
    EXPECT_TRUE(run.errors.contains(QString::fromLatin1(check.message))) << run.errors.toStdString();
    // Neither painted nor ended by the check's deadline ("not painted in time"): nothing
    // waited for an answer. (Its time depends on the machine's load, so it is only shown.)
    EXPECT_FALSE(run.output.contains(QStringLiteral("painted")));
    std::printf("[ headless ] %s ended after %lld ms\n", check.name,
                static_cast<long long>(run.milliseconds));
}

INSTANTIATE_TEST_SUITE_P(Files, HeadlessCheckTest, ::testing::ValuesIn(kHeadlessCases),
                         [](const ::testing::TestParamInfo<HeadlessCase>& info) { return info.param.name; });

TEST_F(ProgramTest, APrintStartOnAHeadlessPlatformWritesThePdfBesideTheChartAndEnds)
{
    const QString chart = CopyOfSample(QStringLiteral("move.vok"));
    const ProgramRun run = RunProgram({"-p", chart});
    EXPECT_EQ(run.exitCode, 0) << run.output.toStdString();
    QFile pdf(folder.filePath(QStringLiteral("move.pdf")));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly)) << run.output.toStdString();
    const QByteArray bytes = pdf.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF-"));
    EXPECT_GE(PdfPageCount(bytes), 1);
}

// The sample prints as a new chart prints: each page framed by its title
// block (the chart's title, today's date, "Page 1 of 2"), and every box
// whole on one page, kept off the page breaks.
TEST_F(ProgramTest, TheSamplePrintedFromTheCommandLineHasItsTitleBlockAndWholeBoxes)
{
    // Dates as the United States writes them (the sample's are).
    const ProgramRun run = RunProgram({"-p", CopyOfSample()}, [](QProcessEnvironment& environment) {
        environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("en_US.UTF-8"));
    });
    ASSERT_EQ(run.exitCode, 0) << run.output.toStdString();
    const QString pdf = folder.filePath(QStringLiteral("office-move.pdf"));
    std::vector<QSizeF> pageSizes;
    const std::vector<SPdfWord> words = PdfWords(pdf, &pageSizes);
    ASSERT_FALSE(words.empty()) << "pdftotext (poppler-utils) is needed";
    const int pages = static_cast<int>(pageSizes.size());
    ASSERT_GT(pages, 1); // the sample is wider than a page
    const QDate today = QDate::currentDate();
    for (int page = 1; page <= pages; ++page) {
        SCOPED_TRACE(page);
        std::vector<SPdfWord> onPage;
        std::copy_if(words.begin(), words.end(), std::back_inserter(onPage),
                     [page](const SPdfWord& word) { return word.page == page; });
        ASSERT_FALSE(onPage.empty());
        // Everything within the page's half-inch margins: nothing runs off the paper.
        const QSizeF size = pageSizes[static_cast<std::size_t>(page - 1)];
        const QRectF printable = QRectF(QPointF(0, 0), size).adjusted(35, 35, -35, -35);
        for (const SPdfWord& word : onPage)
            EXPECT_TRUE(printable.contains(word.box)) << word.text.toStdString();
        // The title block: the lowest line of the page.
        const double bottom =
            std::max_element(onPage.begin(), onPage.end(), [](const SPdfWord& a, const SPdfWord& b) {
                return a.box.bottom() < b.box.bottom();
            })->box.bottom();
        QStringList line;
        for (const SPdfWord& word : onPage)
            if (std::abs(word.box.bottom() - bottom) < 2)
                line << word.text;
        const QString text = line.join(QLatin1Char(' '));
        static const QRegularExpression block(
            QStringLiteral("^Office Move (\\d+)/(\\d+)/(\\d+) Page (\\d+) of (\\d+)$"));
        const QRegularExpressionMatch match = block.match(text);
        ASSERT_TRUE(match.hasMatch()) << text.toStdString();
        const QList<int> date{match.captured(1).toInt(), match.captured(2).toInt(),
                              match.captured(3).toInt() % 100};
        EXPECT_EQ(date, (QList<int>{today.month(), today.day(), today.year() % 100})) << text.toStdString();
        EXPECT_EQ(match.captured(4).toInt(), page);
        EXPECT_EQ(match.captured(5).toInt(), pages);
    }
    // Every box whole on one page: its name once in the whole printout.
    for (const char* name : {"Planning", "Preparation", "Choose", "lease", "floor", "furniture", "Book",
                             "network", "Pack", "Moving", "Unpack"})
        EXPECT_EQ(PdfWordsReading(words, QString::fromLatin1(name)).size(), 1u) << name;
}

// Without a display the program says so itself, in place of the toolkit's abort.
struct DisplayCase
{
    const char* name;
    const char* platform; // QT_QPA_PLATFORM; empty: not set
    const char* display;  // DISPLAY; empty: not set
};

const DisplayCase kDisplayCases[] = {
    {"NoneNamed", "", ""},
    {"NamedButNotAnswering", "xcb", ":97"},
};

class NoDisplayTest : public ProgramTest, public ::testing::WithParamInterface<DisplayCase>
{
};

TEST_P(NoDisplayTest, EndsWithItsOwnMessageAndCode)
{
    const DisplayCase& check = GetParam();
    const ProgramRun run = RunProgram(
        {QStringLiteral(TESSIVAL_SAMPLES "/office-move.vok")}, [&check](QProcessEnvironment& environment) {
            for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
                environment.remove(QString::fromLatin1(name));
            if (*check.platform)
                environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QString::fromLatin1(check.platform));
            if (*check.display)
                environment.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(check.display));
        });
    EXPECT_EQ(run.exitCode, CProjectChartApp::kExitNoDisplay) << run.output.toStdString();
    EXPECT_TRUE(run.errors.contains(QStringLiteral("there is no display"))) << run.errors.toStdString();
    EXPECT_TRUE(run.errors.contains(QStringLiteral("xvfb-run")));
    EXPECT_FALSE(run.errors.contains(QStringLiteral("Reinstalling the application")));
}

INSTANTIATE_TEST_SUITE_P(Displays, NoDisplayTest, ::testing::ValuesIn(kDisplayCases),
                         [](const ::testing::TestParamInfo<DisplayCase>& info) { return info.param.name; });

} // namespace
