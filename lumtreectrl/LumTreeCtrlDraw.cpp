/*
 * Draws the chart into a painter, an image or a metafile, with each way ending in DrawChart and
 * its one draw message. Images take their size and scale from PictureGeometry, which PictureSize
 * shares, so a size asked for beforehand matches the image rendered later. The export measures the
 * chart itself, then either wraps the image from DrawToDC or replays the drawing into a recording
 * paint device. Both picture paths fill the background first and then draw the chart with no
 * background, in chart coordinates shifted to start at the picture's corner.
 */
#include "lumtreectrl/LumTreeCtrl.h"

#include "imaging/EmfPaintDevice.h"
#include "imaging/ImageFileWriter.h"

#include <QGuiApplication>
#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QScreen>

#include <algorithm>
#include <cmath>

// Drawing the chart into painters, images and pictures.

namespace {

// Logical pixels per inch across and down, of the device or else the screen.
QPointF PixelsPerInch(const QPaintDevice* reference)
{
    if (reference != nullptr)
        return QPointF(reference->logicalDpiX(), reference->logicalDpiY());
    QScreen* screen = QGuiApplication::primaryScreen();
    // Without a screen, 96 per inch keeps the scale usable.
    return screen != nullptr ? QPointF(screen->logicalDotsPerInchX(), screen->logicalDotsPerInchY())
                             : QPointF(96.0, 96.0);
}

// Pixels per inch of the screen's glass, the reference of a metafile; the
// logical resolution where the screen does not tell its size.
QPointF PhysicalPixelsPerInch()
{
    QScreen* screen = QGuiApplication::primaryScreen();
    // Both axes must give a plausible value, so a physical resolution is not mixed with a logical
    // one.
    if (screen != nullptr && screen->physicalDotsPerInchX() >= 1 && screen->physicalDotsPerInchY() >= 1)
        return QPointF(screen->physicalDotsPerInchX(), screen->physicalDotsPerInchY());
    return PixelsPerInch(nullptr);
}

// Room around the chart of a recorded picture, in chart units.
constexpr int kPictureMargin = 20;

} // namespace

bool CLumTreeCtrl::DrawChart(QPainter& painter, const LumTreeRect& source, int mode, LtColor background,
                             int value, int destX, int destY) const
{
    LumTreeDrawInfo info;
    info.painter = &painter;
    info.source = source;
    info.destX = destX;
    info.destY = destY;
    info.mode = mode;
    info.value = value;
    info.background = background;
    return SendRecord(LTM_DRAW, 0, info) != 0;
}

bool CLumTreeCtrl::DrawChartCentred(QPainter& painter, const LumTreeRect& page, int mode, LtColor background,
                                    int value) const
{
    LumTreeRect chart;
    if (!GetChartRect(chart))
        return false;
    // The shift moves the chart's middle onto the page's middle. For a page from 0 to 1000 and a
    // chart from 100 to 500, dx is (1000 - 400) / 2 - 100 = 200, and the chart lands at 300 to
    // 700. A chart wider than the page sticks out on both sides.
    int dx = page.left + ((page.right - page.left) - (chart.right - chart.left)) / 2 - chart.left;
    int dy = page.top + ((page.bottom - page.top) - (chart.bottom - chart.top)) / 2 - chart.top;
    painter.save();
    painter.translate(dx, dy);
    bool drawn = DrawChart(painter, chart, mode, background, value);
    painter.restore();
    return drawn;
}

bool CLumTreeCtrl::PictureGeometry(const LumTreeRect& margins, int zoom, const QPaintDevice* reference,
                                   SPictureGeometry& geometry) const
{
    // Refers into the caller's geometry, so that may be partly filled even when false is returned;
    // use it only after true.
    LumTreeRect& chart = geometry.chart;
    const int units = GetUnits();
    // Units are 0 without a window, and this test keeps them out of the divisions below.
    if (!GetChartRect(chart) || units <= 0 || zoom <= 0)
        return false;
    chart.left -= margins.left;
    chart.top -= margins.top;
    chart.right += margins.right;
    chart.bottom += margins.bottom;
    const QPointF dpi = PixelsPerInch(reference);
    // At 100 pixels per inch, 1000 units per inch and zoom 50 the scale is 0.05, so a chart 2000
    // units wide with its margins gives 100 pixels.
    geometry.scaleX = dpi.x() / units * zoom / 100.0; // pixels per chart unit
    geometry.scaleY = dpi.y() / units * zoom / 100.0;
    geometry.size = QSize(static_cast<int>(std::lround((chart.right - chart.left) * geometry.scaleX)),
                          static_cast<int>(std::lround((chart.bottom - chart.top) * geometry.scaleY)));
    return true;
}

QSize CLumTreeCtrl::PictureSize(const LumTreeRect& margins, int zoom, const QPaintDevice* reference) const
{
    SPictureGeometry geometry;
    return PictureGeometry(margins, zoom, reference, geometry) ? geometry.size : QSize();
}

LumTreeRect CLumTreeCtrl::MetafileMargins()
{
    return {kPictureMargin, kPictureMargin, kPictureMargin, kPictureMargin};
}

