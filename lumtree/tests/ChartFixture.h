/*
 * Gives tests a chart control and wraps its message interface, so that a test reads as tree
 * operations. The helpers funnel through Send or SendRecord, and results come back as the return
 * value or inside the record passed by address. Changes to formats or attributes are usually
 * followed by Recalc before rectangles are read with Part.
 */
#pragma once

#include "lumtree/LumTreeChart.h"

#include <QString>

#include <gtest/gtest.h>

// A chart control driven only through its messages, with small helpers
// that build the records the program sends.
class ChartFixture : public testing::Test
{
public:
    CLumTreeChart chart;

    ChartFixture() { chart.resize(800, 600); }

    LtResult Send(unsigned message, LtWParam w = 0, LtLParam l = 0) { return chart.SendMessage(message, w, l); }
    template <class T>
    LtResult SendRecord(unsigned message, T& record, LtWParam w = 0)
    {
        // The control gets the address of the caller's own record, which is how Part receives its
        // answer.
        return chart.SendMessage(message, w, reinterpret_cast<LtLParam>(&record));
    }

    LumTreeHandle Insert(LumTreeHandle parent, const QString& text, int data = 0)
    {
        // The record holds a pointer to the text, so this copy must live until the message
        // returns.
        QString copy = text;
        LumTreeInsertItem insert;
        // Parent 0 means the top level; LTI_LAST then appends after the existing siblings.
        insert.parent = parent == 0 ? LTI_ROOT : parent;
        insert.insertAfter = LTI_LAST;
        insert.item.mask = LTIF::TEXT | LTIF::DATA | LTIF::BOXKIND | LTIF::TEXTVALUE1 | LTIF::TEXTVALUE2 | LTIF::COLLATE;
        insert.item.text = &copy;
        insert.item.data = data;
        return static_cast<LumTreeHandle>(SendRecord(LTM_INSERTITEM, insert));
    }

    LumTreeHandle Next(int code, LumTreeHandle from = 0)
    {
        return static_cast<LumTreeHandle>(Send(LTM_GETNEXTITEM, static_cast<LtWParam>(code), static_cast<LtLParam>(from)));
    }

    // Part rectangle; an empty rectangle when the control refuses.
    LumTreeRect Part(LumTreeHandle item, int part)
    {
        LumTreePartRect r;
        // The item handle travels in the left field, which the answer overwrites.
        r.left = static_cast<std::int32_t>(item);
        // Going through intptr_t keeps the sign of a negative part code.
        if (SendRecord(LTM_GETPARTRECT, r, static_cast<LtWParam>(static_cast<std::intptr_t>(part))) == 0)
            return {};
        return {r.left, r.top, r.right, r.bottom};
    }

    void Recalc() { Send(LTM_RECALC, LTRC::POSITIONS | LTRC::SIZES, 0); }

    void SetAttr(std::uint32_t mask, LumTreeChartAttrs attrs)
    {
        // The parameter is a copy, so the caller's mask stays untouched.
        attrs.mask = mask;
        SendRecord(LTM_SETCHARTATTRS, attrs);
    }

    // A small tree: root with children A (children A1, A2) and B.
    struct Tree {
        LumTreeHandle root, a, a1, a2, b;
    };
    Tree MakeTree()
    {
        // Parents go in first because their handles are needed; the data values 0 to 4 follow the
        // tree from top to bottom.
        Tree t;
        t.root = Insert(0, QStringLiteral("Project"), 0);
        t.a = Insert(t.root, QStringLiteral("Design"), 1);
        t.a1 = Insert(t.a, QStringLiteral("Sketch"), 2);
        t.a2 = Insert(t.a, QStringLiteral("Review"), 3);
        t.b = Insert(t.root, QStringLiteral("Build"), 4);
        return t;
    }
};

inline int CenterX(const LumTreeRect& r)
{
    return (r.left + r.right) / 2;
}
inline int CenterY(const LumTreeRect& r)
{
    return (r.top + r.bottom) / 2;
}
