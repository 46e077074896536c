#pragma once

#include "platform/automation/Dispatch.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <memory>

// The automation classes this process can create, by ProgID, and the
// objects that run under a ProgID: what a client asks when it looks for an
// installed or a running server. ProgIDs compare without regard to case.
// Running objects are held weakly: an object nobody uses any more is no
// longer running.
class CAutomationRegistry
{
public:
    using Factory = std::function<DispatchPtr()>;

    void RegisterClass(const QString& progId, Factory factory);
    void UnregisterClass(const QString& progId);
    bool IsInstalled(const QString& progId) const;
    QStringList InstalledClasses() const;

    // A new object of the class; NoObject with a message when the class is
    // not installed or its factory made nothing.
    SDispResult CreateObject(const QString& progId, DispatchPtr& object) const;

    void RegisterActiveObject(const QString& progId, const DispatchPtr& object);
    void RevokeActiveObject(const QString& progId);
    // The running object of the ProgID; NoObject when none runs.
    SDispResult GetActiveObject(const QString& progId, DispatchPtr& object) const;

private:
    static QString Key(const QString& progId) { return progId.toLower(); }

    std::map<QString, std::pair<QString, Factory>> m_classes; // by key: the ProgID as given, its factory
    std::map<QString, std::weak_ptr<IDispatchObject>> m_running;
};

// The process's registry of automation classes.
CAutomationRegistry& AutomationRegistry();
