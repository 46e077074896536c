// Sheet cell styles: differences, reading over other values, and CSS.
#include "styles/SheetCellStyle.h"

#include "StyleTestSupport.h"

namespace {

class SheetCell : public StyleTest
{
};

CSheetCellStyle BusySheetCell()
{
    CSheetCellStyle style;
    // Heights are negative: -11 is 11 points, as the CSS test shows. The first two flags are bold
    // and italic.
    style.Font().Set(QStringLiteral("Courier New"), -11, CTextFont::PackFontStyle(true, true, false, false, 0));
    style.SetFontColor(MakeRgb(255, 0, 0));
    style.SetFillColor(MakeRgb(0x12, 0x34, 0x56));
    return style;
}

TEST_F(SheetCell, Differences)
{
    // The underline case adds bit 0x08 to the flags already there; setting it alone would clear
    // any bold or italic, which would then count as differences too.
    CheckDifferences<CSheetCellStyle>(
        {
            {"fill only", [](CSheetCellStyle& s) { s.SetFillColor(MakeRgb(255, 255, 0)); },
             R"(<sheetcell id="Critical Task" fill-color="yellow"/>)"},
            {"font colour none", [](CSheetCellStyle& s) { s.SetFontColor(kColorNone); },
             R"(<sheetcell id="Critical Task" font-color="none"/>)"},
            {"underline", [](CSheetCellStyle& s) { s.Font().SetStyle(s.Font().GetStyle() | 0x08); },
             R"(<sheetcell id="Critical Task" underline="yes"/>)"},
            {"face and size",
             [](CSheetCellStyle& s) {
                 s.Font().SetFaceName(QStringLiteral("Tahoma"));
                 s.Font().SetSize(-10);
             },
             R"(<sheetcell id="Critical Task" font-name="Tahoma" font-size="10pt"/>)"},
        },
        BusySheetCell(), u"Critical Task");
}

TEST_F(SheetCell, EqualToBaseWritesNothing)
{
    const CSheetCellStyle style = BusySheetCell();
    EXPECT_EQ(WriteStyle(style, &style, u"x"), "");
    // WriteXml answers whether it wrote an element; an equal style gives false and leaves the text
    // empty.
    EXPECT_FALSE(WriteText([&](CXmlWriter& writer) { EXPECT_FALSE(style.WriteXml(writer, u"x", &style)); })
                     .size());
}

TEST_F(SheetCell, WholeRoundTrip)
{
    EXPECT_EQ(
        WriteStyle<CSheetCellStyle>(CSheetCellStyle(), nullptr),
        R"(<sheetcell font-name="Arial" font-size="8pt" bold="no" italic="no" strikeout="no" underline="no" orient="normal" font-color="black" fill-color="white"/>)");
    CheckWholeRoundTrip(BusySheetCell());
}

// A font back at the defaults, written against a base with another font,
// must say so, or reading it over that base would keep the base's font.
TEST_F(SheetCell, FontBackToDefaultAgainstOtherBase)
{
    const CSheetCellStyle base = BusySheetCell();
    CSheetCellStyle style = base;
    style.Font().SetDefaults();
    const QString text = WriteStyle(style, &base);
    // Strikeout, underline and orientation are the same in both, so they stay out, while bold and
    // italic must be written as "no" to turn the base's off.
    EXPECT_EQ(text, R"(<sheetcell font-name="Arial" font-size="8pt" bold="no" italic="no"/>)");
    CSheetCellStyle read = base;
    ASSERT_TRUE(ReadText(read, text));
    EXPECT_TRUE(read.IsEqual(style));
}

TEST_F(SheetCell, CopyKeepsFontHeight)
{
    CSheetCellStyle style;
    style.SetFontHeight(-13);
    // CopyFrom takes the font but not the height, so -13 stays until UpdateFontHeight works it out
    // again.
    style.CopyFrom(BusySheetCell());
    EXPECT_TRUE(style.IsEqual(BusySheetCell()));
    EXPECT_EQ(style.GetFontHeight(), -13);
    style.UpdateFontHeight(96);
    // 11 * 96 / 72 is 14.67; the fraction is cut off and the sign kept, giving -14.
    EXPECT_EQ(style.GetFontHeight(), -14); // 11 points at 96 dpi, truncated
}

QString Css(const CSheetCellStyle& style, QStringView className)
{
    return WriteText([&](CXmlWriter& writer) { style.WriteCss(writer, className); });
}

TEST_F(SheetCell, CssOfDefaultStyle)
{
    // Plain font properties are left out: a default font is just size and face, while italic and
    // bold come before the size when set. A colour with a name is written by it, one without as #
    // and six digits with red first, as in #123456.
    EXPECT_EQ(Css(CSheetCellStyle(), u".ts3"),
              ".ts3\r\n\t{border:.5pt solid black;\r\n\tfont: 8pt Arial;\r\n\tcolor:black;\r\n\tbackground:white;}");
    EXPECT_EQ(Css(BusySheetCell(), u".ts0"),
              ".ts0\r\n\t{border:.5pt solid black;\r\n\tfont: italic bold 11pt Courier "
              "New;\r\n\tcolor:red;\r\n\tbackground:#123456;}");
}

TEST_F(SheetCell, CssKeepsHostileFaceInsideTheRule)
{
    CSheetCellStyle style;
    // Characters that could close the declaration, the rule or the style element are dropped from
    // the face and the letters kept, which leaves "xstylescript".
    style.Font().SetFaceName(QStringLiteral("x;}</style><script>"));
    const QString css = Css(style, u".ts0");
    EXPECT_EQ(css, ".ts0\r\n\t{border:.5pt solid black;\r\n\tfont: 8pt xstylescript;\r\n\tcolor:black;\r\n\t"
                   "background:white;}");
    style.Font().SetFaceName(QStringLiteral("'\";{}<>"));
    EXPECT_TRUE(Css(style, u".ts0").contains(u"font: 8pt Arial;")); // nothing of it left: the default face
}

} // namespace
