/*
 * Checks what the chart paints by drawing it into an image and reading pixels back at chart
 * coordinates. A test sets formats through messages, recalculates, calls Render, then probes with
 * At for a colour or Inked for an amount of ink. Positions are taken from Part where possible, so
 * the probes follow the box wherever the layout puts it. Render has to be repeated after a change,
 * since At and Inked read the last image.
 */
#include "ChartFixture.h"

#include <QImage>
#include <QPainter>

namespace {

// One box (and, for arrow heads, a second box and a line) drawn at a tenth
// of a pixel per chart unit; pixels are read back at chart points.
class Drawing : public ChartFixture
{
public:
    static constexpr double kScale = 0.1;
    QImage image;
    // Begins below 0 so that shadows, edge shapes and marks left of or above a box at the origin
    // still fall inside the image. At kScale the 10000 by 6000 units make 1000 by 600 pixels.
    LumTreeRect area{-2000, -2000, 8000, 4000};

    // The default text is a single space, which leaves no glyph ink to disturb the pixel checks.
    LumTreeHandle Box(const QString& text = QStringLiteral(" "))
    {
        LumTreeHandle h = Insert(0, text);
        Recalc();
        return h;
    }

    void Render(int value = 0)
    {
        image = QImage(static_cast<int>((area.right - area.left) * kScale),
                       static_cast<int>((area.bottom - area.top) * kScale), QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        // The translation is given in chart units because it comes after the scale: the area's top
        // left lands on pixel 0, 0, and chart point 0, 0 on pixel 200, 200.
        painter.scale(kScale, kScale);
        painter.translate(-area.left, -area.top);
        LumTreeDrawInfo info;
        info.painter = &painter;
        info.source = area;
        info.value = value;
        SendRecord(LTM_DRAW, info);
    }

    QColor At(int x, int y) const
    {
        // Must mirror the scale and translation in Render. Points outside the area have no pixel.
        return image.pixelColor(static_cast<int>((x - area.left) * kScale), static_cast<int>((y - area.top) * kScale));
    }

    // Pixels that are not white inside a chart rectangle.
    int Inked(int left, int top, int right, int bottom) const
    {
        int count = 0;
        // A step of 10 units is one pixel at kScale, so the count is close to a number of pixels.
        // The right and bottom limits are excluded.
        for (int y = top; y < bottom; y += 10)
            for (int x = left; x < right; x += 10)
                if (At(x, y) != QColor(Qt::white))
                    ++count;
        return count;
    }

    void SetFormat(LumTreeHandle h, LumTreeBoxFormat format)
    {
        // With the full mask, fields the caller left at their defaults are sent too, so nothing
        // lingers from an earlier format.
        format.mask = LTBF::ALL;
        SendRecord(LTM_SETITEMFORMAT, format, h);
        Recalc();
    }
};

TEST_F(Drawing, EveryArrowHeadDrawsAtTheLineEnd)
{
    LumTreeChartAttrs attrs;
    // The test places both boxes itself, at the same height and 5000 units apart, so the line's
    // end is looked for around y 1000 left of the second box.
    attrs.network = 1;
    SetAttr(LTCA::NETWORK, attrs);
    LumTreeHandle from = Insert(0, QStringLiteral(" "));
    LumTreeHandle to = Insert(0, QStringLiteral(" "));
    LumTreeItemPos p1{0, 1000, 1};
    LumTreeItemPos p2{5000, 1000, 1};
    SendRecord(LTM_SETITEMPOS, p1, from);
    SendRecord(LTM_SETITEMPOS, p2, to);
    LumTreeRect target = Part(to, LTPART::BODY);
    auto inkNearEnd = [&](LtArrowHead head) {
        // Without this the lines of earlier heads would stay and add to the ink.
        Send(LTM_CLEARLINES);
        LumTreeLine line;
        line.predecessor = from;
        line.successor = to;
        line.endArrow = {head, 300, 0, 0x808080};
        SendRecord(LTM_ADDLINE, line);
        Render();
        return Inked(target.left - 300, 1000 - 200, target.left, 1000 + 200);
    };
    // The line alone already leaves ink in the probed area, so each head is measured against this
    // baseline and must add more than 2 pixels.
    const int bare = inkNearEnd(LtArrowHead::None);
    // Walks the enumerators by number; a head added outside the range from Circle to OffDiamond
    // would go untested.
    for (int code = static_cast<int>(LtArrowHead::Circle); code <= static_cast<int>(LtArrowHead::OffDiamond);
         ++code)
        EXPECT_GT(inkNearEnd(static_cast<LtArrowHead>(code)), bare + 2) << "style " << code;
}

TEST_F(Drawing, BorderShapesAndLineStyles)
{
    LumTreeHandle box = Box();
    for (int shape = 0; shape <= 4; ++shape) {
        for (int style : {LTLS::SOLID, LTLS::DASH, LTLS::NONE}) {
            SCOPED_TRACE(testing::Message() << "shape " << shape << " style " << style);
            LumTreeBoxFormat format;
            format.shape = static_cast<LtBoxShape>(shape);
            format.style = style;
            format.width = 40;
            format.fill = 0x00FF00;
            SetFormat(box, format);
            Render();
            LumTreeRect body = Part(box, LTPART::BODY);
            // The centre lies away from the outline, and the text is blank, so the fill colour
            // shows there unmixed.
            EXPECT_EQ(At(CenterX(body), CenterY(body)), QColor(0, 255, 0));
            int outline = Inked(body.left - 20, CenterY(body) - 60, body.left + 20, CenterY(body) + 60);
            QColor edge = At(body.left + 5, CenterY(body));
            // With no border line, the pixel just inside the left edge may show anything but the
            // border's black.
            if (style == LTLS::NONE) {
                EXPECT_NE(edge, QColor(Qt::black));
            } else {
                EXPECT_GT(outline, 0);
            }
        }
    }
}

TEST_F(Drawing, ShadowAndEdgeShapesStandOutsideTheBody)
{
    LumTreeHandle box = Box();
    LumTreeBoxFormat format;
    format.shadowDir = LtShadowDirection::BottomRight;
    format.shadowDepth = 100;
    // Colours carry red in the lowest byte, so this value reads back as QColor(0, 0, 255).
    format.shadowColor = 0xFF0000; // blue
    SetFormat(box, format);
    Render();
    LumTreeRect body = Part(box, LTPART::BODY);
    // 50 units out is half the shadow's depth: beyond the body but still within the shadow. The
    // opposite corner must stay white.
    EXPECT_EQ(At(body.right + 50, body.bottom + 50), QColor(0, 0, 255));
    EXPECT_EQ(At(body.left - 50, body.top - 50), QColor(Qt::white));
    LumTreeRect extent = Part(box, LTPART::EXTENT);
    EXPECT_GE(extent.right, body.right + 100);

    // The shadow also falls to the right of the body, where the edge shapes are probed next, so it
    // has to go first.
    format.shadowDir = LtShadowDirection::None;
    SetFormat(box, format);
    for (int shape = 1; shape <= 9; ++shape) {
        SCOPED_TRACE(shape);
        LumTreeEdgeFormat edge;
        edge.part = EdgePartOf(LtSide::Right);
        edge.mask = LTEF::ALL;
        edge.shape = static_cast<LtEdgeShape>(shape);
        edge.depth = 300;
        edge.fill = 0x0000FF;
        SendRecord(LTM_SETITEMEDGE, edge, box);
        Recalc();
        Render();
        // Read again because the recalculation may have moved or resized the box.
        body = Part(box, LTPART::BODY);
        // Starting 20 units out keeps the body's own outline from counting as the edge shape.
        EXPECT_GT(Inked(body.right + 20, body.top, body.right + 300, body.bottom), 3);
        EXPECT_GE(Part(box, LTPART::EXTENT).right, body.right + 300);
    }
}

TEST_F(Drawing, ProgressMarksShowStartedAndCompletedTasks)
{
    // Several spaces widen the box without adding ink.
    LumTreeHandle box = Box(QStringLiteral("      "));
    LumTreeRect body = Part(box, LTPART::BODY);
    LumTreeItem done;
    done.item = box;
    done.mask = LTIF::TEXTVALUE1 | LTIF::TEXTVALUE2;
    done.textValue1 = 1;
    done.textValue2 = 1;
    SendRecord(LTM_SETITEM, done);
    // On the falling diagonal, a quarter of the way in.
    int x = body.left + (body.right - body.left) / 4;
    int y = body.top + (body.bottom - body.top) / 4;
    Render();
    // The two values alone draw nothing here; the mark appears once the setting is on.
    EXPECT_EQ(Inked(x - 30, y - 30, x + 30, y + 30), 0);
    Send(LTM_SETPROGRESSMARKS, 1);
    EXPECT_EQ(Send(LTM_GETPROGRESSMARKS), 1);
    Render();
    EXPECT_GT(Inked(x - 30, y - 30, x + 30, y + 30), 0);
}

// The window shows selection marks and page breaks; a drawing for print does not.
TEST_F(Drawing, SelectionAndPageBreaksOnlyInTheWindow)
{
    LumTreeHandle box = Box();
    Send(LTM_SELECTITEM, 1, box);
    LumTreeRect body = Part(box, LTPART::BODY);
    Render();
    // The strip ends 15 units above the body to stay clear of its outline.
    EXPECT_EQ(Inked(body.left - 60, body.top - 60, body.right + 60, body.top - 15), 0);
    QImage window = chart.viewport()->grab().toImage();
    // This part is used as window pixels, unlike the body rectangle above, which is in chart
    // units.
    LumTreeRect onScreen = Part(box, LTPART::BOX);
    QColor mark = window.pixelColor(CenterX(onScreen), onScreen.top - 2);
    EXPECT_EQ(mark, QColor(0, 120, 215));

    LumTreePageLayout page;
    page.mask = LTPL::GEOMETRY;
    // All pages measure 3000 by 3000, which puts the first vertical break at x 3000.
    page.firstWidth = page.firstHeight = 3000;
    page.pageWidth = page.pageHeight = 3000;
    page.lastWidth = page.lastHeight = 3000;
    page.hPlacement = page.vPlacement = 1;
    SendRecord(LTM_SETPAGELAYOUT, page);
    // The long text widens the chart past the first page, so that the break falls inside it.
    Insert(box, QStringLiteral("A box wide enough to need a second page of paper"));
    LumTreeChartAttrs display;
    display.pageDisplay = 1;
    SetAttr(LTCA::PAGEDISPLAY, display);
    Recalc();
    LumTreePoint onBreak{3000, 1500};
    // The point is converted in place: from here on onBreak holds client pixels.
    SendRecord(LTM_CHARTTOCLIENT, onBreak);
    window = chart.viewport()->grab().toImage();
    int grey = 0; // a dashed line: some pixels of a short stretch
    // Scans 40 rows and 3 columns, the extra columns allowing for rounding of the break's
    // position. The red threshold accepts light greys and leaves out dark text and outlines.
    for (int y = onBreak.y - 20; y < onBreak.y + 20; ++y)
        for (int x = onBreak.x - 1; x <= onBreak.x + 1; ++x)
            if (window.pixelColor(x, y) != QColor(Qt::white) && window.pixelColor(x, y).red() >= 0xC0)
                ++grey;
    EXPECT_GT(grey, 5);
    Render();
    // The same break in chart units, halfway down the page, must leave no ink in the drawing made
    // through LTM_DRAW.
    EXPECT_EQ(Inked(2990, 1400, 3010, 1600), 0);
}

} // namespace
