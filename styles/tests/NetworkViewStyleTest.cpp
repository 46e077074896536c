// The "nd_view" element: defaults, whole round trip with layout state, bad input.
#include "styles/NetworkViewStyle.h"

#include "StyleTestSupport.h"

namespace {

using N = CNetworkViewStyle;

class NetworkViewStyleTest : public StyleTest
{
};

// Writes under the fixed id "Net", which is the name a view read back from the text then has.
QString WriteView(const N& style, bool differences, bool all)
{
    return WriteText([&](CXmlWriter& w) { style.WriteXml(w, u"Net", differences, all); });
}

TEST_F(NetworkViewStyleTest, DefaultWritesIdProjectSummaryAndAlwaysPresentChildren)
{
    // Grid, group and timescale are written even at their defaults, while items, borders and
    // dependencies are left out of a differences write.
    const QString text = WriteView(N(), true, false);
    EXPECT_TRUE(text.startsWith(QStringLiteral(R"(<nd_view id="Net" projectsummary="yes"><grid id="task")")))
        << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("<item ")));
    EXPECT_FALSE(text.contains(QStringLiteral("<border ")));
    EXPECT_FALSE(text.contains(QStringLiteral("<dependencies")));
    EXPECT_TRUE(text.contains(QStringLiteral("<group ")));
    EXPECT_TRUE(text.contains(QStringLiteral("<timescale>")));
}

TEST_F(NetworkViewStyleTest, ElementRoundTripsWithLayoutState)
{
    N style;
    style.SetValue(N::BorderPolicy, 2);
    style.SetValue(N::HyperlinkSymbolPos, 11);
    style.SetValue(N::HtmlLink, 14);
    style.SetValue(N::VSpacing, 288);
    style.SetDescription(QStringLiteral("Phases"));
    style.Dependencies().SetValue(CDependencyStyle::Label, 2);
    style.Groups().SetValue(CGroupStyle::Show, 1);
    style.Timeband().SetValue(CTimebandStyle::Units, CTimebandStyle::Days);
    style.Borders().Get(33).SetValue(CBorderStyle::BkColor, 0x00FF00);
    style.Grid(N::TaskKind).Reset(GridContent::TaskId);
    style.Grid(N::SummaryKind).Reset(GridContent::TaskName);
    // The view owns its group nodes through unique_ptr, so a node is compared by value further
    // down; the pointers would differ.
    style.GroupNodes().push_back(std::make_unique<CNetworkGroupNode>(-3, QStringLiteral("Milestones"), 0, true, true));
    style.GroupNodes().push_back(std::make_unique<CNetworkGroupNode>(4, QStringLiteral("Build"), 1, true, false));
    style.SetLocked(true);
    // Task, row and column: a "pos" with uid 6, r 1 and c 3 reads as {6, 1, 3}.
    style.SavedPositions() = {{12, 3, 5}, {13, 0, 1}};
    for (const bool all : {true, false}) {
        SCOPED_TRACE(all);
        const QString text = WriteView(style, true, all);
        N read;
        ASSERT_TRUE(ReadText(read, text)) << text.toStdString();
        EXPECT_EQ(read.GetName(), QStringLiteral("Net"));
        EXPECT_TRUE(read.GetProjectSummary());
        // Writing the read view again covers whatever the text holds without needing equality
        // between views. A value the writer leaves out would go unnoticed this way, so the lock,
        // the positions and a group node are also checked directly.
        EXPECT_EQ(WriteView(read, true, all), text);
        EXPECT_TRUE(read.IsLocked());
        EXPECT_EQ(read.SavedPositions(), style.SavedPositions());
        ASSERT_EQ(read.GroupNodes().size(), 2u);
        EXPECT_EQ(*read.GroupNodes()[1], *style.GroupNodes()[1]);
    }
}

