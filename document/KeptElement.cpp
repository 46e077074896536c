/*
 * Records an element as bytes while the reader passes through it, and replays those bytes into
 * another writer on saving. Begin sets up a chain from copy handler to writer to buffer to byte
 * array, and it stays open until the next Clear. Bytes therefore has to flush before the array can
 * be looked at.
 */
#include "document/KeptElement.h"

#include "model/xml/XmlCopyHandler.h"
#include "model/xml/XmlHandler.h"
#include "model/xml/XmlReader.h"
#include "model/xml/XmlWriter.h"

namespace {

// Hands the kept element, the root of the kept bytes, to a copy handler.
class CReplayHandler : public CXmlHandler
{
public:
    explicit CReplayHandler(CXmlWriter& target) : m_copy(target) {}

    void OnStartElement(CXmlReader& reader, QStringView name) override
    {
        m_copy.Begin(reader);
        m_copy.OnStartElement(reader, name);
    }

private:
    CXmlCopyHandler m_copy;
};

} // namespace

CKeptElement::CKeptElement() : m_buffer(&m_bytes) {}

CKeptElement::~CKeptElement() = default;

void CKeptElement::Begin(CXmlReader& reader, QStringView name)
{
    Clear();
    m_buffer.open(QIODevice::WriteOnly);
    m_writer = std::make_unique<CXmlWriter>(&m_buffer);
    // Without indentation the kept bytes gain no layout of their own; the target writer adds its
    // own on replay.
    m_writer->SetIndent(false);
    m_copy = std::make_unique<CXmlCopyHandler>(*m_writer);
    m_copy->Begin(reader);
    m_copy->OnStartElement(reader, name);
}

const QByteArray& CKeptElement::Bytes() const
{
    if (m_writer)
        m_writer->Flush();
    return m_bytes;
}

bool CKeptElement::IsEmpty() const
{
    return Bytes().isEmpty();
}

bool CKeptElement::Write(CXmlWriter& writer)
{
    const QByteArray& bytes = Bytes();
    if (bytes.isEmpty())
        return true;
    CReplayHandler replay(writer);
    CXmlReader reader;
    // The bytes are our own writer's: they always parse.
    return reader.Parse(bytes, replay) && !writer.HasError();
}

void CKeptElement::Clear()
{
    // Taken down from the user to the used: the handler refers to the writer, the writer to the
    // buffer. The bytes go last, because a QBuffer's array must not be changed while it is open.
    m_copy.reset();
    m_writer.reset();
    m_buffer.close();
    m_bytes.clear();
}
