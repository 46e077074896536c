/*
 * Lays out small charts and checks where the boxes end up. A test inserts items, changes a field,
 * a spacing or the outline, recalculates, and reads rectangles back by item and part. Text widths
 * depend on the fonts at hand, so most checks compare boxes with each other or with an earlier
 * reading, and exact numbers are kept for gaps, offsets and sizes the test set itself. Geometry
 * must be read again after each change, because a rectangle is a copy of the layout at that
 * moment.
 */
#include "ChartFixture.h"

#include <QImage>

#include <vector>

namespace {

using Layout = ChartFixture;

// Each row sets one of the two directions and leaves the other 0. The test takes a non-zero
// childDy to mean a vertical chart, in which siblings run from left to right.
struct OrientationCase {
    const char* name;
    int orientation;
    // Where the children stand from the parent: +1 after it on the axis, -1 before.
    int childDx;
    int childDy;
};

const OrientationCase kOrientations[] = {
    {"top to bottom", LTOR::TOPBOTTOM, 0, 1},
    {"bottom to top", LTOR::BOTTOMTOP, 0, -1},
    {"left to right", LTOR::LEFTRIGHT, 1, 0},
    {"right to left", LTOR::RIGHTLEFT, -1, 0},
};

TEST_F(Layout, OrganisationChartInEveryOrientation)
{
    // The same tree is turned through all four orientations, so this also covers changing the
    // orientation of a chart that is already laid out.
    Tree t = MakeTree();
    for (const OrientationCase& c : kOrientations) {
        SCOPED_TRACE(c.name);
        Send(LTM_SETORIENTATION, static_cast<LtWParam>(c.orientation));
        Recalc();
        LumTreeRect root = Part(t.root, LTPART::BODY);
        LumTreeRect a = Part(t.a, LTPART::BODY);
        LumTreeRect a1 = Part(t.a1, LTPART::BODY);
        LumTreeRect a2 = Part(t.a2, LTPART::BODY);
        LumTreeRect b = Part(t.b, LTPART::BODY);
        // One of these four checks runs for each row. For left to right childDx is 1, so the
        // root's right edge must not pass A's left edge.
        if (c.childDy > 0) {
            EXPECT_LE(root.bottom, a.top);
        }
        if (c.childDy < 0) {
            EXPECT_GE(root.top, a.bottom);
        }
        if (c.childDx > 0) {
            EXPECT_LE(root.right, a.left);
        }
        if (c.childDx < 0) {
            EXPECT_GE(root.left, a.right);
        }
        // Siblings line up on the edge nearest their parent and do not overlap.
        if (c.childDy != 0) {
            // The edge nearest the parent changes sides with the direction: in a bottom to top
            // chart the children stand above, so their bottoms line up. The order of siblings does
            // not flip; A1 stays left of A2 in both vertical orientations.
            EXPECT_EQ(c.childDy > 0 ? a1.top : a1.bottom, c.childDy > 0 ? a2.top : a2.bottom);
            EXPECT_LE(a1.right, a2.left);
            EXPECT_LE(a.right, b.left);
        } else {
            EXPECT_EQ(c.childDx > 0 ? a1.left : a1.right, c.childDx > 0 ? a2.left : a2.right);
            EXPECT_LE(a1.bottom, a2.top);
            EXPECT_LE(a.bottom, b.top);
        }
        // The chart starts at 0, 0 and holds every box.
        LumTreeRect chartRect;
        // Turning the chart upwards or leftwards must not leave boxes at negative positions, so
        // the origin is checked in each orientation.
        SendRecord(LTM_GETCHARTRECT, chartRect);
        EXPECT_EQ(chartRect.left, 0);
        EXPECT_EQ(chartRect.top, 0);
        for (const LumTreeRect& r : {root, a, a1, a2, b}) {
            EXPECT_GE(r.left, 0);
            EXPECT_LE(r.right, chartRect.right);
            EXPECT_LE(r.bottom, chartRect.bottom);
        }
    }
}

// Changes one integer field through its own mask bit. The mask must be the one for the field
// pointed to, since the control takes from the record what the mask names. The layout is not
// recalculated here; callers do that when they have made their changes.
void SetField(ChartFixture& f, LumTreeHandle h, std::uint32_t mask, std::int32_t LumTreeItem::*field, int value)
{
    LumTreeItem item;
    item.item = h;
    item.mask = mask;
    item.*field = value;
    f.SendRecord(LTM_SETITEM, item);
}

void SetText(ChartFixture& f, LumTreeHandle h, const QString& text)
{
    // The record points to a string that may be written to, so the const text is copied first. The
    // copy has to live until the message returns.
    QString copy = text;
    LumTreeItem record;
    record.mask = LTIF::TEXT;
    record.item = h;
    record.text = &copy;
    f.SendRecord(LTM_SETITEM, record);
}

TEST_F(Layout, SummaryAlignmentOverTheSubtasks)
{
    Tree t = MakeTree();
    struct Case {
        const char* name;
        int align;
    } cases[] = {{"first", 0}, {"centre", 1}, {"last", 2}, {"stretch", 3}};
    // The alignments run on one tree in turn, so each must fully replace the one before it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetField(*this, t.root, LTIF::SUMMARYALIGN, &LumTreeItem::summaryAlign, c.align);
        Recalc();
        LumTreeRect root = Part(t.root, LTPART::BODY);
        LumTreeRect a = Part(t.a, LTPART::BODY);
        LumTreeRect b = Part(t.b, LTPART::BODY);
        switch (c.align) {
        case 0:
            // The tolerance of 1 leaves room for rounding when a width is halved to find its
            // centre.
            EXPECT_NEAR(CenterX(root), CenterX(a), 1);
            break;
        case 1:
            EXPECT_NEAR(CenterX(root), (CenterX(a) + CenterX(b)) / 2, 1);
            break;
        case 2:
            EXPECT_NEAR(CenterX(root), CenterX(b), 1);
            break;
        default:
            // A stretched summary has no single centre to compare; it must reach at least from the
            // first subtask's left edge to the last one's right edge.
            EXPECT_LE(root.left, a.left);
            EXPECT_GE(root.right, b.right);
        }
    }
}

