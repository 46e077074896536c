#pragma once

// The chart library's own small geometry: integer points and rectangles in
// logical units, and MulDiv, the scaling every twips value goes through
// (MulDiv(180, 144, 1440) = 18: a stem of 180 twips drawn at 144 units per
// inch). A rectangle is empty when its width or height is not positive;
// uniting with an empty rectangle gives the other one unchanged.

#include <algorithm>

struct CChartPoint
{
    int x = 0;
    int y = 0;
    friend bool operator==(const CChartPoint&, const CChartPoint&) = default;
};

struct CChartRect
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool IsEmpty() const { return right <= left || bottom <= top; }
    CChartPoint TopLeft() const { return {left, top}; }
    CChartPoint Centre() const { return {(left + right) / 2, (top + bottom) / 2}; }
    // Half-open: the right and bottom edges lie outside.
    bool Contains(CChartPoint p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
    void Offset(int dx, int dy)
    {
        left += dx;
        right += dx;
        top += dy;
        bottom += dy;
    }
    void Inflate(int dx, int dy)
    {
        left -= dx;
        right += dx;
        top -= dy;
        bottom += dy;
    }
    void Normalize()
    {
        if (left > right)
            std::swap(left, right);
        if (top > bottom)
            std::swap(top, bottom);
    }
    void Unite(const CChartRect& other);
    friend bool operator==(const CChartRect&, const CChartRect&) = default;
};

// a * b / c computed in 64 bits and rounded half away from zero; -1 when c is
// 0 or the result does not fit in an int.
int MulDiv(int a, int b, int c);
