/*
 * Draws a small coloured tree into an image and judges the drawing by single pixels. The build
 * step must come first, because it fills the handles and the chart rectangle that rendering and
 * sampling rely on. Sample points are taken from the part rectangles the chart itself reports,
 * scaled by the same factor as the drawing, so they follow the layout whatever the fonts make of
 * it.
 */
#include "ChartFixture.h"

#include <QImage>
#include <QPainter>

namespace {

// A small chart drawn into an image: boxes stand where the layout says and
// the connector runs between them, in colour and in monochrome.
class Picture : public ChartFixture
{
public:
    static constexpr double kScale = 0.1; // image pixels per chart unit
    Tree t{};
    LumTreeRect chartRect{};

    void Build()
    {
        t = MakeTree();
        // Colours keep red in the low byte: 0x0000FF shows as QColor(255, 0, 0) and 0xFF0000 as
        // blue.
        const std::pair<LumTreeHandle, LtColor> fills[] = {{t.root, 0x0000FF}, {t.a, 0x00FF00}, {t.b, 0xFF0000}};
        for (auto [item, color] : fills) {
            LumTreeBoxFormat format;
            format.mask = LTBF::FILL;
            format.fill = color;
            SendRecord(LTM_SETITEMFORMAT, format, item);
            // No text, so the box centre shows the fill.
            QString empty = QStringLiteral(" ");
            LumTreeItem text;
            text.item = item;
            text.mask = LTIF::TEXT;
            text.text = &empty;
            SendRecord(LTM_SETITEM, text);
        }
        LumTreeConnector con;
        con.mask = LTCF::ALL;
        // 60 units come to 6 pixels at this scale, so a one-pixel sample falls inside the line.
        for (LumTreeLineFormat* line : {&con.inLine, &con.outLine, &con.commonLine})
            line->width = 60;
        SendRecord(LTM_SETITEMCONNECTOR, con, t.root);
        Recalc();
        SendRecord(LTM_GETCHARTRECT, chartRect);
    }

    QImage Render(int mode) { return Render(mode, chartRect); }
    // The image is sized from the whole chart even when the source is smaller, so a chart point
    // keeps its pixel in every rendering. The extra pixel makes up for the fraction cut off by the
    // cast.
    QImage Render(int mode, const LumTreeRect& source)
    {
        QImage image(static_cast<int>(chartRect.right * kScale) + 1, static_cast<int>(chartRect.bottom * kScale) + 1,
                     QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.scale(kScale, kScale);
        LumTreeDrawInfo info;
        info.painter = &painter;
        info.source = source;
        info.mode = mode;
        EXPECT_EQ(SendRecord(LTM_DRAW, info), 1);
        painter.end();
        return image;
    }

    QColor At(const QImage& image, int x, int y)
    {
        return image.pixelColor(static_cast<int>(x * kScale), static_cast<int>(y * kScale));
    }
    QColor AtCentre(const QImage& image, LumTreeHandle item)
    {
        LumTreeRect r = Part(item, LTPART::BODY);
        return At(image, CenterX(r), CenterY(r));
    }
    // A point halfway down the root's out line.
    QColor AtConnector(const QImage& image)
    {
        LumTreeRect root = Part(t.root, LTPART::BODY);
        LumTreeRect a = Part(t.a, LTPART::BODY);
        // A quarter of the gap below the root: with its bottom at 1000 and A's top at 1400, the
        // sample is at y = 1100.
        return At(image, CenterX(root), root.bottom + (a.top - root.bottom) / 4);
    }
};

// All three channels must be low, so a saturated red, green or blue fill does not pass for a line.
bool IsDark(const QColor& c)
{
    return c.red() < 100 && c.green() < 100 && c.blue() < 100;
}

TEST_F(Picture, ColourBoxesAndConnector)
{
    Build();
    QImage image = Render(LTDM::COLOR);
    EXPECT_EQ(AtCentre(image, t.root), QColor(255, 0, 0));
    EXPECT_EQ(AtCentre(image, t.a), QColor(0, 255, 0));
    EXPECT_EQ(AtCentre(image, t.b), QColor(0, 0, 255));
    EXPECT_TRUE(IsDark(AtConnector(image)));
    // Between the boxes the page stays white.
    LumTreeRect a = Part(t.a, LTPART::EXTENT);
    LumTreeRect b = Part(t.b, LTPART::EXTENT);
    EXPECT_EQ(At(image, (a.right + b.left) / 2, CenterY(Part(t.a, LTPART::BODY))), QColor(255, 255, 255));
}

TEST_F(Picture, MonochromeKeepsLinesAndWhitensFills)
{
    Build();
    QImage image = Render(LTDM::MONOCHROME);
    // The same points as in the colour test, so only the drawing mode can account for the
    // difference.
    EXPECT_EQ(AtCentre(image, t.root), QColor(255, 255, 255));
    EXPECT_EQ(AtCentre(image, t.a), QColor(255, 255, 255));
    EXPECT_TRUE(IsDark(AtConnector(image)));
}

TEST_F(Picture, SourceRectangleLimitsTheDrawing)
{
    Build();
    QImage image = Render(LTDM::COLOR, Part(t.a, LTPART::EXTENT)); // only box A
    EXPECT_EQ(AtCentre(image, t.a), QColor(0, 255, 0));
    // The root lies outside the source, so its centre keeps the white the image was filled with.
    EXPECT_EQ(AtCentre(image, t.root), QColor(255, 255, 255));
}

} // namespace
