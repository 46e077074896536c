#include "ChartFixture.h"

#include <QCoreApplication>
#include <QKeyEvent>

namespace {

using Navigation = ChartFixture;

TEST_F(Navigation, TreeWalksFollowTheOutline)
{
    Tree t = MakeTree();
    EXPECT_EQ(Next(LTGN::ROOT), t.root);
    EXPECT_EQ(Next(LTGN::FIRSTDISPLAY), t.root);
    EXPECT_EQ(Next(LTGN::FIRSTCHILD, t.root), t.a);
    EXPECT_EQ(Next(LTGN::NEXTSIBLING, t.a), t.b);
    EXPECT_EQ(Next(LTGN::NEXTSIBLING, t.b), 0u);
    EXPECT_EQ(Next(LTGN::PARENT, t.a1), t.a);
    EXPECT_EQ(Next(LTGN::PARENT, t.root), 0u);
    const LumTreeHandle order[] = {t.root, t.a, t.a1, t.a2, t.b};
    for (int i = 0; i + 1 < 5; ++i) {
        EXPECT_EQ(Next(LTGN::NEXTDISPLAY, order[i]), order[i + 1]);
        EXPECT_EQ(Next(LTGN::PREVDISPLAY, order[i + 1]), order[i]);
    }
    EXPECT_EQ(Next(LTGN::NEXTDISPLAY, t.b), 0u);
    EXPECT_EQ(Next(LTGN::CHILDINTO, t.a), t.a1);
    EXPECT_EQ(Next(LTGN::NEXTONLEVEL, t.a1), t.a2);
    EXPECT_EQ(Next(LTGN::NEXTONLEVEL, t.a2), 0u);
    EXPECT_EQ(Next(LTGN::PREVONLEVEL, t.b), t.a);
    EXPECT_EQ(Next(LTGN::HASCOLLAPSED, t.root), 0u);
    Send(LTM_OUTLINE, LTOL::COLLAPSE, t.a);
    EXPECT_NE(Next(LTGN::HASCOLLAPSED, t.root), 0u);
    EXPECT_EQ(Next(LTGN::CHILDINTO, t.a), 0u);
    EXPECT_NE(Next(LTGN::CHARTGRID), 0u);
    EXPECT_EQ(Next(99, t.a), 0u);
}

TEST_F(Navigation, CurrentFocusAndSelectionInOrder)
{
    Tree t = MakeTree();
    std::vector<LumTreeNotify> notes;
    QObject::connect(&chart, &CLumTreeChart::Notify, [&](const LumTreeNotify& n) { notes.push_back(n); });
    EXPECT_EQ(Send(LTM_SETCURRENT, 0, t.a2), 1);
    EXPECT_EQ(Next(LTGN::CURRENT), t.a2);
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0].code, LTN::CURRENTCHANGED);
    EXPECT_EQ(notes[0].mask & LTN::CHANGED_CURRENT, LTN::CHANGED_CURRENT);
    EXPECT_EQ(notes[0].newItem, t.a2);
    Send(LTM_SETCURRENT, 0, t.a2); // no change, no notification
    EXPECT_EQ(notes.size(), 1u);

    Send(LTM_SELECTITEM, 1, t.b);
    Send(LTM_SELECTITEM, 1, t.a);
    EXPECT_EQ(Next(LTGN::FIRSTSELECTED), t.b);
    EXPECT_EQ(Next(LTGN::NEXTSELECTED, t.b), t.a);
    EXPECT_EQ(Next(LTGN::NEXTSELECTED, t.a), 0u);

    EXPECT_EQ(Next(LTGN::FOCUSROOT), 0u);
    Send(LTM_OUTLINE, LTOL::FOCUS, t.a);
    EXPECT_EQ(Next(LTGN::FOCUSROOT), t.a);
    Send(LTM_OUTLINE, LTOL::FOCUS, 0);
    EXPECT_EQ(Next(LTGN::FOCUSROOT), 0u);
}

// The nearest box in each screen direction, per orientation: the tree
// grows down, up, right or left, so "towards the children" changes side.
struct DirectionCase {
    const char* name;
    int orientation;
    int towardsChildren; // the code that finds A1 from A
    int towardsSibling;  // the code that finds B from A
};

const DirectionCase kDirections[] = {
    {"top to bottom", LTOR::TOPBOTTOM, LTGN::NEARESTDOWN, LTGN::NEARESTRIGHT},
    {"bottom to top", LTOR::BOTTOMTOP, LTGN::NEARESTUP, LTGN::NEARESTRIGHT},
    {"left to right", LTOR::LEFTRIGHT, LTGN::NEARESTRIGHT, LTGN::NEARESTDOWN},
    {"right to left", LTOR::RIGHTLEFT, LTGN::NEARESTLEFT, LTGN::NEARESTDOWN},
};

int Opposite(int code)
{
    switch (code) {
    case LTGN::NEARESTLEFT:
        return LTGN::NEARESTRIGHT;
    case LTGN::NEARESTRIGHT:
        return LTGN::NEARESTLEFT;
    case LTGN::NEARESTUP:
        return LTGN::NEARESTDOWN;
    default:
        return LTGN::NEARESTUP;
    }
}

