/*
 * Checks how the program and its file types are registered with a Linux desktop, both in the files
 * written and through the desktop's own tools. The tests with tools register into the fixture's
 * data folder, build the MIME database there and only then ask, because the answers come from that
 * database; they skip when a tool they need is missing. Other tests start the application in this
 * process, normally or with a set-up switch, and look at the files left behind. One sends drag
 * events to the main window.
 */
#include "app/ShellRegistration.h"
#include "app/tests/AppFixture.h"
#include "platform/UiServices.h"
#include "platform/tests/RegistryFixture.h"

#include "app/MainFrame.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMdiArea>
#include <QMimeData>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>
#include <QUrl>

namespace {

// Default-constructed, it stands for a run that gave no result: exit code -1 and no output.
struct SShellToolRun
{
    int exitCode = -1;
    QString output;
};

// Runs a desktop tool with the data folder as the user's; exit code -1 when
// it could not be started.
SShellToolRun RunShellTool(const QString& tool, const QStringList& arguments, const QString& dataFolder)
{
    QProcess process;
    // Begins with the real environment, so that the tools still find PATH and the like, and then
    // replaces only what would let the user's own desktop affect the answer.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_DATA_HOME"), dataFolder);
    // No choice of the user's own (mimeapps.list) stands before the test's.
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), dataFolder + QStringLiteral("/../config"));
    // Keeps the tools' messages untranslated, since tests compare their text.
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    // xdg-mime asks the GLib tools on such a desktop: they read the
    // shared-mime-info database of XDG_DATA_HOME (the generic path asks
    // file(1), which knows nothing of it).
    environment.insert(QStringLiteral("XDG_CURRENT_DESKTOP"), QStringLiteral("GNOME"));
    process.setProcessEnvironment(environment);
    process.start(tool, arguments);
    // A tool that runs longer than 30 seconds is reported like one that never started. Leaving the
    // function destroys the QProcess, which kills a tool still running.
    if (!process.waitForStarted() || !process.waitForFinished(30000))
        return {};
    // Standard error follows all of standard output, whatever order the tool wrote them in, so the
    // first line is from standard output whenever there is any.
    return {process.exitCode(),
            QString::fromUtf8(process.readAllStandardOutput() + process.readAllStandardError())};
}

class ShellRegistrationTest : public StartedApp
{
protected:
    // Returns an empty string when the tool is not on the PATH; the tests use that to skip.
    QString Tool(const char* name) const { return QStandardPaths::findExecutable(QString::fromLatin1(name)); }
    QString DesktopFile() const { return DataHome() + QStringLiteral("/applications/tessival.desktop"); }
};

TEST_F(ShellRegistrationTest, TheDesktopEntryValidates)
{
    const QString validate = Tool("desktop-file-validate");
    if (validate.isEmpty())
        GTEST_SKIP() << "desktop-file-validate is not installed (package desktop-file-utils)";
    // The blank in the path makes the validator judge a quoted Exec line, not just a plain one.
    ASSERT_TRUE(
        RegisterShellFileTypes(DataHome(), QStringLiteral("/opt/Tessival 1.0/tessival"), nullptr, false));
    const SShellToolRun run = RunShellTool(validate, {DesktopFile()}, DataHome());
    EXPECT_EQ(run.exitCode, 0) << run.output.toStdString();
    // A warning need not change the validator's exit code, so the output has to be empty as well.
    EXPECT_TRUE(run.output.trimmed().isEmpty()) << run.output.toStdString();
}

