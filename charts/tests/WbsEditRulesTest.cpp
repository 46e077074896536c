/*
 * Checks the decision rules behind mouse drags, drops and text search in the work-breakdown chart:
 * plain values go in and the answer is compared, with no view or document set up. Most tests run a
 * local table through one or two functions and put the row into the failure text, so one bad row
 * does not hide the others. The results chain: a drag gives a screen direction and that a logical
 * move, a border zone gives a resize mode, and a drop position gives the sides to mark. Many rows
 * sit right beside a limit, so shifting it by one pixel fails a test.
 */
#include "charts/lumtreeview/WbsEditRules.h"
#include "lumtree/LumTreeMessages.h"
#include "lumtree/Navigator.h"

#include <gtest/gtest.h>

namespace {

using namespace WbsEdit;

// The same direction means another move depending on the orientation and on whether the box is
// listed. With orientation 1, Up leads to the child when the box is not listed, but to the
// previous sibling when it is.
TEST(WbsEditRulesTest, ScreenDirectionsBecomeLogicalMoves)
{
    struct Row
    {
        int orientation;
        bool listed;
        TreeMove left, right, up, down;
    };
    using enum TreeMove;
    constexpr TreeMove Prev = PreviousSibling, Next = NextSibling;
    // The four moves stand in the order left, right, up, down. Orientation 7 lies outside 0 to 3
    // and gets the moves of 0.
    const Row rows[] = {
        {1, false, Prev, Next, Child, Parent}, {1, true, Parent, Child, Prev, Next},
        {2, false, Parent, Child, Prev, Next}, {2, true, Prev, Next, Parent, Child},
        {3, false, Child, Parent, Prev, Next}, {3, true, Prev, Next, Parent, Child},
        {0, false, Prev, Next, Parent, Child}, {0, true, Parent, Child, Prev, Next},
        {7, false, Prev, Next, Parent, Child},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "orientation " << row.orientation << " listed " << row.listed);
        EXPECT_EQ(LogicalMove(row.orientation, row.listed, ScreenDirection::Left), row.left);
        EXPECT_EQ(LogicalMove(row.orientation, row.listed, ScreenDirection::Right), row.right);
        EXPECT_EQ(LogicalMove(row.orientation, row.listed, ScreenDirection::Up), row.up);
        EXPECT_EQ(LogicalMove(row.orientation, row.listed, ScreenDirection::Down), row.down);
    }
    // No direction gives no move, whatever the orientation. A negative orientation falls back like
    // 7 does: -1, listed, Down gives what the listed row of 0 gives.
    EXPECT_EQ(LogicalMove(0, false, ScreenDirection::None), TreeMove::None);
    EXPECT_EQ(LogicalMove(-1, true, ScreenDirection::Down), TreeMove::NextSibling);
}

// The larger distance picks the axis and its sign the side, but only from five pixels on. From
// 100,100 to 103,92 is 3 across and 8 up, so Up; to 104,96 is 4 on both axes, so None.
TEST(WbsEditRulesTest, DragDirectionNeedsFivePixels)
{
    const QPoint from(100, 100);
    struct Row
    {
        const char* name;
        QPoint to;
        ScreenDirection direction;
    };
    using enum ScreenDirection;
    // Exactly 5 pixels already count, as 105,100 shows, and equal distances of 10 go to the
    // vertical axis.
    const Row rows[] = {
        {"still", {104, 96}, None},   {"left", {90, 102}, Left},  {"right", {105, 100}, Right},
        {"mainly up", {103, 92}, Up}, {"down", {100, 130}, Down}, {"tie goes vertical", {110, 110}, Down},
    };
    for (const Row& row : rows)
        EXPECT_EQ(DragDirection(from, row.to), row.direction) << row.name;
}

TEST(WbsEditRulesTest, BorderZonesAndCursors)
{
    const QRect box(100, 100, 60, 40); // right 159, bottom 139
    struct Row
    {
        const char* name;
        QPoint point;
        BorderZone border;
        BoxResize mode, networkMode;
    };
    using Z = BorderZone;
    using R = BoxResize;
    // The near zones are five pixels deep: y 104 is still Top, while 105,105 is Inside. The points
    // at 155 and 135 lie just as deep from the far edges, 159 - 155 = 4. The point 101,101 is
    // within reach of both left and top, and Left wins, so the corner resizes Across.
    const Row rows[] = {
        {"outside", {99, 120}, Z::Outside, R::Off, R::Off},
        {"inside", {130, 120}, Z::Inside, R::Inside, R::Inside},
        {"top", {130, 104}, Z::Top, R::UpDown, R::AnyWay},
        {"left wins a corner", {101, 101}, Z::Left, R::Across, R::AnyWay},
        {"bottom", {130, 135}, Z::Bottom, R::UpDown, R::AnyWay},
        {"right", {155, 120}, Z::Right, R::Across, R::AnyWay},
        {"just inside the zones", {105, 105}, Z::Inside, R::Inside, R::Inside},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(BorderTest(box, row.point), row.border);
        // The zone found above decides the mode. With the flag for the network set, each of the
        // four border zones gives AnyWay; Inside and Outside answer the same with or without it.
        EXPECT_EQ(ResizeMode(row.border, false), row.mode);
        EXPECT_EQ(ResizeMode(row.border, true), row.networkMode);
    }
}

