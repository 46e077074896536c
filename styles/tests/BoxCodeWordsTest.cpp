// The named codes of a box's border, cells and connector: each is the word
// a view file holds for it, and that word reads back as the same code.
#include "styles/BorderEdgeStyle.h"
#include "styles/BorderStyle.h"
#include "styles/CellStyle.h"
#include "styles/ConnectorStyle.h"

#include "StyleTestSupport.h"

#include <functional>
#include <utility>
#include <vector>

namespace {

class BoxCodeWords : public StyleTest
{
};

// Writes a style holding each code and finds `attribute="word"` in what it
// wrote; reading that back gives the code again.
template <class Style, class Code>
void CheckWords(const std::vector<std::pair<Code, const char*>>& rows, void (Style::*set)(Code),
                Code (Style::*get)() const, QStringView attribute,
                const std::function<QString(const Style&)>& write)
{
    // The style objects are made anew for each row, so no code can carry over from the row before.
    for (const auto& [code, word] : rows) {
        SCOPED_TRACE(word);
        Style style;
        (style.*set)(code);
        // The callback must write the attribute for every code in rows, even one equal to the
        // style's default. A writer that leaves out unchanged values therefore needs a base that
        // differs, or has to write everything.
        const QString text = write(style);
        // The closing quote is part of the search, so path="diagonal" is not found inside
        // path="diagonalstem". The attribute name keeps it apart from crstyle="diagonal".
        EXPECT_TRUE(text.contains(QStringLiteral(R"(%1="%2")").arg(attribute, QLatin1StringView(word))))
            << text.toStdString();
        // Starts from the defaults, so for a code that is itself the default the check of the word
        // above is the one that tells something.
        Style read;
        ASSERT_TRUE(ReadText(read, text));
        EXPECT_TRUE((read.*get)() == code);
    }
}

TEST_F(BoxCodeWords, BorderShapesAndShadows)
{
    // Only differences from the base are written, so the base holds two codes, ellipse and top
    // left, that are missing from the rows below. With a plain border as base, rect and none would
    // equal it and leave no text to find.
    const auto write = [](const CBorderStyle& border) {
        CBorderStyle base;
        base.SetShape(LtBoxShape::Ellipse);
        base.SetShadowDirection(LtShadowDirection::TopLeft);
        return WriteStyle(border, &base);
    };
    // Both template arguments are named because a lambda cannot be matched to the std::function
    // parameter by deduction; once they are given, it converts.
    CheckWords<CBorderStyle, LtBoxShape>({{LtBoxShape::Rectangle, "rect"},
                                          {LtBoxShape::CurvedRectangle, "curved_rect"},
                                          {LtBoxShape::DoubleRectangle, "double_rect"},
                                          {LtBoxShape::DoubleCurvedRectangle, "double_curved_rect"}},
                                         &CBorderStyle::SetShape, &CBorderStyle::GetShape, u"shape", write);
    CheckWords<CBorderStyle, LtShadowDirection>({{LtShadowDirection::None, "none"},
                                                 {LtShadowDirection::BottomLeft, "bottom_left"},
                                                 {LtShadowDirection::BottomRight, "bottom_right"},
                                                 {LtShadowDirection::TopRight, "top_right"}},
                                                &CBorderStyle::SetShadowDirection,
                                                &CBorderStyle::GetShadowDirection, u"shdir", write);
    // The two codes used up by the base above are checked here instead, in a border written whole.
    // startsWith also shows that shape is the first attribute.
    CBorderStyle ellipse;
    ellipse.SetShape(LtBoxShape::Ellipse);
    ellipse.SetShadowDirection(LtShadowDirection::TopLeft);
    const QString whole = WriteStyle<CBorderStyle>(ellipse, nullptr);
    EXPECT_TRUE(whole.startsWith(QStringLiteral(R"(<border shape="ellipse")"))) << whole.toStdString();
    EXPECT_TRUE(whole.contains(QStringLiteral(R"(shdir="top_left")"))) << whole.toStdString();
}

// Written without a base, so every attribute is present and the default shape, none, can be
// checked like the others.
TEST_F(BoxCodeWords, EdgeShapes)
{
    CheckWords<CBorderEdgeStyle, LtEdgeShape>(
        {{LtEdgeShape::None, "none"},
         {LtEdgeShape::Rectangle, "rect"},
         {LtEdgeShape::CurvedRectangle, "curved_rect"},
         {LtEdgeShape::Curve, "curve"},
         {LtEdgeShape::Fillet, "fillet"},
         {LtEdgeShape::Triangle, "triangle"},
         {LtEdgeShape::RisingSlope, "rising_slope"},
         {LtEdgeShape::FallingSlope, "falling_slope"},
         {LtEdgeShape::Cracker, "cracker"},
         {LtEdgeShape::SplitCracker, "split_cracker"}},
        &CBorderEdgeStyle::SetShape, &CBorderEdgeStyle::GetShape, u"shape",
        [](const CBorderEdgeStyle& edge) { return WriteStyle<CBorderEdgeStyle>(edge, nullptr); });
}

TEST_F(BoxCodeWords, CellTypesAlignmentsAndBarEdges)
{
    // The last argument asks for all attributes; without it a cell leaves out those equal to its
    // defaults, and the rows for default codes would find nothing. Spans of 1 and a stretch of -1
    // are placeholders that do not affect the attributes checked.
    const std::function<QString(const CCellStyle&)> write = [](const CCellStyle& cell) {
        return WriteText([&](CXmlWriter& writer) { cell.WriteXml(writer, 1, 1, -1, true); });
    };
    CheckWords<CCellStyle, LtCellType>({{LtCellType::Text, "text"},
                                        {LtCellType::WrappedText, "wraptext"},
                                        {LtCellType::SpanningText, "multicelltext"}},
                                       &CCellStyle::SetType, &CCellStyle::GetType, u"type", write);
    // The same LtAlign codes have different words in the two directions: Start is left in halign
    // but top in valign, and End is right or bottom. Only Centre shares one word, so each
    // direction needs its own rows.
    CheckWords<CCellStyle, LtAlign>(
        {{LtAlign::Start, "left"}, {LtAlign::Centre, "center"}, {LtAlign::End, "right"}},
        &CCellStyle::SetHAlign, &CCellStyle::GetHAlign, u"halign", write);
    CheckWords<CCellStyle, LtAlign>(
        {{LtAlign::Start, "top"}, {LtAlign::Centre, "center"}, {LtAlign::End, "bottom"}},
        &CCellStyle::SetVAlign, &CCellStyle::GetVAlign, u"valign", write);
    CheckWords<CCellStyle, LtBarEdge>({{LtBarEdge::Top, "top"},
                                       {LtBarEdge::Left, "left"},
                                       {LtBarEdge::Bottom, "bottom"},
                                       {LtBarEdge::Right, "right"}},
                                      &CCellStyle::SetBarEdge, &CCellStyle::GetBarEdge, u"baredge", write);
}

// Path and corner style both have a code written as diagonal, so each list is checked under its
// own attribute name. Writing without a base makes the default codes appear too.
TEST_F(BoxCodeWords, ConnectorPathsAndCorners)
{
    const std::function<QString(const CConnectorStyle&)> write = [](const CConnectorStyle& connector) {
        return WriteStyle<CConnectorStyle>(connector, nullptr);
    };
    CheckWords<CConnectorStyle, LtConnectorPath>({{LtConnectorPath::None, "none"},
                                                  {LtConnectorPath::DropStem, "dropstem"},
                                                  {LtConnectorPath::Diagonal, "diagonal"},
                                                  {LtConnectorPath::DiagonalStem, "diagonalstem"},
                                                  {LtConnectorPath::Independent, "independent"}},
                                                 &CConnectorStyle::SetPath, &CConnectorStyle::GetPath,
                                                 u"path", write);
    CheckWords<CConnectorStyle, LtCornerStyle>({{LtCornerStyle::RightAngle, "rightangle"},
                                                {LtCornerStyle::Diagonal, "diagonal"},
                                                {LtCornerStyle::Curve, "curve"}},
                                               &CConnectorStyle::SetCornerStyle,
                                               &CConnectorStyle::GetCornerStyle, u"crstyle", write);
}

} // namespace
