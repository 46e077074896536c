#pragma once

#include "model/format/Colors.h"
#include "model/format/DateTimeFormat.h"
#include "model/format/NumberFormat.h"
#include "platform/Currency.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QLatin1StringView>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <array>
#include <cstdint>
#include <span>

class CCurrencyFormat;
class QIODevice;

// The one XML writer: every file, view, style and XML clipboard text of the
// program is written through it. Output is pure ASCII: characters above
// U+007F, CR and LF stand as character references ("é" is &#233;, a line
// break &#10;, and a TAB in an attribute &#9;), so a text always stays on one
// line, reads back as it was, and the file is valid UTF-8 whatever it holds. With indent on, each start tag,
// end tag and text run begins a new line indented by one TAB per open element:
//
//     <?xml version="1.0" encoding="UTF-8"?>
//
//     <project version="2">
//         <task id="1"/>
//     </project>
//
// Names are written as they are: the program's own are ASCII, and one from
// outside (an element copied from another file) stays UTF-8.
//
// Characters that XML 1.0 cannot carry at all (controls other than TAB, CR
// and LF, lone surrogates, U+FFFE and U+FFFF) are dropped: a file we write
// must always open again.
//
// Output is buffered; the first failed write of the device makes a sticky
// error. Call Flush() and check it before treating the output as saved.
class CXmlWriter
{
public:
    // The device is not owned and must be open for writing.
    explicit CXmlWriter(QIODevice* file);
    // Flushes what is still buffered (errors are kept, not reported).
    virtual ~CXmlWriter();
    CXmlWriter(const CXmlWriter&) = delete;
    CXmlWriter& operator=(const CXmlWriter&) = delete;

    // Indent off writes no line breaks or TABs at all (one line with a blank
    // before each attribute). Attributes on own lines take effect with indent only.
    void SetIndent(bool indent) { m_indent = indent; }
    bool GetIndent() const { return m_indent; }
    void SetAttributesOnOwnLines(bool ownLines) { m_attributesOnOwnLines = ownLines; }
    bool GetAttributesOnOwnLines() const { return m_attributesOnOwnLines; }
    // The number of open elements.
    int GetDepth() const { return m_depth; }

    // Every operation returns false once the writer has failed.
    bool WriteDeclaration();
    // One element: StartElement, attributes, then CloseStartTag(true) for an
    // empty element, or CloseStartTag(false), children and EndElement.
    bool StartElement(QStringView name);
    bool CloseStartTag(bool empty);
    bool EndElement(QStringView name);
    bool WriteAttribute(QStringView name, QStringView value);
    // A text run on its own line, one level deeper than its element. Its
    // leading TABs are written as references (&#9;): literal ones after a
    // line break are the indentation a reader leaves out.
    bool WriteText(QStringView text);
    bool WriteEscaped(QStringView text);
    bool NewLine();
    // Bytes passed on unchanged (stored XML fragments copied verbatim).
    bool Write(QByteArrayView bytes);

    bool WriteIntAttribute(QStringView name, int value);
    // Decimal digits, as QString::number writes an unsigned number.
    bool WriteUnsignedAttribute(QStringView name, std::uint32_t value);
    // "yes" or "no".
    bool WriteBoolAttribute(QStringView name, bool value);
    // words[index]; writes nothing and returns false when index is out of range.
    bool WriteEnumAttribute(QStringView name, int index, std::span<const QStringView> words);
    bool WriteEnumAttribute(QStringView name, int index, const QStringList& words);
    // At most four decimals, no trailing zeros: 8.0 is "8", -1.5 "-1.5".
    bool WriteDoubleAttribute(QStringView name, double value);
    // Twips in points: 1440 is "72pt", 25 "1.25pt".
    bool WriteMeasureAttribute(QStringView name, int twips);
    // A size: a negative value is a percentage (-50 is "50%"), others twips in points.
    bool WriteSizeAttribute(QStringView name, int value);
    // "-5%", "250%".
    bool WritePercentAttribute(QStringView name, int percent);
    // A packed duration in English letters: "5d", "8eh", "3d?".
    bool WriteDurationAttribute(QStringView name, int packed);
    // The money text of the caller's format (files use one at its defaults:
    // 1234.5 is "1234.5000").
    bool WriteCurrencyAttribute(QStringView name, const COleCurrency& value, const CCurrencyFormat& format);
    // "2024-03-05T08:00"; a null date "NA", an invalid one "invalid".
    bool WriteDateTimeAttribute(QStringView name, const COleDateTime& value);
    // "08:00"; one whole day, the end of a day, is "24:00".
    bool WriteTimeAttribute(QStringView name, const COleDateTime& value);
    // "2024-03-05".
    bool WriteDateAttribute(QStringView name, const COleDateTime& value);
    // "none", "default", a colour name ("red") or "#RRGGBB".
    bool WriteColorAttribute(QStringView name, ColorRef color);