// The square is not symmetric: it reaches two pixels to the left of and above the press, but one
// to the right and below. So 48 to 51 keeps still, while 47 or 52 on a single axis starts the
// drag.
TEST(WbsEditRulesTest, TaskDragStartsOutsideTheSquareAroundThePress)
{
    const QPoint press(50, 50);
    for (const QPoint& still : {QPoint(48, 48), QPoint(51, 51), QPoint(50, 48)})
        EXPECT_FALSE(LeftDragSquare(press, still)) << still.x() << "," << still.y();
    for (const QPoint& moved : {QPoint(52, 50), QPoint(50, 52), QPoint(47, 50), QPoint(50, 47)})
        EXPECT_TRUE(LeftDragSquare(press, moved)) << moved.x() << "," << moved.y();
}

TEST(WbsEditRulesTest, PixelsAndChartUnits)
{
    // Doubling the third argument halves the units: 96 pixels make 1440 at 100 and 720 at 200, and
    // UnitsToPixels takes both back to 96.
    EXPECT_EQ(PixelsToUnits(96, 96, 100), 1440);
    EXPECT_EQ(PixelsToUnits(1, 96, 100), 15);
    EXPECT_EQ(PixelsToUnits(96, 96, 200), 720);
    EXPECT_EQ(UnitsToPixels(1440, 96, 100), 96);
    EXPECT_EQ(UnitsToPixels(720, 96, 200), 96);
    // A second argument of 0 must give 0, not a division by zero.
    EXPECT_EQ(PixelsToUnits(5, 0, 100), 0);
}

// The places that are allowed share the box. With all three it is cut in thirds, with before and
// after in halves. If just one of those two is allowed, it wins even at the opposite end and even
// over the subtask, which gets the box only when neither is allowed.
TEST(WbsEditRulesTest, DropPositionsAlongTheBox)
{
    const QRect across(0, 0, 90, 30);
    struct Row
    {
        const char* name;
        int x;
        bool before, after, subtask;
        DropPlace position;
    };
    // A width of 90 puts the cuts at 30 and 60, and both of these pixels belong to the subtask.
    // The halves meet at 45, which already counts as after.
    const Row rows[] = {
        {"thirds: before", 29, true, true, true, InsertRelation::Before},
        {"thirds: subtask from 30", 30, true, true, true, InsertRelation::AsFirstChild},
        {"thirds: subtask up to 60", 60, true, true, true, InsertRelation::AsFirstChild},
        {"thirds: after from 61", 61, true, true, true, InsertRelation::AfterSubtree},
        {"halves: before", 44, true, true, false, InsertRelation::Before},
        {"halves: after from the middle", 45, true, true, false, InsertRelation::AfterSubtree},
        {"only before", 80, true, false, true, InsertRelation::Before},
        {"after without before", 0, false, true, true, InsertRelation::AfterSubtree},
        {"only subtask", 0, false, false, true, InsertRelation::AsFirstChild},
        {"nothing", 0, false, false, false, DropPlace()},
    };
    for (const Row& row : rows)
        EXPECT_EQ(DropPosition(across, {row.x, 10}, row.before, row.after, row.subtask, true), row.position)
            << row.name;
    // A box that does not lie across is cut along y.
    EXPECT_EQ(DropPosition(QRect(0, 0, 30, 90), {29, 70}, true, true, true, false),
              InsertRelation::AfterSubtree);
}

