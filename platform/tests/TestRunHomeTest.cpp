#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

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

} // namespace
