#include "model/XmlReader.h"
#include "model/XmlWriter.h"

#include "model/XmlHandler.h"

#include <QBuffer>

#include <gtest/gtest.h>

#include <climits>
#include <functional>

namespace {

// Writes one <e> element through write, then reads it back through read
// during its start tag, and collects its text.
class RoundTrip : public CXmlHandler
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

// Writes value as the attribute "v" and as the element's text.
std::function<void(CXmlWriter&)> AttributeAndText(const QString& value)
{
    return [value](CXmlWriter& w) {
        w.WriteAttribute(u"v", value);
        w.CloseStartTag(false);
        w.WriteText(value);
    };
}

const QString kAwkward[] = {
    QString(),
    QStringLiteral(" leading and trailing blanks "),
    QStringLiteral("line\r\nbreaks\rand\nmore\n"),
    QStringLiteral("\ttabs\t\tinside\t"),
    QStringLiteral("quotes \" and ' and markup <a href=\"x\">&amp;</a> >"),
    QStringLiteral("caf\u00e9 \u00ff \u0100 \u20ac \u4e2d\u6587 \ufffd"),
    QString::fromUtf8("outside the BMP: \xf0\x9f\x98\x80 \xf0\x90\x8d\x88"),
    QStringLiteral("]]> <!-- --> <?pi?> &#10; &lt;"),
};

TEST(XmlRoundTrip, TextInAttributesAndContent)
{
    for (const QString& value : kAwkward) {
        RoundTrip trip;
        QString read = QStringLiteral("unset");
        ASSERT_TRUE(trip.Run(AttributeAndText(value), [&](CXmlReader& r) { r.GetStringAttribute(u"v", read); }));
        EXPECT_EQ(read, value) << value.toStdString();
        EXPECT_EQ(trip.text, value) << value.toStdString();
        for (const char byte : trip.bytes)
            ASSERT_TRUE(byte > 0) << "pure ASCII: " << trip.bytes.toStdString();
    }
}

TEST(XmlRoundTrip, ControlCharactersAreDroppedAndTheFileStillOpens)
{
    RoundTrip trip;
    QString read;
    const QString value = QStringLiteral("a\x01\x02\x1b" "b") + QChar(0xD800) + QChar(0xFFFF) + u'c';
    ASSERT_TRUE(trip.Run(AttributeAndText(value), [&](CXmlReader& r) { r.GetStringAttribute(u"v", read); }));
    EXPECT_EQ(read, QStringLiteral("abc"));
    EXPECT_EQ(trip.text, QStringLiteral("abc"));
}

TEST(XmlRoundTrip, IntegersAndWords)
{
    static constexpr QStringView words[] = {u"none", u"Some", u"some"};
    const int ints[] = {INT_MIN, -1, 0, 7, INT_MAX};
    for (const int value : ints) {
        for (int index = 0; index < 3; ++index) {
            RoundTrip trip;
            int readInt = 12345;
            int readIndex = -1;
            ASSERT_TRUE(trip.Run(
                [&](CXmlWriter& w) {
                    w.WriteIntAttribute(u"i", value);
                    w.WriteEnumAttribute(u"w", index, words);
                    w.CloseStartTag(false);
                },
                [&](CXmlReader& r) {
                    r.GetIntAttribute(u"i", readInt);
                    r.GetEnumAttribute(u"w", readIndex, words);
                }));
            EXPECT_EQ(readInt, value);
            EXPECT_EQ(readIndex, index);
        }
    }
}

} // namespace
