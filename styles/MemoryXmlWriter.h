#pragma once

#include "model/xml/XmlWriter.h"

#include <QBuffer>
#include <QByteArray>

// An XML writer on a block of memory: the view styles build their
// difference texts and snapshots in one and keep the bytes.
//
// Text that will stand inside an element written elsewhere (item
// differences that go inside a "vok_diff" root) starts at that element's
// depth, so that the whole is indented as one.
class CMemoryXmlWriter
{
public:
    explicit CMemoryXmlWriter(int depth = 0);
    CMemoryXmlWriter(const CMemoryXmlWriter&) = delete;
    CMemoryXmlWriter& operator=(const CMemoryXmlWriter&) = delete;

    CXmlWriter& Writer() { return m_writer; }
    // Everything written so far; the memory starts again empty.
    QByteArray TakeBytes();

private:
    QBuffer m_memory;
    CXmlWriter m_writer{&m_memory};
    qsizetype m_start = 0; // bytes before this are the opening of the depth
};