TEST_F(Layout, SpacingSetsTheGaps)
{
    Tree t = MakeTree();
    LumTreeChartAttrs spacing;
    spacing.hSpacing = 100;
    spacing.vSpacing = 200;
    // The attribute mask names the spacing, and both gaps travel together in the one record.
    SetAttr(LTCA::SPACING, spacing);
    Recalc();
    LumTreeRect root = Part(t.root, LTPART::BODY);
    LumTreeRect a = Part(t.a, LTPART::BODY);
    LumTreeRect a1 = Part(t.a1, LTPART::BODY);
    LumTreeRect a2 = Part(t.a2, LTPART::BODY);
    // Between levels the spacing is the whole distance, 200 here. Between siblings the box's own
    // space is added to it, so the next check expects 100 + 180 = 280.
    EXPECT_EQ(a.top - root.bottom, 200);
    EXPECT_EQ(a2.left - a1.right, 100 + 180); // the gap and A2's space before it
    // Only the vertical gap changes; the record still holds 100 for the horizontal one and sends
    // it again.
    spacing.vSpacing = 900;
    SetAttr(LTCA::SPACING, spacing);
    Recalc();
    EXPECT_EQ(Part(t.a, LTPART::BODY).top - Part(t.root, LTPART::BODY).bottom, 900);
}

