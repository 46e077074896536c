/*
 * Draws the same text or line twice, once through the grid's drawing context and once with plain
 * painter calls, and requires the two images to be equal. Render gives both sides the same blank
 * image, resolution and transformation, so a difference can come only from the drawing itself.
 * DrawAsThePainter is the reference for texts; lines are compared with the painter's own polyline.
 * Two of the tests use a fresh context for each picture under three transformations, while the one
 * on kept lines passes a single measurer through a sequence whose order matters.
 */
#include "grid/GridDrawContext.h"
#include "grid/tests/GridTestSupport.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTransform>

#include <functional>

#include <gtest/gtest.h>

// The drawing context takes shorter ways than the painter's general ones;
// what it draws must be what the painter draws, pixel for pixel, on the
// screen, in pictures and in scaled (printed) pages alike.

namespace {

// Three unequal channels, so that a swap of red and blue would show in the comparison.
constexpr GridColour kInk = GridRgb(20, 40, 160);

// Draws with the painter set up by how (a transformation) into a fresh
// white image of dpi dots an inch.
QImage Render(const QTransform& how, const std::function<void(QPainter&)>& draw, int dpi = 96)
{
    // The resolution is stored in dots per metre: 96 dots an inch become 3780 and 192 become 7559.
    // It has to be set before the painter opens, since fonts sized in points take their pixel size
    // from the device.
    QImage image(160, 60, QImage::Format_RGB32);
    image.fill(Qt::white);
    const int dotsPerMetre = qRound(dpi / 0.0254);
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);
    QPainter painter(&image);
    painter.setTransform(how);
    draw(painter);
    return image;
}

// The scale differs between x and y and is not whole, so edges fall between pixels and a shortcut
// that holds only for plain or shifted drawing would show.
const QTransform kTransforms[] = {QTransform(), QTransform::fromTranslate(3, 2),
                                  QTransform::fromScale(1.5, 1.25)};

GridFont Font(const char* face, int height, int weight = 400, bool italic = false, bool underline = false)
{
    GridFont font;
    font.face = QString::fromLatin1(face);
    font.height = height;
    font.weight = weight;
    font.italic = italic;
    font.underline = underline;
    return font;
}

// What a cell's text is: the painter's text in the cell's clip, elided to
// the cell's width when it is one line.
void DrawAsThePainter(QPainter& painter, const QString& text, const GridFont& cellFont, unsigned format,
                      const QRect& rect)
{
    const QFont font = ToQFont(cellFont);
    QString shown = text;
    // Right wins over centre and bottom loses to vertical centre when both bits are set; with
    // neither bit, the text goes to the left or the top.
    int flags = (format & DT_RIGHT) ? Qt::AlignRight : (format & DT_CENTER) ? Qt::AlignHCenter : 0;
    flags |= (format & DT_VCENTER) ? Qt::AlignVCenter : (format & DT_BOTTOM) ? Qt::AlignBottom : 0;
    // A single line has its line feeds turned into spaces before it is measured, so that the
    // ellipsis is placed on the text as shown. Other text is wrapped at the cell's width and not
    // elided.
    if (format & DT_SINGLELINE) {
        shown.replace(QLatin1Char('\n'), QLatin1Char(' '));
        shown = QFontMetrics(font).elidedText(shown, Qt::ElideRight, rect.width());
    } else {
        flags |= Qt::TextWordWrap;
    }
    painter.setFont(font);
    painter.setPen(ToQColor(kInk));
    // The clip is set after the transformation, so it is scaled and shifted along with the text.
    // It cuts whatever glyphs reach beyond the cell.
    painter.setClipRect(rect);
    painter.drawText(rect, flags, shown);
}

} // namespace

