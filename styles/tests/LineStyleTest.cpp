// Arrows, lines and connectors: differences, whole elements, children by id.
#include "styles/ConnectorStyle.h"

#include "model/format/Colors.h"

#include "StyleTestSupport.h"

namespace {

using A = CArrowStyle;
using L = CLineStyle;
using C = CConnectorStyle;

// Checks arrows, then the lines that own two of them, then the connectors that own three lines.
// The busy objects are built in the same layers, each from the one below, with settings far from a
// new object's. Every level is checked for its differences and for a whole round trip, and a child
// is written only if something in it differs. On reading, a child finds its place by id alone.
CArrowStyle BusyArrow(LtArrowHead head = LtArrowHead::Delta)
{
    CArrowStyle arrow;
    arrow.SetHead(head);
    arrow.SetValue(A::Size, 200);
    arrow.SetValue(A::Color, 0x0000FF);
    arrow.SetValue(A::BkColor, -1);
    return arrow;
}

// The two arrows get different heads, so a mix-up of from and to would show.
CLineStyle BusyLine(int width = 20)
{
    CLineStyle line;
    line.SetValue(L::Color, 0x808080);
    line.SetValue(L::Style, 1);
    line.SetValue(L::Width, width);
    line.Arrow(L::From) = BusyArrow(LtArrowHead::Circle);
    line.Arrow(L::To) = BusyArrow(LtArrowHead::OffDelta);
    return line;
}

CConnectorStyle BusyConnector()
{
    CConnectorStyle connector;
    connector.SetValue(C::Path, 4);
    connector.SetValue(C::CornerStyle, 2);
    connector.SetValue(C::CornerSize, 100);
    // Each line has its own width, so a line read into the wrong place cannot pass as equal.
    connector.GetLine(C::In) = BusyLine(10);
    connector.GetLine(C::Out) = BusyLine(30);
    connector.GetLine(C::Common) = BusyLine(50);
    return connector;
}

class LineStyle : public StyleTest
{
};

TEST_F(LineStyle, ArrowDifferences)
{
    // The size case sets 200, which the busy arrow already has, and still expects 10pt to be
    // written. The expected texts are thus not differences from the busy arrow.
    const std::vector<DiffCase<A>> cases = {
        {"equal to base", [](A&) {}, ""},
        {"style", [](A& a) { a.SetHead(LtArrowHead::Diamond); }, R"(<arrow id="to" style="diamond"/>)"},
        {"size", [](A& a) { a.SetValue(A::Size, 200); }, R"(<arrow id="to" size="10pt"/>)"},
        {"fill", [](A& a) { a.SetValue(A::BkColor, 0xFFFFFF); }, R"(<arrow id="to" bkcolor="white"/>)"},
    };
    CheckDifferences(cases, BusyArrow(), u"to");
    CheckWholeRoundTrip(BusyArrow());
}

TEST_F(LineStyle, LineDifferences)
{
    // A line whose own values are unchanged still needs its element to hold a differing arrow, and
    // the equal arrow is left out.
    const std::vector<DiffCase<L>> cases = {
        {"equal to base", [](L&) {}, ""},
        {"width", [](L& l) { l.SetValue(L::Width, 20); }, R"(<line id="dep" width="1pt"/>)"},
        {"only the to arrow's style", [](L& l) { l.Arrow(L::To).SetHead(LtArrowHead::Delta); },
         R"(<line id="dep"><arrow id="to" style="delta"/></line>)"},
        {"colour and from arrow",
         [](L& l) {
             // Colours keep red in the low byte: 0xFF is red and MakeRgb(0, 0, 255) is blue.
             l.SetValue(L::Color, static_cast<int>(MakeRgb(0, 0, 255)));
             l.Arrow(L::From).SetValue(A::Color, 0xFF);
         },
         R"(<line id="dep" color="blue"><arrow id="from" color="red"/></line>)"},
    };
    CheckDifferences(cases, BusyLine(), u"dep");
    CheckWholeRoundTrip(BusyLine());
}

TEST_F(LineStyle, LineWithoutBaseWritesAllWithBothArrows)
{
    // Both arrows share this tail, since new arrows are alike in everything but their id.
    const QString arrow = R"( style="none" size="7.2pt" color="black" bkcolor="black"/>)";
    EXPECT_EQ(WriteStyle<L>(CLineStyle(), nullptr),
              QStringLiteral(R"(<line style="solid" width="0pt" color="black"><arrow id="from")") + arrow +
                  QStringLiteral(R"(<arrow id="to")") + arrow + QStringLiteral("</line>"));
}

TEST_F(LineStyle, ConnectorDifferences)
{
    // The lines are changed from common back to in, yet are written as in, out, common.
    const std::vector<DiffCase<C>> cases = {
        {"equal to base", [](C&) {}, ""},
        {"path", [](C& c) { c.SetValue(C::Path, 2); }, R"(<connector id="c" path="diagonal"/>)"},
        {"in line", [](C& c) { c.GetLine(C::In).SetValue(L::Width, 20); },
         R"(<connector id="c"><line id="in" width="1pt"/></connector>)"},
        {"lines in XML order",
         [](C& c) {
             c.GetLine(C::Common).Arrow(L::To).SetHead(LtArrowHead::Delta);
             c.GetLine(C::Out).SetValue(L::Style, 2);
             c.GetLine(C::In).SetValue(L::Style, 3);
         },
         R"(<connector id="c"><line id="in" style="dashdot"/><line id="out" style="dot"/>)"
         R"(<line id="common"><arrow id="to" style="delta"/></line></connector>)"},
    };
    CheckDifferences(cases, BusyConnector(), u"c");
    CheckWholeRoundTrip(BusyConnector());
}

TEST_F(LineStyle, ChildrenByIdOnly)
{
    CLineStyle line = BusyLine();
    // An unknown id and a missing one are both skipped, so neither arrow may turn fat.
    ASSERT_TRUE(ReadText(line, R"(<line><arrow id="middle" style="fat"/><arrow style="fat"/></line>)"));
    EXPECT_TRUE(line.IsEqual(BusyLine()));

    CConnectorStyle connector;
    ASSERT_TRUE(
        ReadText(connector, R"(<connector><line id="common" width="2pt"/><line width="3pt"/></connector>)"));
    // 2pt is 40 twentieths. The 3pt line has no id and must not fall to any of the three, so the
    // other two keep width 0.
    EXPECT_EQ(connector.GetLine(C::Common).Value(L::Width), 40);
    EXPECT_EQ(connector.GetLine(C::In).Value(L::Width), 0);
    EXPECT_EQ(connector.GetLine(C::Out).Value(L::Width), 0);
}

TEST_F(LineStyle, ConnectorPathAloneKeepsTheRest)
{
    CConnectorStyle connector = BusyConnector();
    // An element that states only the path is a partial update: the corners and all three lines
    // stay as they were.
    ASSERT_TRUE(ReadText(connector, R"(<connector path="diagonal"/>)"));
    CConnectorStyle expected = BusyConnector();
    expected.SetValue(C::Path, 2);
    EXPECT_TRUE(connector.IsEqual(expected));
}

TEST_F(LineStyle, SeparateLineValues)
{
    const QString text =
        WriteText([](CXmlWriter& writer) { CLineStyle::WriteLineElement(writer, 1, 40, -1, u"top"); });
    EXPECT_EQ(text, R"(<line id="top" style="dash" width="2pt" color="none"/>)");

    struct Values : CXmlHandler
    {
        // The width starts at 7, a value no attribute supplies, so that an overwrite would be
        // seen.
        int style = 0, width = 7, color = 0;
        void Begin(CXmlReader& reader) override
        {
            CLineStyle::ReadLineAttributes(reader, style, width, color);
        }
    } values;
    ASSERT_TRUE(ReadText(values, R"(<line style="dot" color="red"/>)"));
    EXPECT_EQ(values.style, 2);
    EXPECT_EQ(values.width, 7); // absent: unchanged
    EXPECT_EQ(values.color, 0xFF);
}

} // namespace
