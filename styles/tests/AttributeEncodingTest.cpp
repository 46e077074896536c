// The attribute encodings shared by every style, through a border edge:
// colour, length and size texts as files may hold them.
#include "styles/BorderEdgeStyle.h"

#include "model/format/Colors.h"
#include "styles/StyleAttributes.h"

#include "StyleTestSupport.h"

namespace {

using E = CBorderEdgeStyle;

class AttributeEncoding : public StyleTest
{
};

constexpr int kUnchanged = 7; // every value starts here; a text that does not read leaves it

// Reads one attribute per case into an edge whose values are all kUnchanged. A value that cannot
// be read is not a parse error: ReadText must still succeed and the old value must stay.
TEST_F(AttributeEncoding, TextsFromFiles)
{
    const struct
    {
        const char* name;
        const char* attribute;
        const char* text;
        // Lengths are twips, 20 to the point and 1440 to the inch: 3pt is 60, and 10 mm is 10 /
        // 25.4 * 1440 = 566.9, rounded to 567. A size in percent is stored negated, 25% as -25,
        // which is why negative texts are refused. Colours keep red in the low byte, so red is
        // 0x0000FF and #ff8000 is 0x0080FF.
        int expected;
    } cases[] = {
        {"colour name", "color", "red", 0x0000FF},
        {"colour name in capitals", "color", "DarkBlue", static_cast<int>(MakeRgb(0, 0, 0x8B))},
        {"colour hex lower case", "color", "#ff8000", static_cast<int>(MakeRgb(0xFF, 0x80, 0))},
        {"colour none", "color", "none", -1},
        {"colour default", "color", "default", static_cast<int>(kColorDefault)},
        {"colour five digits", "color", "#12345", kUnchanged},
        {"colour seven digits", "color", "#1234567", kUnchanged},
        {"colour not hex", "color", "#12345G", kUnchanged},
        {"colour unknown name", "color", "reddish", kUnchanged},
        {"colour empty", "color", "", kUnchanged},
        {"colour number", "color", "255", kUnchanged},
        {"length points", "width", "3pt", 60},
        {"length inches", "width", "1in", 1440},
        {"length inch mark", "width", "0.5&quot;", 720},
        {"length centimetres", "width", "2.54cm", 1440},
        {"length millimetres", "width", "10MM", 567},
        {"length fraction of a twip", "width", "0.03pt", 1},
        {"length bare number in inches", "width", "2", 2880},
        {"length unknown unit", "width", "3px", kUnchanged},
        {"length no number", "width", "pt", kUnchanged},
        {"length empty", "width", "", kUnchanged},
        {"length too large", "width", "9999999999pt", kUnchanged},
        {"size percent", "depth", "25%", -25},
        {"size bare number is a percentage", "depth", "50", -50},
        {"size length", "depth", "3pt", 60},
        {"size zero", "depth", "0pt", 0},
        {"size percent over 100", "depth", "150%", kUnchanged},
        {"size negative length", "depth", "-3pt", kUnchanged},
        {"size negative percent", "depth", "-5%", kUnchanged},
        {"word", "style", "dashdot", 3},
        {"word with a capital", "style", "Dashdot", kUnchanged},
        {"word unknown", "style", "wavy", kUnchanged},
    };
    // Runs parallel to names below; both must keep the same order, since the check pairs them by
    // position.
    const int indexes[] = {E::Color, E::Width, E::Depth, E::Style};
    const char* names[] = {"color", "width", "depth", "style"};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CBorderEdgeStyle edge;
        for (int i = 0; i < E::AttrCount; ++i)
            edge.SetValue(i, kUnchanged);
        ASSERT_TRUE(ReadText(edge, QStringLiteral(R"(<border_edge %1="%2"/>)")
                                       .arg(QLatin1StringView(c.attribute), QString::fromUtf8(c.text))));
        // Checks all four attributes in every case, so a text that spills into a neighbouring
        // attribute fails too.
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(edge.Value(indexes[k]), qstrcmp(names[k], c.attribute) == 0 ? c.expected : kUnchanged)
                << names[k];
    }
}

// Writes without a base, so black appears in the text even though it is an edge's default colour.
// 0x010203 has no name and is written with red first: its low byte 03 leads, giving #030201.
TEST_F(AttributeEncoding, SpecialColoursRoundTripAsWords)
{
    const struct
    {
        int color;
        const char* text;
    } cases[] = {{-1, "none"},
                 {static_cast<int>(kColorDefault), "default"},
                 {0, "black"},
                 {0x00FFFF, "yellow"},
                 {0x010203, "#030201"}};
    for (const auto& c : cases) {
        CBorderEdgeStyle edge;
        edge.SetValue(E::Color, c.color);
        const QString text = WriteStyle<E>(edge, nullptr);
        EXPECT_TRUE(text.contains(QStringLiteral(R"(color="%1")").arg(QLatin1StringView(c.text))))
            << text.toStdString();
        CBorderEdgeStyle read;
        // A new edge is already black, so without this other start colour the case for 0 would
        // pass even if nothing were read.
        read.SetValue(E::Color, 0x123456);
        ASSERT_TRUE(ReadText(read, text));
        EXPECT_EQ(read.Value(E::Color), c.color);
    }
}

// Field numbers are written as names and read back from them: 29 is Duration and 245 is pStart.
TEST_F(AttributeEncoding, FieldsByName)
{
    const StyleAttribute field{u"field", StyleValue::Field, 0};
    EXPECT_EQ(WriteText([&](CXmlWriter& w) {
                  w.StartElement(u"e");
                  WriteStyleValue(w, field, 29);
                  WriteStyleValue(w, {u"p", StyleValue::Field, 0}, 245);
                  w.CloseStartTag(true);
              }),
              R"(<e field="Duration" p="pStart"/>)");
    struct Reader : CXmlHandler
    {
        // unknown starts at 5 rather than 0 to show that a name without a field leaves the target
        // alone.
        int duration = 0, start = 0, unknown = 5, blank = 0;
        void Begin(CXmlReader& reader) override
        {
            ReadFieldAttribute(reader, u"a", duration);
            ReadFieldAttribute(reader, u"b", start);
            ReadFieldAttribute(reader, u"c", unknown);
            ReadFieldAttribute(reader, u"d", blank);
        }
    } reader;
    // The x delimiter is needed because the text itself contains a closing parenthesis followed by
    // a quote, which would end a plain raw string. The name of field 233 begins with a space, and
    // the space has to survive reading.
    ASSERT_TRUE(ReadText(reader, R"x(<e a="Duration" b="pStart" c="NoSuchField" d=" (Blank)"/>)x"));
    EXPECT_EQ(reader.duration, 29);
    EXPECT_EQ(reader.start, 245);
    EXPECT_EQ(reader.unknown, 5);
    EXPECT_EQ(reader.blank, 233);
}

} // namespace