TEST(GridPixels, TextsComeOutAsThePainterDrawsThemInTheirCell)
{
    struct Case
    {
        const char* name;
        QString text;
        GridFont font;
        unsigned format;
        QRect rect;
    };
    const unsigned line = DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX;
    // Most of the cells are built to strain one thing: a width too small for the text, a slanted
    // glyph reaching over the left or right edge, or a font of 15 in a cell 12 high whose accents
    // get cut. The formats without DT_SINGLELINE take the wrapping path, once with text that fits
    // on one line and once with text that needs two.
    const Case cases[] = {
        {"LeftMiddle",
         QStringLiteral("Task 1490"),
         Font("DejaVu Sans", 12),
         line | DT_VCENTER,
         {10, 10, 90, 17}},
        {"RightNumber",
         QStringLiteral("4/13/2038"),
         Font("DejaVu Sans", 12),
         line | DT_RIGHT | DT_VCENTER,
         {10, 10, 70, 17}},
        {"CentredOddWidth",
         QStringLiteral("Duration"),
         Font("DejaVu Serif", 13),
         line | DT_CENTER | DT_BOTTOM,
         {7, 5, 81, 20}},
        {"Elided",
         QStringLiteral("1462,1468,1472,1480"),
         Font("DejaVu Sans", 12),
         line | DT_VCENTER,
         {10, 10, 60, 17}},
        {"ExactlyAsWideAsItsText", QStringLiteral("WWW"), Font("DejaVu Sans", 12), line, {10, 10, 0, 17}},
        {"DescenderAtTheLeftEdge",
         QStringLiteral("jjy"),
         Font("DejaVu Serif", 14, 400, true),
         line,
         {20, 10, 60, 14}},
        {"ItalicOverhangAtTheRightEdge",
         QStringLiteral("Staff"),
         Font("DejaVu Serif", 16, 700, true),
         line | DT_RIGHT,
         {10, 5, 70, 22}},
        {"AccentsInATightCell",
         QStringLiteral("ÅÉÎ"),
         Font("DejaVu Sans", 15),
         line | DT_VCENTER,
         {10, 10, 80, 12}},
        {"WrappedButFitting",
         QStringLiteral("Task 7"),
         Font("DejaVu Sans", 12),
         DT_WORDBREAK | DT_VCENTER,
         {10, 10, 90, 17}},
        {"WrappedOnTwoLines",
         QStringLiteral("Task seven of nine"),
         Font("DejaVu Sans", 12),
         DT_WORDBREAK | DT_VCENTER,
         {10, 5, 60, 40}},
        {"LineFeedBecomesASpace",
         QStringLiteral("one\ntwo"),
         Font("DejaVu Sans", 12),
         line,
         {10, 10, 90, 17}},
        {"TabAndTrailingSpace", QStringLiteral("a\tb "), Font("DejaVu Sans", 12), line, {10, 10, 90, 17}},
        {"Underlined",
         QStringLiteral("Milestone"),
         Font("DejaVu Sans", 12, 400, false, true),
         line,
         {10, 10, 90, 17}},
        {"Greek", QStringLiteral("Αλφα ωμέγα"), Font("DejaVu Sans", 12), line | DT_VCENTER, {10, 10, 50, 17}},
    };
    CFixedMeasurer measurer;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QRect rect = c.rect;
        // A width of 0 marks the case whose cell must be exactly as wide as its text. The width is
        // measured here because it depends on the font, and at that width nothing may be elided.
        if (rect.width() == 0)
            rect.setWidth(QFontMetrics(ToQFont(c.font)).horizontalAdvance(c.text));
        for (const QTransform& how : kTransforms) {
            // The trace shows the horizontal scale: 1 for the plain and the shifted picture, 1.5
            // for the scaled one.
            SCOPED_TRACE(how.m11());
            const QImage drawn = Render(how, [&](QPainter& painter) {
                CGridDC dc(&painter, measurer, CGridPalette());
                dc.DrawText(c.text, rect, c.format, c.font, kInk);
            });
            const QImage expected = Render(
                how, [&](QPainter& painter) { DrawAsThePainter(painter, c.text, c.font, c.format, rect); });
            EXPECT_TRUE(drawn == expected);
        }
    }
}

