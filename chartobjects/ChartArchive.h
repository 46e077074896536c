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
// checked and a refused archive gives a message and no objects.

#include "chartobjects/ChartObject.h"

#include <QByteArray>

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

// Reads one object of class expected (or derived) and everything it refers to.
// Trailing bytes after the first object are refused too.
CChartLoadResult LoadChartObjects(const QByteArray& bytes, const CChartClass* expected);

// Frees objects of an archive that was read but is not wanted, whatever their
// references say.
void DiscardChartObjects(std::vector<CChartObject*>& objects);