// Renumbered tasks keep their boxes' places: saved positions and kept
// cells take the new keys, two tasks that swap numbers swap them too.
TEST_F(NetworkViewStyleTest, RenumberedTasksKeepTheirCells)
{
    N style;
    style.SavedPositions() = {{12, 3, 5}, {13, 0, 1}, {20, 7, 7}};
    style.LayoutBoxes() = {{12, 0, 0, 3, 5}, {13, 0, 0, 0, 1}};
    // The lists are paired by index: 12 becomes 13 and 13 becomes 12. Both new numbers must be
    // worked out from the old ones; replacing 12 throughout and then 13 would leave both entries
    // as 12.
    const CTaskKey keys[] = {CTaskKey(12), CTaskKey(13)};
    const CTaskKey newKeys[] = {CTaskKey(13), CTaskKey(12)};
    ASSERT_TRUE(style.RenumberItemDiffs(keys, newKeys));
    EXPECT_EQ(style.SavedPositions(), (std::vector<SSavedPosition>{{13, 3, 5}, {12, 0, 1}, {20, 7, 7}}));
    ASSERT_EQ(style.LayoutBoxes().size(), 2u);
    EXPECT_EQ(style.LayoutBoxes()[0].uid, 13);
    EXPECT_EQ(style.LayoutBoxes()[1].uid, 12);
}

TEST_F(NetworkViewStyleTest, BadInputIsIgnored)
{
    N style;
    // Unknown words, a border id in the wrong case, unknown border and item ids and a position
    // without "uid" come in one element, so the checks also show that none of them stops the
    // reading.
    ASSERT_TRUE(ReadText(style, QStringLiteral(
        R"(<nd_view borderpolicy="colour" orient="sideways" field="No Field">)"
        R"(<border id="critical task" color="red"/><border id="Flag21"/><item id="other" stem="9pt"/>)"
        R"(<grid id="summary"><cell field="Duration"/></grid><positions><pos r="1" c="1"/></positions>)"
        R"(<grps><grp id="-7" level="9"/></grps></nd_view>)")));
    EXPECT_EQ(style.GetName(), QStringLiteral("Unknown"));
    // A new view writes "yes" for this, yet a view read without the attribute answers false:
    // absence means no, not the default.
    EXPECT_FALSE(style.GetProjectSummary());
    EXPECT_EQ(style.Value(N::BorderPolicy), 0);
    EXPECT_EQ(style.Value(N::Field), 14);
    EXPECT_TRUE(style.Borders() == N().Borders());
    EXPECT_FALSE(style.IsLocked());
    ASSERT_EQ(style.GroupNodes().size(), 1u);
    // Level 9 is brought down to 2, within the three null names, 0 to 2, that the groups have.
    EXPECT_EQ(style.GroupNodes()[0]->level, 2);
    EXPECT_EQ(style.Grid(N::SummaryKind).GetCellCount(), 1); // reset to one "Name" cell
    EXPECT_EQ(style.GetUsedBorderStyles(nullptr).size(), 7u);
}

// A saved position without a readable row and column is passed over, as one
// without "uid" is: it locks nothing. What the style then writes reads back
// as the same style (a lock without a position wrote an empty "positions",
// which read back unlocked).
TEST_F(NetworkViewStyleTest, PositionWithoutRowOrColumnIsSkipped)
{
    struct Case
    {
        const char* name;
        const char* positions;
        bool locked;
        std::vector<SSavedPosition> saved;
    };
    // In the last case two broken positions precede the whole one; they are dropped singly, so {6,
    // 1, 3} is kept and the view is locked.
    const Case cases[] = {
        {"row only", R"(<pos uid="4" r="2"/>)", false, {}},
        {"column not a number", R"(<pos uid="5" c="x" r="1"/>)", false, {}},
        {"neither", R"(<pos uid="5"/>)", false, {}},
        {"beside a whole one",
         R"(<pos uid="4" r="2"/><pos uid="5" c="x" r="1"/><pos uid="6" r="1" c="3"/>)",
         true,
         {{6, 1, 3}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        N style;
        ASSERT_TRUE(ReadText(style, QStringLiteral("<nd_view><positions>%1</positions></nd_view>")
                                        .arg(QString::fromUtf8(c.positions))));
        EXPECT_EQ(style.IsLocked(), c.locked);
        EXPECT_EQ(style.SavedPositions(), c.saved);
        // The second pass takes the view through its own output: the lock has to come back the
        // same, and writing once more must give the same text.
        const QString written = WriteView(style, true, false);
        N read;
        ASSERT_TRUE(ReadText(read, written)) << written.toStdString();
        EXPECT_EQ(read.IsLocked(), c.locked);
        EXPECT_EQ(WriteView(read, true, false), written);
    }
}

} // namespace