// A grid's measurer keeps the lines it laid out from paint to paint: a
// line drawn again must still be what the painter draws, in the cell's
// width, font and device of the time.
TEST(GridPixels, LinesKeptFromPaintToPaintComeOutAsThePainterDrawsThem)
{
    struct Draw
    {
        const char* name;
        QString text;
        GridFont font;
        unsigned format;
        QRect rect;
        int dpi;
    };
    const unsigned line = DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX | DT_VCENTER;
    const QString names = QStringLiteral("1462,1468,1472,1480");
    const QString task = QStringLiteral("Task seven of nine");
    // The order is part of the test. The same text comes back at 140, 60, 40 and again 140 pixels,
    // so a line kept for one width must not be drawn at another. Later entries change the font and
    // return to the first, then change the device under an unchanged font.
    const Draw draws[] = {
        {"Whole", names, Font("DejaVu Sans", 12), line, {10, 10, 140, 17}, 96},
        {"ElidedAfterWhole", names, Font("DejaVu Sans", 12), line, {10, 10, 60, 17}, 96},
        {"ElidedNarrower", names, Font("DejaVu Sans", 12), line, {10, 10, 40, 17}, 96},
        {"WholeAgain", names, Font("DejaVu Sans", 12), line, {10, 10, 140, 17}, 96},
        {"WrappedFitting", task, Font("DejaVu Sans", 12), DT_WORDBREAK | DT_VCENTER, {10, 5, 140, 40}, 96},
        {"WrappedNarrower", task, Font("DejaVu Sans", 12), DT_WORDBREAK | DT_VCENTER, {10, 5, 60, 40}, 96},
        {"OtherFont", names, Font("DejaVu Serif", 13, 700), line, {10, 10, 140, 17}, 96},
        {"FirstFontAgain", names, Font("DejaVu Sans", 12), line, {10, 10, 140, 17}, 96},
        {"FontOfTheDevice", names, Font("DejaVu Sans", 0), line, {10, 10, 140, 30}, 96},
        {"FontOfAFinerDevice", names, Font("DejaVu Sans", 0), line, {10, 10, 140, 30}, 192},
        {"FontOfTheFirstDeviceAgain", names, Font("DejaVu Sans", 0), line, {10, 10, 140, 30}, 96},
    };
    // A font of no size takes the application's: at 12 points, the size of
    // a font made without one, the painter draws it as it is, in as many
    // pixels as the device's resolution gives.
    struct SAppFont
    {
        SAppFont()
        {
            QFont font = was;
            font.setPointSize(12);
            QGuiApplication::setFont(font);
        }
        ~SAppFont() { QGuiApplication::setFont(was); }
        // Initialised before the constructor's body runs, so it holds the font from before the
        // change.
        const QFont was = QGuiApplication::font();
    } appFont;
    // One measurer serves the whole sequence; a new one for each draw would have no kept lines to
    // test.
    CGridFontMeasurer measurer;
    for (const Draw& d : draws) {
        SCOPED_TRACE(d.name);
        const QImage drawn = Render(
            QTransform(),
            [&](QPainter& painter) {
                CGridDC dc(&painter, measurer, CGridPalette());
                dc.DrawText(d.text, d.rect, d.format, d.font, kInk);
            },
            d.dpi);
        const QImage expected = Render(
            QTransform(),
            [&](QPainter& painter) { DrawAsThePainter(painter, d.text, d.font, d.format, d.rect); }, d.dpi);
        EXPECT_TRUE(drawn == expected);
    }
}

TEST(GridPixels, OnePixelLinesComeOutAsThePainterStrokesThem)
{
    struct Case
    {
        const char* name;
        std::vector<QPoint> points;
    };
    // The cases cover reversed direction, a line whose two ends are the same point, corners,
    // diagonals and points beyond the image, which is 160 wide and starts at y 0.
    const Case cases[] = {
        {"Across", {{5, 7}, {60, 7}}},
        {"DownBackwards", {{30, 50}, {30, 3}}},
        {"RaisedEdge", {{70, 10}, {10, 10}, {10, 40}}},
        {"SunkenEdge", {{70, 10}, {70, 40}, {10, 40}}},
        {"OnePixel", {{12, 12}, {12, 12}}},
        {"TwoPixels", {{20, 20}, {21, 20}}},
        {"OffThePicture", {{150, 30}, {170, 30}, {170, -5}}},
        {"Arrow", {{40, 30}, {44, 34}, {48, 30}, {40, 30}}},
    };
    CFixedMeasurer measurer;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const QTransform& how : kTransforms) {
            SCOPED_TRACE(how.m11());
            const QImage drawn = Render(how, [&](QPainter& painter) {
                CGridDC dc(&painter, measurer, CGridPalette());
                dc.Polyline(c.points, kInk);
            });
            const QImage expected = Render(how, [&](QPainter& painter) {
                // A pen of width 0 is one device pixel wide under any transformation. A pen of
                // width 1 would grow with the scale of 1.5.
                painter.setPen(QPen(ToQColor(kInk), 0));
                painter.drawPolyline(c.points.data(), int(c.points.size()));
            });
            EXPECT_TRUE(drawn == expected);
        }
    }
}
