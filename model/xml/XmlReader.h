#pragma once

#include "model/format/Colors.h"
#include "model/format/CurrencyFormat.h"
#include "model/format/DateTimeFormat.h"
#include "model/format/NumberFormat.h"
#include "model/xml/ReadContext.h"
#include "platform/Currency.h"
#include "platform/OleDateTime.h"

#include <QByteArrayView>
#include <QLatin1StringView>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <array>
#include <climits>
#include <optional>
#include <span>
#include <vector>

class CXmlHandler;
class QIODevice;
struct XML_ParserStruct;

// The one XML reader, over expat. It hands the events of a document to the
// handler on top of its stack: the document's handler meets <proj> and calls
// the model's Begin, which pushes the model; the model gets every event of
// <proj> and its children and pops itself at </proj>. The reader knows no
// element names: unknown elements and attributes reach the top handler,
// which skips them.
//
// Everything that goes wrong ends up in Context() with its line and column
// ("plan.vok: line 3, column 7: mismatched tag"), and the parse returns
// false; what handlers had read by then is not whole and callers discard it.
// Handlers add their own warnings, or stop the parse with Fail(). Documents
// that declare entities are refused (no entity expansion, so no expansion
// bombs and no external entities), and so are attribute-list declarations:
// a value comes only from the element that holds it. An attribute value or
// a text longer than kMaxValueBytes ends the parse ("<task>: the value of
// "Name" is longer than 16 MB"): no chart holds such a text, and a hostile
// file must not make every later step copy it. So do elements nested deeper
// than the reader's limit: our files nest a handful of levels, and a file
// nested thousands deep is no chart, whatever its elements are called.
//
// A document whose DTD lies outside it (<!DOCTYPE project SYSTEM "x.dtd">)
// is read, but that DTD is never fetched: a reference to an entity it would
// declare is left out of the value by the parser, and the reader warns of
// it ("the entity &x; in "Name" of <task> was left out").
class CXmlReader
{
public:
    static constexpr unsigned kMaxValueBytes = 16u << 20; // UTF-8 bytes, after references are replaced
    static constexpr int kMaxDepth = 256;                 // elements open at once, by default

    CXmlReader();
    virtual ~CXmlReader();
    CXmlReader(const CXmlReader&) = delete;
    CXmlReader& operator=(const CXmlReader&) = delete;

    // The handler stack; handlers are not owned. A parse leaves the stack as
    // it found it: handlers still pushed at its end, by success or failure,
    // are removed, so none is used after its owner is gone.
    void PushHandler(CXmlHandler& handler);
    // The top handler, removed; null when the stack is empty.
    CXmlHandler* PopHandler();
    size_t GetHandlerCount() const { return m_handlers.size(); }

    // Parses a whole document with handler as the first receiver; true for a
    // well-formed document that no handler failed. A parse inside a parse is refused.
    bool ParseFile(const QString& path, CXmlHandler& handler);
    // From the device's current position to its end, read in pieces as it
    // is parsed: the time grows with the size, however long a tag is.
    bool ParseStream(QIODevice& file, CXmlHandler& handler, const QString& sourceName = {});
    // A document held in memory (a clipboard text, a stored snapshot).
    bool Parse(QByteArrayView bytes, CXmlHandler& handler, const QString& sourceName = {});

    // The messages of the last parse; handlers add notices and report their
    // status through it, and callers set its status listener before a parse.
    const CReadContext& Context() const { return m_context; }
    CReadContext& Context() { return m_context; }

    // Elements started and not yet ended: during OnStartElement the number
    // of the element's ancestors (0 for the root), during OnEndElement that plus 1.
    int GetDepth() const { return m_depth; }
    // The most elements open at once before a parse fails; for documents
    // whose readers allow fewer levels than kMaxDepth.
    void SetMaxDepth(int depth) { m_maxDepth = depth; }

    // For handlers: a warning at the current position.
    void Warning(const QString& text);
    // For handlers: an error at the current position; the parse stops and fails.
    void Fail(const QString& text);
    // For the root handler's OnStartElement: at the root, fails with "not a
    // <root> file" unless the element is named root. True when all is well.
    bool ExpectRoot(QStringView name, QStringView root);
    // During OnCharacterData: true when the run stood in the input as a
    // reference (&#10;, &amp;), so a line break that is data can be told
    // from a line break that only lays out the file.
    bool IsCharacterReference() const;

    // The attributes of the current start tag (valid during OnStartElement
    // and Begin only). Names are compared exactly, case included.
    int GetAttributeCount() const { return m_attributeCount; }
    std::optional<QString> GetAttribute(QStringView name) const;
    // The index-th attribute in document order; nothing past the end.
    std::optional<QString> GetAttributeAt(int index, QString& name) const;
    // The index-th attribute's name and value as the parser holds them
    // (UTF-8, valid during the start tag only); null past the end. For
    // handlers that read many attributes and convert only what they keep.
    const char* GetAttributeNameUtf8(int index) const
    {
        return index >= 0 && index < m_attributeCount ? m_attributes[2 * index] : nullptr;
    }
    const char* GetAttributeValueUtf8(int index) const
    {
        return index >= 0 && index < m_attributeCount ? m_attributes[2 * index + 1] : nullptr;
    }
    // The named attribute's value as the parser holds it; null when missing.
    const char* GetAttributeUtf8(QStringView name) const { return FindAttribute(name); }
    // The same for an ASCII name, compared byte for byte.
    const char* GetAttributeUtf8(QLatin1StringView name) const { return FindAttribute(name); }

