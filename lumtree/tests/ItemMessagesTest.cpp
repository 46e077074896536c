/*
 * Sends item messages to the chart of the shared fixture and checks what they answer and what they
 * leave alone. The usual path is a record filled with a mask, sent with a set message, then read
 * back through a second record with a mask of its own. The second record matters: reading into the
 * one that was sent could show the caller's values instead of the stored ones. Each test gets a
 * new fixture, so items and settings do not pass from one test to the next.
 */
#include "ChartFixture.h"

#include <set>

namespace {

using ItemMessages = ChartFixture;

TEST_F(ItemMessages, HandlesAreStableNonZeroAndNeverPseudoHandles)
{
    // Holds the handles of the fifty children; the root's handle is not put in. Inserting into the
    // set reports false for a value it already has, which is how a repeated handle shows.
    std::set<LumTreeHandle> seen;
    LumTreeHandle root = Insert(0, QStringLiteral("root"));
    for (int i = 0; i < 50; ++i) {
        LumTreeHandle h = Insert(root, QString::number(i));
        ASSERT_NE(h, 0u);
        EXPECT_NE(h, LTI_ROOT);
        EXPECT_NE(h, LTI_LAST);
        EXPECT_TRUE(seen.insert(h).second);
    }
    // The whole chart goes, root included, as the next check finds no first item to display. That
    // leaves every handle in the set stale.
    EXPECT_EQ(Send(LTM_DELETEITEM, 0, static_cast<LtLParam>(-65536)), 1);
    EXPECT_EQ(Next(LTGN::FIRSTDISPLAY), 0u);
    // A handle of the deleted chart never names a new item.
    LumTreeHandle again = Insert(0, QStringLiteral("new"));
    EXPECT_EQ(seen.count(again), 0u);
    // A set is ordered, so begin() gives the lowest of the old handles. The get must answer 0 for
    // it even though a new item now exists.
    LumTreeItem stale;
    stale.mask = LTIF::DATA;
    stale.item = *seen.begin();
    EXPECT_EQ(SendRecord(LTM_GETITEM, stale), 0);
}

TEST_F(ItemMessages, InsertRefusesUnknownParent)
{
    // The chart is still empty here, so no parent handle can be valid and the insert must give 0
    // instead of adding a top item.
    EXPECT_EQ(Insert(12345, QStringLiteral("orphan")), 0u);
}

// Every integer field: a set with its mask alone changes it, and a get with
// that mask returns exactly what was stored, leaving the others alone.
struct FieldCase {
    // One row of the round trip: the mask bit and the field it governs must belong together, since
    // the test sends the one and reads the other.
    const char* name;
    std::uint32_t mask;
    // A pointer to member, so one loop can write and read any of the integer fields with the .*
    // operator.
    std::int32_t LumTreeItem::*field;
    std::int32_t value;
};

// Give a new row a value the item does not already hold, or the round trip passes even when the
// set stores nothing. Its mask must be unlike the other rows', because the test tells the rows
// apart by mask.
const FieldCase kFieldCases[] = {
    {"data", LTIF::DATA, &LumTreeItem::data, 77},
    {"heightGroup", LTIF::HEIGHTGROUP, &LumTreeItem::heightGroup, -2},
    {"widthGroup", LTIF::WIDTHGROUP, &LumTreeItem::widthGroup, 3},
    {"boxKind", LTIF::BOXKIND, &LumTreeItem::boxKind, 1},
    {"connectorIn", LTIF::CONNECTORIN, &LumTreeItem::connectorIn, LTCP::EDGE2},
    {"connectorOut", LTIF::CONNECTOROUT, &LumTreeItem::connectorOut, LTCP::EDGE1},
    {"summaryAlign", LTIF::SUMMARYALIGN, &LumTreeItem::summaryAlign, LTSA::STRETCH},
    {"alignMode", LTIF::ALIGNMODE, &LumTreeItem::alignMode, LTAM::INDEPENDENT},
    {"stem", LTIF::STEM, &LumTreeItem::stem, -25},
    {"drop", LTIF::DROP, &LumTreeItem::drop, 500},
    {"siblingOffset", LTIF::SIBLINGOFFSET, &LumTreeItem::siblingOffset, 90},
    {"levelOffset", LTIF::LEVELOFFSET, &LumTreeItem::levelOffset, 140},
    {"connectorAlign", LTIF::CONNECTORALIGN, &LumTreeItem::connectorAlign, 1},
    {"arrangement", LTIF::ARRANGEMENT, &LumTreeItem::arrangement, 2},
    {"textValue1", LTIF::TEXTVALUE1, &LumTreeItem::textValue1, 1},
    {"textValue2", LTIF::TEXTVALUE2, &LumTreeItem::textValue2, 1},
    {"collate", LTIF::COLLATE, &LumTreeItem::collate, 1},
};

TEST_F(ItemMessages, EveryFieldRoundTripsByItsMask)
{
    // One item serves all rows, so the values pile up; that is why the state before is read again
    // for each row.
    LumTreeHandle item = Insert(0, QStringLiteral("box"));
    for (const FieldCase& c : kFieldCases) {
        SCOPED_TRACE(c.name);
        LumTreeItem before;
        before.item = item;
        // Text is left out because it travels through a pointer, and these records give none.
        before.mask = 0xFFFFFFFFu & ~LTIF::TEXT;
        ASSERT_EQ(SendRecord(LTM_GETITEM, before), 1);

        LumTreeItem set;
        set.item = item;
        set.mask = c.mask;
        set.*c.field = c.value;
        // A value no row stores, to catch a set that ignores its mask. After the first row data is
        // 77; the second row sends -999 under the heightGroup mask, and data must still read 77.
        set.data = -999; // not in the mask unless it is the field
        if (c.mask == LTIF::DATA)
            set.data = c.value;
        ASSERT_EQ(SendRecord(LTM_SETITEM, set), 1);

        LumTreeItem after;
        after.item = item;
        after.mask = before.mask;
        ASSERT_EQ(SendRecord(LTM_GETITEM, after), 1);
        EXPECT_EQ(after.*c.field, c.value);
        // The field just set is skipped; the others must equal what was read before the set,
        // including those changed by earlier rows.
        for (const FieldCase& other : kFieldCases) {
            if (other.mask != c.mask) {
                EXPECT_EQ(after.*other.field, before.*other.field) << other.name;
            }
        }
    }
}

TEST_F(ItemMessages, TextIsCopiedBothWays)
{
    QString text = QStringLiteral("Design\t5d");
    LumTreeHandle item = Insert(0, text);
    // Changing the caller's string after the insert shows whether the item kept its own text or
    // followed the variable.
    text = QStringLiteral("changed by the caller");
    QString got;
    LumTreeItem get;
    get.item = item;
    get.mask = LTIF::TEXT;
    get.text = &got;
    ASSERT_EQ(SendRecord(LTM_GETITEM, get), 1);
    EXPECT_EQ(got, QStringLiteral("Design\t5d"));
    // The same question for the other direction: writing to the string the get filled must not
    // reach the item, so a second get still finds the first text.
    got = QStringLiteral("changed after the get");
    QString again;
    get.text = &again;
    SendRecord(LTM_GETITEM, get);
    EXPECT_EQ(again, QStringLiteral("Design\t5d"));
}

TEST_F(ItemMessages, StateBitsFollowOutlineAndSelection)
{
    Tree t = MakeTree();
    // Reads the state bits alone. The checks compare the whole value, so an unexpected extra bit
    // fails as surely as a missing one.
    auto state = [&](LumTreeHandle h) {
        LumTreeItem item;
        item.item = h;
        item.mask = LTIF::STATE;
        SendRecord(LTM_GETITEM, item);
        return item.state;
    };
    EXPECT_EQ(state(t.a), LTIS::EXPANDED);
    Send(LTM_OUTLINE, LTOL::COLLAPSE, t.a);
    // Collapsing takes the expanded bit away, while mark and selection add theirs without
    // disturbing each other.
    Send(LTM_OUTLINE, LTOL::MARK, t.a);
    Send(LTM_SELECTITEM, 1, t.a);
    EXPECT_EQ(state(t.a), LTIS::OUTLINEMARK | LTIS::SELECTED);
    // With 0 for the item the expand still reaches the collapsed branch, and the select clears the
    // selection. The mark belongs to neither, so it stays.
    Send(LTM_OUTLINE, LTOL::EXPAND, 0);
    Send(LTM_SELECTITEM, 0, 0);
    EXPECT_EQ(state(t.a), LTIS::EXPANDED | LTIS::OUTLINEMARK);
}

TEST_F(ItemMessages, FormatEdgeAndConnectorKeepWhatIsSet)
{
    LumTreeHandle item = Insert(0, QStringLiteral("box"));
    LumTreeBoxFormat format;
    format.mask = LTBF::ALL;
    format.shape = LtBoxShape::Ellipse;
    format.width = 30;
    format.shadowDir = LtShadowDirection::BottomRight;
    format.shadowDepth = 45;
    format.color = 0x0000FF;
    format.shadowColor = 0x808080;
    format.fill = 0x00FFFF;
    ASSERT_EQ(SendRecord(LTM_SETITEMFORMAT, format, item), 1);
    // The stored colour is 0x0000FF, so a colour of 0 in this new record proves that the get wrote
    // just the masked field.
    LumTreeBoxFormat fill;
    fill.mask = LTBF::FILL;
    ASSERT_EQ(SendRecord(LTM_GETITEMFORMAT, fill, item), 1);
    EXPECT_EQ(fill.fill, 0x00FFFF);
    EXPECT_EQ(fill.color, 0); // not in the mask: untouched

    LumTreeEdgeFormat edge;
    edge.part = EdgePartOf(LtSide::Bottom);
    edge.mask = LTEF::ALL;
    edge.shape = LtEdgeShape::Triangle;
    edge.depth = -25;
    edge.fill = 0x123456;
    ASSERT_EQ(SendRecord(LTM_SETITEMEDGE, edge, item), 1);
    LumTreeEdgeFormat got;
    got.part = EdgePartOf(LtSide::Bottom);
    // Two of the stored fields are enough here: the negative depth must come back with its sign.
    got.mask = LTEF::FILL | LTEF::DEPTH;
    ASSERT_EQ(SendRecord(LTM_GETITEMEDGE, got, item), 1);
    EXPECT_EQ(got.fill, 0x123456);
    EXPECT_EQ(got.depth, -25);
    got.part = EdgePartOf(LtSide::Top) - 1; // before the first side
    EXPECT_EQ(SendRecord(LTM_GETITEMEDGE, got, item), 0);

    LumTreeConnector con;
    con.mask = LTCF::ALL;
    con.path = LtConnectorPath::Diagonal;
    // The arrow style sits two records deep, so this checks that nested line settings are stored
    // as well as the plain path.
    con.commonLine.toArrow.style = LtArrowHead::Delta;
    con.inLine.color = 0xFF;
    ASSERT_EQ(SendRecord(LTM_SETITEMCONNECTOR, con, item), 1);
    LumTreeConnector back;
    back.mask = LTCF::ALL;
    ASSERT_EQ(SendRecord(LTM_GETITEMCONNECTOR, back, item), 1);
    EXPECT_EQ(back.path, LtConnectorPath::Diagonal);
    EXPECT_EQ(back.commonLine.toArrow.style, LtArrowHead::Delta);
    EXPECT_EQ(back.inLine.color, 0xFF);
}

// Boxes given the same edge and connector keep their own: a later change to
// one box leaves the others as they were, and a box set back to the first
// value reads it again.
TEST_F(ItemMessages, EdgeAndConnectorChangesStayWithTheirBox)
{
    const LumTreeHandle a = Insert(0, QStringLiteral("a"));
    const LumTreeHandle b = Insert(0, QStringLiteral("b"));
    LumTreeEdgeFormat edge;
    edge.part = EdgePartOf(LtSide::Left);
    edge.mask = LTEF::SHAPE | LTEF::COLOR;
    edge.shape = LtEdgeShape::Fillet;
    edge.color = 0x00FF00;
    LumTreeConnector con;
    con.mask = LTCF::PATH | LTCF::CORNERSIZE;
    con.path = LtConnectorPath::DiagonalStem;
    con.cornerSize = 90;
    // Both boxes get equal values first, so that a change to one would show on the other if the
    // two were tied together.
    for (const LumTreeHandle item : {a, b}) {
        ASSERT_EQ(SendRecord(LTM_SETITEMEDGE, edge, item), 1);
        ASSERT_EQ(SendRecord(LTM_SETITEMCONNECTOR, con, item), 1);
    }
    // The record still carries the fillet shape, but the mask now names the colour alone; the
    // shape read later is the one stored in the first round.
    edge.mask = LTEF::COLOR;
    edge.color = 0x0000FF;
    con.mask = LTCF::PATH;
    con.path = LtConnectorPath::Independent;
    ASSERT_EQ(SendRecord(LTM_SETITEMEDGE, edge, b), 1);
    ASSERT_EQ(SendRecord(LTM_SETITEMCONNECTOR, con, b), 1);

    // Uses EXPECT because the ASSERT macros return without a value and cannot stand in a function
    // that returns one.
    const auto edgeOf = [&](LumTreeHandle item, int part) {
        LumTreeEdgeFormat got;
        got.part = part;
        got.mask = LTEF::ALL;
        EXPECT_EQ(SendRecord(LTM_GETITEMEDGE, got, item), 1);
        return got;
    };
    const auto connectorOf = [&](LumTreeHandle item) {
        LumTreeConnector got;
        got.mask = LTCF::ALL;
        EXPECT_EQ(SendRecord(LTM_GETITEMCONNECTOR, got, item), 1);
        return got;
    };
    // Part 2 is the number of the left side, the one set above.
    EXPECT_EQ(edgeOf(a, 2).color, 0x00FF00);
    EXPECT_EQ(edgeOf(a, 2).shape, LtEdgeShape::Fillet);
    EXPECT_EQ(edgeOf(b, 2).color, 0x0000FF);
    EXPECT_EQ(edgeOf(b, 2).shape, LtEdgeShape::Fillet);
    EXPECT_EQ(edgeOf(b, 1).shape, LtEdgeShape::None); // the other sides are untouched
    EXPECT_EQ(connectorOf(a).path, LtConnectorPath::DiagonalStem);
    EXPECT_EQ(connectorOf(b).path, LtConnectorPath::Independent);
    EXPECT_EQ(connectorOf(b).cornerSize, 90);

    // The mask is still the path alone, so the corner size is not sent again.
    con.path = LtConnectorPath::DiagonalStem;
    ASSERT_EQ(SendRecord(LTM_SETITEMCONNECTOR, con, b), 1);
    EXPECT_EQ(connectorOf(b).path, LtConnectorPath::DiagonalStem);
    EXPECT_EQ(connectorOf(a).path, LtConnectorPath::DiagonalStem);
}

TEST_F(ItemMessages, NullRecordsAndUnknownMessagesAnswerZero)
{
    EXPECT_EQ(Send(LTM_GETITEM, 0, 0), 0);
    EXPECT_EQ(Send(LTM_INSERTITEM, 0, 0), 0);
    EXPECT_EQ(Send(LT_WM_USER + 12, 0, 0), 0);
    EXPECT_EQ(Send(LTM_GETUNITS), 1440);
}

} // namespace
