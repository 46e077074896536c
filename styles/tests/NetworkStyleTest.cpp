// The network chart's dependency, group and time band styles: whole and
// difference round trips, children by id and count, and the computations.
#include "styles/DependencyStyle.h"
#include "styles/GroupStyle.h"
#include "styles/NetworkGroupNode.h"
#include "styles/TimebandStyle.h"

#include "StyleTestSupport.h"

namespace {

using D = CDependencyStyle;
using G = CGroupStyle;
using T = CTimebandStyle;

// Changes attributes, the font and one nested part of either line, so a round trip has something
// to lose at each of these levels.
CDependencyStyle BusyDependencies()
{
    CDependencyStyle style;
    // Values stand in attribute index order. An attribute added to the enum without a value here
    // is quietly set to 0, since the array takes its size from AttrCount.
    const int values[D::AttrCount] = {0, 2, 1, 5, 3, 1, 29, 0, 4, 0x00FF00, 0x808080, 0x0000FF, 0xFF00FF};
    for (int i = 0; i < D::AttrCount; ++i)
        style.SetValue(i, values[i]);
    style.Font().Set(QStringLiteral("Courier New"), -12, 0x03);
    style.GetLine(D::Critical).SetValue(CLineStyle::Width, 40);
    style.GetLine(D::Noncritical).Arrow(CLineStyle::From).SetHead(LtArrowHead::Delta);
    return style;
}

class DependencyStyleTest : public StyleTest
{
};

TEST_F(DependencyStyleTest, DefaultsNameTheirLinesAndColours)
{
    const CDependencyStyle style;
    EXPECT_EQ(style.Value(D::Path), D::Complex);
    EXPECT_EQ(style.Value(D::HiddenField), 23);
    EXPECT_EQ(style.Value(D::FillColor), 0xFFFFFF);
    const CLineStyle& critical = style.GetLine(D::Critical);
    // Colours keep red in the low byte: 0x0000FF is written as "red" and 0xFF0000 as "blue"
    // further down.
    EXPECT_EQ(critical.Value(CLineStyle::Color), 0x0000FF);
    EXPECT_EQ(critical.Arrow(CLineStyle::To).GetHead(), LtArrowHead::Thin);
    EXPECT_EQ(critical.Arrow(CLineStyle::To).Value(CArrowStyle::BkColor), 0x0000FF);
    EXPECT_EQ(style.GetLine(D::Noncritical).Arrow(CLineStyle::To).Value(CArrowStyle::Color), 0xFF0000);
}

TEST_F(DependencyStyleTest, WholeElementRoundTrips)
{
    CheckWholeRoundTrip(BusyDependencies());
}

TEST_F(DependencyStyleTest, WritesOnlyWhatDiffersFromBase)
{
    // A change inside a line still needs the outer element, here without attributes, and the
    // line's id, by which reading finds it. Widths are twentieths of a point: 20 is 1pt.
    std::vector<DiffCase<D>> cases = {
        {"equal writes nothing", [](D&) {}, QString()},
        {"channel style", [](D& s) { s.SetValue(D::ChannelStyle, 2); }, QStringLiteral(R"(<dependencies chstyle="large"/>)")},
        {"edge colour", [](D& s) { s.SetValue(D::EdgeColor, 0x0000FF); }, QStringLiteral(R"(<dependencies edge-color="red"/>)")},
        {"hidden label colour", [](D& s) { s.SetValue(D::HiddenFontColor, 0xFF0000); },
         QStringLiteral(R"(<dependencies hidden-font-color="blue"/>)")},
        {"hiding field by name", [](D& s) { s.SetValue(D::HiddenField, 29); },
         QStringLiteral(R"(<dependencies hidden-field="Duration"/>)")},
        {"line only", [](D& s) { s.GetLine(D::Noncritical).SetValue(CLineStyle::Width, 20); },
         QStringLiteral(R"(<dependencies><line id="noncritical" width="1pt"/></dependencies>)")},
    };
    CheckDifferences(cases, BusyDependencies(), {});
}

// The font writes what differs from the font defaults, not from the base's font.
TEST_F(DependencyStyleTest, FontDifferenceWritesAgainstFontDefaults)
{
    CDependencyStyle base;
    base.Font().SetStyle(2);
    CDependencyStyle style;
    style.Font().SetStyle(1);
    EXPECT_EQ(WriteStyle(style, &base), QStringLiteral(R"(<dependencies bold="yes"/>)"));
}

TEST_F(DependencyStyleTest, LineWithOtherOrNoIdIsIgnored)
{
    CDependencyStyle style;
    // The usable line follows the two ignored ones, so its dot style shows that reading goes on
    // past them; a 9pt width landing in either line would break the comparison.
    ASSERT_TRUE(ReadText(style, QStringLiteral(R"(<dependencies path="simple" bogus="1">)"
                                               R"(<line id="other" width="9pt"/><line width="9pt"/>)"
                                               R"(<line id="critical" style="dot"/><unknown/></dependencies>)")));
    CDependencyStyle expected;
    expected.SetValue(D::Path, D::Simple);
    expected.GetLine(D::Critical).SetValue(CLineStyle::Style, 2);
    EXPECT_TRUE(style.IsEqual(expected));
}

TEST_F(DependencyStyleTest, UnknownWordsAndFieldNamesKeepTheValue)
{
    CDependencyStyle style;
    // A bad word costs its own attribute, not the element: ReadText still answers true, and the
    // hidden field, for one, stays at its default 23.
    ASSERT_TRUE(ReadText(style, QStringLiteral(R"(<dependencies path="Complex" label="sideways" hidden-field="No Such Field"/>)")));
    EXPECT_TRUE(style.IsEqual(CDependencyStyle()));
}

TEST_F(DependencyStyleTest, ChannelSpacingRoundsTowardZero)
{
    struct Case { int path, plus, minus; };
    // For 100 the three paths give 11, 7 and 3. A negative size must mirror that: rounding a
    // fraction down would give -12, not -11.
    for (const Case c : {Case{D::Complex, 11, -11}, Case{D::Simple, 7, -7}, Case{D::Diagonal, 3, -3}}) {
        CDependencyStyle style;
        style.SetValue(D::Path, c.path);
        EXPECT_EQ(style.GetChannelSpacing(100), c.plus);
        EXPECT_EQ(style.GetChannelSpacing(-100), c.minus);
    }
}

TEST_F(DependencyStyleTest, MaxArrowSizeCountsDrawnArrowsOnly)
{
    CDependencyStyle style;
    style.GetLine(D::Critical).Arrow(CLineStyle::From).SetValue(CArrowStyle::Size, 999); // style "none"
    style.GetLine(D::Noncritical).Arrow(CLineStyle::To).SetValue(CArrowStyle::Size, 300);
    EXPECT_EQ(style.GetMaxArrowSize(), 300);
    // With the heads off both To arrows nothing is drawn, so the answer is 0 even though the From
    // arrow's 999 is still stored.
    for (const D::Line line : {D::Critical, D::Noncritical})
        style.GetLine(line).Arrow(CLineStyle::To).SetHead(LtArrowHead::None);
    EXPECT_EQ(style.GetMaxArrowSize(), 0);
}

class GroupStyleTest : public StyleTest
{
};

// Null name 1 keeps its default "none" while 2 is made empty, a case the partial write treats
// apart. Cells 0 and 9 are the two ends of the ten.
CGroupStyle BusyGroups()
{
    CGroupStyle style;
    const int values[G::AttrCount] = {1, G::ByFields, 1, 1, 1, 29, 14, 49, 1, 2, 0};
    for (int i = 0; i < G::AttrCount; ++i)
        style.SetValue(i, values[i]);
    style.SetNullName(0, QStringLiteral("(nobody)"));
    style.SetNullName(2, QString());
    style.Cell(9).SetValue(CCellStyle::BkColor, 0x00FF00);
    style.Cell(0).SetLabel(QStringLiteral("Group: "));
    return style;
}

TEST_F(GroupStyleTest, DefaultWritesFieldNullNamesAndTenCells)
{
    const QString text = WriteText([](CXmlWriter& w) { CGroupStyle().WriteXml(w, false); });
    // The closing bracket matters: it shows that a partial write puts no further attributes on the
    // group.
    EXPECT_TRUE(text.startsWith(QStringLiteral(R"(<group field0="Resource Names" nullname0="none" nullname1="none" nullname2="none">)")))
        << text.toStdString();
    EXPECT_EQ(text.count(QStringLiteral("<cell ")), 10);
    CGroupStyle read = BusyGroups();
    // Moved off 49 first, so that finding 49 afterwards proves it was read from "Resource Names".
    read.SetValue(G::Field0, 14);
    ASSERT_TRUE(ReadText(read, text));
    // What the element leaves out keeps its value.
    EXPECT_EQ(read.Value(G::Show), 1);
    EXPECT_EQ(read.Value(G::Field0), 49);
}

TEST_F(GroupStyleTest, WholeAndPartialRoundTrips)
{
    for (const bool all : {true, false}) {
        // Made anew for each pass, so the replaced null name stays out of the other one, where the
        // empty name is written and must read back empty.
        CGroupStyle busy = BusyGroups();
        if (!all) // an empty null name is not written, so reading leaves the old one
            busy.SetNullName(2, QStringLiteral("n/a"));
        const QString text = WriteText([&](CXmlWriter& w) { busy.WriteXml(w, all); });
        CGroupStyle read;
        ASSERT_TRUE(ReadText(read, text));
        EXPECT_TRUE(read.IsEqual(busy)) << text.toStdString();
    }
}

TEST_F(GroupStyleTest, TwelveCellsFillTenAndIgnoreTheRest)
{
    QString text = QStringLiteral("<group>");
    // Cells carry no id and fill in order: 1pt reads as 20, the tenth cell as 200. If cells 11 and
    // 12 wrapped round, cell 0 would hold 220.
    for (int i = 0; i < 12; ++i)
        text += QStringLiteral(R"(<cell field="Name" left_p="%1pt"/>)").arg(i + 1);
    text += QStringLiteral("</group>");
    CGroupStyle style;
    ASSERT_TRUE(ReadText(style, text));
    for (int i = 0; i < G::kCellCount; ++i)
        EXPECT_EQ(style.Cell(i).Value(CCellStyle::PadLeft), (i + 1) * 20);
}

TEST_F(GroupStyleTest, LabelUsesNullNameUnderFieldGroupingOnly)
{
    CGroupStyle style;
    CNetworkGroupNode empty(7, QString(), 1, true, true);
    // Its reserved id sets this node apart: at level 0 it would otherwise be labelled "none" under
    // field grouping.
    CNetworkGroupNode milestones(CNetworkGroupNode::kMilestonesId, QString(), 0, true, true);
    EXPECT_EQ(style.GetGroupLabel(empty), QString());
    style.SetValue(G::GroupBy, G::ByFields);
    // Only name 1 is changed, so "unassigned" can come from the node's level 1 and from no other
    // slot.
    style.SetNullName(1, QStringLiteral("unassigned"));
    EXPECT_EQ(style.GetGroupLabel(empty), QStringLiteral("unassigned"));
    EXPECT_EQ(style.GetGroupLabel(milestones), QString());
    empty.level = 99; // a level out of range reads level 0's null name
    EXPECT_EQ(style.GetGroupLabel(empty), QStringLiteral("none"));
}

class TimebandStyleTest : public StyleTest
{
};

TEST_F(TimebandStyleTest, DefaultWritesOnlyItsChildren)
{
    // At its defaults the element has no attributes, but cell and line children are written even
    // so, with the line last.
    const QString text = WriteText([](CXmlWriter& w) { CTimebandStyle().WriteXml(w, false); });
    EXPECT_TRUE(text.startsWith(QStringLiteral("<timescale><cell "))) << text.toStdString();
    EXPECT_TRUE(text.endsWith(QStringLiteral(R"(<line style="solid" width="0pt" color="black"/></timescale>)")))
        << text.toStdString();
}

TEST_F(TimebandStyleTest, WholeAndPartialRoundTrips)
{
    CTimebandStyle busy;
    const int values[T::AttrCount] = {1, 0, 36, T::FromLatest, 2, 1, T::Months, 3, 0, 1};
    for (int i = 0; i < T::AttrCount; ++i)
        busy.SetValue(i, values[i]);
    busy.LabelCell().SetHAlign(LtAlign::End);
    busy.SetLine(1, 20, 0x0000FF);
    for (const bool all : {true, false}) {
        const QString text = WriteText([&](CXmlWriter& w) { busy.WriteXml(w, all); });
        CTimebandStyle read;
        ASSERT_TRUE(ReadText(read, text));
        EXPECT_TRUE(read.IsEqual(busy)) << text.toStdString();
    }
}

TEST_F(TimebandStyleTest, SnapsToWeekStart)
{
    const COleDateTime wednesday(2024, 6, 5, 10, 0);
    struct Case
    {
        const char* name;
        int units, format, origin, weekStart;
        COleDateTime expected;
    };
    // Weekdays count from 1 for Monday. From the start the date goes back: Wednesday 5 June to
    // Monday 3 June, or six days to Thursday 30 May. From the finish or latest date it goes
    // forward: to Monday 10 June, or one day to Thursday 6 June. A date on the week start stays,
    // and with day units nothing moves.
    const Case cases[] = {
        {"days stay", T::Days, 4, T::FromStart, 1, wednesday},
        {"back to monday", T::Weeks, 4, T::FromStart, 1, COleDateTime(2024, 6, 3, 10, 0)},
        {"back to thursday", T::Weeks, 4, T::FromStart, 4, COleDateTime(2024, 5, 30, 10, 0)},
        {"forward from finish", T::Weeks, 2, T::FromFinish, 1, COleDateTime(2024, 6, 10, 10, 0)},
        {"forward to thursday", T::Weeks, 1, T::FromLatest, 4, COleDateTime(2024, 6, 6, 10, 0)},
        {"on week start", T::Weeks, 2, T::FromFinish, 3, wednesday},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CTimebandStyle style;
        style.SetValue(T::Units, c.units);
        style.SetValue(T::Format, c.format);
        style.SetValue(T::Origin, c.origin);
        style.SetValue(T::WeekStart, c.weekStart);
        // The hour is part of the comparison, so 10:00 has to survive the move.
        EXPECT_EQ(style.SnapToWeekStart(wednesday), c.expected);
    }
}

} // namespace
