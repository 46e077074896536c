/*
 * Builds the XML in one byte buffer and passes it to the device in large pieces. Appending means
 * asking Room for space at m_used, writing there and then advancing m_used; such a pointer is good
 * only until the next call of Room, which may move the buffer. The writing operations end in Done,
 * which flushes once kFlushSize bytes are used and returns the sticky error state. After a failure
 * they still append, but Flush discards the bytes.
 */
#include "model/xml/XmlWriter.h"

#include "model/xml/XmlEscape.h"

#include <QIODevice>

#include <algorithm>
#include <cstring>

namespace {

// Output goes to the device in pieces of about this size.
constexpr qsizetype kFlushSize = 64 * 1024;

} // namespace

CXmlWriter::CXmlWriter(QIODevice* file) : m_file(file)
{
    // The extra 1024 bytes let small writes run past kFlushSize, where Done flushes, without the
    // buffer having to grow.
    m_buffer.resize(kFlushSize + 1024);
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
    AppendChar('<');
    AppendName(name);
    // Raised after the tag's own indentation, so attributes on own lines, text and children stand
    // one TAB deeper.
    ++m_depth;
    return Done();
}

bool CXmlWriter::CloseStartTag(bool empty)
{
    if (empty) {
        AppendChar('/');
        // No EndElement follows an empty element, so its level is closed here.
        if (m_depth > 0)
            --m_depth;
    }
    AppendChar('>');
    return Done();
}

bool CXmlWriter::EndElement(QStringView name)
{
    Q_ASSERT(m_depth > 0);
    // Lowered before indenting, so the end tag lines up with its start tag.
    if (m_depth > 0)
        --m_depth;
    AppendIndentation();
    AppendAscii("</", 2);
    AppendName(name);
    AppendChar('>');
    return Done();
}

// The 4 extra bytes are the blank, the equals sign and two quotes. In the normal case m_used does
// not yet count what is written here, so nothing may be appended before EndAttribute.
char* CXmlWriter::BeginAttribute(QStringView name, qsizetype valueRoom)
{
    const bool ownLine = m_indent && m_attributesOnOwnLines;
    if (ownLine)
        AppendIndentation();
    // Files hold tens of attributes a task: an ASCII name, the quotes and
    // the value go in place.
    char* out = Room(4 + name.size() + valueRoom);
    if (!ownLine)
        *out++ = ' ';
    // Narrowed in place and tested as it goes: one pass over the name. A
    // name outside ASCII then goes in again over what was written.
    const char16_t* const units = name.utf16();
    const qsizetype length = name.size();
    char16_t all = 0;
    for (qsizetype i = 0; i < length; ++i) {
        // Any unit from 0x80 leaves a high bit in all, so one test after the loop covers the whole
        // name.
        all |= units[i];
        out[i] = static_cast<char>(units[i]);
    }
    if (all >= 0x80) {
        // Counts only the blank already written; AppendName then starts where the narrowed name
        // stood.
        m_used += ownLine ? 0 : 1;
        AppendName(name);
        AppendAscii("=\"", 2);
        return nullptr;
    }
    out += length;
    *out++ = '=';
    *out++ = '"';
    return out;
}

// Never returns null, since the name must be ASCII; the assertion checks that in debug builds
// only.
char* CXmlWriter::BeginAttribute(QLatin1StringView name, qsizetype valueRoom)
{
    const qsizetype length = name.size();
    Q_ASSERT(
        std::all_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }));
    const bool ownLine = m_indent && m_attributesOnOwnLines;
    if (ownLine)
        AppendIndentation();
    char* out = Room(4 + length + valueRoom);
    if (!ownLine)
        *out++ = ' ';
    std::memcpy(out, name.data(), static_cast<size_t>(length));
    out += length;
    *out++ = '=';
    *out++ = '"';
    return out;
}

bool CXmlWriter::EndAttribute(char* out)
{
    *out++ = '"';
    // Derived from the pointer, this counts separator, name and value in one step; out must come
    // from the latest BeginAttribute.
    m_used = out - m_buffer.data();
    return Done();
}

bool CXmlWriter::WriteAttribute(QStringView name, QStringView value)
{
    return WriteEscapedAttribute(name, value);
}

bool CXmlWriter::WriteAttribute(QLatin1StringView name, QStringView value)
{
    return WriteEscapedAttribute(name, value);
}

bool CXmlWriter::WriteAsciiAttribute(QLatin1StringView name, QLatin1StringView value)
{
    // Only the characters that stand for themselves are copied; any other
    // text takes the escaping of every attribute.
    const auto standsAsIs = [](char c) {
        return c >= 0x20 && c < 0x7F && c != '"' && c != '&' && c != '<' && c != '>';
    };
    if (!std::all_of(value.begin(), value.end(), standsAsIs))
        return WriteEscapedAttribute(name, QString(value));
    return WritePlainAttribute(name, value.data(), value.size());
}

