#pragma once

#include <QBuffer>
#include <QByteArray>

#include <memory>

class CXmlCopyHandler;
class CXmlReader;
class CXmlWriter;

// An element of a chart file that this version does not read itself (the
// views, the page layouts), kept whole so that saving writes it back as it
// came: no part of a user's chart is lost because its reader is missing.
// Reading copies the element, attributes, children and text, into memory;
// writing lays the copy out again at the writer's depth.
class CKeptElement
{
public:
    CKeptElement();
    ~CKeptElement();
    CKeptElement(const CKeptElement&) = delete;
    CKeptElement& operator=(const CKeptElement&) = delete;

    // At the element's start tag: replaces what was kept by this element,
    // which the reader hands over until its end tag.
    void Begin(CXmlReader& reader, QStringView name);
    // Writes the kept element; true when there was nothing to write or the
    // writer took it all.
    bool Write(CXmlWriter& writer);
    bool IsEmpty() const;
    void Clear();

private:
    // Flushes the copy still being written (the writer is not part of the state).
    const QByteArray& Bytes() const;

    QByteArray m_bytes;
    QBuffer m_buffer;
    std::unique_ptr<CXmlWriter> m_writer;    // owned: writes into m_buffer while reading
    std::unique_ptr<CXmlCopyHandler> m_copy; // owned: the handler the reader used
};