TEST_F(ShellRegistrationTest, TheDesktopFindsTheFileTypes)
{
    const QString database = Tool("update-mime-database");
    const QString query = Tool("xdg-mime");
    if (database.isEmpty() || query.isEmpty() || Tool("gio").isEmpty())
        GTEST_SKIP() << "update-mime-database, xdg-mime or gio is not installed";
    // The test builds the cache itself: a second run beside it would race.
    ASSERT_TRUE(RegisterShellFileTypes(DataHome(), QStringLiteral("/usr/bin/tessival"), nullptr, false));
    // The tool is given the folder above "packages", where registration put the XML, and writes
    // its database there. Before this step the queries would not know the types.
    ASSERT_EQ(RunShellTool(database, {DataHome() + QStringLiteral("/mime")}, DataHome()).exitCode, 0);
    const struct
    {
        const char* name;
        const char* type;
    } cases[] = {
        {"plan.vok", MimeType::kChart},
        {"gantt.vov", MimeType::kView},
        {"a4.vop", MimeType::kPageLayout},
    };
    for (const auto& c : cases) {
        const QString path = folder.filePath(QString::fromLatin1(c.name));
        // The three files have the same XML content, so only the extension can tell their types
        // apart.
        WriteBytes(path, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<project/>\n");
        const SShellToolRun run =
            RunShellTool(query, {QStringLiteral("query"), QStringLiteral("filetype"), path}, DataHome());
        EXPECT_EQ(run.output.trimmed(), QString::fromLatin1(c.type)) << c.name;
    }
}

TEST_F(ShellRegistrationTest, TheDesktopOpensEveryTypeWithTheProgram)
{
    const QString gio = Tool("gio");
    if (gio.isEmpty() || Tool("update-mime-database").isEmpty())
        GTEST_SKIP() << "gio or update-mime-database is not installed (scripts/deps.sh installs "
                        "libglib2.0-bin and shared-mime-info)";
    // A stand-in for the program, in a folder with a blank in its name, that
    // notes what it was started with. The note is written aside and renamed
    // into place: the test, which waits for it to appear, never reads it
    // half-written (the shell makes the file before it writes the line).
    const QString program = folder.filePath(QStringLiteral("Tessival 1.0/tessival"));
    // The blank in "Tessival 1.0" creates a new folder, which must exist before the script can be
    // written into it.
    QDir().mkpath(QFileInfo(program).absolutePath());
    // printf writes one line per argument. A path broken at its blank would arrive as two
    // arguments and give two lines, which the comparison at the end of the test would catch.
    WriteBytes(program, "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$0.part\" && mv \"$0.part\" \"$0.opened\"\n");
    // The entry's TryExec names this file, and a desktop may ignore an entry whose TryExec cannot
    // be executed.
    QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    ASSERT_TRUE(RegisterShellFileTypes(DataHome(), program, nullptr, false));
    ASSERT_EQ(RunShellTool(Tool("update-mime-database"), {DataHome() + QStringLiteral("/mime")}, DataHome())
                  .exitCode,
              0);
    // This tool is optional: without it the test goes on, and its exit code is not checked.
    const QString desktopDatabase = Tool("update-desktop-database");
    if (!desktopDatabase.isEmpty())
        RunShellTool(desktopDatabase, {DataHome() + QStringLiteral("/applications")}, DataHome());

    const QString xdgMime = Tool("xdg-mime");
    for (const char* type : {MimeType::kChart, MimeType::kView, MimeType::kPageLayout}) {
        const SShellToolRun run =
            RunShellTool(gio, {QStringLiteral("mime"), QString::fromLatin1(type)}, DataHome());
        // Only the first line names the default application; gio lists registered and recommended
        // ones after it.
        EXPECT_TRUE(
            run.output.section(QLatin1Char('\n'), 0, 0).endsWith(QStringLiteral(": tessival.desktop")))
            << type << ": " << run.output.toStdString();
        if (xdgMime.isEmpty())
            continue;
        const SShellToolRun query = RunShellTool(
            xdgMime, {QStringLiteral("query"), QStringLiteral("default"), QString::fromLatin1(type)},
            DataHome());
        EXPECT_EQ(query.output.trimmed(), QStringLiteral("tessival.desktop")) << type;
    }

    // A double click on a chart starts the program with it.
    const QString chart = folder.filePath(QStringLiteral("my plan.vok"));
    WriteBytes(chart, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<project/>\n");
    ASSERT_EQ(RunShellTool(gio, {QStringLiteral("open"), chart}, DataHome()).exitCode, 0);
    const QString opened = program + QStringLiteral(".opened");
    // "gio open" returns without waiting for the program it launched, so the test polls every 20
    // ms, for up to 30 seconds, until the note appears.
    QDeadlineTimer started(30000);
    while (!QFile::exists(opened) && !started.hasExpired())
        QThread::msleep(20);
    // Compares bytes: the name in the file system's encoding, then the newline printf adds.
    EXPECT_EQ(ReadBytes(opened), QFile::encodeName(chart) + '\n');
}

// Works on text only, so it needs neither a fixture nor a tool. Within the double quotes a blank
// stays as it is, while a quote, dollar, backtick or backslash gets a backslash in front: $HOME
// becomes \$HOME, and a single backslash becomes two.
TEST(ShellCommandLine, QuotesTheProgramPath)
{
    const struct
    {
        const char* path;
        const char* quoted;
    } cases[] = {
        {"/usr/bin/tessival", "\"/usr/bin/tessival\""},
        {"/opt/Tessival 1.0/tessival", "\"/opt/Tessival 1.0/tessival\""},
        {"/home/ann/\"odd\"/$HOME`x`\\tessival", "\"/home/ann/\\\"odd\\\"/\\$HOME\\`x\\`\\\\tessival\""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(QuotedProgramPath(QString::fromUtf8(c.path)), QString::fromUtf8(c.quoted)) << c.path;
    const QString entry = QString::fromUtf8(DesktopEntryText(QStringLiteral("/opt/Tessival 1.0/tessival")));
    // %F passes all the chosen files to one start of the program; %f passes a single file, here
    // after the -p switch.
    EXPECT_TRUE(entry.contains(QStringLiteral("Exec=\"/opt/Tessival 1.0/tessival\" %F\n")));
    EXPECT_TRUE(entry.contains(QStringLiteral("Exec=\"/opt/Tessival 1.0/tessival\" -p %f\n")));
    EXPECT_TRUE(entry.contains(QStringLiteral("TryExec=/opt/Tessival 1.0/tessival\n")));
    // TryExec names the file: unquoted, only its value's backslashes escaped.
    EXPECT_TRUE(QString::fromUtf8(DesktopEntryText(QString::fromUtf8(cases[2].path)))
                    .contains(QStringLiteral("TryExec=/home/ann/\"odd\"/$HOME`x`\\\\tessival\n")));
}

TEST_F(ShellRegistrationTest, AStartRegistersAndRewritesAStaleEntry)
{
    // The stale entry must be there before Start, so its folder is made here and not left to the
    // registration.
    QDir().mkpath(QFileInfo(DesktopFile()).absolutePath());
    WriteBytes(DesktopFile(), "[Desktop Entry]\nExec=/old/version/tessival\n");
    Start();
    // Start runs in the test's own process, so the path expected is that of the test executable.
    // Comparing the whole text shows that the old entry is replaced, not added to.
    EXPECT_EQ(ReadBytes(DesktopFile()), DesktopEntryText(QCoreApplication::applicationFilePath()));
    EXPECT_TRUE(QFile::exists(DataHome() + QStringLiteral("/mime/packages/tessival.xml")));
    EXPECT_TRUE(QFile::exists(DataHome() + QStringLiteral("/icons/hicolor/48x48/apps/tessival.png")));

    EXPECT_TRUE(UnregisterShellFileTypes(DataHome()));
    EXPECT_FALSE(QFile::exists(DesktopFile()));
    EXPECT_FALSE(QFile::exists(DataHome() + QStringLiteral("/mime/packages/tessival.xml")));
}

TEST_F(ShellRegistrationTest, TheSetUpSwitchesRegisterAndRemove)
{
    CRecordingUiServices ui; // the Microsoft Project part of the set-up speaks for itself
    {
        // The inner blocks destroy the first application object before the second is constructed;
        // both are given the same socket path.
        CProjectChartApp setUp({"-sMSPs"}, SocketPath());
        // False means there is nothing to run, not that the set-up failed; the files checked below
        // show that it did its work. ExitInstance is still called.
        EXPECT_FALSE(setUp.InitInstance()); // a set-up run shows no window
        setUp.ExitInstance();
    }
    EXPECT_TRUE(QFile::exists(DesktopFile()));
    {
        CProjectChartApp removal({"-uMSPs"}, SocketPath());
        EXPECT_FALSE(removal.InitInstance());
        removal.ExitInstance();
    }
    EXPECT_FALSE(QFile::exists(DesktopFile()));
    EXPECT_FALSE(QFile::exists(DataHome() + QStringLiteral("/mime/packages/tessival.xml")));
}

TEST_F(ShellRegistrationTest, AChartDroppedOnTheWindowOpens)
{
    Start();
    CMainFrame* frame = GetMainFrame();
    // Counted first because the start itself may leave windows open; only the difference matters.
    const int before = int(frame->MdiArea()->subWindowList().size());
    QMimeData data;
    // Two addresses are dropped, but the window count may rise by one only: the local chart opens
    // and the web address does not. The events keep just a pointer to this data, so it has to
    // outlive them.
    data.setUrls({QUrl::fromLocalFile(CopyOfSample()), QUrl(QStringLiteral("https://example.org/plan.vok"))});
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(frame, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(frame, &drop);
    EXPECT_EQ(int(frame->MdiArea()->subWindowList().size()), before + 1);

    // Plain text carries no file addresses, so the window must refuse it as the drag enters,
    // before a drop could follow.
    QMimeData text;
    text.setText(QStringLiteral("not a file"));
    QDragEnterEvent refused(QPoint(10, 10), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(frame, &refused);
    EXPECT_FALSE(refused.isAccepted());
}

} // namespace