TEST_F(Layout, ListedChildrenHangFromAStem)
{
    Tree t = MakeTree();
    // The arrangement is set on the children, not on the parent they hang from. Value 1 puts them
    // in one column under each other.
    for (LumTreeHandle h : {t.a1, t.a2})
        SetField(*this, h, LTIF::ARRANGEMENT, &LumTreeItem::arrangement, 1);
    Recalc();
    LumTreeRect a = Part(t.a, LTPART::BODY);
    LumTreeRect a1 = Part(t.a1, LTPART::BODY);
    LumTreeRect a2 = Part(t.a2, LTPART::BODY);
    EXPECT_EQ(a1.left, a2.left);
    EXPECT_LE(a1.bottom, a2.top);
    EXPECT_GT(a1.left, a.left); // indented right of the stem
    // That makes 540 from the parent's bottom to the first listed box. The spacing between levels
    // has no part in it.
    EXPECT_EQ(a1.top - a.bottom, 360 + 180); // the parent's drop, then the space before the box

    for (LumTreeHandle h : {t.a1, t.a2})
        SetField(*this, h, LTIF::ARRANGEMENT, &LumTreeItem::arrangement, 3);
    Recalc();
    a1 = Part(t.a1, LTPART::BODY);
    a2 = Part(t.a2, LTPART::BODY);
    EXPECT_EQ(a1.top, a2.top); // two columns: side by side
    EXPECT_LT(a1.right, a2.left);
}

// Collated leaves gather into one list, whatever stands between them.
TEST_F(Layout, CollatedLeavesFormOneList)
{
    // The summary is inserted between the two leaves on purpose, so that insertion order alone
    // would keep them apart.
    LumTreeHandle root = Insert(0, QStringLiteral("Project"));
    LumTreeHandle first = Insert(root, QStringLiteral("Leaf one"));
    LumTreeHandle summary = Insert(root, QStringLiteral("Summary"));
    Insert(summary, QStringLiteral("Inside"));
    LumTreeHandle second = Insert(root, QStringLiteral("Leaf two"));
    for (LumTreeHandle leaf : {first, second}) {
        SetField(*this, leaf, LTIF::ARRANGEMENT, &LumTreeItem::arrangement, 1);
        SetField(*this, leaf, LTIF::COLLATE, &LumTreeItem::collate, 1);
    }
    Recalc();
    LumTreeRect one = Part(first, LTPART::BODY);
    LumTreeRect two = Part(second, LTPART::BODY);
    // A shared left edge with one box above the other means one list. It stands where the first
    // leaf was inserted, before the summary.
    EXPECT_EQ(one.left, two.left);
    EXPECT_LT(one.bottom, two.top);
    EXPECT_LT(one.right, Part(summary, LTPART::BODY).left);
    // The leaf is still a listed box, but without collation it goes back to its place after the
    // summary.
    SetField(*this, second, LTIF::COLLATE, &LumTreeItem::collate, 0);
    Recalc();
    EXPECT_GT(Part(second, LTPART::BODY).left, Part(summary, LTPART::BODY).right); // a list of its own
}

TEST_F(Layout, LevelOffsetAndSiblingOffsetMoveTheBox)
{
    Tree t = MakeTree();
    Recalc();
    // The position before any change, against which the later moves are measured.
    LumTreeRect b = Part(t.b, LTPART::BODY);
    // The level offset takes effect in mode 6, so the mode is set along with it; the second half
    // of the test takes the mode away and leaves the offset stored.
    SetField(*this, t.b, LTIF::ALIGNMODE, &LumTreeItem::alignMode, 6);
    SetField(*this, t.b, LTIF::LEVELOFFSET, &LumTreeItem::levelOffset, 500);
    Recalc();
    EXPECT_EQ(Part(t.b, LTPART::BODY).top, b.top + 500);
    SetField(*this, t.b, LTIF::ALIGNMODE, &LumTreeItem::alignMode, 0);
    Recalc();
    EXPECT_EQ(Part(t.b, LTPART::BODY).top, b.top); // the offset counts only in mode 6

    LumTreeRect a = Part(t.a, LTPART::BODY);
    int gap = b.left - Part(t.a, LTPART::EXTENT).right;
    // Boxes are inserted with a sibling offset of 180, so 1180 asks for 1000 more. The new value
    // replaces the old one and is not added to it.
    SetField(*this, t.b, LTIF::SIBLINGOFFSET, &LumTreeItem::siblingOffset, 1180);
    Recalc();
    EXPECT_GT(Part(t.b, LTPART::BODY).left - Part(t.a, LTPART::BODY).right, gap + (a.right - a.right) + 900);
}

