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