QImage CLumTreeCtrl::DrawToDC(const LumTreeRect& margins, int zoom, int mode, LtColor background, int value,
                              std::vector<LumTreePoint>* imageMap, const QPaintDevice* reference) const
{
    SPictureGeometry geometry;
    if (!PictureGeometry(margins, zoom, reference, geometry))
        return QImage();
    const LumTreeRect& chart = geometry.chart;
    const double scaleX = geometry.scaleX, scaleY = geometry.scaleY;
    const int width = geometry.size.width(), height = geometry.size.height();
    // Too large a picture is refused before it is drawn, so that it ends in
    // the caller's message and not in the memory running out.
    if (width <= 0 || height <= 0 || qint64(width) * height > kMaxImagePixels)
        return QImage();
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return QImage();
    bool mono = mode == LTDM::MONOCHROME;
    // Monochrome ignores the background colour. A colour holds red in its lowest byte: 0x0080FF
    // gives red 255, green 128 and blue 0.
    if (mono || background == LT_COLOR_DEFAULT)
        image.fill(Qt::white);
    else if (background == LT_COLOR_NONE)
        image.fill(Qt::transparent);
    else
        image.fill(QColor(background & 0xFF, (background >> 8) & 0xFF, (background >> 16) & 0xFF));
    QPainter painter(&image);
    // The painter applies the later call to a point first, so a point is shifted and then scaled.
    // With chart.left at -20 and a scale of 0.05, x = 180 lands on pixel 10.
    painter.scale(scaleX, scaleY);
    painter.translate(-chart.left, -chart.top);
    // The image is already filled, so the chart is drawn with no background of its own.
    bool drawn = DrawChart(painter, chart, mode, LT_COLOR_NONE, value);
    painter.end();
    if (!drawn)
        return QImage();
    // The same shift and scale as the painter's, so the map fits the drawn boxes. It runs only
    // after a successful drawing; on failure the points stay in chart units.
    if (imageMap != nullptr)
        for (LumTreePoint& p : *imageMap)
            p = {static_cast<std::int32_t>(std::lround((p.x - chart.left) * scaleX)),
                 static_cast<std::int32_t>(std::lround((p.y - chart.top) * scaleY))};
    // The threshold turns each pixel black or white by its own brightness, without a dot pattern.
    return mono ? image.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither) : image;
}

bool CLumTreeCtrl::ExportMetafile(const QString& fileName, const QString& description, int zoom,
                                  LtColor background, int mode, QSize* frame, bool wmf) const
{
    LumTreeRect chart;
    int units = GetUnits();
    if (!GetChartRect(chart) || units <= 0 || zoom <= 0)
        return false;
    // A QRect made from two corners includes both, hence the - 1: a chart from 0 to 100 gives a
    // window from -20 to 119, which is 140 wide.
    const QRect window(QPoint(chart.left - kPictureMargin, chart.top - kPictureMargin),
                       QPoint(chart.right + kPictureMargin - 1, chart.bottom + kPictureMargin - 1));
    // An inch is 2540 hundredths of a millimetre: 1000 units at 1000 per inch make 2540, and zoom
    // 50 turns that into 1270.
    const QSize frameSize(static_cast<int>(std::floor(window.width() * 2540.0 / units + 0.5) * zoom / 100),
                          static_cast<int>(std::floor(window.height() * 2540.0 / units + 0.5) * zoom / 100));
    // Set before any writing, so the caller has the size even if the export fails later.
    if (frame != nullptr)
        *frame = frameSize;
    if (fileName.isEmpty())
        return !frameSize.isEmpty();
    if (wmf) {
        // The placeable metafile keeps the picture as one bitmap.
        const QImage image = DrawToDC(MetafileMargins(), zoom, mode, background, 0);
        if (image.isNull())
            return false;
        CImageFileWriter writer;
        if (writer.LoadFromImage(image) != ImgErr::None)
            return false;
        // DrawToDC got no reference device and used this same resolution, so the value written has
        // to come from the same source.
        const QPointF dpi = PixelsPerInch(nullptr);
        return WriteWmfRgb(fileName, writer.Rgb(), writer.Width(), writer.Height(), qRound(dpi.x())) ==
               ImgErr::None;
    }
    // The chart's own drawing recorded: the window is the chart in its
    // units, shown on the screen's pixels at the zoom.
    const QPointF dpi = PhysicalPixelsPerInch();
    // At least one pixel each way, since a small chart at a low zoom could round to 0.
    const QSize pixels(
        std::max(1, static_cast<int>(std::lround(window.width() * dpi.x() / units * zoom / 100.0))),
        std::max(1, static_cast<int>(std::lround(window.height() * dpi.y() / units * zoom / 100.0))));
    CEmfPaintDevice emf(window, pixels, units);
    emf.SetFrame(frameSize);
    // The program, then the picture's title.
    emf.SetDescription(description.contains(QLatin1Char('\n')) || description.isEmpty()
                           ? description
                           : QStringLiteral("Tessival\n") + description);
    const bool mono = mode == LTDM::MONOCHROME;
    emf.SetBlackAndWhite(mono);
    QPainter painter(&emf);
    // The fill has to come before the translate below, while the window's corner is still at 0, 0.
    if (mono || background == LT_COLOR_DEFAULT)
        painter.fillRect(QRect(QPoint(0, 0), window.size()), Qt::white);
    else if (background != LT_COLOR_NONE)
        painter.fillRect(QRect(QPoint(0, 0), window.size()),
                         QColor(background & 0xFF, (background >> 8) & 0xFF, (background >> 16) & 0xFF));
    painter.translate(-window.left(), -window.top());
    // Adding 1 turns the inclusive QRect edges back into the exclusive ones of LumTreeRect, 119
    // into 120 in the example above.
    const bool drawn =
        DrawChart(painter, {window.left(), window.top(), window.right() + 1, window.bottom() + 1}, mode,
                  LT_COLOR_NONE, 0);
    painter.end();
    // The recording is saved only after the painter has ended, and a failed drawing skips Save.
    return drawn && emf.Save(fileName) == ImgErr::None;
}
