#pragma once

#include <QStringView>

// Where the outline and hyperlink symbols of a chart box are drawn: a 9 x
// 9 square outside the box, at the start, centre or end of one of its four
// sides. "rightcenter" beside a box from (100, 50) to (200, 90) is the
// square from (202, 66) to (211, 75).
namespace SymbolPosition {

enum : int {
    LeftTop,
    LeftCenter,
    LeftBottom,
    RightTop,
    RightCenter,
    RightBottom,
    TopLeft,
    TopCenter,
    TopRight,
    BottomLeft,
    BottomCenter,
    BottomRight,
    Count
};

// The position words, by index, as view elements store them.
inline constexpr QStringView kWords[] = {u"lefttop",    u"leftcenter",   u"leftbottom", u"righttop",
                                         u"rightcenter", u"rightbottom", u"topleft",    u"topcenter",
                                         u"topright",   u"bottomleft",   u"bottomcenter", u"bottomright"};

} // namespace SymbolPosition

// The symbol square for a box given by its edges (left, top, right, bottom);
// the result's edges are in the same form. A negative position -n puts the
// n-th of a row of symbols inside the box, vertically centred. A position
// beyond 11 counts as "bottomright".
struct SymbolRect
{
    int left;
    int top;
    int right;
    int bottom;
    bool operator==(const SymbolRect&) const = default;
};
SymbolRect PlaceSymbolRect(int position, const SymbolRect& box);
// How far, at most, the square of a position stands outside its box on
// any side, in the units of the box: what a painter that looks for boxes
// near a window must add to it.
int SymbolReach(int position);
