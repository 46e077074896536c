#include "model/xml/XmlReader.h"

#include "model/xml/XmlHandler.h"
#include "model/xml/XmlUtf8.h"
#include "platform/HugePageAdvice.h"
#include "platform/ReadableFile.h"

#include <QFile>
#include <QFileInfo>
#include <QIODevice>

#include <expat.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <iterator>
#include <string_view>
#include <utility>

namespace {

// A stream is read in pieces of this size straight into expat's own buffer.
// A file of known size up to kXmlWholeRead is read in one piece: expat
// counts the lines and columns of every piece but the last when it is
// parsed (a seventh of its own work on a chart), and of the last only where
// a message asks for them.
constexpr int kXmlReadPiece = 1 << 20;
constexpr qint64 kXmlWholeRead = 1 << 29;

// A name as a warning shows it: cut short, since a hostile file's names may
// be very long.
QString ShownName(std::string_view name)
{
    constexpr qsizetype kShown = 64;
    return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())).left(kShown);
}

// Calls each with the name of every reference in a raw attribute value to
// an entity a declaration would give (&x;): not a character reference
// (&#65;), nor one of the five every document knows.
template <class Each> void ForEachDeclaredEntity(std::string_view value, const Each& each)
{
    static constexpr std::string_view kPredefined[] = {"amp", "lt", "gt", "quot", "apos"};
    for (size_t amp = value.find('&'); amp != std::string_view::npos; amp = value.find('&', amp + 1)) {
        const size_t end = value.find(';', amp);
        if (end == std::string_view::npos || value[amp + 1] == '#')
            continue;
        const std::string_view entity = value.substr(amp + 1, end - amp - 1);
        if (std::find(std::begin(kPredefined), std::end(kPredefined), entity) == std::end(kPredefined))
            each(entity);
    }
}

} // namespace

// The expat callbacks, with the reader as user data.
struct CXmlReader::Callbacks
{
    static void XMLCALL StartElement(void* data, const XML_Char* name, const XML_Char** attributes)
    {
        CXmlReader& reader = *static_cast<CXmlReader*>(data);
        reader.m_sawElement = true;
        reader.m_textBytes = 0;
        if (reader.m_stopped)
            return;
        // Values that a declaration would fill in are not the file's own.
        const int count = XML_GetSpecifiedAttributeCount(reader.m_parser) / 2;
        // No value is more than twice as long as its text in the tag:
        // references stand for less than they take, no entity is declared,
        // and the widest input encoding, ISO-8859-1, doubles a character at
        // most in UTF-8. A tag within half the limit needs no value measured.
        const int tagBytes = XML_GetCurrentByteCount(reader.m_parser);
        const bool withinLimit = tagBytes > 0 && static_cast<unsigned>(tagBytes) <= kMaxValueBytes / 2;
        for (int i = 0; i < count && !withinLimit; ++i) {
            if (qstrlen(attributes[2 * i + 1]) > kMaxValueBytes) {
                reader.Fail(QStringLiteral("<%1>: the value of \"%2\" is longer than %3 MB")
                                .arg(QString::fromUtf8(name), QString::fromUtf8(attributes[2 * i]))
                                .arg(kMaxValueBytes >> 20));
                return;
            }
        }
        if (reader.m_handlers.empty())
            return;
        if (reader.m_depth >= reader.m_maxDepth) {
            reader.Fail(
                QStringLiteral("elements are nested too deep (more than %1 levels)").arg(reader.m_maxDepth));
            return;
        }
        if (reader.m_doctype)
            reader.WarnOfSkippedEntities(name);
        reader.m_attributes = attributes;
        reader.m_attributeCount = count;
        reader.m_nextAttribute = 0;
        AssignUtf8(reader.m_name, name, qstrlen(name));
        reader.m_handlers.back()->OnStartElement(reader, reader.m_name);
        reader.m_attributes = nullptr;
        reader.m_attributeCount = 0;
        ++reader.m_depth;
    }

    static void XMLCALL EndElement(void* data, const XML_Char* name)
    {
        CXmlReader& reader = *static_cast<CXmlReader*>(data);
        reader.m_textBytes = 0;
        if (reader.m_stopped || reader.m_handlers.empty())
            return;
        AssignUtf8(reader.m_name, name, qstrlen(name));
        reader.m_handlers.back()->OnEndElement(reader, reader.m_name);
        --reader.m_depth;
    }

