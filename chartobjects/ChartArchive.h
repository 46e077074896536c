#pragma once

// The chart library's archive: objects are written as the class they belong
// to followed by what they store; a class is written in full the first time
// (tag 0xFFFF, schema, name length and name, all 16-bit little-endian words
// and the name's bytes) and later as 0x8000 | its index; an object written
// again is written as its index alone; no object is tag 0. Classes and
// objects share one count starting at 1, so the first class is 1 and the
// first object 2. Indexes from 0x7FFF on are written as the tag 0x7FFF and a
// 32-bit word (classes with the top bit set).
//
// Reading is outside input: every tag, index, class name and schema is
// checked and a refused archive gives a message and no objects. An archive
// is read whole before any object is made, so that a refused one costs a
// few times its own size, never the objects it names (a tree item takes
// some 60 times the 12 bytes it is stored in).

#include "chartobjects/ChartObject.h"

#include <QByteArray>

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// Writes root and everything it refers to.
QByteArray StoreChartObjects(const CChartObject& root);

struct CChartLoadResult
{
    bool ok = false;
    std::string message;                // why the archive was refused
    std::vector<CChartObject*> objects; // in the order read; the caller owns them; empty when refused
};

// An archive read and checked, before its objects are made: each object's
// class and what it stores, objects named by their place in the order read
// (the first object read is 0). A tree item stored as [prev none, next none,
// parent none, first 1, last 1, state 1] with its one child stored after it
// has Reference(0, 3) == 1 and Word(0, 0) == 1.
class CChartArchiveImage
{
public:
    static constexpr std::uint32_t none = 0xFFFFFFFF; // a null reference

    std::uint32_t ObjectCount() const { return std::uint32_t(m_objects.size()); }
    const CChartClass* ObjectClass(std::uint32_t object) const { return Layout(object).cls; }
    // The object that reference i of object names, or none.
    std::uint32_t Reference(std::uint32_t object, int i) const
    {
        return m_stored[m_objects[object].first + i];
    }
    std::uint16_t Word(std::uint32_t object, int i) const
    {
        return std::uint16_t(m_stored[m_objects[object].first + Layout(object).references + i]);
    }

private:
    friend class CChartArchiveReader;

    // What a fresh object of a class stores, asked once for each class met.
    struct ClassLayout
    {
        const CChartClass* cls;
        int references;
        int words;
        std::vector<const CChartClass*> referenceClasses;
    };
    struct Object
    {
        std::uint32_t layout; // in m_layouts
        std::uint32_t first;  // its references, then its words, in m_stored
    };
    const ClassLayout& Layout(std::uint32_t object) const { return m_layouts[m_objects[object].layout]; }

    // Held in blocks rather than one growing array: no copy of the whole
    // is ever held beside it.
    std::vector<ClassLayout> m_layouts;
    std::deque<Object> m_objects;
    std::deque<std::uint32_t> m_stored;
};

// Why a caller refuses an archive it has read, or empty when it takes it.
using ChartArchiveCheck = std::function<std::string(const CChartArchiveImage&)>;

// Reads one object of class expected (or derived) and everything it refers to.
// Trailing bytes after the first object are refused too; so is an archive
// that check (when given) refuses, before any object is made.
CChartLoadResult LoadChartObjects(const QByteArray& bytes, const CChartClass* expected,
                                  const ChartArchiveCheck& check = {});