// In a list the siblings lie down the list: the sibling-axis offset moves
// a listed box along it, the level-axis offset (while aligned) away from
// the stem, in every orientation the same way round.
TEST_F(Layout, ListedBoxOffsetsFollowTheList)
{
    Tree t = MakeTree();
    for (LumTreeHandle h : {t.a1, t.a2})
        SetField(*this, h, LTIF::ARRANGEMENT, &LumTreeItem::arrangement, 1);
    Recalc();
    const LumTreeRect a2 = Part(t.a2, LTPART::BODY);
    const int before = 180; // as inserted
    // The offset goes from 180 to 580, and the box must move down by exactly the 400 between them
    // without shifting sideways.
    SetField(*this, t.a2, LTIF::SIBLINGOFFSET, &LumTreeItem::siblingOffset, before + 400);
    Recalc();
    EXPECT_EQ(Part(t.a2, LTPART::BODY).top, a2.top + 400);
    EXPECT_EQ(Part(t.a2, LTPART::BODY).left, a2.left);
    // Put back first, so that the check of the level offset sees no movement along the list.
    SetField(*this, t.a2, LTIF::SIBLINGOFFSET, &LumTreeItem::siblingOffset, before);
    SetField(*this, t.a2, LTIF::LEVELOFFSET, &LumTreeItem::levelOffset, 300);
    Recalc();
    EXPECT_EQ(Part(t.a2, LTPART::BODY).left, a2.left); // not aligned: no offset
    // The stored 300 comes into force with the mode alone. For a listed box it moves sideways,
    // away from the stem, where in the plain arrangement it moved the box down.
    SetField(*this, t.a2, LTIF::ALIGNMODE, &LumTreeItem::alignMode, 6);
    Recalc();
    EXPECT_EQ(Part(t.a2, LTPART::BODY).left, a2.left + 300);
    EXPECT_EQ(Part(t.a2, LTPART::BODY).top, a2.top);
}

TEST_F(Layout, CollapseFocusShowOnlyAndRoot)
{
    Tree t = MakeTree();
    // Counts the items on show, out of the five in the tree: the root, A with A1 and A2, and B.
    auto shown = [&] { return static_cast<int>(Send(LTM_GETSHOWNCOUNT)); };
    EXPECT_EQ(shown(), 5);
    // Collapsing hides the two children and keeps A itself, hence 5 - 2 = 3.
    Send(LTM_OUTLINE, LTOL::COLLAPSE, t.a);
    EXPECT_EQ(shown(), 3);
    EXPECT_EQ(Part(t.a1, LTPART::BODY).right, 0); // not shown: refused
    Send(LTM_OUTLINE, LTOL::EXPAND, t.a);
    EXPECT_EQ(shown(), 5);

    // Also three, but other ones: A, A1 and A2 remain, while the root and B are left out.
    Send(LTM_OUTLINE, LTOL::FOCUS, t.a);
    EXPECT_EQ(shown(), 3);
    EXPECT_EQ(Part(t.root, LTPART::BODY).right, 0);
    EXPECT_EQ(Part(t.a, LTPART::EXTENT).top, 0); // the focused branch is the chart
    Send(LTM_OUTLINE, LTOL::FOCUS, 0);

    LumTreeHandle only[] = {t.root, t.b};
    // The count goes in wParam and the handles in lParam. Two named items give two shown, and a
    // count of 0 lifts the restriction again.
    Send(LTM_SHOWONLY, 2, reinterpret_cast<LtLParam>(only));
    EXPECT_EQ(shown(), 2);
    Send(LTM_SHOWONLY, 0, 0);
    EXPECT_EQ(shown(), 5);

    EXPECT_EQ(Send(LTM_GETSHOWROOT), 1);
    Send(LTM_SETSHOWROOT, 0);
    EXPECT_EQ(Send(LTM_GETSHOWROOT), 0);
    // Only the root goes, so 5 - 1 = 4, and its children A and B become a top row at one height.
    EXPECT_EQ(shown(), 4);
    EXPECT_EQ(Part(t.root, LTPART::BODY).right, 0);
    EXPECT_EQ(Part(t.a, LTPART::BODY).top, Part(t.b, LTPART::BODY).top);
}

