#include "model/xml/XmlWriter.h"

#include "model/xml/XmlEscape.h"

#include <QIODevice>

#include <algorithm>

namespace {

// Output goes to the device in pieces of about this size.
constexpr qsizetype kFlushSize = 64 * 1024;

} // namespace

CXmlWriter::CXmlWriter(QIODevice* file) : m_file(file)
{
    m_buffer.reserve(kFlushSize + 1024);
}

CXmlWriter::~CXmlWriter()
{
    Flush();
}

bool CXmlWriter::WriteDeclaration()
{
    static const char declaration[] = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    AppendAscii(declaration, sizeof declaration - 1);
    return Done();
}

bool CXmlWriter::StartElement(QStringView name)
{
    AppendIndentation();
    m_buffer.append('<');
    AppendName(name);
    ++m_depth;
    return Done();
}

bool CXmlWriter::CloseStartTag(bool empty)
{
    if (empty) {
        m_buffer.append('/');
        if (m_depth > 0)
            --m_depth;
    }
    m_buffer.append('>');
    return Done();
}

bool CXmlWriter::EndElement(QStringView name)
{
    Q_ASSERT(m_depth > 0);
    if (m_depth > 0)
        --m_depth;
    AppendIndentation();
    AppendAscii("</", 2);
    AppendName(name);
    m_buffer.append('>');
    return Done();
}

char* CXmlWriter::BeginAttribute(QStringView name, qsizetype valueRoom)
{
    const bool ownLine = m_indent && m_attributesOnOwnLines;
    if (ownLine)
        AppendIndentation();
    // Files hold tens of attributes a task: an ASCII name, the quotes and
    // the value go in place, growing the buffer once.
    const qsizetype start = m_buffer.size();
    m_buffer.resize(start + 4 + name.size() + valueRoom);
    char* out = m_buffer.data() + start;
    if (!ownLine)
        *out++ = ' ';
    for (const QChar c : name) {
        if (c.unicode() >= 0x80) {
            m_buffer.resize(start + (ownLine ? 0 : 1));
            AppendName(name);
            AppendAscii("=\"", 2);
            return nullptr;
        }
        *out++ = static_cast<char>(c.unicode());
    }
    *out++ = '=';
    *out++ = '"';
    return out;
}

bool CXmlWriter::EndAttribute(char* out)
{
    *out++ = '"';
    m_buffer.resize(out - m_buffer.data());
    return Done();
}

bool CXmlWriter::WriteAttribute(QStringView name, QStringView value)
{
    char* const out = BeginAttribute(name, value.size() * kMaxEscapedBytesPerUnit);
    if (out == nullptr) {
        AppendEscaped(value, true);
        m_buffer.append('"');
        return Done();
    }
    return EndAttribute(out + EscapeXml(value, XmlEscapeMode::Attribute, out));
}

bool CXmlWriter::WritePlainAttribute(QStringView name, const char* value, qsizetype length)
{
    char* const out = BeginAttribute(name, length);
    if (out == nullptr) {
        AppendAscii(value, length);
        m_buffer.append('"');
        return Done();
    }
    return EndAttribute(std::copy(value, value + length, out));
}

bool CXmlWriter::WriteText(QStringView text)
{
    AppendIndentation();
    qsizetype tabs = 0;
    for (; tabs < text.size() && text[tabs] == u'\t'; ++tabs)
        AppendAscii("&#9;", 4);
    AppendEscaped(text.mid(tabs));
    return Done();
}

bool CXmlWriter::WriteEscaped(QStringView text)
{
    AppendEscaped(text);
    return Done();
}

bool CXmlWriter::NewLine()
{
    m_buffer.append('\n');
    return Done();
}

bool CXmlWriter::Write(QByteArrayView bytes)
{
    m_buffer.append(bytes);
    return Done();
}

bool CXmlWriter::Flush()
{
    if (m_failed || m_buffer.isEmpty()) {
        m_buffer.resize(0);
        return !m_failed;
    }
    if (m_file == nullptr)
        SetError(QStringLiteral("no output device"));
    else if (m_file->write(m_buffer) != m_buffer.size())
        SetError(m_file->errorString());
    m_buffer.resize(0);
    return !m_failed;
}

void CXmlWriter::AppendIndentation()
{
    if (!m_indent)
        return;
    const qsizetype start = m_buffer.size();
    m_buffer.resize(start + 1 + m_depth);
    char* out = m_buffer.data() + start;
    *out++ = '\n';
    std::fill(out, out + m_depth, '\t');
}

void CXmlWriter::AppendEscaped(QStringView text, bool attribute)
{
    const XmlEscapeMode mode = attribute ? XmlEscapeMode::Attribute : XmlEscapeMode::Text;
    const qsizetype start = m_buffer.size();
    m_buffer.resize(start + text.size() * kMaxEscapedBytesPerUnit);
    m_buffer.resize(start + EscapeXml(text, mode, m_buffer.data() + start));
}

void CXmlWriter::AppendName(QStringView name)
{
    // A character reference is not allowed in a name: a name from outside
    // ASCII (of an element copied from another file) stays UTF-8.
    const qsizetype start = m_buffer.size();
    m_buffer.resize(start + name.size());
    char* out = m_buffer.data() + start;
    for (const QChar c : name) {
        if (c.unicode() >= 0x80) {
            m_buffer.resize(start);
            m_buffer.append(name.toUtf8());
            return;
        }
        *out++ = static_cast<char>(c.unicode());
    }
}

void CXmlWriter::AppendAscii(const char* text, qsizetype length)
{
    m_buffer.append(text, length);
}

bool CXmlWriter::Done()
{
    if (m_buffer.size() >= kFlushSize)
        Flush();
    return !m_failed;
}

void CXmlWriter::SetError(const QString& text)
{
    if (m_failed)
        return;
    m_failed = true;
    m_error = text.isEmpty() ? QStringLiteral("write error") : text;
}