    static void XMLCALL CharacterData(void* data, const XML_Char* text, int length)
    {
        CXmlReader& reader = *static_cast<CXmlReader*>(data);
        if (reader.m_stopped)
            return;
        // expat may deliver one text in several runs: the limit holds for
        // the whole text between two tags.
        reader.m_textBytes += static_cast<unsigned>(length);
        if (reader.m_textBytes > kMaxValueBytes) {
            reader.Fail(QStringLiteral("a text is longer than %1 MB").arg(kMaxValueBytes >> 20));
            return;
        }
        if (reader.m_handlers.empty())
            return;
        AssignUtf8(reader.m_text, text, length);
        reader.m_handlers.back()->OnCharacterData(reader, reader.m_text);
    }

    // Our documents declare no entities; refusing every declaration rules
    // out expansion bombs and external entities at once.
    static void XMLCALL EntityDeclaration(void* data, const XML_Char*, int, const XML_Char*, int,
                                          const XML_Char*, const XML_Char*, const XML_Char*, const XML_Char*)
    {
        static_cast<CXmlReader*>(data)->Fail(QStringLiteral("entity declarations are not allowed"));
    }

    // Defaults from an attribute-list declaration would give a chart values
    // that none of its elements holds.
    static void XMLCALL AttributeListDeclaration(void* data, const XML_Char*, const XML_Char*,
                                                 const XML_Char*, const XML_Char*, int)
    {
        static_cast<CXmlReader*>(data)->Fail(QStringLiteral("attribute-list declarations are not allowed"));
    }

    static int XMLCALL ExternalEntity(XML_Parser, const XML_Char*, const XML_Char*, const XML_Char*,
                                      const XML_Char*)
    {
        return XML_STATUS_ERROR;
    }

    // A document type declaration may name a DTD outside the document (or
    // refer to parameter entities), whose entities the parser then leaves
    // out without an error: the values must be watched for them.
    static void XMLCALL StartDoctype(void* data, const XML_Char*, const XML_Char*, const XML_Char*, int)
    {
        static_cast<CXmlReader*>(data)->m_doctype = true;
    }

    static void XMLCALL SkippedEntity(void* data, const XML_Char* name, int parameterEntity)
    {
        CXmlReader& reader = *static_cast<CXmlReader*>(data);
        if (!parameterEntity && !reader.m_stopped)
            reader.Warning(
                QStringLiteral("the entity &%1; was left out of a text: the document's DTD is not read")
                    .arg(ShownName(name)));
    }
};

void CXmlReader::WarnOfSkippedEntities(const char* element)
{
    int offset = 0;
    int size = 0;
    const char* input = XML_GetInputContext(m_parser, &offset, &size);
    const int count = XML_GetCurrentByteCount(m_parser);
    if (input == nullptr || count <= 0 || offset + count > size)
        return;
    // The start tag as it stands in the input: its name, then name="value"
    // pairs; expat has checked its form already.
    const std::string_view tag(input + offset, static_cast<size_t>(count));
    if (tag.find('&') == std::string_view::npos)
        return;
    const auto isBlank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    size_t at = 1 + qstrlen(element);
    while (at < tag.size()) {
        while (at < tag.size() && isBlank(tag[at]))
            ++at;
        const size_t nameStart = at;
        while (at < tag.size() && tag[at] != '=' && !isBlank(tag[at]) && tag[at] != '>' && tag[at] != '/')
            ++at;
        const std::string_view attribute = tag.substr(nameStart, at - nameStart);
        const size_t open = tag.find_first_of("\"'", at);
        if (attribute.empty() || open == std::string_view::npos)
            return;
        const size_t close = tag.find(tag[open], open + 1);
        if (close == std::string_view::npos)
            return;
        ForEachDeclaredEntity(tag.substr(open + 1, close - open - 1), [&](std::string_view entity) {
            Warning(QStringLiteral(
                        "the entity &%1; in \"%2\" of <%3> was left out: the document's DTD is not read")
                        .arg(ShownName(entity), ShownName(attribute), ShownName(element)));
        });
        at = close + 1;
    }
}

CXmlReader::CXmlReader() = default;

CXmlReader::~CXmlReader()
{
    if (m_parser != nullptr)
        XML_ParserFree(m_parser);
}

void CXmlReader::PushHandler(CXmlHandler& handler)
{
    m_handlers.push_back(&handler);
}

CXmlHandler* CXmlReader::PopHandler()
{
    if (m_handlers.empty())
        return nullptr;
    CXmlHandler* top = m_handlers.back();
    m_handlers.pop_back();
    return top;
}

bool CXmlReader::ParseFile(const QString& path, CXmlHandler& handler)
{
    const QString name = QFileInfo(path).fileName();
    QFile file;
    CFileError error;
    if (m_parser == nullptr && !OpenFileForReading(file, path, error)) {
        m_context.Clear();
        m_context.SetSourceName(name);
        m_context.AddError(0, 0, QStringLiteral("cannot open the file: ") + OpenFailureReason(error));
        return false;
    }
    return ParseStream(file, handler, name);
}