// Boxes measure their texts: longer text is wider, wrapped text taller,
// a character limit cuts the text, groups share their size.
TEST_F(Layout, BoxesMeasureTheirGrids)
{
    Send(LTM_SETGRIDCOUNT, 1);
    LumTreeGridRecord grid;
    // One column of two rows, fed by the tab-separated entries of an item's text: for the text A,
    // tab, B the first row shows A and the second B.
    grid.rows = 2;
    grid.columns = 1;
    SendRecord(LTM_SETGRID, grid, 0);
    LumTreeCellRecord cell;
    cell.row = 0;
    cell.textIndex = 0;
    SendRecord(LTM_SETGRIDCELL, cell, 0);
    cell.row = 1;
    cell.textIndex = 1;
    SendRecord(LTM_SETGRIDCELL, cell, 0);

    LumTreeHandle root = Insert(0, QStringLiteral("A\tB"));
    LumTreeHandle longer = Insert(root, QStringLiteral("A much longer name\tB"));
    // Has no second entry, so its second row stays empty and must still take a line's height.
    LumTreeHandle one = Insert(root, QStringLiteral("A"));
    Recalc();
    LumTreeRect r = Part(root, LTPART::BODY);
    LumTreeRect l = Part(longer, LTPART::BODY);
    LumTreeRect o = Part(one, LTPART::BODY);
    EXPECT_GT(l.right - l.left, r.right - r.left);
    EXPECT_EQ(o.bottom - o.top, r.bottom - r.top); // an empty entry keeps its line

    cell.row = 0;
    cell.textIndex = 0;
    // The cell record is used again with the row set back to 0. Settings stay in it from one send
    // to the next, so each later step has to undo what it no longer wants.
    cell.type = LtCellType::WrappedText;
    cell.charLength = 6;
    SendRecord(LTM_SETGRIDCELL, cell, 0);
    Recalc();
    LumTreeRect wrapped = Part(longer, LTPART::BODY);
    EXPECT_GT(wrapped.bottom - wrapped.top, r.bottom - r.top);
    EXPECT_LT(wrapped.right - wrapped.left, l.right - l.left);

    cell.type = LtCellType::Text;
    // Cut to one character, the long name becomes A, which is also the root's first entry. The
    // second entries are equal too, so both boxes must be equally wide.
    cell.charLength = 1;
    SendRecord(LTM_SETGRIDCELL, cell, 0);
    Recalc();
    LumTreeRect cut = Part(longer, LTPART::BODY);
    EXPECT_EQ(cut.right - cut.left, Part(root, LTPART::BODY).right - Part(root, LTPART::BODY).left);

    // A limit of 0 means no limit, so the long name is whole again and the widest box of the group
    // is as wide as l was measured before.
    cell.charLength = 0;
    SendRecord(LTM_SETGRIDCELL, cell, 0);
    for (LumTreeHandle h : {root, longer, one})
        SetField(*this, h, LTIF::WIDTHGROUP, &LumTreeItem::widthGroup, 1);
    Recalc();
    EXPECT_EQ(Part(one, LTPART::BODY).right - Part(one, LTPART::BODY).left, l.right - l.left);
}

