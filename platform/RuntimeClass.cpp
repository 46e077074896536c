/*
 * Keeps a list of class records in order of registration and searches it by name, so that objects
 * can be made from a name known only at run time.
 */
#include "platform/RuntimeClass.h"

#include <QLatin1StringView>
#include <QString>

#include <vector>

namespace {

std::vector<const CRuntimeClass*>& Registry()
{
    // Built on first use, so registrations from static initialisers of other files find it ready.
    static std::vector<const CRuntimeClass*> records;
    return records;
}

} // namespace

bool RegisterRuntimeClass(const CRuntimeClass& record)
{
    // The same record means the same address, not equal contents.
    if (const CRuntimeClass* known = FindRuntimeClass(QString::fromLatin1(record.className)))
        return known == &record;
    Registry().push_back(&record);
    return true;
}

const CRuntimeClass* FindRuntimeClass(QStringView className)
{
    for (const CRuntimeClass* record : Registry())
        if (className == QLatin1StringView(record->className))
            return record;
    return nullptr;
}

std::unique_ptr<CObject> CreateObjectByName(QStringView className)
{
    const CRuntimeClass* record = FindRuntimeClass(className);
    return record ? record->CreateObject() : nullptr;
}