template <class Name> bool CXmlWriter::WriteEscapedAttribute(Name name, QStringView value)
{
    // Room for the worst case, every unit escaped at full length, lets EscapeXml write straight
    // into the buffer.
    char* const out = BeginAttribute(name, value.size() * kMaxEscapedBytesPerUnit);
    if (out == nullptr) {
        AppendEscaped(value, true);
        AppendChar('"');
        return Done();
    }
    return EndAttribute(out + EscapeXml(value, XmlEscapeMode::Attribute, out));
}

template <class Name> bool CXmlWriter::WritePlainAttribute(Name name, const char* value, qsizetype length)
{
    char* const out = BeginAttribute(name, length);
    if (out == nullptr) {
        AppendAscii(value, length);
        AppendChar('"');
        return Done();
    }
    return EndAttribute(std::copy(value, value + length, out));
}

// The typed writers (XmlWriterAttributes.cpp) take both kinds of name.
template bool CXmlWriter::WriteEscapedAttribute(QStringView, QStringView);
template bool CXmlWriter::WriteEscapedAttribute(QLatin1StringView, QStringView);
template bool CXmlWriter::WritePlainAttribute(QStringView, const char*, qsizetype);
template bool CXmlWriter::WritePlainAttribute(QLatin1StringView, const char*, qsizetype);

bool CXmlWriter::WriteText(QStringView text)
{
    AppendIndentation();
    qsizetype tabs = 0;
    // The text "\t\ta" begins as &#9;&#9;a; TABs after the first other character are left to
    // AppendEscaped.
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
    AppendChar('\n');
    return Done();
}

bool CXmlWriter::Write(QByteArrayView bytes)
{
    AppendAscii(bytes.data(), bytes.size());
    return Done();
}

bool CXmlWriter::Flush()
{
    // After a failure the device is not tried again and the bytes are dropped. With nothing
    // buffered, even a null device is no error.
    if (m_failed || m_used == 0) {
        m_used = 0;
        return !m_failed;
    }
    if (m_file == nullptr)
        SetError(QStringLiteral("no output device"));
    else if (m_file->write(m_buffer.constData(), m_used) != m_used)
        SetError(m_file->errorString());
    m_used = 0;
    return !m_failed;
}

void CXmlWriter::AppendIndentation()
{
    if (!m_indent)
        return;
    // At depth 2 this is a line break and two TABs, 3 bytes. Depth 0 still gets the break, which
    // makes the empty line after the declaration.
    char* out = Room(1 + m_depth);
    *out++ = '\n';
    std::fill(out, out + m_depth, '\t');
    m_used += 1 + m_depth;
}

void CXmlWriter::AppendEscaped(QStringView text, bool attribute)
{
    const XmlEscapeMode mode = attribute ? XmlEscapeMode::Attribute : XmlEscapeMode::Text;
    m_used += EscapeXml(text, mode, Room(text.size() * kMaxEscapedBytesPerUnit));
}

void CXmlWriter::AppendName(QStringView name)
{
    // A character reference is not allowed in a name: a name from outside
    // ASCII (of an element copied from another file) stays UTF-8.
    char* out = Room(name.size());
    for (const QChar c : name) {
        if (c.unicode() >= 0x80) {
            // The characters narrowed so far were never counted in m_used, so the UTF-8 form of
            // the whole name overwrites them.
            const QByteArray utf8 = name.toUtf8();
            AppendAscii(utf8.constData(), utf8.size());
            return;
        }
        *out++ = static_cast<char>(c.unicode());
    }
    m_used += name.size();
}

void CXmlWriter::AppendAscii(const char* text, qsizetype length)
{
    // An empty view may hold a null pointer, which memcpy must not be given.
    if (length > 0) {
        std::memcpy(Room(length), text, static_cast<size_t>(length));
        m_used += length;
    }
}

char* CXmlWriter::Grow(qsizetype count)
{
    // Doubling keeps repeated growth rare, 66560 bytes becoming 133120, and the maximum covers a
    // single value larger than that.
    m_buffer.resize(std::max(m_used + count, 2 * m_buffer.size()));
    return m_buffer.data() + m_used;
}

bool CXmlWriter::Done()
{
    if (m_used >= kFlushSize)
        Flush();
    return !m_failed;
}

void CXmlWriter::SetError(const QString& text)
{
    // Later errors would hide the first one, which names the cause.
    if (m_failed)
        return;
    m_failed = true;
    m_error = text.isEmpty() ? QStringLiteral("write error") : text;
}
