// Damaged input of every kind must end in a clean failure or a clean parse:
// no crash, no handler left on the stack, and a message whenever it fails.
// The mutations are seeded, so a failure repeats.
#include "model/xml/XmlCopyHandler.h"
#include "model/xml/XmlReader.h"
#include "model/xml/XmlWriter.h"

#include <QBuffer>

#include <gtest/gtest.h>

#include <random>

namespace {

// Offers the mutations many kinds of markup to break: a declaration, references in values and
// texts, a character outside the BMP, empty tags and nested elements to copy.
const char kSeed[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<project version="2" name="caf&#233; &amp; bar">
	<tasks>
		<task id="1" name="Design &#128512;" start="2024-03-05T08:00" done="yes"><note>a&#10;b	c</note></task>
		<task id="2" name="Build"/>
	</tasks>
	<views><view name="Tree"><chart a="&quot;x&quot;"><box/></chart></view></views>
</project>
)";

// Copies every child of the root and reads a few attributes on the way.
class Sink : public CXmlHandler
{
public:
    Sink() : m_copy(m_writer) { m_buffer.open(QIODevice::WriteOnly); }

    void OnStartElement(CXmlReader& reader, QStringView name) override
    {
        // The results are ignored; the calls are made so that the getters run on damaged tags.
        int id = 0;
        QString text;
        QString attributeName;
        reader.GetIntAttribute(u"id", id);
        reader.GetStringAttribute(u"name", text);
        // On a tag without attributes, such as <tasks>, this asks for index -1.
        reader.GetAttributeAt(reader.GetAttributeCount() - 1, attributeName);
        if (reader.GetDepth() == 1) {
            m_copy.Begin(reader);
            m_copy.OnStartElement(reader, name);
        }
    }

private:
    QBuffer m_buffer;
    CXmlWriter m_writer{&m_buffer};
    CXmlCopyHandler m_copy;
};

QByteArray Mutate(QByteArray bytes, std::mt19937& random)
{
    // \xc3 and \xf0 begin UTF-8 sequences of two and four bytes, and \xff occurs in no UTF-8 text.
    // The braces add no terminating zero, so sizeof is the number of entries.
    static const char kSpecial[] = {'<', '>', '&',    '"',    '/',    '\0', '\n',
                                    ';', '#', '\xc3', '\xf0', '\xff', '!',  '['};
    const int edits = 1 + static_cast<int>(random() % 4);
    // Stops once a truncation has left nothing, since the remainder by size() below would divide
    // by zero.
    for (int e = 0; e < edits && !bytes.isEmpty(); ++e) {
        const qsizetype at = static_cast<qsizetype>(random() % bytes.size());
        switch (random() % 5) {
        case 0:
            bytes[at] = static_cast<char>(random());
            break;
        case 1:
            bytes[at] = kSpecial[random() % sizeof kSpecial];
            break;
        case 2:
            bytes.truncate(at);
            break;
        case 3:
            bytes.remove(at, static_cast<qsizetype>(random() % 16));
            break;
        default:
            // Repeats up to 24 bytes from elsewhere in the input, which can double tags or
            // attributes; mid() stops at the end.
            bytes.insert(at, bytes.mid(static_cast<qsizetype>(random() % bytes.size()), 24));
            break;
        }
    }
    return bytes;
}

TEST(XmlReaderFuzz, DamagedInputFailsCleanly)
{
    // The standard fixes this generator's sequence, and no distribution is used, so the numbers
    // are the same on every platform.
    std::mt19937 random(20240305);
    int failures = 0;
    for (int i = 0; i < 3000; ++i) {
        // Each round damages the intact seed, so the damage does not pile up.
        const QByteArray input = Mutate(kSeed, random);
        CXmlReader reader;
        Sink sink;
        // Even rounds parse from memory and odd ones from a device, so both ways in meet damaged
        // input.
        const bool parsed = i % 2 == 0 ? reader.Parse(input, sink, QStringLiteral("f.vok")) : [&] {
            QBuffer buffer;
            buffer.setData(input);
            buffer.open(QIODevice::ReadOnly);
            return reader.ParseStream(buffer, sink, QStringLiteral("f.vok"));
        }();
        ASSERT_EQ(reader.GetHandlerCount(), 0u) << input.toStdString();
        if (!parsed) {
            ++failures;
            ASSERT_TRUE(reader.Context().FirstError().startsWith(QStringLiteral("f.vok: ")))
                << input.toStdString();
        }
    }
    // Guards the test itself: if most inputs parsed, the failure checks above would hardly run.
    EXPECT_GT(failures, 1000) << "the mutations should break most inputs";
}

} // namespace
