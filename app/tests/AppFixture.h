#pragma once

#include "app/MainFrame.h"
#include "app/ProgramDocument.h"
#include "app/ProjectChartApp.h"
#include "platform/LocaleInfo.h"
#include "platform/Profile.h"
#include "platform/RegistryStore.h"
#include "platform/gui/MDIChildWnd.h"
#include "platform/gui/View.h"
#include "platform/tests/EventLoop.h"
#include "platform/tests/ScopedEnvironmentVariable.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

// Every test of the program runs against settings in a temporary folder, a
// fixed en-US locale and a single-instance socket of its own.
class AppEnvironment : public ::testing::Test
{
protected:
    AppEnvironment() : m_locale(m_usEnglish)
    {
        SetProfileKey(QStringLiteral("Quorvane"), QStringLiteral("Tessival"));
    }

    QString DataHome() const { return folder.filePath(QStringLiteral("data")); }

    QString SocketPath() const { return folder.filePath(QStringLiteral("CInstanceChecker_MMF_Tessival")); }

    // New charts get one plain tree-chart view, "Default" (names only, no
    // borders of their own), from a views-and-layouts folder of the test's,
    // in place of the views the program ships: for tests of what a chart
    // does rather than of how those views look. Before the program starts.
    void UsePlainViews()
    {
        const QString views = folder.filePath(QStringLiteral("views"));
        QDir().mkpath(views);
        QFile view(QDir(views).filePath(QStringLiteral("Default.vov")));
        if (view.open(QIODevice::WriteOnly))
            view.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<vok_view/>\n");
        WriteProfileString(QStringLiteral("Options"), QStringLiteral("TemplateFolder"), views);
    }

    QTemporaryDir folder;

private:
    // The desktop registration of a start goes to the test's folder, and so
    // does what the program keeps beside the user's settings (the stand-in
    // Microsoft Project's organizer store), which the user's own folder
    // would share with every other test running at the same time.
    CScopedEnvironmentVariable m_dataHome{"XDG_DATA_HOME", DataHome()};
    CScopedEnvironmentVariable m_configHome{"XDG_CONFIG_HOME", folder.filePath(QStringLiteral("config"))};
    CScopedRegistryRoot m_registry{folder.path()};
    CFixedLocaleInfo m_usEnglish = CFixedLocaleInfo::UsEnglish();
    CScopedLocaleInfo m_locale;
};

// A started program in this process: the first instance.
class StartedApp : public AppEnvironment
{
protected:
    void Start(const QStringList& arguments = {})
    {
        // No Tip of the Day window over the program a test drives, unless
        // the test asked for it.
        if (GetProfileInt(QStringLiteral("Tip"), QStringLiteral("StartUp"), -1) == -1)
            WriteProfileInt(QStringLiteral("Tip"), QStringLiteral("StartUp"), 1);
        app = std::make_unique<CProjectChartApp>(arguments, SocketPath());
        ASSERT_TRUE(app->InitInstance());
    }
    ~StartedApp() override
    {
        if (app)
            app->ExitInstance();
    }

#ifdef TESSIVAL_SAMPLES // the test binary names the samples folder
    // The repository's sample chart copied into the test's folder, where it
    // may be written.
    QString CopyOfSample(const QString& name = QStringLiteral("office-move.vok"))
    {
        const QString path = QDir(folder.path()).filePath(name);
        QFile::copy(QStringLiteral(TESSIVAL_SAMPLES "/office-move.vok"), path);
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        return path;
    }
#endif

    // The active chart window's view; null without one.
    QWidget* ActiveView() const
    {
        CMDIChildWnd* frame = GetMainFrame()->MDIGetActive();
        return frame != nullptr ? dynamic_cast<QWidget*>(frame->GetActiveView()) : nullptr;
    }
    // The active chart; null without one.
    CProgramDocument* ActiveChart() const
    {
        return dynamic_cast<CProgramDocument*>(GetMainFrame()->GetActiveDocument());
    }
    // A file of the test's own, in its folder, holding bytes; its path.
    QString Write(const QString& name, const QByteArray& bytes)
    {
        const QString path = QDir(folder.path()).filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    std::unique_ptr<CProjectChartApp> app;
};

// A started program with a chart open: `chart`, the active chart.
class ChartApp : public StartedApp
{
protected:
    // Starts the program on a chart, named on its command line.
    void StartOn(const QString& path)
    {
        Start({path});
        chart = dynamic_cast<CProgramDocument*>(GetMainFrame()->GetActiveDocument());
        ASSERT_NE(chart, nullptr);
    }
#ifdef TESSIVAL_SAMPLES
    void StartOnSample()
    {
        StartOn({CopyOfSample()});
    }
#endif

    CProgramDocument* chart = nullptr; // not owned
};