    // The same with a name narrowed once by its owner, which must be ASCII:
    // a chart writes the same few names for every task.
    bool WriteAttribute(QLatin1StringView name, QStringView value);
    bool WriteIntAttribute(QLatin1StringView name, int value);
    bool WriteUnsignedAttribute(QLatin1StringView name, std::uint32_t value);
    bool WriteBoolAttribute(QLatin1StringView name, bool value);
    bool WriteDurationAttribute(QLatin1StringView name, int packed);
    bool WriteCurrencyAttribute(QLatin1StringView name, const COleCurrency& value,
                                const CCurrencyFormat& format);
    bool WriteDateTimeAttribute(QLatin1StringView name, const COleDateTime& value);
    // An ASCII value, as WriteAttribute writes it: copied as it stands when
    // no character of it needs escaping.
    bool WriteAsciiAttribute(QLatin1StringView name, QLatin1StringView value);

    // The formats of the file forms: constructed, never loaded from the
    // user's locale (the owner sets the project's hours per day and such).
    CNumberFormat& GetNumberFormat() { return m_numberFormat; }
    CDateTimeFormat& GetDateFormat() { return m_dateFormat; }

    // Passes the buffered output to the device; false when any write failed.
    bool Flush();
    bool HasError() const { return m_failed; }
    // The device's text for the first failed write.
    const QString& ErrorString() const { return m_error; }

private:
    // An attribute whose value is ASCII that never needs escaping (digits,
    // "-", "T", ":"): written as WriteAttribute would, without the escaping.
    template <class Name> bool WritePlainAttribute(Name name, const char* value, qsizetype length);
    template <class Name> bool WriteEscapedAttribute(Name name, QStringView value);
    template <class Name> bool WriteDurationAs(Name name, int packed);
    template <class Name> bool WriteDateTimeAs(Name name, const COleDateTime& value);
    // The separator, the name and `="`, with room for the value after them:
    // where the value goes, or null for a name from outside ASCII, whose
    // value must then be appended (the buffer holds `name="` already).
    char* BeginAttribute(QStringView name, qsizetype valueRoom);
    char* BeginAttribute(QLatin1StringView name, qsizetype valueRoom);
    // The closing quote after a value that ends at out.
    bool EndAttribute(char* out);
    void AppendIndentation();
    void AppendName(QStringView name);
    void AppendEscaped(QStringView text, bool attribute = false);
    void AppendAscii(const char* text, qsizetype length);
    void AppendChar(char c) { *Room(1) = c, ++m_used; }
    // Where at least count more bytes go, after the m_used bytes written.
    char* Room(qsizetype count)
    {
        return m_used + count <= m_buffer.size() ? m_buffer.data() + m_used : Grow(count);
    }
    char* Grow(qsizetype count);
    bool Done();
    void SetError(const QString& text);

    // The texts of the last few dates written, by their value's bits: a
    // task's dates fall on few moments (its start, early start and late
    // start are mostly one), and a chart's neighbouring tasks share days.
    struct SDateText
    {
        std::uint64_t bits = 0;
        int length = 0; // 0: no text kept
        char text[16] = {};
    };
    std::array<SDateText, 4> m_dateTexts{};
    unsigned m_nextDateText = 0;

    QIODevice* m_file; // not owned
    bool m_indent = true;
    bool m_attributesOnOwnLines = false;
    int m_depth = 0;
    // The output not yet flushed: its first m_used bytes, the rest room
    // written in place (files hold tens of attributes a task).
    QByteArray m_buffer;
    qsizetype m_used = 0;
    bool m_failed = false;
    QString m_error;
    CNumberFormat m_numberFormat;
    CDateTimeFormat m_dateFormat;
};
