/*
 * Pins down the exact bytes the XML writer puts out: escaping, indentation, the text form of typed
 * attributes, and what happens when the device fails. Tests that make several calls on one writer
 * use WriterFixture, while Written runs a callback on a fresh writer and returns its output, so
 * cases in a table cannot affect each other. Both flush before they look at the buffer, since the
 * writer holds output back. Some tests compare with literal text, others compare two ways of
 * writing the same thing.
 */
#include "model/xml/XmlWriter.h"

#include "model/format/CurrencyFormat.h"
#include "model/format/DateTimeTemplates.h"
#include "model/format/PackedDuration.h"
#include "model/tests/FailingDevice.h"

#include <QBuffer>

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <iterator>
#include <string>

namespace {

// Writes through a writer on a memory buffer and hands back the bytes.
class WriterFixture : public ::testing::Test
{
protected:
    // The members are built before this body runs, so the writer already points at the buffer when
    // it is opened; the tests write only afterwards.
    WriterFixture() { buffer.open(QIODevice::WriteOnly); }

    std::string Output()
    {
        // Without the flush, output still held in the writer would be absent from the buffer.
        EXPECT_TRUE(writer.Flush());
        return buffer.data().toStdString();
    }

    // Declared before the writer, which takes its address: the buffer is built first and destroyed
    // last.
    QBuffer buffer;
    CXmlWriter writer{&buffer};
};

// What one call of write puts out.
std::string Written(const std::function<void(CXmlWriter&)>& write)
{
    // Buffer and writer are new for each call, so depth, settings and errors do not carry over
    // from one case to the next.
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    CXmlWriter writer(&out);
    write(writer);
    EXPECT_TRUE(writer.Flush());
    return out.data().toStdString();
}

TEST_F(WriterFixture, EscapesTextToPureAscii)
{
    // References are decimal code points. U+1F600 is stored as the surrogates D83D and DE00, that
    // is 65536 + 61 * 1024 + 512 = 128512, and comes out as one reference. Either half alone is
    // dropped, as are the controls and non-characters that XML 1.0 does not allow.
    const struct
    {
        const char* name;
        QString text;
        const char* escaped;
    } cases[] = {
        {"markup", QStringLiteral("a&b<c>d\"e"), "a&amp;b&lt;c&gt;d&quot;e"},
        {"apostrophe and TAB stay", QStringLiteral("it's\there"), "it's\there"},
        {"CR LF stay on one line", QStringLiteral("a\r\nb"), "a&#13;&#10;b"},
        {"Latin-1", QStringLiteral("caf\u00e9"), "caf&#233;"},
        {"BMP", QStringLiteral("\u20ac5"), "&#8364;5"},
        {"outside the BMP is one code point", QString::fromUtf8("\xf0\x9f\x98\x80"), "&#128512;"},
        {"DEL is a character", QStringLiteral("\x7f"), "\x7f"},
        {"controls XML cannot carry",
         QStringLiteral("a\x01\x08\x0b\x0c\x0e\x1f"
                        "b"),
         "ab"},
        {"NUL", QString(QChar(0)) + u'x', "x"},
        {"lone high surrogate", QString(QChar(0xD83D)) + u'x', "x"},
        {"lone low surrogate", QString(QChar(0xDE00)) + u'x', "x"},
        {"non-characters", QString(QChar(0xFFFE)) + QChar(0xFFFF) + u'x', "x"},
        {"last code point", QString::fromUcs4(U"\U0010FFFF"), "&#1114111;"},
    };
    // No element is open, so the output is the escaped text with nothing around it.
    for (const auto& c : cases)
        EXPECT_EQ(Written([&](CXmlWriter& w) { w.WriteEscaped(c.text); }), c.escaped) << c.name;
}

TEST_F(WriterFixture, TabInAttributeIsAReference)
{
    writer.SetIndent(false);
    writer.StartElement(u"a");
    // In an attribute a parser would turn a literal tab into a blank, so it has to be a reference
    // there, unlike in plain text. The apostrophe can stay because the value stands in double
    // quotes.
    writer.WriteAttribute(u"v", u"x\ty'z");
    writer.CloseStartTag(true);
    EXPECT_EQ(Output(), "<a v=\"x&#9;y'z\"/>");
}

TEST_F(WriterFixture, IndentsOneTabPerOpenElement)
{
    // A line break comes before each tag, not after it. The declaration brings its own, which
    // leaves an empty line ahead of the root element, and the file ends in a line break only
    // through the NewLine call at the end.
    writer.WriteDeclaration();
    writer.StartElement(u"project");
    writer.WriteIntAttribute(u"version", 2);
    writer.CloseStartTag(false);
    writer.StartElement(u"task");
    writer.CloseStartTag(true);
    writer.StartElement(u"note");
    writer.CloseStartTag(false);
    // Text gets a line of its own too, at two tabs since project and note are open. Its own line
    // break becomes a reference, so it cannot be confused with the indentation.
    writer.WriteText(u"two\nlines");
    writer.EndElement(u"note");
    writer.EndElement(u"project");
    writer.NewLine();
    EXPECT_EQ(writer.GetDepth(), 0);
    EXPECT_EQ(Output(), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                        "\n<project version=\"2\">"
                        "\n\t<task/>"
                        "\n\t<note>"
                        "\n\t\ttwo&#10;lines"
                        "\n\t</note>"
                        "\n</project>\n");
}

TEST_F(WriterFixture, IndentOffIsOneLine)
{
    // Without indent the line break ahead of the first tag goes as well.
    writer.SetIndent(false);
    writer.SetAttributesOnOwnLines(true); // no effect without indent
    writer.StartElement(u"a");
    writer.WriteAttribute(u"x", u"1");
    writer.WriteAttribute(u"y", u"2");
    writer.CloseStartTag(false);
    writer.StartElement(u"b");
    writer.CloseStartTag(true);
    writer.WriteText(u"t");
    writer.EndElement(u"a");
    EXPECT_EQ(Output(), "<a x=\"1\" y=\"2\"><b/>t</a>");
}

TEST_F(WriterFixture, AttributesOnOwnLines)
{
    writer.SetAttributesOnOwnLines(true);
    writer.StartElement(u"a");
    writer.WriteAttribute(u"x", u"1");
    // The start tag of a is still open here; starting a child closes it with > without a call of
    // CloseStartTag. Attributes stand one tab deeper than their element, so x has one tab and y
    // two.
    writer.StartElement(u"b");
    writer.WriteAttribute(u"y", u"2");
    writer.CloseStartTag(true);
    writer.EndElement(u"a");
    EXPECT_EQ(Output(), "\n<a\n\tx=\"1\"\n\t<b\n\t\ty=\"2\"/>\n</a>");
}

// Numbers and dates, written without escaping, come out as any attribute
// does: on their own lines, and under a name from outside ASCII.
TEST(XmlWriter, NumbersAndDatesWriteAsAnyAttribute)
{
    const COleDateTime date(2024, 3, 5, 8, 0, 0);
    for (const bool ownLines : {false, true}) {
        // The second name has a letter outside ASCII, so it cannot be written by simply narrowing
        // its characters.
        for (const QStringView name : {QStringView(u"n"), QStringView(u"Dauer\u00e9")}) {
            SCOPED_TRACE(ownLines);
            // Both attributes get the same name, which no parser would accept, but here only the
            // bytes of the two outputs are compared.
            const auto typed = Written([&](CXmlWriter& w) {
                w.SetAttributesOnOwnLines(ownLines);
                w.StartElement(u"e");
                w.WriteIntAttribute(name, -42);
                w.WriteDateTimeAttribute(name, date);
                w.CloseStartTag(true);
            });
            const auto plain = Written([&](CXmlWriter& w) {
                w.SetAttributesOnOwnLines(ownLines);
                w.StartElement(u"e");
                w.WriteAttribute(name, u"-42");
                // The text form of the date above: minutes are the last part, and seconds are left
                // out.
                w.WriteAttribute(name, u"2024-03-05T08:00");
                w.CloseStartTag(true);
            });
            EXPECT_EQ(typed, plain);
        }
    }
}

// A name narrowed to ASCII by its owner writes what the same name as text
// writes, value by value, on one line and on own lines; and an ASCII value
// is escaped where any value would be.
TEST(XmlWriter, AsciiNamesAndValuesWriteAsAnyAttribute)
{
    // One name in two types; the type picks the overload of each write function, and the output
    // must not depend on it.
    const QLatin1StringView ascii("Start");
    const QStringView text(u"Start");
    const CCurrencyFormat money;
    // Each entry makes the same write with either form of the name, chosen by the flag. A new
    // attribute type with both overloads belongs in this list.
    const std::function<void(CXmlWriter&, bool)> writes[] = {
        [&](CXmlWriter& w, bool narrowed) {
            // The value needs escaping in three ways, so a narrowed name must not lead to a value
            // written unescaped.
            narrowed ? w.WriteAttribute(ascii, u"a\u00e9&\n") : w.WriteAttribute(text, u"a\u00e9&\n");
        },
        [&](CXmlWriter& w, bool narrowed) {
            narrowed ? w.WriteIntAttribute(ascii, INT_MIN) : w.WriteIntAttribute(text, INT_MIN);
        },
        [&](CXmlWriter& w, bool narrowed) {
            narrowed ? w.WriteUnsignedAttribute(ascii, 4294967295u)
                     : w.WriteUnsignedAttribute(text, 4294967295u);
        },
        [&](CXmlWriter& w, bool narrowed) {
            narrowed ? w.WriteBoolAttribute(ascii, false) : w.WriteBoolAttribute(text, false);
        },
        [&](CXmlWriter& w, bool narrowed) {
            const int packed = CPackedDuration(480, DurationUnit::ElapsedHours, true).Packed();
            narrowed ? w.WriteDurationAttribute(ascii, packed) : w.WriteDurationAttribute(text, packed);
        },
        [&](CXmlWriter& w, bool narrowed) {
            narrowed ? w.WriteCurrencyAttribute(ascii, COleCurrency(12345000), money)
                     : w.WriteCurrencyAttribute(text, COleCurrency(12345000), money);
        },
        [&](CXmlWriter& w, bool narrowed) {
            // The date appears twice in a row, so a repeated value is covered too; the null and
            // invalid dates have words in place of digits.
            for (const COleDateTime& date :
                 {COleDateTime(2024, 3, 5, 8, 0, 0), COleDateTime(2024, 3, 5, 8, 0, 0), COleDateTime::Null(),
                  COleDateTime::Invalid()})
                narrowed ? w.WriteDateTimeAttribute(ascii, date) : w.WriteDateTimeAttribute(text, date);
        },
    };
    for (const bool ownLines : {false, true}) {
        for (size_t i = 0; i < std::size(writes); ++i) {
            SCOPED_TRACE(testing::Message() << "write " << i << (ownLines ? " on own lines" : ""));
            // Runs entry i on a fresh writer with the current layout, so the two results differ
            // only in the type of the name.
            const auto written = [&](bool narrowed) {
                return Written([&](CXmlWriter& w) {
                    w.SetAttributesOnOwnLines(ownLines);
                    w.StartElement(u"e");
                    writes[i](w, narrowed);
                    w.CloseStartTag(true);
                });
            };
            EXPECT_EQ(written(true), written(false));
        }
    }
    // Expected text for ASCII values. The literal with the control is split because the b after
    // \x01 would count as another hex digit.
    const struct
    {
        const char* name;
        const char* value;
        const char* written;
    } values[] = {
        {"digits and separators", "12,7;3", "12,7;3"},
        {"empty", "", ""},
        {"entities", "a&b<c>\"", "a&amp;b&lt;c&gt;&quot;"},
        {"tab and line break", "a\tb\n", "a&#9;b&#10;"},
        {"control dropped",
         "a\x01"
         "b",
         "ab"},
        {"delete", "a\x7f", "a\x7f"},
    };
    for (const auto& value : values) {
        SCOPED_TRACE(value.name);
        const QLatin1StringView given(value.value);
        // The leading blank belongs to the attribute: it separates it from whatever stands before
        // it, even with no element open.
        EXPECT_EQ(Written([&](CXmlWriter& w) { w.WriteAsciiAttribute(QLatin1StringView("v"), given); }),
                  std::string(" v=\"") + value.written + '"');
        // The check above fixes the text; this one ties it to what WriteAttribute gives for the
        // same value.
        EXPECT_EQ(Written([&](CXmlWriter& w) { w.WriteAsciiAttribute(QLatin1StringView("v"), given); }),
                  Written([&](CXmlWriter& w) { w.WriteAttribute(u"v", QString(given)); }));
    }
}

TEST_F(WriterFixture, SimpleAttributes)
{
    static constexpr QStringView words[] = {u"left", u"center", u"right"};
    writer.SetIndent(false);
    writer.StartElement(u"e");
    writer.WriteIntAttribute(u"min", INT_MIN);
    writer.WriteIntAttribute(u"zero", 0);
    writer.WriteBoolAttribute(u"on", true);
    writer.WriteBoolAttribute(u"off", false);
    EXPECT_TRUE(writer.WriteEnumAttribute(u"align", 2, words));
    // An index without a word returns false and writes nothing: neither below, past nor list
    // appears in the expected output. The valid indexes here are 0 to 2, and an empty list has
    // none.
    EXPECT_FALSE(writer.WriteEnumAttribute(u"below", -1, words));
    EXPECT_FALSE(writer.WriteEnumAttribute(u"past", 3, words));
    EXPECT_FALSE(writer.WriteEnumAttribute(u"list", 1, QStringList()));
    writer.CloseStartTag(true);
    EXPECT_EQ(Output(), "<e min=\"-2147483648\" zero=\"0\" on=\"yes\" off=\"no\" align=\"right\"/>");
}

TEST_F(WriterFixture, TypedAttributesInFileForms)
{
    // Numbers behind the less obvious forms: doubles are rounded to four decimals, so 1.23456
    // gives 1.2346. Lengths have 20 units to the point, so 1440 gives 72pt and 25 gives 1.25pt. A
    // size below zero is a percentage written without its sign, whereas a percent attribute keeps
    // it. Currency counts ten-thousandths, and 12345000 gives 1234.5000.
    const struct
    {
        std::function<void(CXmlWriter&)> write;
        const char* text;
    } cases[] = {
        {[](CXmlWriter& w) { w.WriteDoubleAttribute(u"v", 8.0); }, "8"},
        {[](CXmlWriter& w) { w.WriteDoubleAttribute(u"v", 0.25); }, "0.25"},
        {[](CXmlWriter& w) { w.WriteDoubleAttribute(u"v", -1.5); }, "-1.5"},
        {[](CXmlWriter& w) { w.WriteDoubleAttribute(u"v", 1.23456); }, "1.2346"},
        {[](CXmlWriter& w) { w.WriteMeasureAttribute(u"v", 1440); }, "72pt"},
        {[](CXmlWriter& w) { w.WriteMeasureAttribute(u"v", 25); }, "1.25pt"},
        {[](CXmlWriter& w) { w.WriteSizeAttribute(u"v", -50); }, "50%"},
        {[](CXmlWriter& w) { w.WriteSizeAttribute(u"v", 0); }, "0pt"},
        {[](CXmlWriter& w) { w.WritePercentAttribute(u"v", -5); }, "-5%"},
        {[](CXmlWriter& w) {
             // 2400 minutes at the default 8 hours, or 480 minutes, a day make 5 days.
             w.WriteDurationAttribute(u"v", CPackedDuration(2400, DurationUnit::Days).Packed());
         },
         "5d"},
        {[](CXmlWriter& w) {
             // Elapsed hours have 60 minutes, so 480 make 8; the e marks elapsed time and the
             // question mark an estimate.
             w.WriteDurationAttribute(u"v", CPackedDuration(480, DurationUnit::ElapsedHours, true).Packed());
         },
         "8eh?"},
        {[](CXmlWriter& w) { w.WriteCurrencyAttribute(u"v", COleCurrency(12345000), CCurrencyFormat()); },
         "1234.5000"},
        {[](CXmlWriter& w) { w.WriteDateTimeAttribute(u"v", COleDateTime(2024, 3, 5, 8, 0, 0)); },
         "2024-03-05T08:00"},
        {[](CXmlWriter& w) { w.WriteDateTimeAttribute(u"v", COleDateTime::Null()); }, "NA"},
        {[](CXmlWriter& w) { w.WriteDateTimeAttribute(u"v", COleDateTime::Invalid()); }, "invalid"},
        {[](CXmlWriter& w) { w.WriteDateAttribute(u"v", COleDateTime(2024, 3, 5, 8, 0, 0)); }, "2024-03-05"},
        {[](CXmlWriter& w) { w.WriteTimeAttribute(u"v", COleDateTime(2024, 3, 5, 8, 0, 0)); }, "08:00"},
        {[](CXmlWriter& w) { w.WriteTimeAttribute(u"v", COleDateTime(1.0)); }, "24:00"},
        {[](CXmlWriter& w) { w.WriteColorAttribute(u"v", kColorNone); }, "none"},
        {[](CXmlWriter& w) { w.WriteColorAttribute(u"v", kColorDefault); }, "default"},
        {[](CXmlWriter& w) { w.WriteColorAttribute(u"v", MakeRgb(255, 0, 0)); }, "red"},
        {[](CXmlWriter& w) { w.WriteColorAttribute(u"v", MakeRgb(1, 2, 3)); }, "#010203"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Written(c.write), std::string(" v=\"") + c.text + '"');
}

// Dates are written straight from their parts: the same text as the
// file template gives, over the years a date holds and times that round.
TEST(XmlWriter, DateTimesMatchTheFileTemplate)
{
    // The values include years with three digits and a time less than a second before midnight:
    // 0.99999 of a day is 86399.1 seconds. Before day zero the fraction still counts forward from
    // midnight, so 7:05 on 29 December 1899 is about -1.2951. The last value lies before the year
    // 100, where both ways must agree as well.
    const COleDateTime dates[] = {
        COleDateTime(100, 1, 1, 0, 0, 0),
        COleDateTime(999, 12, 31, 23, 59, 0),
        COleDateTime(1899, 12, 30, 0, 0, 0),
        COleDateTime(1899, 12, 29, 7, 5, 0),
        COleDateTime(2024, 2, 29, 17, 30, 0),
        COleDateTime(9999, 12, 31, 23, 59, 59),
        COleDateTime(45000.99999),
        COleDateTime(-700000.25),
    };
    for (const COleDateTime& date : dates) {
        std::string expected;
        const std::string written = Written([&](CXmlWriter& w) {
            // The expected text comes from the date format of the writer under test, which exists
            // only inside the callback, so it is handed out through a captured variable.
            expected = " v=\"" +
                       w.GetDateFormat().FormatDateTime(date, DateTimeCodes::FileDateTime).toStdString() +
                       '"';
            w.WriteDateTimeAttribute(u"v", date);
        });
        EXPECT_EQ(written, expected) << date.m_dt;
    }
}

TEST_F(WriterFixture, WriteIsVerbatim)
{
    writer.SetIndent(false);
    writer.StartElement(u"a");
    writer.CloseStartTag(false);
    // The markup, the single quotes and the two UTF-8 bytes of the letter pass through as they
    // are. Output is therefore ASCII and well-formed only as far as the caller's text is.
    writer.Write("<kept x='1'>\xc3\xa9</kept>");
    writer.EndElement(u"a");
    EXPECT_EQ(Output(), "<a><kept x='1'>\xc3\xa9</kept></a>");
}

TEST(XmlWriter, FirstWriteErrorSticks)
{
    // The device's limit of 100 is below the 200 characters of the attribute, so the output cannot
    // fit.
    FailingDevice device(100);
    CXmlWriter writer(&device);
    writer.StartElement(u"a");
    writer.WriteAttribute(u"text", QString(200, u'x'));
    writer.CloseStartTag(true);
    // The results of the calls before are not checked, because a write may only reach the writer's
    // own buffer; by the flush the failure has to show.
    EXPECT_FALSE(writer.Flush());
    EXPECT_TRUE(writer.HasError());
    EXPECT_EQ(writer.ErrorString().toStdString(), "No space left on device");
    // Once an error is set, later writes and flushes keep returning false, so a caller may check
    // just once at the end.
    EXPECT_FALSE(writer.NewLine());
    EXPECT_FALSE(writer.Flush());
}

TEST(XmlWriter, LargeOutputReachesTheDeviceAndAnErrorStopsIt)
{
    FailingDevice device(50000);
    CXmlWriter writer(&device);
    bool ok = true;
    // The full loop would write at least 10000 * 9 = 90000 bytes, more than the limit of 50000. No
    // flush is called, so ok turns false only if the writer empties its buffer along the way and
    // reports the failure from WriteText.
    for (int i = 0; i < 10000 && ok; ++i)
        ok = writer.WriteText(u"some text");
    EXPECT_FALSE(ok) << "the writer passes full buffers on and sees the failure while writing";
    EXPECT_TRUE(writer.HasError());
}

TEST(XmlWriter, ClosedDeviceIsAnError)
{
    // The buffer is not opened, so the device refuses the line break once the flush passes it on.
    // Only the presence of an error text is checked, not its wording.
    QBuffer closed;
    CXmlWriter writer(&closed);
    writer.NewLine();
    EXPECT_FALSE(writer.Flush());
    EXPECT_FALSE(writer.ErrorString().isEmpty());
}

} // namespace
