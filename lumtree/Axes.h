#pragma once

#include "lumtree/LumTreeMessages.h"

#include <QPoint>
#include <QRect>

// The two axes of a tree chart in an orientation: the sibling axis (s)
// along which a row of siblings lies and the level axis (l) from a box to
// its children. Top to bottom maps (s, l) to (x, y); bottom to top mirrors
// y; left to right exchanges the axes; right to left mirrors x after that.
struct CLtAxes {
    int orientation = LTOR::TOPBOTTOM;

    bool Across() const { return orientation != LTOR::LEFTRIGHT && orientation != LTOR::RIGHTLEFT; }

    QRect ToPhysical(int s, int l, int bs, int bl) const
    {
        switch (orientation) {
        case LTOR::BOTTOMTOP:
            return QRect(s, -(l + bl), bs, bl);
        case LTOR::LEFTRIGHT:
            return QRect(l, s, bl, bs);
        case LTOR::RIGHTLEFT:
            return QRect(-(l + bl), s, bl, bs);
        default:
            return QRect(s, l, bs, bl);
        }
    }

    QPoint ToPhysical(int s, int l) const
    {
        switch (orientation) {
        case LTOR::BOTTOMTOP:
            return QPoint(s, -l);
        case LTOR::LEFTRIGHT:
            return QPoint(l, s);
        case LTOR::RIGHTLEFT:
            return QPoint(-l, s);
        default:
            return QPoint(s, l);
        }
    }

    // A physical rectangle as (s, l, bs, bl); the inverse of ToPhysical.
    void ToLogical(const QRect& r, int& s, int& l, int& bs, int& bl) const
    {
        switch (orientation) {
        case LTOR::BOTTOMTOP:
            s = r.x(), l = -(r.y() + r.height()), bs = r.width(), bl = r.height();
            break;
        case LTOR::LEFTRIGHT:
            s = r.y(), l = r.x(), bs = r.height(), bl = r.width();
            break;
        case LTOR::RIGHTLEFT:
            s = r.y(), l = -(r.x() + r.width()), bs = r.height(), bl = r.width();
            break;
        default:
            s = r.x(), l = r.y(), bs = r.width(), bl = r.height();
        }
    }
};
