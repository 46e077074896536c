#pragma once

#include "msproject/server/MSProjectServer.h"
#include "platform/automation/ObjectRegistry.h"
#include "platform/tests/ScopedEnvironmentVariable.h"

#include <QTemporaryDir>

#include <memory>

// The stand-in Microsoft Project installed for one test, with its settings
// (the organizer's store) in a folder of the test's own; uninstalled and
// the settings folder put back when the scope ends. It is Microsoft Project
// 2007 unless a test asks for an older version ("8.0" for 98).
class CStandInScope
{
public:
    explicit CStandInScope(const QString& versionName = QStringLiteral("12.0"))
    {
        RegisterMSProjectServer(AutomationRegistry(), versionName);
    }
    ~CStandInScope() { Uninstall(); }
    CStandInScope(const CStandInScope&) = delete;
    CStandInScope& operator=(const CStandInScope&) = delete;

    // No Microsoft Project is installed or running any more.
    static void Uninstall()
    {
        for (const char* progId : {"MSProject.Application", "MSProject.Application.12",
                                   "MSProject.Application.8", "MSProject.Application.4_1"}) {
            AutomationRegistry().UnregisterClass(QLatin1String(progId));
            AutomationRegistry().RevokeActiveObject(QLatin1String(progId));
        }
    }
    // The running stand-in; null when none runs.
    static std::shared_ptr<CMSProjectServer> Server()
    {
        DispatchPtr object;
        AutomationRegistry().GetActiveObject(QStringLiteral("MSProject.Application"), object);
        return std::dynamic_pointer_cast<CMSProjectServer>(object);
    }

private:
    QTemporaryDir m_config;
    CScopedEnvironmentVariable m_configHome{"XDG_CONFIG_HOME", m_config.path()};
};
