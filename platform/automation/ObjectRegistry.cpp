/*
 * Finds automation classes and running objects by ProgID, folded to lower case before each lookup.
 * One map holds the factories that CreateObject calls; the other holds weak pointers, so being
 * listed as running keeps no object alive. The two are independent: an active object needs no
 * registered class. Both object lookups clear the caller's pointer first, so a failed call leaves
 * it null.
 */
#include "platform/automation/ObjectRegistry.h"

void CAutomationRegistry::RegisterClass(const QString& progId, Factory factory)
{
    m_classes[Key(progId)] = {progId, std::move(factory)};
}

void CAutomationRegistry::UnregisterClass(const QString& progId)
{
    m_classes.erase(Key(progId));
}

bool CAutomationRegistry::IsInstalled(const QString& progId) const
{
    return m_classes.count(Key(progId)) != 0;
}

QStringList CAutomationRegistry::InstalledClasses() const
{
    QStringList names;
    for (const auto& [key, entry] : m_classes)
        names.append(entry.first);
    return names;
}

SDispResult CAutomationRegistry::CreateObject(const QString& progId, DispatchPtr& object) const
{
    object.reset();
    const auto it = m_classes.find(Key(progId));
    // Calling an empty std::function would throw, so an entry without a factory is answered like
    // an absent class.
    if (it != m_classes.end() && it->second.second)
        object = it->second.second();
    if (!object)
        return {DispStatus::NoObject,
                QStringLiteral("The automation class \"%1\" is not installed.").arg(progId)};
    return {};
}

void CAutomationRegistry::RegisterActiveObject(const QString& progId, const DispatchPtr& object)
{
    m_running[Key(progId)] = object;
}

void CAutomationRegistry::RevokeActiveObject(const QString& progId)
{
    m_running.erase(Key(progId));
}

SDispResult CAutomationRegistry::GetActiveObject(const QString& progId, DispatchPtr& object) const
{
    object.reset();
    const auto it = m_running.find(Key(progId));
    // lock() gives null once the last owner has let go, so a stale entry answers like no entry.
    if (it != m_running.end())
        object = it->second.lock();
    if (!object)
        return {DispStatus::NoObject, QStringLiteral("No \"%1\" is running.").arg(progId)};
    return {};
}

CAutomationRegistry& AutomationRegistry()
{
    static CAutomationRegistry registry;
    return registry;
}