// A new text with one item measured again: a box that keeps its size
// leaves every box where it was; one that grows moves its neighbours, with
// or without the request for positions, and with the text set before or
// after another change.
TEST_F(Layout, NewTextMovesBoxesOnlyWhenTheBoxResizes)
{
    Tree t = MakeTree();
    Recalc();
    const auto setText = [&](LumTreeHandle item, const QString& text) { SetText(*this, item, text); };
    const auto bodies = [&] {
        std::vector<LumTreeRect> all;
        // The order gives the indexes used below: 0 root, 1 A, 2 A1, 3 A2, 4 B.
        for (LumTreeHandle h : {t.root, t.a, t.a1, t.a2, t.b})
            all.push_back(Part(h, LTPART::BODY));
        return all;
    };
    // Compares every edge exactly, with no tolerance, and expects both lists to have the same
    // length.
    const auto same = [](const std::vector<LumTreeRect>& x, const std::vector<LumTreeRect>& y) {
        for (size_t i = 0; i < x.size(); ++i)
            if (x[i].left != y[i].left || x[i].top != y[i].top || x[i].right != y[i].right ||
                x[i].bottom != y[i].bottom)
                return false;
        return true;
    };
    for (const unsigned code : {3u, 5u}) {
        SCOPED_TRACE(code);
        const std::vector<LumTreeRect> before = bodies();
        setText(t.a1, QStringLiteral("Sketcj")); // the same width in most fonts, surely no wider box
        Send(LTM_RECALC, code, static_cast<LtLParam>(t.a1));
        const std::vector<LumTreeRect> renamed = bodies();
        // The tops are compared and the widths are not, since how wide the new letter is depends
        // on the font.
        EXPECT_EQ(renamed[2].top, before[2].top);
        EXPECT_EQ(renamed[4].top, before[4].top);

        setText(t.a1, QStringLiteral("A far longer name for the sketch, and longer still"));
        Send(LTM_RECALC, code, static_cast<LtLParam>(t.a1));
        const std::vector<LumTreeRect> grown = bodies();
        EXPECT_GT(grown[2].right - grown[2].left, renamed[2].right - renamed[2].left);
        // Growth is passed on: A1 pushes A2, and the wider branch of A pushes B, though a single
        // item was named in the message.
        EXPECT_GT(grown[3].left, renamed[3].left); // the sibling after it moved over
        EXPECT_GT(grown[4].left, renamed[4].left);

        // Bringing the old text back must restore every box exactly. It also gives the second code
        // the same starting layout as the first.
        setText(t.a1, QStringLiteral("Sketch"));
        Send(LTM_RECALC, code, static_cast<LtLParam>(t.a1));
        EXPECT_TRUE(same(bodies(), before));
    }
    // Asked for geometry without a recalculation, the control measures too.
    const std::vector<LumTreeRect> before = bodies();
    setText(t.a1, QStringLiteral("A far longer name for the sketch, and longer still"));
    // No recalculation comes before this read, so the new text has to be measured when the
    // rectangle is asked for.
    EXPECT_GT(Part(t.a2, LTPART::BODY).left, before[3].left);
    setText(t.a1, QStringLiteral("Sketch"));
    // Into a width group and out again, where -1 stands for no group. The two changes cancel out,
    // but they follow the new text, whose measuring must not be lost because of them.
    SetField(*this, t.b, LTIF::WIDTHGROUP, &LumTreeItem::widthGroup, 1);
    SetField(*this, t.b, LTIF::WIDTHGROUP, &LumTreeItem::widthGroup, -1);
    EXPECT_TRUE(same(bodies(), before));
}