bool CXmlReader::ParseStream(QIODevice& file, CXmlHandler& handler, const QString& sourceName)
{
    if (!BeginParse(handler, sourceName))
        return false;
    const qint64 known = file.isSequential() ? 0 : file.size() - file.pos();
    int firstPiece =
        known > kXmlReadPiece && known <= kXmlWholeRead ? static_cast<int>(known) : kXmlReadPiece;
    qint64 total = 0; // bytes read so far
    for (;;) {
        // expat scans a token that a piece cut off again from its start with
        // the next piece: a piece at least as long as that token keeps a
        // very long tag from costing the square of its length.
        int offset = 0;
        int size = 0;
        int piece = std::exchange(firstPiece, kXmlReadPiece);
        if (XML_GetInputContext(m_parser, &offset, &size) != nullptr)
            piece = std::max(piece, std::min(size - offset, (1 << 30) - piece));
        char* const buffer = static_cast<char*>(XML_GetBuffer(m_parser, piece));
        if (buffer == nullptr) {
            AddMessage(CReadContext::Severity::Error, QStringLiteral("out of memory"));
            return EndParse(false);
        }
        // A file read whole is written into fresh memory from end to end.
        if (static_cast<std::size_t>(piece) >= kHugePageAdviceBytes)
            AdviseHugePages(buffer, static_cast<std::size_t>(piece));
        const qint64 count = file.read(buffer, piece);
        // The end is where a read finds nothing more: a file that grows
        // meanwhile is read to its new end. Behind the piece that reaches
        // the file's known size, one byte more asked for tells whether its
        // bytes were the last; pieces before it cannot be.
        char next = 0;
        const bool peek = count > 0 && !file.isSequential() && total < known && total + count >= known;
        total += std::max<qint64>(count, 0);
        const qint64 nextCount = peek ? file.read(&next, 1) : 0;
        if (count < 0 || nextCount < 0) {
            AddMessage(CReadContext::Severity::Error, QStringLiteral("read error: ") + file.errorString());
            return EndParse(false);
        }
        const bool final = count == 0 || (peek && nextCount == 0);
        bool parsed = XML_ParseBuffer(m_parser, static_cast<int>(count), final) == XML_STATUS_OK;
        if (parsed && nextCount > 0)
            parsed = XML_Parse(m_parser, &next, 1, XML_FALSE) == XML_STATUS_OK;
        if (!parsed) {
            ReportParserError();
            return EndParse(false);
        }
        if (final)
            return EndParse(true);
    }
}

bool CXmlReader::Parse(QByteArrayView bytes, CXmlHandler& handler, const QString& sourceName)
{
    if (!BeginParse(handler, sourceName))
        return false;
    return EndParse(ParseBlock(bytes));
}

bool CXmlReader::ParseBlock(QByteArrayView bytes)
{
    // expat takes an int length: hand over very large blocks in pieces.
    constexpr qsizetype kPiece = 1 << 30;
    bool parsed = true;
    qsizetype offset = 0;
    do {
        const qsizetype length = std::min(kPiece, bytes.size() - offset);
        const bool final = offset + length == bytes.size();
        if (XML_Parse(m_parser, bytes.data() + offset, static_cast<int>(length), final) != XML_STATUS_OK) {
            ReportParserError();
            parsed = false;
            break;
        }
        offset += length;
    } while (offset < bytes.size());
    return parsed;
}

bool CXmlReader::BeginParse(CXmlHandler& handler, const QString& sourceName)
{
    if (m_parser != nullptr)
        return false; // a parse inside a parse would share the attributes and the depth
    m_context.Clear();
    m_context.SetSourceName(sourceName);
    m_parser = XML_ParserCreate(nullptr);
    if (m_parser == nullptr) {
        m_context.AddError(0, 0, QStringLiteral("out of memory"));
        return false;
    }
    XML_SetUserData(m_parser, this);
    XML_SetElementHandler(m_parser, &Callbacks::StartElement, &Callbacks::EndElement);
    XML_SetCharacterDataHandler(m_parser, &Callbacks::CharacterData);
    XML_SetEntityDeclHandler(m_parser, &Callbacks::EntityDeclaration);
    XML_SetAttlistDeclHandler(m_parser, &Callbacks::AttributeListDeclaration);
    XML_SetExternalEntityRefHandler(m_parser, &Callbacks::ExternalEntity);
    XML_SetStartDoctypeDeclHandler(m_parser, &Callbacks::StartDoctype);
    XML_SetSkippedEntityHandler(m_parser, &Callbacks::SkippedEntity);
    m_depth = 0;
    m_doctype = false;
    m_stopped = false;
    m_sawElement = false;
    m_textBytes = 0;
    m_handlersBeforeParse = m_handlers.size();
    PushHandler(handler);
    return true;
}