// Before and after mark the near and far side along the axis the boxes lie on, whatever the
// orientation. For a subtask the orientation and the listing decide instead.
TEST(WbsEditRulesTest, SideMarksOfDropPositions)
{
    const int top = SideMark(LtSide::Top), left = SideMark(LtSide::Left), bottom = SideMark(LtSide::Bottom),
              right = SideMark(LtSide::Right);
    EXPECT_EQ(DropSideBits(InsertRelation::Before, true, LTOR::TOPBOTTOM, false), left);
    EXPECT_EQ(DropSideBits(InsertRelation::Before, false, LTOR::LEFTRIGHT, false), top);
    EXPECT_EQ(DropSideBits(InsertRelation::AfterSubtree, true, LTOR::TOPBOTTOM, false), right);
    EXPECT_EQ(DropSideBits(InsertRelation::AfterSubtree, false, LTOR::LEFTRIGHT, false), bottom);
    // By orientation, in LTOR order: not listed, listed.
    const int subtask[4][2] = {{bottom, right}, {top, right}, {right, bottom}, {left, bottom}};
    // The orientation is also the row index, so the LTOR values must run from 0 to 3 without a
    // gap. The sides agree with the moves tested above: for 0, Child is Down when not listed,
    // hence bottom, and Right when listed, hence right.
    for (int orientation = LTOR::TOPBOTTOM; orientation <= LTOR::RIGHTLEFT; ++orientation) {
        EXPECT_EQ(DropSideBits(InsertRelation::AsFirstChild, true, orientation, false),
                  subtask[orientation][0]);
        EXPECT_EQ(DropSideBits(InsertRelation::AsFirstChild, true, orientation, true),
                  subtask[orientation][1]);
    }
    // An unknown orientation marks no side here, unlike LogicalMove, which falls back to 0. An
    // empty drop place marks none either.
    EXPECT_EQ(DropSideBits(InsertRelation::AsFirstChild, true, 9, false), 0);
    EXPECT_EQ(DropSideBits(DropPlace(), true, LTOR::TOPBOTTOM, false), 0);
}

TEST(WbsEditRulesTest, WhatADragMayDoAtATarget)
{
    WbsEdit::SDropTarget plain;
    plain.exists = true;
    WbsEdit::SDropTarget top = plain;
    top.isTop = true;
    WbsEdit::SDropTarget ownSubtask = plain; // a summary task dragged onto one of its subtasks
    ownSubtask.insideDragged = true;
    WbsEdit::SDropTarget ownBox = plain;
    ownBox.isDragged = true;
    WbsEdit::SDropTarget linkedLeaf = plain;
    linkedLeaf.leafWithLinks = true;

    struct Row
    {
        const char* name;
        // Of the seven flags the first three are for moving and the next three for copying, with
        // the subtask last in each trio; the seventh is for the format.
        SDropRights rights;
        SDropRights expected;
    };
    // After the target come the number of dragged boxes, the flag for a linked plan and the one
    // for an inserted project. A task cannot move into its own branch, yet a copy of it can go
    // there. The top box has no siblings, so it takes subtasks only. A drag from elsewhere never
    // gets the format flag in these rows, but may put a subtask under a leaf with links.
    const Row rows[] = {
        {"plain box", OwnDragRights(plain, 1, false, false), {true, true, true, true, true, true, true}},
        {"top box", OwnDragRights(top, 1, false, false), {false, false, true, false, false, true, true}},
        {"own subtask: copy only",
         OwnDragRights(ownSubtask, 1, false, false),
         {false, false, false, true, true, true, true}},
        {"own box: no format",
         OwnDragRights(ownBox, 1, false, false),
         {false, false, false, true, true, true, false}},
        {"two dragged: no format",
         OwnDragRights(plain, 2, false, false),
         {true, true, true, true, true, true, false}},
        {"inserted project: no copy",
         OwnDragRights(plain, 1, false, true),
         {true, true, true, false, false, false, true}},
        {"leaf with links: no subtask",
         OwnDragRights(linkedLeaf, 1, false, false),
         {true, true, false, true, true, false, true}},
        {"linked plan, two dragged", OwnDragRights(plain, 2, true, false), {}},
        {"no target", OwnDragRights(WbsEdit::SDropTarget{}, 1, false, false), {}},
        {"foreign on a leaf with links",
         ForeignDragRights(linkedLeaf),
         {true, true, true, true, true, true, false}},
        {"foreign on the top box", ForeignDragRights(top), {false, false, true, false, false, true, false}},
    };
    for (const Row& row : rows)
        EXPECT_EQ(row.rights, row.expected) << row.name;
}

TEST(WbsEditRulesTest, FindMatchesWholeWordsAndCase)
{
    struct Row
    {
        const char* name;
        const char* box;
        const char* text;
        bool matchCase, wholeWord, matches;
    };
    // A whole word is judged at the first hit alone: in "Designer design" that hit is followed by
    // "e", so the box fails although the second word would fit. An empty search text matches
    // nothing.
    const Row rows[] = {
        {"anywhere", "Design review", "sign", false, false, true},
        {"case ignored", "Design", "DESIGN", false, false, true},
        {"case kept", "Design", "design", true, false, false},
        {"start of a longer word", "Designer", "design", false, true, false},
        {"comma follows", "Design, phase 1", "design", false, true, true},
        {"bracket follows", "(Design)", "design", false, true, true},
        {"tab follows", "Design\tA", "design", false, true, true},
        {"end of text", "Final design", "design", false, true, true},
        {"only the first occurrence counts", "Designer design", "design", false, true, false},
        {"empty text", "Design", "", false, false, false},
    };
    for (const Row& row : rows)
        EXPECT_EQ(FindMatches(QString::fromUtf8(row.box), QString::fromUtf8(row.text), row.matchCase,
                              row.wholeWord),
                  row.matches)
            << row.name;
}

} // namespace
