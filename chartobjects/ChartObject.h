#pragma once

// Every class of the chart library carries a class record: its name, its
// schema number and its base, and a way to make a fresh object, so that an
// archive can create objects by the class name it reads ("CTreeItem" is made
// by the record that FindChartClass("CTreeItem") returns). Only tree items
// store anything: what an object stores is described by its stored layout, a
// run of object references followed by a run of 16-bit words, which the
// archive walks without recursing.

#include <cstdint>
#include <string_view>

class CChartObject;

struct CChartClass
{
    const char* name;
    unsigned schema;
    const CChartClass* base;   // not owned; none for the root class
    CChartObject* (*create)(); // a new object owned by the caller; none for abstract classes

    bool IsDerivedFrom(const CChartClass* other) const;
};

// The record of the class named name, or none.
const CChartClass* FindChartClass(std::string_view name);

class CChartObject
{
public:
    virtual ~CChartObject() = default;
    virtual const CChartClass* GetRuntimeClass() const;
    bool IsKindOf(const CChartClass* cls) const { return GetRuntimeClass()->IsDerivedFrom(cls); }

    // The stored layout (see above). References are read back as objects of
    // StoredReferenceClass; a loaded object gets its references one by one.
    virtual int StoredReferenceCount() const { return 0; }
    virtual CChartObject* StoredReference(int) const { return nullptr; }
    virtual const CChartClass* StoredReferenceClass(int) const { return nullptr; }
    virtual void SetStoredReference(int, CChartObject*) {}
    virtual int StoredWordCount() const { return 0; }
    virtual std::uint16_t StoredWord(int) const { return 0; }
    virtual void SetStoredWord(int, std::uint16_t) {}
    // Called before an object stores itself and after it has loaded.
    virtual void BeginStoring() const {}
    virtual void EndStoring() const {}

    static const CChartClass classRecord;
};
