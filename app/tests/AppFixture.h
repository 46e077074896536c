#pragma once

#include "app/ProjectChartApp.h"
#include "platform/LocaleInfo.h"
#include "platform/Profile.h"
#include "platform/RegistryStore.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

// Every test of the program runs against settings in a temporary folder, a
// fixed en-US locale and a single-instance socket of its own.
class AppEnvironment : public ::testing::Test
{
protected:
    AppEnvironment() : m_locale(m_usEnglish)
    {
        SetRegistryRoot(folder.path());
        SetProfileKey(QStringLiteral("Quorvane"), QStringLiteral("Tessival"));
    }
    ~AppEnvironment() override { SetRegistryRoot({}); }

    QString SocketPath() const { return folder.filePath(QStringLiteral("CInstanceChecker_MMF_Tessival")); }

    // Lets events through until the condition holds or the time is up.
    static bool WaitFor(const std::function<bool()>& condition, int timeoutMs = 10000)
    {
        QDeadlineTimer deadline(timeoutMs);
        while (!condition()) {
            if (deadline.hasExpired())
                return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        }
        return true;
    }

    QTemporaryDir folder;

private:
    CFixedLocaleInfo m_usEnglish = CFixedLocaleInfo::UsEnglish();
    CScopedLocaleInfo m_locale;
};

// A started program in this process: the first instance.
class StartedApp : public AppEnvironment
{
protected:
    void Start(const QStringList& arguments = {})
    {
        app = std::make_unique<CProjectChartApp>(arguments, SocketPath());
        ASSERT_TRUE(app->InitInstance());
    }
    ~StartedApp() override
    {
        if (app)
            app->ExitInstance();
    }

    std::unique_ptr<CProjectChartApp> app;
};