// A box a width group widened keeps its own measure: a new text in the
// group leaves it at the group's width, and out of the group it is as wide
// as its text again.
TEST_F(Layout, ABoxLeavingItsWidthGroupTakesItsOwnWidthAgain)
{
    Tree t = MakeTree();
    const auto setText = [&](LumTreeHandle item, const QString& text) { SetText(*this, item, text); };
    const auto width = [&](LumTreeHandle item) {
        const LumTreeRect body = Part(item, LTPART::BODY);
        return body.right - body.left;
    };
    setText(t.a1, QStringLiteral("A far longer name for the sketch"));
    // B gets this same text later. A2 never joins the group, so its width tells in advance how
    // wide B must be on its own.
    setText(t.a2, QStringLiteral("Built at last"));
    Recalc();
    const int groupWidth = width(t.a1);
    const int ownWidth = width(t.a2);
    // If both texts were equally wide, the checks below could not tell the group's width from the
    // box's own.
    ASSERT_GT(groupWidth, ownWidth);

    SetField(*this, t.a1, LTIF::WIDTHGROUP, &LumTreeItem::widthGroup, 1);
    SetField(*this, t.b, LTIF::WIDTHGROUP, &LumTreeItem::widthGroup, 1);
    Recalc();
    EXPECT_EQ(width(t.b), groupWidth);
    setText(t.b, QStringLiteral("Built at last"));
    // Measures B alone. Its text is narrower than the group, and it must still come out at the
    // width A1 gives the group.
    Send(LTM_RECALC, LTRC::POSITIONS | LTRC::ITEM, static_cast<LtLParam>(t.b));
    EXPECT_EQ(width(t.b), groupWidth);

    // The one-item measuring above must not have taken the group's width for B's own, or B would
    // stay wide here.
    SetField(*this, t.b, LTIF::WIDTHGROUP, &LumTreeItem::widthGroup, -1);
    Recalc();
    EXPECT_EQ(width(t.b), ownWidth);
    EXPECT_EQ(width(t.a1), groupWidth);
}

TEST_F(Layout, MergedCellsSpanAndStretchColumnsTakeTheSpace)
{
    Send(LTM_SETGRIDCOUNT, 1);
    LumTreeGridRecord grid;
    grid.rows = 2;
    grid.columns = 2;
    SendRecord(LTM_SETGRID, grid, 0);
    LumTreeCellRecord cell;
    cell.textIndex = 0;
    SendRecord(LTM_SETGRIDCELL, cell, 0);
    // Joins the two cells of the first row, so one text spans both columns.
    LumTreeMergeRecord merge{0, 0, 0, 0, 0, 1};
    SendRecord(LTM_MERGEGRIDCELLS, merge, 0);
    cell.row = 1;
    cell.textIndex = 1;
    SendRecord(LTM_SETGRIDCELL, cell, 0);
    cell.column = 1;
    cell.textIndex = 2;
    SendRecord(LTM_SETGRIDCELL, cell, 0);
    // Makes the second column the one that takes up spare width.
    LumTreeRowRecord column{1, 0, 1};
    SendRecord(LTM_SETGRIDCOLUMN, column, 0);

    // The three entries go to the title across the top and the two cells below it. The title is
    // far longer than x and y together, so there is spare width to hand out.
    LumTreeHandle box = Insert(0, QStringLiteral("A rather long title\tx\ty"));
    LumTreeItem kind;
    kind.item = box;
    kind.mask = LTIF::BOXKIND;
    kind.boxKind = 0;
    SendRecord(LTM_SETITEM, kind);
    Recalc();
    // Cell parts count row by row: with two columns, 0 and 1 are the first row, 2 and 3 the
    // second.
    LumTreeRect title = Part(box, 0);
    LumTreeRect covered = Part(box, 1); // a covered position gives its merged cell
    LumTreeRect left = Part(box, 2);
    LumTreeRect right = Part(box, 3);
    EXPECT_EQ(title.left, covered.left);
    EXPECT_EQ(title.right, covered.right);
    EXPECT_EQ(title.left, left.left);
    EXPECT_EQ(title.right, right.right);
    // The title widens the bottom row; the stretch column takes the extra.
    EXPECT_GT(right.right - right.left, left.right - left.left);

    // Asks for a cell by row and column instead of by part number. The one at row 1, column 0 is
    // the bottom left cell, so it must share those two edges with the body.
    LumTreeItemBox cellBox;
    cellBox.row = 1;
    cellBox.column = 0;
    ASSERT_EQ(Send(LTM_GETITEMBOX, reinterpret_cast<LtWParam>(&cellBox), box), 1);
    LumTreeRect body = Part(box, LTPART::BODY);
    EXPECT_EQ(cellBox.rect.left, body.left);
    EXPECT_EQ(cellBox.rect.bottom, body.bottom);
}

