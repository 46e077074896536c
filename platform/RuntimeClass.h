#pragma once

#include <QStringView>

#include <memory>

class CObject;

// The run-time class record of a class that can be created by its name: a
// view file names "CBorderStyle", and the reader asks the registry for a
// new object of that class. Style objects register now; views, frames and
// grid cells register the same way in their own libraries.
//
// Records are constants of their class (`CBorderStyle::kRuntimeClass`);
// the registry keeps pointers to them and never owns them.
struct CRuntimeClass
{
    // Classes stored in files are versionable.
    static constexpr unsigned kSchemaVersionable = 0x80000000u;

    const char* className; // ASCII, compared exactly
    unsigned schema;
    std::unique_ptr<CObject> (*create)(); // null: known by name but not creatable

    // A new object of the class; null when the class is not creatable.
    std::unique_ptr<CObject> CreateObject() const { return create ? create() : nullptr; }
};

// The root of creatable classes: an object tells its run-time class.
class CObject
{
public:
    virtual ~CObject() = default;
    virtual const CRuntimeClass& GetRuntimeClass() const = 0;

protected:
    CObject() = default;
    CObject(const CObject&) = default;
    CObject& operator=(const CObject&) = default;
};

// The factory a creatable class puts in its record.
template <class T> std::unique_ptr<CObject> CreateRuntimeObject()
{
    return std::make_unique<T>();
}

// Adds a class to the registry. Registering the same record again is
// harmless; false when another record already holds the name.
bool RegisterRuntimeClass(const CRuntimeClass& record);
// The record registered under a name; null when none.
const CRuntimeClass* FindRuntimeClass(QStringView className);
// A new object of the class registered under a name; null for an unknown
// or not creatable class.
std::unique_ptr<CObject> CreateObjectByName(QStringView className);

// As CreateObjectByName, and null unless the object is a T.
template <class T> std::unique_ptr<T> CreateObjectAs(QStringView className)
{
    std::unique_ptr<CObject> object = CreateObjectByName(className);
    if (dynamic_cast<T*>(object.get()) == nullptr)
        return nullptr;
    return std::unique_ptr<T>(static_cast<T*>(object.release()));
}
