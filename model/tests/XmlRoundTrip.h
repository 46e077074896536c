/*
 * Checks that the XML reader takes back what the XML writer puts out. Run lets one callback write
 * the content of a single element into a memory buffer, then parses those bytes with itself as the
 * handler. The second callback so sees the reader at the start tag, while the text runs gather in
 * a member. ReadAttribute wraps this for one attribute.
 */
#pragma once

#include "model/xml/XmlHandler.h"
#include "model/xml/XmlReader.h"
#include "model/xml/XmlWriter.h"

#include <QBuffer>
#include <QByteArray>
#include <QString>

#include <gtest/gtest.h>

#include <functional>
#include <utility>

// Writes one <e> element through write, then reads it back through read
// during its start tag, and collects its text.
class CXmlRoundTrip : public CXmlHandler
{
public:
    bool Run(const std::function<void(CXmlWriter&)>& write, std::function<void(CXmlReader&)> read)
    {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        {
            CXmlWriter writer(&buffer);
            writer.SetIndent(false);
            writer.WriteDeclaration();
            writer.StartElement(u"e");
            write(writer);
            // The callback may have ended the element itself with CloseStartTag(true); the depth
            // is then 0 and a second end tag must not follow.
            if (writer.GetDepth() > 0)
                writer.EndElement(u"e");
            if (!writer.Flush())
                return false;
        }
        bytes = buffer.data();
        m_read = std::move(read);
        text.clear();
        CXmlReader reader;
        const bool parsed = reader.Parse(bytes, *this);
        EXPECT_TRUE(reader.Context().Messages().empty()) << reader.Context().Text().toStdString();
        return parsed;
    }

    void OnStartElement(CXmlReader& reader, QStringView) override { m_read(reader); }
    void OnCharacterData(CXmlReader&, QStringView run) override { text += run; }

    QByteArray bytes;
    QString text;

private:
    std::function<void(CXmlReader&)> m_read;
};

// Reads the attribute "v" holding text through read, as a handler would.
template <typename Read> auto ReadAttribute(const QString& text, Read read)
{
    // The empty braces give a defined result even when the parse fails before read is called.
    decltype(read(std::declval<CXmlReader&>())) result{};
    CXmlRoundTrip trip;
    EXPECT_TRUE(trip.Run(
        [&](CXmlWriter& w) {
            w.WriteAttribute(u"v", text);
            w.CloseStartTag(true);
        },
        [&](CXmlReader& r) { result = read(r); }));
    return result;
}