bool CXmlReader::EndParse(bool parsed)
{
    XML_ParserFree(m_parser);
    m_parser = nullptr;
    m_attributes = nullptr;
    m_attributeCount = 0;
    m_handlers.resize(std::min(m_handlers.size(), m_handlersBeforeParse));
    return parsed && !m_context.HasErrors();
}

void CXmlReader::ReportParserError()
{
    const XML_Error code = XML_GetErrorCode(m_parser);
    if (code == XML_ERROR_ABORTED)
        return; // stopped by Fail(), which said why
    QString text = QString::fromUtf8(XML_ErrorString(code));
    const bool endOfInput = code == XML_ERROR_NO_ELEMENTS || code == XML_ERROR_UNCLOSED_TOKEN ||
                            code == XML_ERROR_PARTIAL_CHAR || code == XML_ERROR_UNCLOSED_CDATA_SECTION;
    if (endOfInput && (m_sawElement || code != XML_ERROR_NO_ELEMENTS))
        text = QStringLiteral("unexpected end of file");
    else if (code != XML_ERROR_NO_ELEMENTS && XML_GetCurrentByteIndex(m_parser) == 0)
        text = QStringLiteral("not an XML file (%1)").arg(text);
    AddMessage(CReadContext::Severity::Error, text);
}

void CXmlReader::AddMessage(CReadContext::Severity severity, const QString& text)
{
    qint64 line = 0;
    qint64 column = 0;
    if (m_parser != nullptr) {
        line = static_cast<qint64>(XML_GetCurrentLineNumber(m_parser));
        column = static_cast<qint64>(XML_GetCurrentColumnNumber(m_parser)) + 1;
    }
    if (severity == CReadContext::Severity::Error)
        m_context.AddError(line, column, text);
    else
        m_context.AddWarning(line, column, text);
}

void CXmlReader::Warning(const QString& text)
{
    AddMessage(CReadContext::Severity::Warning, text);
}

void CXmlReader::Fail(const QString& text)
{
    if (m_stopped)
        return;
    AddMessage(CReadContext::Severity::Error, text);
    m_stopped = true;
    if (m_parser != nullptr)
        XML_StopParser(m_parser, XML_FALSE);
}

bool CXmlReader::ExpectRoot(QStringView name, QStringView root)
{
    if (m_depth != 0 || name == root)
        return true;
    Fail(QStringLiteral("not a <%1> file (its root element is <%2>)").arg(root, name));
    return false;
}

bool CXmlReader::IsCharacterReference() const
{
    if (m_parser == nullptr)
        return false;
    int offset = 0;
    int size = 0;
    const char* input = XML_GetInputContext(m_parser, &offset, &size);
    return input != nullptr && offset < size && input[offset] == '&';
}

template <class Test> const char* CXmlReader::FindAttributeWhere(Test test) const
{
    // Handlers mostly ask in the order the writer wrote: start after the last find.
    for (int n = 0; n < m_attributeCount; ++n) {
        const int i = (m_nextAttribute + n) % m_attributeCount;
        if (test(m_attributes[2 * i])) {
            m_nextAttribute = i + 1;
            return m_attributes[2 * i + 1];
        }
    }
    return nullptr;
}

const char* CXmlReader::FindAttribute(QStringView name) const
{
    return FindAttributeWhere([name](const char* utf8) { return Utf8Equals(utf8, name); });
}

const char* CXmlReader::FindAttribute(QLatin1StringView name) const
{
    // The parser's name ends at its null, so no byte past it is compared.
    const auto length = static_cast<size_t>(name.size());
    return FindAttributeWhere([name, length](const char* utf8) {
        return std::strncmp(utf8, name.data(), length) == 0 && utf8[length] == '\0';
    });
}

std::optional<QString> CXmlReader::GetAttribute(QStringView name) const
{
    return FindValue(name);
}

std::optional<QString> CXmlReader::FindValue(QStringView name) const
{
    const char* value = FindAttribute(name);
    if (value == nullptr)
        return std::nullopt;
    return QString::fromUtf8(value);
}

std::optional<QString> CXmlReader::GetAttributeAt(int index, QString& name) const
{
    if (index < 0 || index >= m_attributeCount)
        return std::nullopt;
    name = QString::fromUtf8(m_attributes[2 * index]);
    return QString::fromUtf8(m_attributes[2 * index + 1]);
}