TEST_F(Navigation, NearestItemPerOrientation)
{
    Tree t = MakeTree();
    for (const DirectionCase& c : kDirections) {
        SCOPED_TRACE(c.name);
        Send(LTM_SETORIENTATION, static_cast<LtWParam>(c.orientation));
        Recalc();
        EXPECT_EQ(Next(c.towardsChildren, t.a), t.a1);
        EXPECT_EQ(Next(Opposite(c.towardsChildren), t.a1), t.a);
        EXPECT_EQ(Next(c.towardsSibling, t.a), t.b);
        EXPECT_EQ(Next(Opposite(c.towardsSibling), t.b), t.a);
        EXPECT_EQ(Next(Opposite(c.towardsChildren), t.root), 0u);
        // The neighbours on a level do not depend on the orientation.
        EXPECT_EQ(Next(LTGN::NEXTONLEVEL, t.a), t.b);
    }
}

TEST_F(Navigation, EmptyChartHasNoItems)
{
    EXPECT_EQ(Next(LTGN::ROOT), 0u);
    EXPECT_EQ(Next(LTGN::FIRSTDISPLAY), 0u);
    EXPECT_EQ(Next(LTGN::NEXTDISPLAY, 0), 0u);
    EXPECT_EQ(Next(LTGN::NEARESTDOWN, 0), 0u);
}

} // namespace

namespace {

// Arrow keys move as the orientation lays the tree out: across the page to
// siblings and down to children from top to bottom, the other way round
// from left to right.
TEST_F(Navigation, ArrowKeysFollowTheOrientation)
{
    Tree t = MakeTree();
    auto press = [&](int key) {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(&chart, &event);
        return Next(LTGN::CURRENT);
    };
    Send(LTM_SETCURRENT, 0, t.a);
    EXPECT_EQ(press(Qt::Key_Right), t.b);
    EXPECT_EQ(press(Qt::Key_Left), t.a);
    EXPECT_EQ(press(Qt::Key_Down), t.a1);
    EXPECT_EQ(press(Qt::Key_Up), t.a);

    Send(LTM_SETORIENTATION, LTOR::LEFTRIGHT);
    EXPECT_EQ(press(Qt::Key_Down), t.b);
    EXPECT_EQ(press(Qt::Key_Up), t.a);
    EXPECT_EQ(press(Qt::Key_Right), t.a1);
    EXPECT_EQ(press(Qt::Key_Left), t.a);
}

} // namespace

namespace {

// With the top item hidden, the chart starts on the first box shown and no
// move (key, message) lands on a box the chart does not show.
TEST_F(Navigation, AHiddenItemNeverBecomesCurrent)
{
    Tree t = MakeTree();
    Send(LTM_SETSHOWROOT, 0);
    EXPECT_EQ(Next(LTGN::ROOT), t.root);
    EXPECT_EQ(Next(LTGN::FIRSTDISPLAY), t.a);
    EXPECT_EQ(Send(LTM_SETCURRENT, 0, t.root), 0);
    EXPECT_EQ(Next(LTGN::CURRENT), 0u);

    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QCoreApplication::sendEvent(&chart, &down); // nothing current: the first box shown
    EXPECT_EQ(Next(LTGN::CURRENT), t.a);
    QKeyEvent up(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
    QCoreApplication::sendEvent(&chart, &up); // the parent is the hidden top item
    EXPECT_EQ(Next(LTGN::CURRENT), t.a);
    QCoreApplication::sendEvent(&chart, &down);
    EXPECT_EQ(Next(LTGN::CURRENT), t.a1);
    QCoreApplication::sendEvent(&chart, &up);
    EXPECT_EQ(Next(LTGN::CURRENT), t.a);

    Send(LTM_OUTLINE, LTOL::COLLAPSE, t.a);
    EXPECT_EQ(Send(LTM_SETCURRENT, 0, t.a2), 0); // inside a collapsed branch
    EXPECT_EQ(Next(LTGN::CURRENT), t.a);
}

// A network chart moves on the outline's levels among the placed boxes, as
// the network view's Shift+arrow keys need.
TEST_F(Navigation, NetworkMovesAlongLevelsAndIntoBranches)
{
    LumTreeChartAttrs attrs;
    attrs.network = 1;
    SetAttr(LTCA::NETWORK, attrs);
    Tree t = MakeTree();
    LumTreeHandle b1 = Insert(t.b, QStringLiteral("Test"), 5);
    int x = 0;
    for (LumTreeHandle item : {t.root, t.a, t.a2, t.b, b1}) {
        LumTreeItemPos pos{x += 2000, 1000, 1};
        SendRecord(LTM_SETITEMPOS, pos, item); // A1 is not placed
    }
    EXPECT_EQ(Next(LTGN::NEXTONLEVEL, t.a), t.b);
    EXPECT_EQ(Next(LTGN::PREVONLEVEL, t.b), t.a);
    EXPECT_EQ(Next(LTGN::NEXTONLEVEL, t.a2), b1);
    EXPECT_EQ(Next(LTGN::PREVONLEVEL, t.a2), 0u);
    EXPECT_EQ(Next(LTGN::CHILDINTO, t.a), t.a2);
    EXPECT_EQ(Next(LTGN::CHILDINTO, t.root), t.a);
    EXPECT_EQ(Next(LTGN::CHILDINTO, b1), 0u);
    EXPECT_EQ(Next(LTGN::NEXTONLEVEL, t.a1), 0u); // not shown
}

} // namespace
