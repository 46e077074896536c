#pragma once

#include "model/XmlWriter.h"

#include <QBuffer>
#include <QByteArray>

// An XML writer on a block of memory: the view styles build their
// difference texts and snapshots in one and keep the bytes.
class CMemoryXmlWriter
{
public:
    CMemoryXmlWriter();
    CMemoryXmlWriter(const CMemoryXmlWriter&) = delete;
    CMemoryXmlWriter& operator=(const CMemoryXmlWriter&) = delete;

    CXmlWriter& Writer() { return m_writer; }
    // Everything written so far; the memory starts again empty.
    QByteArray TakeBytes();

private:
    QBuffer m_memory;
    CXmlWriter m_writer{&m_memory};
};
