#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <pwd.h>
#include <unistd.h>

namespace {

// The user's home as the password database names it, whatever HOME says;
// with a slash at its end.
QString UserHome()
{
    const passwd* user = getpwuid(getuid());
    return user != nullptr ? QDir(QFile::decodeName(user->pw_dir)).absolutePath() + QLatin1Char('/')
                           : QString();
}

// The test main gives the run a home of its own: no folder of the user's,
// and every folder a test, Qt or the program writes to by default lies
// inside it.
TEST(TestRunHome, EveryDefaultFolderLiesInTheRunsOwn)
{
    const QString run = QDir::homePath() + QLatin1Char('/');
    ASSERT_FALSE(UserHome().isEmpty());
    EXPECT_FALSE(run.startsWith(UserHome())) << run.toStdString();

    const struct
    {
        const char* name;
        QString path;
    } cases[] = {
        {"settings", QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)},
        {"data", QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)},
        {"caches", QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation)},
        {"run-time files", QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation)},
        {"temporary files", QDir::tempPath()},
        {"Qt's own settings", QSettings(QSettings::UserScope, QStringLiteral("QtProject")).fileName()},
    };
    for (const auto& c : cases)
        EXPECT_TRUE((c.path + QLatin1Char('/')).startsWith(run)) << c.name << ": " << c.path.toStdString();
}

// A file dialog keeps its history in Qt's own settings file when it closes:
// the run's, not the user's.
TEST(TestRunHome, AFileDialogsHistoryStaysInTheRun)
{
    const QString history = QSettings(QSettings::UserScope, QStringLiteral("QtProject")).fileName();
    {
        QFileDialog dialog(nullptr, QStringLiteral("Open"), QDir::tempPath());
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.show();
        dialog.reject();
    }
    EXPECT_TRUE(QFileInfo(history).isFile()) << history.toStdString();
    ASSERT_FALSE(UserHome().isEmpty());
    EXPECT_FALSE(history.startsWith(UserHome())) << history.toStdString();
}

// A test's own folder leaves room for a socket in it, well inside the 107
// bytes a Unix socket's path may have.
TEST(TestRunHome, ASocketInATestsFolderFits)
{
    const QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    EXPECT_LE(QFile::encodeName(folder.filePath(QStringLiteral("CInstanceChecker_MMF_Tessival"))).size(), 100)
        << folder.path().toStdString();
}

// However long the temporary folder a run starts with, its tests' sockets
// fit: the run goes elsewhere, and leaves nothing in that folder.
TEST(TestRunHome, ALongTemporaryFolderStillLeavesRoomForSockets)
{
    const QTemporaryDir outer;
    const QString longFolder = outer.filePath(QString(100, QLatin1Char('x')));
    ASSERT_TRUE(QDir().mkpath(longFolder));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TMPDIR"), longFolder);
    // The whole of the one test, not a share of it.
    environment.remove(QStringLiteral("GTEST_TOTAL_SHARDS"));
    environment.remove(QStringLiteral("GTEST_SHARD_INDEX"));
    QProcess run;
    run.setProcessEnvironment(environment);
    run.setProcessChannelMode(QProcess::MergedChannels);
    run.start(QCoreApplication::applicationFilePath(),
              {QStringLiteral("--gtest_filter=TestRunHome.ASocketInATestsFolderFits")});
    ASSERT_TRUE(run.waitForFinished(60000));
    const QByteArray output = run.readAll();
    EXPECT_EQ(run.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains("[  PASSED  ] 1 test.")) << output.toStdString();
    EXPECT_TRUE(QDir(longFolder).isEmpty());
}

} // namespace
