/*
 * Puts each input through three separate passes under a US English locale. The first parses the
 * bytes as a stream and calls the typed attribute getters. The second parses them from memory into
 * a copying handler, then copies the copy. The third treats the bytes as plain text, writes it as
 * an attribute and as element content, and reads both back. The first two passes share one check
 * of the parse outcome.
 */
#include "model/xml/XmlCopyHandler.h"
#include "model/xml/XmlHandler.h"
#include "model/xml/XmlReader.h"
#include "model/xml/XmlWriter.h"

#include "platform/LocaleInfo.h"

#include <QBuffer>
#include <QString>

#include <cstddef>
#include <cstdint>

// Files and clipboard texts as XML: whatever the bytes, a parse ends with an
// empty handler stack, and a failure always says why. A document that
// parses copies into one that parses again and copies to the same bytes.
// The same bytes as text, written by the writer, read back as they were
// (less the characters XML cannot carry).
namespace {

// Reads every attribute of every element with every typed getter.
class AttributeReader : public CXmlHandler
{
public:
    void OnStartElement(CXmlReader& reader, QStringView) override
    {
        QString name;
        for (int i = 0; i < reader.GetAttributeCount(); ++i) {
            // Only the lookup by index and by name must succeed. The typed getters below may
            // reject the value, so their results are ignored.
            if (!reader.GetAttributeAt(i, name) || !reader.GetAttribute(name))
                __builtin_trap();
            int number = 0;
            double real = 0;
            bool flag = false;
            COleCurrency money;
            COleDateTime date;
            ColorRef color = 0;
            reader.GetIntAttribute(name, number);
            reader.GetDoubleAttribute(name, real);
            reader.GetBoolAttribute(name, flag);
            reader.GetMeasureAttribute(name, number);
            reader.GetSizeAttribute(name, number);
            reader.GetPercentAttribute(name, number);
            reader.GetDurationAttribute(name, number, 2);
            reader.GetCurrencyAttribute(name, money);
            reader.GetDateAttribute(name, date, COleDateTime(1899, 12, 30, 8, 0, 0));
            reader.GetTimeAttribute(name, date);
            reader.GetColorAttribute(name, color);
        }
    }
};

// Copies the whole document, root included.
class Copier : public CXmlHandler
{
public:
    // The writer already points at the buffer here; opening it in the body is early enough because
    // nothing is written before the parse.
    Copier() : m_copy(m_writer) { m_buffer.open(QIODevice::WriteOnly); }

    void OnStartElement(CXmlReader& reader, QStringView name) override
    {
        m_copy.Begin(reader);
        // The root's start event has already arrived at this handler, so it is passed on by hand;
        // otherwise the copy would lack the root.
        m_copy.OnStartElement(reader, name);
    }
    QByteArray Copy()
    {
        // Flushed first, so that the bytes returned include whatever the writer still holds.
        if (!m_writer.Flush())
            __builtin_trap();
        return m_buffer.data();
    }

private:
    QBuffer m_buffer;
    // Members are built in the order declared: the writer needs the buffer's address and the copy
    // handler needs the writer, so keep this order.
    CXmlWriter m_writer{&m_buffer};
    CXmlCopyHandler m_copy;
};

void CheckOutcome(const CXmlReader& reader, bool parsed)
{
    // Equality is the failure here: a parse that succeeds with errors, or fails without one,
    // traps.
    if (reader.GetHandlerCount() != 0 || parsed == reader.Context().HasErrors())
        __builtin_trap();
    if (!parsed && !reader.Context().FirstError().startsWith(QStringLiteral("f.vok: ")))
        __builtin_trap();
}

QByteArray CopyOf(const QByteArray& bytes, bool& parsed)
{
    CXmlReader reader;
    Copier copier;
    parsed = reader.Parse(bytes, copier, QStringLiteral("f.vok"));
    CheckOutcome(reader, parsed);
    // The copy is taken after a failed parse too, so the writer must flush cleanly even when the
    // document breaks off halfway.
    return copier.Copy();
}

// The text with what the writer leaves out removed.
QString Writable(const QString& text)
{
    QString kept;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() &&
            QChar::isLowSurrogate(text[i + 1].unicode())) {
            // Takes both halves of a pair and moves i onto the second, which the loop then steps
            // past. With a pair at 1 and 2, i goes 1, 2, 3. A surrogate without its partner
            // reaches the test below and is dropped.
            kept += text.mid(i++, 2);
        } else if ((c >= 0x20 || c == u'\t' || c == u'\n' || c == u'\r') && !QChar::isSurrogate(c) &&
                   c != 0xFFFE && c != 0xFFFF) {
            kept += QChar(c);
        }
    }
    return kept;
}

class TextReader : public CXmlHandler
{
public:
    void OnStartElement(CXmlReader& reader, QStringView) override { reader.GetStringAttribute(u"v", value); }
    // Appends, because character data may arrive in several runs.
    void OnCharacterData(CXmlReader&, QStringView run) override { text += run; }
    QString value, text;
};

void CheckText(const QString& text)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        // The inner block destroys the writer before the buffer is read.
        CXmlWriter writer(&buffer);
        // Indentation could add white space that would count as text on reading.
        writer.SetIndent(false);
        writer.StartElement(u"e");
        writer.WriteAttribute(u"v", text);
        writer.CloseStartTag(false);
        writer.WriteText(text);
        writer.EndElement(u"e");
    }
    for (const char byte : buffer.data()) {
        // Where char is signed, bytes from 0x80 up are negative, so one test covers them and NUL.
        // Other characters must therefore go out as character references.
        if (byte <= 0)
            __builtin_trap(); // pure ASCII, no NUL
    }
    CXmlReader reader;
    TextReader handler;
    const QString expected = Writable(text);
    if (!reader.Parse(buffer.data(), handler) || handler.value != expected || handler.text != expected)
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static CFixedLocaleInfo usEnglish = CFixedLocaleInfo::UsEnglish();
    CScopedLocaleInfo scope(usEnglish);
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));

    CXmlReader reader;
    AttributeReader attributes;
    QBuffer stream;
    stream.setData(bytes);
    stream.open(QIODevice::ReadOnly);
    CheckOutcome(reader, reader.ParseStream(stream, attributes, QStringLiteral("f.vok")));

    bool parsed = false;
    const QByteArray copy = CopyOf(bytes, parsed);
    if (parsed) {
        const QByteArray again = CopyOf(copy, parsed);
        // The second copy is compared with the first, not with the input, whose quoting and
        // spacing may legitimately differ.
        if (!parsed || again != copy)
            __builtin_trap();
    }

    CheckText(QString::fromUtf8(bytes));
    return 0;
}
