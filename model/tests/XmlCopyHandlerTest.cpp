/*
 * Copies one element out of a parsed document and compares the written bytes with the expected
 * text. Keeper records what it is sent until <keep> starts, then hands the reader over to its copy
 * handler, which writes the subtree through a CXmlWriter into a memory buffer. Input comes from
 * Source, which uses the same writer, or from short literals. Several tests parse a copy again, to
 * show that it is well formed or that a second copy has the same bytes.
 */
#include "model/xml/XmlCopyHandler.h"

#include "model/xml/XmlReader.h"
#include "model/xml/XmlWriter.h"

#include "XmlRecorder.h"

#include <QBuffer>

#include <gtest/gtest.h>

namespace {

// Hands <keep> and all it holds to a copy handler, as a view style keeps
// an element of a later version.
class Keeper : public CXmlRecorder
{
public:
    // The writer got the buffer's address before this body runs, so the buffer has to be open
    // before the first parse writes to it.
    Keeper() : copy(writer) { buffer.open(QIODevice::WriteOnly); }

    void OnStartElement(CXmlReader& reader, QStringView name) override
    {
        CXmlRecorder::OnStartElement(reader, name);
        // The start tag of <keep> is already being delivered to this handler, so it is passed on
        // by hand; the events after it go to the copy handler directly.
        if (name == u"keep") {
            copy.Begin(reader);
            copy.OnStartElement(reader, name);
        }
    }

    std::string Copied()
    {
        // Flushed first, so that the buffer holds whatever the writer still kept back.
        EXPECT_TRUE(writer.Flush());
        return buffer.data().toStdString();
    }

    // Declared in order of dependence: the writer points to the buffer and the copy handler refers
    // to the writer.
    QBuffer buffer;
    CXmlWriter writer{&buffer};
    CXmlCopyHandler copy;
};

QByteArray Source()
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    CXmlWriter writer(&buffer);
    writer.StartElement(u"root");
    writer.CloseStartTag(false);
    writer.StartElement(u"keep");
    writer.WriteAttribute(u"a", u"1");
    // The TAB and the quotes must come out as &#9; and &quot;, since a parser turns a raw TAB in a
    // value into a space.
    writer.WriteAttribute(u"b", u"x\ty \"q\"");
    writer.CloseStartTag(false);
    writer.StartElement(u"child");
    writer.CloseStartTag(false);
    writer.WriteText(u"\n\tlead\nline\t");
    writer.EndElement(u"child");
    writer.StartElement(u"mixed");
    writer.CloseStartTag(false);
    writer.WriteText(u"before");
    writer.StartElement(u"b");
    writer.CloseStartTag(true);
    writer.WriteText(u"after \u00e9");
    writer.EndElement(u"mixed");
    writer.StartElement(u"empty");
    writer.CloseStartTag(true);
    // A text of a lone line feed could be taken for indentation; the copy writes it as &#10;.
    writer.StartElement(u"lf");
    writer.CloseStartTag(false);
    writer.WriteText(u"\n");
    writer.EndElement(u"lf");
    writer.EndElement(u"keep");
    writer.StartElement(u"after");
    writer.CloseStartTag(true);
    writer.EndElement(u"root");
    writer.NewLine();
    EXPECT_TRUE(writer.Flush());
    return buffer.data();
}

TEST(XmlCopyHandler, CopiesASubtreeWithItsTextAndAttributes)
{
    CXmlReader reader;
    Keeper keeper;
    ASSERT_TRUE(reader.Parse(Source(), keeper)) << reader.Context().Text().toStdString();
    EXPECT_EQ(keeper.Copied(), "\n<keep a=\"1\" b=\"x&#9;y &quot;q&quot;\">"
                               "\n\t<child>"
                               "\n\t\t&#10;\tlead&#10;line\t"
                               "\n\t</child>"
                               "\n\t<mixed>"
                               "\n\t\tbefore"
                               "\n\t\t<b/>"
                               "\n\t\tafter &#233;"
                               "\n\t</mixed>"
                               "\n\t<empty/>"
                               "\n\t<lf>"
                               "\n\t\t&#10;"
                               "\n\t</lf>"
                               "\n</keep>");
    // The copy handler popped itself at </keep>: the rest is the parent's again.
    EXPECT_TRUE(keeper.events.contains(QStringLiteral("<after @1")));
    // <child> went to the copy handler, so the parent must not have seen it.
    EXPECT_FALSE(keeper.events.join(u' ').contains(QStringLiteral("<child")));
}

TEST(XmlCopyHandler, CopyOfACopyIsTheSame)
{
    CXmlReader reader;
    Keeper first;
    ASSERT_TRUE(reader.Parse(Source(), first));
    const QByteArray once = QByteArray::fromStdString(first.Copied());
    Keeper second;
    ASSERT_TRUE(reader.Parse(once, second)) << reader.Context().Text().toStdString();
    EXPECT_EQ(second.Copied(), once.toStdString());
}

TEST(XmlCopyHandler, UnindentedSourceKeepsItsText)
{
    CXmlReader reader;
    Keeper keeper;
    // Set before the parse, because the copy is written while the parse runs.
    keeper.writer.SetIndent(false);
    ASSERT_TRUE(reader.Parse("<root><keep><t>\ta&#10;b </t><u>&#9;</u></keep></root>", keeper));
    EXPECT_EQ(keeper.Copied(), "<keep><t>&#9;a&#10;b </t><u>&#9;</u></keep>");
}

// A copy stands in its first file at one depth and in the next at
// another (a box format kept with a view, then saved inside a chart):
// TABs that begin its text are text at either depth.
TEST(XmlCopyHandler, LeadingTabsSurviveACopyPlacedDeeper)
{
    CXmlReader reader;
    Keeper first;
    ASSERT_TRUE(reader.Parse("<keep><t>\t\tx</t><u>\t\n</u></keep>", first));
    const QByteArray once = QByteArray::fromStdString(first.Copied());
    Keeper second;
    // <keep> is the root in the first parse and at depth 3 here.
    ASSERT_TRUE(reader.Parse("<a><b><c>" + once + "</c></b></a>", second));
    EXPECT_EQ(second.Copied(), once.toStdString());
    EXPECT_NE(once.indexOf("&#9;&#9;x"), -1) << once.toStdString();
}

TEST(XmlCopyHandler, NamesFromOutsideAsciiStayNames)
{
    CXmlReader reader;
    Keeper keeper;
    keeper.writer.SetIndent(false);
    // XML allows no character references in names, so these stay UTF-8 in the copy while the
    // value's é becomes &#233;.
    ASSERT_TRUE(
        reader.Parse("<root><keep><\xc3\xa9t\xc3\xa9 pr\xc3\xa8s=\"\xc3\xa9\"/></keep></root>", keeper));
    const std::string copy = keeper.Copied();
    EXPECT_EQ(copy, "<keep><\xc3\xa9t\xc3\xa9 pr\xc3\xa8s=\"&#233;\"/></keep>");
    Keeper again;
    EXPECT_TRUE(reader.Parse(QByteArray::fromStdString(copy), again))
        << reader.Context().Text().toStdString();
}

} // namespace
