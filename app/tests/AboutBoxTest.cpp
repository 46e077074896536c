/*
 * Tests the version details read from program files and the About box that shows them. The first
 * test reads the details directly and builds the version line from them; the second starts the
 * program, runs the About command and inspects the dialog from inside a runner. What the runner
 * reads is compared, once the command has returned, with a fresh reading of the version.
 */
#include "app/AboutDialog.h"
#include "app/CommandIds.h"
#include "app/FileVersionInfo.h"
#include "app/MainFrame.h"
#include "app/tests/AppFixture.h"
#include "platform/InstalledService.h"

#include <QCoreApplication>
#include <QLabel>

namespace {

TEST(FileVersion, TheProgramHasItsBuildsVersionAndOtherFilesNone)
{
    CFileVersionInfo info;
    ASSERT_TRUE(info.Create());
    EXPECT_EQ(info.productName, QStringLiteral("Tessival"));
    // Checked first because any string starts with an empty one, which would let the next check
    // pass for nothing.
    EXPECT_FALSE(info.GetProductVersion().isEmpty());
    EXPECT_TRUE(info.fileVersion.startsWith(info.GetProductVersion())) << info.fileVersion.toStdString();
    EXPECT_NE(info.fileVersionMS, 0u);

    EXPECT_TRUE(info.CreateFromFile(QCoreApplication::applicationFilePath()));
    EXPECT_FALSE(info.CreateFromFile(QStringLiteral("/etc/hostname")));
    EXPECT_TRUE(info.productName.isEmpty()); // nothing is left of the last reading
    EXPECT_EQ(info.fileVersionMS, 0u);

    CFileVersionInfo program;
    program.Create();
    // The failed reading left info empty, yet the line is complete: name and product version do
    // not come from the record passed in. Only the bracketed part does, as the next checks show.
    EXPECT_EQ(AboutVersionLine(info, false), QStringLiteral("Tessival Version ") + program.productVersion);
    info.fileVersion = QStringLiteral("0.1-abc123");
    EXPECT_TRUE(AboutVersionLine(info, true).endsWith(QStringLiteral("   (0.1-abc123)")));
    EXPECT_FALSE(AboutVersionLine(info, false).contains(QLatin1Char('(')));
}

class AboutBoxTest : public StartedApp
{
};

TEST_F(AboutBoxTest, HelpAboutShowsTheVersionOfTheBuild)
{
    Start();
    QString versionLine;
    AboutDialogRunner runner = [&](CAboutDlg& dialog) {
        dialog.show();
        auto* version = dialog.findChild<QLabel*>(QStringLiteral("AboutVersion"));
        auto* icon = dialog.findChild<QLabel*>(QStringLiteral("AboutIcon"));
        EXPECT_NE(icon, nullptr);
        versionLine = version ? version->text() : QString();
        const QImage shot = dialog.grab().toImage();
        shot.save(QStringLiteral("tessival-about.png")); // beside the tests, to look at
        // Structure: the icon at the left of the texts, drawn (not blank).
        if (icon && version) {
            EXPECT_LT(icon->geometry().right(), version->geometry().left());
            const QImage picture = shot.copy(icon->geometry());
            // Counts the icon's pixels that differ from the dialog's pixel at (1, 1), taken as the
            // background; a blank label would give about none.
            int drawn = 0;
            for (int y = 0; y < picture.height(); ++y)
                for (int x = 0; x < picture.width(); ++x)
                    drawn += picture.pixelColor(x, y) != shot.pixelColor(1, 1) ? 1 : 0;
            EXPECT_GT(drawn, 200);
        }
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("About Tessival"));
        return int(QDialog::Accepted);
    };
    // The runner must be set before the command that opens the dialog. If it never ran,
    // versionLine would stay empty and the checks below would fail.
    CServiceScope<AboutDialogRunner> running(SetAboutDialogRunner, &runner);
    GetMainFrame()->ExecuteCommand(Cmd::AppAbout);
    CFileVersionInfo info;
    info.Create();
    EXPECT_TRUE(versionLine.startsWith(QStringLiteral("Tessival Version "))) << versionLine.toStdString();
    EXPECT_TRUE(versionLine.endsWith(QStringLiteral("   (") + info.fileVersion + QLatin1Char(')')))
        << versionLine.toStdString();
}

} // namespace