    // Typed getters: true when the attribute is present and readable; the
    // output is left unchanged otherwise.
    bool GetStringAttribute(QStringView name, QString& value) const;
    // As atoi: leading blanks, a sign, the digits up to the first other
    // character ("12ab" is 12); a text without digits is not read.
    // Saturates at the limits of int.
    bool GetIntAttribute(QStringView name, int& value) const;
    bool GetIntAttribute(QLatin1StringView name, int& value) const;
    // A number at the start of the text ("-1.5", "8 h" is 8); a text
    // without digits is not read.
    bool GetDoubleAttribute(QStringView name, double& value) const;
    // True for "1", "yes", "true" or any text beginning with "y" or "t"
    // (any case), false for any other text; true whenever present.
    bool GetBoolAttribute(QStringView name, bool& value) const;
    // A length in "pt", "cm", "mm", "in" or '"' (any case), or a bare
    // number in the application's default unit, as whole twips.
    bool GetMeasureAttribute(QStringView name, int& twips) const;
    // A percentage from 0 to 100 ("50%", and a bare "50" too) as its
    // negative, else a measurement in twips.
    bool GetSizeAttribute(QStringView name, int& value) const;
    // A whole percentage, the "%" optional, rounded half away from zero,
    // within minimum..maximum ("250%" needs a maximum of at least 250).
    bool GetPercentAttribute(QStringView name, int& percent, int minimum = INT_MIN, int maximum = 100) const;
    // A duration text; a bare number takes the unit of defaultPacked.
    bool GetDurationAttribute(QStringView name, int& packed, int defaultPacked) const;
    // The index of the first word equal to the value, case included.
    bool GetEnumAttribute(QStringView name, int& index, std::span<const QStringView> words) const;
    bool GetEnumAttribute(QStringView name, int& index, const QStringList& words) const;
    // A money text of the reader's currency format (at its defaults: "1234.5000").
    bool GetCurrencyAttribute(QStringView name, COleCurrency& value) const;
    // A date with or without a time ("2024-03-05T08:00", "2024-03-05"); a
    // date alone takes the time of day of defaultTime. An empty text or "NA"
    // (any case) is a null date.
    bool GetDateAttribute(QStringView name, COleDateTime& value, const COleDateTime& defaultTime) const;
    // A time of day ("08:00", "24:00" for the end of a day); an empty text
    // or "NA" is a null time.
    bool GetTimeAttribute(QStringView name, COleDateTime& value) const;
    // "none", "default", a colour name (any case) or "#RRGGBB".
    bool GetColorAttribute(QStringView name, ColorRef& color) const;

    // The same readings of a value already in hand (from
    // GetAttributeValueUtf8), for handlers that walk the attributes in order.
    bool ReadBoolValue(const char* value, bool& result) const;
    bool ReadDurationValue(const char* value, int& packed, int defaultPacked) const;
    bool ReadDateValue(const char* value, COleDateTime& result, const COleDateTime& defaultTime) const;

    // The formats of the file forms: constructed, never loaded from the
    // user's locale. Handlers may change them for the rest of a parse (the
    // project sets the hours per day of its durations).
    CNumberFormat& GetNumberFormat() { return m_numberFormat; }
    CDateTimeFormat& GetDateFormat() { return m_dateFormat; }
    CCurrencyFormat& GetCurrencyFormat() { return m_currencyFormat; }

private:
    struct Callbacks;
    friend struct Callbacks;

    // The UTF-8 value of an attribute of the current tag, or null.
    const char* FindAttribute(QStringView name) const;
    const char* FindAttribute(QLatin1StringView name) const;
    // The value of the first attribute whose name passes the test, from
    // where the last lookup ended; null when none does.
    template <class Test> const char* FindAttributeWhere(Test test) const;
    // The value of an attribute of the current tag; nothing when it is missing.
    std::optional<QString> FindValue(QStringView name) const;
    // Reads an empty text or the missing-date text as a null date.
    bool ReadNullDate(const QString& text, COleDateTime& value) const;
    bool BeginParse(CXmlHandler& handler, const QString& sourceName);
    // Hands the whole block to the parser; false when it stops with an error.
    bool ParseBlock(QByteArrayView bytes);
    bool EndParse(bool parsed);
    void ReportParserError();
    // Warns of entity references in the current start tag's values, which a
    // DTD outside the document would have declared.
    void WarnOfSkippedEntities(const char* element);
    void AddMessage(CReadContext::Severity severity, const QString& text);

    // ParseFileDateTime, answered from the last few texts read: a task's
    // dates fall on few moments, and neighbouring tasks share them.
    bool ReadFileDate(const char* text, qsizetype length, COleDateTime& value) const;

    XML_ParserStruct* m_parser = nullptr; // owned, during a parse only
    std::vector<CXmlHandler*> m_handlers; // not owned; back() is the top
    size_t m_handlersBeforeParse = 0;
    int m_depth = 0;
    int m_maxDepth = kMaxDepth;
    bool m_doctype = false;              // the document has a DTD: its entities may be left out
    const char** m_attributes = nullptr; // the parser's name/value pairs, during one start tag
    int m_attributeCount = 0;
    mutable int m_nextAttribute = 0; // where the next attribute lookup starts
    bool m_stopped = false;
    bool m_sawElement = false;
    unsigned m_textBytes = 0; // of the text since the last tag, for the limit
    CReadContext m_context;
    QString m_name; // the current element name, reused
    QString m_text; // the current text run, reused
    CNumberFormat m_numberFormat;
    CDateTimeFormat m_dateFormat;
    CCurrencyFormat m_currencyFormat;
    struct SDateRead
    {
        char text[16] = {}; // the file form, "2024-03-05T08:00"
        double days = 0;    // 0 with an empty text: nothing kept
    };
    mutable std::array<SDateRead, 4> m_dateReads{};
    mutable unsigned m_nextDateRead = 0;
};