TEST_F(Layout, FixedCellSizeWidensTheBox)
{
    LumTreeHandle frame = Insert(0, QStringLiteral("Frame"));
    Recalc();
    LumTreeRect before = Part(frame, LTPART::MEASURED);
    LumTreeItemBox size;
    size.row = 0;
    size.column = 0;
    // With the left and top at 0, the right and bottom are the width and height asked for.
    size.rect = {0, 0, 5000, 3000};
    ASSERT_EQ(Send(LTM_SETITEMBOX, reinterpret_cast<LtWParam>(&size), frame), 1);
    LumTreeRect after = Part(frame, LTPART::MEASURED);
    // Makes sure the text alone did not already need that width; otherwise the next check would
    // prove nothing.
    EXPECT_LT(before.right - before.left, 5000);
    EXPECT_EQ(after.right - after.left, 5000);
    EXPECT_EQ(after.bottom - after.top, 3000);

    LumTreeRect page{0, 0, 9000, 7000};
    ASSERT_EQ(Send(LTM_ADJUSTFRAMERECT, reinterpret_cast<LtWParam>(&page), frame), 1);
    EXPECT_EQ(page.right, 9000);
    LumTreeRect header;
    // The frame's rectangle now reads 9000 by 7000, the page just given, and no longer the 5000 by
    // 3000 fixed for the cell.
    ASSERT_EQ(Send(LTM_GETFRAMERECT, reinterpret_cast<LtWParam>(&header), frame), 1);
    EXPECT_EQ(header.right - header.left, 9000);
    EXPECT_EQ(header.bottom - header.top, 7000);
}

// The device of LTM_RECALC with the sizes bit measures; without it lParam
// is an item and is never taken for a device.
TEST_F(Layout, RecalcKeepsDeviceAndItemApart)
{
    LumTreeHandle box = Insert(0, QStringLiteral("Measured on the printer"));
    Recalc();
    LumTreeRect screen = Part(box, LTPART::BODY);
    QImage printer(10, 10, QImage::Format_RGB32);
    printer.setDotsPerMeterX(23622); // 600 dpi
    printer.setDotsPerMeterY(23622);
    // The cast to the base class comes first, because lParam carries a bare address and the base
    // part of an object need not start where the object does.
    EXPECT_EQ(Send(LTM_RECALC, LTRC::SIZES, reinterpret_cast<LtLParam>(static_cast<QPaintDevice*>(&printer))),
              1);
    LumTreeRect print = Part(box, LTPART::BODY);
    // Fonts do not scale evenly between resolutions, so an eighth of the width is allowed: a box
    // 800 wide on the screen may differ by 100.
    EXPECT_NEAR(print.right - print.left, screen.right - screen.left, (screen.right - screen.left) / 8);
    // An item handle with the one-item code: measured again, nothing read through it.
    EXPECT_EQ(Send(LTM_RECALC, LTRC::POSITIONS | LTRC::ITEMANDPARENTS, box), 1);
    EXPECT_EQ(Send(LTM_RECALC, LTRC::POSITIONS, 0), 1);
    // With the sizes bit, a device of 0 drops the printer, and the box must return to exactly its
    // first width.
    EXPECT_EQ(Send(LTM_RECALC, LTRC::SIZES, 0), 1); // back to the screen
    EXPECT_EQ(Part(box, LTPART::BODY).right, screen.right);
}

} // namespace
