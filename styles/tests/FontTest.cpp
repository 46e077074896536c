// Text fonts, font sets and field sets.
#include "styles/FieldSet.h"
#include "styles/FontSet.h"
#include "styles/TextFont.h"

#include "model/fields/TextFieldList.h"
#include "model/project/ProjectLocale.h"

#include "StyleTestSupport.h"

namespace {

// Text fonts are checked through XML, CSS and RTF, and font and field sets through the positions
// they hand out. A font is a face name, a size and one style byte; sizes in points are held as
// negative numbers, so -8 is written as 8pt. The larger checks run tables of cases through the
// same assertions, with the case name traced so that a failure points at its row. Reading goes
// through a small handler whose font may be filled beforehand, which shows what an absent or
// refused attribute leaves alone.
class Font : public StyleTest
{
};

// With all false, values equal to the default font's are left out, so a default font gives a bare
// element.
QString WriteFont(const CTextFont& font, bool all)
{
    return WriteText([&](CXmlWriter& writer) {
        writer.StartElement(u"f");
        font.WriteXml(writer, all);
        writer.CloseStartTag(true);
    });
}

// The attributes are read into the font as it stands, without a reset, so a test can preset values
// and see which of them survive.
struct FontReader : CXmlHandler
{
    CTextFont font;
    void Begin(CXmlReader& reader) override { font.ReadXml(reader); }
};

TEST_F(Font, Attributes)
{
    EXPECT_EQ(WriteFont(CTextFont(), false), "<f/>");
    EXPECT_EQ(
        WriteFont(CTextFont(), true),
        R"(<f font-name="Arial" font-size="8pt" bold="no" italic="no" strikeout="no" underline="no" orient="normal"/>)");
    // Every value differs from the default, so nothing is left out of the short form and the read
    // back covers each attribute.
    const CTextFont busy(QStringLiteral("Courier New"), -11,
                         CTextFont::PackFontStyle(true, true, true, true, 2));
    EXPECT_EQ(
        WriteFont(busy, false),
        R"(<f font-name="Courier New" font-size="11pt" bold="yes" italic="yes" strikeout="yes" underline="yes" orient="bottomtop"/>)");

    FontReader reader;
    ASSERT_TRUE(ReadText(reader, WriteFont(busy, false)));
    EXPECT_EQ(reader.font, busy);
}

TEST_F(Font, ReadingLeavesWhatIsNotStated)
{
    // The preset style 0x09 is bold (1) plus underline (8). Fractions are cut, not rounded: 10.5
    // points give 10, and 5 mm, about 14.17 points, give 14. A refused size or an unknown
    // orientation word leaves the preset value.
    const struct
    {
        const char* name;
        const char* text;
        int size;
        int style;
    } cases[] = {
        {"12 points", R"(<f font-size="12pt"/>)", -12, 0x09},
        {"10.5 points truncate", R"(<f font-size="10.5pt"/>)", -10, 0x09},
        {"bold only", R"(<f bold="yes"/>)", -8, 0x09 | 1},
        {"underline off", R"(<f underline="no"/>)", -8, 0x01},
        {"orientation", R"(<f orient="topbottom"/>)", -8, 0x19},
        {"orientation word with capital", R"(<f orient="TopBottom"/>)", -8, 0x09},
        {"no size", R"(<f font-size="0pt"/>)", -8, 0x09},
        {"negative size", R"(<f font-size="-12pt"/>)", -8, 0x09},
        {"huge size", R"(<f font-size="5000pt"/>)", -8, 0x09},
        {"size in millimetres", R"(<f font-size="5mm"/>)", -14, 0x09},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FontReader reader;
        reader.font.Set(QStringLiteral("Tahoma"), -8, 0x09);
        ASSERT_TRUE(ReadText(reader, QString::fromUtf8(c.text)));
        EXPECT_EQ(reader.font.GetFaceName(), "Tahoma");
        EXPECT_EQ(reader.font.GetSize(), c.size);
        EXPECT_EQ(reader.font.GetStyle(), c.style);
    }
}

TEST_F(Font, StyleByte)
{
    // Bold 1, underline 8 and orientation 1 as 0x10 add up to 0x19.
    EXPECT_EQ(CTextFont::PackFontStyle(true, false, true, false, 1), 0x19);
    bool bold, italic, underline, strikeout;
    int orientation = 0;
    CTextFont::UnpackFontStyle(0x30 | 0x04, bold, italic, underline, strikeout, orientation);
    EXPECT_EQ(orientation, CTextFont::TopBottom); // bit 4 wins
    EXPECT_TRUE(strikeout);
    EXPECT_FALSE(bold || italic || underline);
    CTextFont font;
    font.SetStyle(0x0F);
    // Only the orientation bits change: 0x0F keeps its four style bits and gains 0x20.
    font.SetRotation(CTextFont::BottomTop);
    EXPECT_EQ(font.GetStyle(), 0x2F);
    EXPECT_EQ(font.GetRotation(), CTextFont::BottomTop);
}

TEST_F(Font, FaceNameFromAFileIsBounded)
{
    // A name is held to 31 UTF-16 units, so nine of the 40 letters are cut.
    const QString longName = QString(40, u'x');
    FontReader reader;
    ASSERT_TRUE(ReadText(reader, QStringLiteral(R"(<f font-name="%1"/>)").arg(longName)));
    EXPECT_EQ(reader.font.GetFaceName(), QString(31, u'x'));
    // A surrogate pair across the bound goes as a whole.
    const QString pair = QString(30, u'y') + QString::fromUcs4(U"\U0001F600");
    // The pair takes units 31 and 32. Cutting at 31 would leave half a character, so the name
    // stops at 30.
    EXPECT_EQ(CTextFont::BoundedFaceName(pair), QString(30, u'y'));
}

TEST_F(Font, CssAndRtf)
{
    // RTF counts sizes in half points, hence \fs16 for 8 points. Characters that could end the CSS
    // value or the markup around it are dropped from the name, and a name with nothing left falls
    // back to Arial.
    const struct
    {
        const char* name;
        CTextFont font;
        const char* css;
        const char* rtf;
    } cases[] = {
        {"default", CTextFont(), "8pt Arial", "\\fs16"},
        {"bold 10 points", CTextFont(QStringLiteral("Arial"), -10, 1), "bold 10pt Arial", "\\fs20\\b"},
        {"every style", CTextFont(QStringLiteral("Times New Roman"), -12, 0x0F),
         "italic bold 12pt Times New Roman; text-decoration: underline line-through",
         "\\fs24\\i\\b\\ul\\strike"},
        {"struck out", CTextFont(QStringLiteral("Arial"), -9, 4), "9pt Arial; text-decoration: line-through",
         "\\fs18\\strike"},
        {"digits are quoted", CTextFont(QStringLiteral("Font 2"), -8, 0), "8pt 'Font 2'", "\\fs16"},
        {"markup is filtered", CTextFont(QStringLiteral("A</style><script>x"), -8, 0), "8pt Astylescriptx",
         "\\fs16"},
        {"quotes and semicolons are filtered", CTextFont(QStringLiteral("a\"; color:red; b'"), -8, 0),
         "8pt a colorred b", "\\fs16"},
        {"nothing left", CTextFont(QStringLiteral("<>{};"), -8, 0), "8pt Arial", "\\fs16"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.font.GetCssStyle(), QString::fromUtf8(c.css));
        EXPECT_EQ(c.font.GetRtfCodes(), QString::fromUtf8(c.rtf));
    }
    // Braces and backslashes are escaped, the semicolon that would end a font table entry is
    // dropped, and the accented letter becomes its code with ? as the fallback.
    EXPECT_EQ(CTextFont(QStringLiteral("a{b}\\c;d\u00e9"), -8, 0).GetRtfFaceName(), "a\\{b\\}\\\\cd\\u233?");
}

TEST_F(Font, FontSetFindsExactly)
{
    CFontSet fonts;
    EXPECT_EQ(fonts.FindOrAddFont(QStringLiteral("Arial"), -8, 0), 0);
    EXPECT_EQ(fonts.FindOrAddFont(QStringLiteral("arial"), -8, 0), 1);
    EXPECT_EQ(fonts.FindOrAddFont(QStringLiteral("Arial"), -8, 0), 0);
    EXPECT_EQ(fonts.FindOrAddFont(QStringLiteral("Arial"), -8, 1), 2);
    // AddFont appends without a search, so an equal font gets a second position.
    EXPECT_EQ(fonts.AddFont(QStringLiteral("Arial"), -8, 0), 3);
    EXPECT_EQ(fonts.GetFont(2), CTextFont(QStringLiteral("Arial"), -8, 1));
    EXPECT_EQ(fonts.GetFont(9), CTextFont());
}

TEST_F(Font, FieldSetEntries)
{
    // The number fills the low nine bits, the flag is 0x200 and the format starts at 0x400: 14 +
    // 0x200 + 3 * 0x400 = 0xE0E.
    EXPECT_EQ(MakeFieldId(14, 3, true), 0xE0Eu);
    // 519 is masked to nine bits, so a number that is too large cannot spill into the flag.
    EXPECT_EQ(FieldNumberOf(MakeFieldId(512 + 7, 0, false)), 7);
    EXPECT_EQ(FieldFormatOf(MakeFieldId(5, 1062, false)), 1062);

    CFieldSet fields;
    // An entry is reused only if number, format, title with its case, and flag all match.
    EXPECT_EQ(fields.AddField(5, 2, QStringLiteral("T"), false), 0);
    EXPECT_EQ(fields.AddField(5, 2, QStringLiteral("T"), false), 0);
    EXPECT_EQ(fields.AddField(5, 2, QStringLiteral("T"), true), 1);
    EXPECT_EQ(fields.AddField(5, 2, QStringLiteral("t"), false), 2);
    EXPECT_EQ(fields.GetSize(), 3);
    EXPECT_TRUE(fields.GetFieldFlag(1));
    EXPECT_EQ(fields.GetFieldFormat(2), 2);
    EXPECT_EQ(fields.GetTitleAt(2), "t");
    // The project model writes a task's texts from the same entries.
    const CTextFieldList entries = TextFieldsOf(fields);
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[1].field, 5);
    EXPECT_EQ(entries[1].format, 2);
    EXPECT_TRUE(entries[1].titleAfter);
    EXPECT_EQ(entries[2].title, "t");
    EXPECT_EQ(fields.GetFieldNumber(7), 0); // outside the set
    EXPECT_TRUE(fields.GetTitle(-1).isEmpty());
    fields.RemoveAll();
    EXPECT_EQ(fields.GetSize(), 0);

    GetFieldTable().FillAllFieldsSet(fields); // the catalogue fills a field set directly
    EXPECT_GT(fields.GetSize(), 100);
    // Adding the first catalogue entry again must find position 0, so filled entries are found
    // like added ones.
    EXPECT_EQ(fields.AddField(fields.GetFieldNumber(0), fields.GetFieldFormat(0), QString(), false), 0);
}

} // namespace
