/*
 * Spreads a chart's rectangle over printed pages and draws them one at a time. GetStatusText does
 * the planning: it measures the page through PrepareDC, asks for the chart's rectangle, and
 * settles the page grid, the scale, the offset and a state. PrintPage then draws by that state,
 * and draws nothing until a pagination has set it. New settings from ReadXml clear the state
 * again. Lengths live in three units: twips for margins, device pixels for the printable area, and
 * logical units (m_logicalPixels to the inch) for page and chart. The methods at the end are
 * neutral defaults, which draw nothing.
 */
#include "charts/print/PageInfo.h"

#include "lumtree/PagePlacement.h"
#include "model/format/MulDiv.h"
#include "model/xml/XmlReader.h"
#include "model/xml/XmlWriter.h"

#include <QFont>
#include <QFontMetrics>
#include <QPaintDevice>
#include <QPainter>

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstdint>

const CRuntimeClass CPageInfo::kRuntimeClass{"CPageInfo", 0, &CreateRuntimeObject<CPageInfo>};

namespace {

// The words are matched to the settings by position, so their order must stay that of the values
// in SPageSettings.
constexpr std::array<QStringView, 3> kModeWords{u"scale", u"fit", u"paginate"};
constexpr std::array<QStringView, 2> kOrientWords{u"portrait", u"landscape"};

// The pages a length needs beyond the first, within a limit of pages; a
// unit of 0 or less adds none.
int PagesFor(std::int64_t length, std::int64_t unit, int limit)
{
    if (unit <= 0 || length <= unit)
        return 1;
    // Rounds up: 2500 over a unit of 1000 gives 3499 / 1000 = 3 pages, or 2 under a limit of 2. In
    // 64 bits the sum has room even for the huge length that enlarging passes in.
    const std::int64_t needed = (length + unit - 1) / unit;
    return static_cast<int>(std::min<std::int64_t>(needed, std::max(1, limit)));
}

// The chart length that a page length covers at a scale in percent: 800 units of page show 1600 of
// chart at 50 % and 400 at 200 %.
int Scaled(int length, int scale)
{
    return MulDiv(length, 100, std::max(1, scale));
}

} // namespace

SPageDevice SPageDevice::Of(const QPaintDevice& device)
{
    // The resolutions serve as divisors later, hence at least 1.
    return {QSize(device.width(), device.height()), std::max(1, device.logicalDpiX()),
            std::max(1, device.logicalDpiY())};
}

CPageInfo::CPageInfo() = default;
CPageInfo::~CPageInfo() = default;

QRect CPageInfo::GetMargins() const
{
    // The rectangle is a carrier for four numbers, not an area: its edges are the margins, so
    // right() is the right margin itself. SetMargins reads it the same way.
    return QRect(QPoint(m_settings.marginLeft, m_settings.marginTop),
                 QPoint(m_settings.marginRight, m_settings.marginBottom));
}

void CPageInfo::SetMargins(const QRect& margins)
{
    // A default QRect means no margins given and changes nothing. Four margins of 0 are not null
    // to Qt, as a rectangle from (0,0) to (0,0) is one unit wide, so they are taken.
    if (margins.isNull())
        return;
    m_settings.marginLeft = margins.left();
    m_settings.marginTop = margins.top();
    m_settings.marginRight = margins.right();
    m_settings.marginBottom = margins.bottom();
}

QRect CPageInfo::GetDeviceMargins() const
{
    // An inch is 1440 twips and m_logicalPixels units: at 96, a margin of 720 twips becomes 48.
    auto device = [this](int twips) { return MulDiv(twips, m_logicalPixels, 1440); };
    return QRect(QPoint(device(m_settings.marginLeft), device(m_settings.marginTop)),
                 QPoint(device(m_settings.marginRight), device(m_settings.marginBottom)));
}

void CPageInfo::ReadXml(CXmlReader& reader)
{
    // Starts from the defaults, so that an attribute absent from the file does not keep the value
    // of an earlier one.
    m_settings = SPageSettings();
    SPageSettings& s = m_settings;
    reader.GetEnumAttribute(u"mode", s.mode, kModeWords);
    reader.GetEnumAttribute(u"orient", s.orient, kOrientWords);
    int pages = 0;
    // A count of 0 or less is passed over and the default stays.
    if (reader.GetIntAttribute(u"pagesWide", pages) && pages > 0)
        s.pagesWide = pages;
    if (reader.GetIntAttribute(u"pagesHigh", pages) && pages > 0)
        s.pagesHigh = pages;
    int scale = 0;
    // The reader gets the whole int range and the clamp does the limiting: 250 becomes 100 and -5
    // becomes 1.
    if (reader.GetPercentAttribute(u"scale", scale, INT_MIN, INT_MAX))
        s.scale = std::clamp(scale, 1, 100); // a scale of 0 or less would divide by zero
    reader.GetBoolAttribute(u"bw", s.bw);
    reader.GetBoolAttribute(u"enlarge", s.enlarge);
    reader.GetBoolAttribute(u"byColumn", s.byColumn);
    reader.GetBoolAttribute(u"adjustPageBreaks", s.adjustPageBreaks);
    reader.GetMeasureAttribute(u"marginTop", s.marginTop);
    reader.GetMeasureAttribute(u"marginLeft", s.marginLeft);
    reader.GetMeasureAttribute(u"marginBottom", s.marginBottom);
    reader.GetMeasureAttribute(u"marginRight", s.marginRight);
    // The old page grid was worked out for other settings.
    ResetPagination();
}

void CPageInfo::WriteXml(CXmlWriter& writer)
{
    const SPageSettings& s = m_settings;
    // A value without a word is left out rather than looked up past the end of the table; reading
    // then gives the default.
    if (s.mode >= 0 && s.mode < static_cast<int>(kModeWords.size()))
        writer.WriteEnumAttribute(u"mode", s.mode, kModeWords);
    if (s.orient >= 0 && s.orient < static_cast<int>(kOrientWords.size()))
        writer.WriteEnumAttribute(u"orient", s.orient, kOrientWords);
    writer.WriteIntAttribute(u"pagesWide", s.pagesWide);
    writer.WriteIntAttribute(u"pagesHigh", s.pagesHigh);
    writer.WritePercentAttribute(u"scale", s.scale);
    writer.WriteBoolAttribute(u"bw", s.bw);
    writer.WriteBoolAttribute(u"enlarge", s.enlarge);
    writer.WriteBoolAttribute(u"byColumn", s.byColumn);
    writer.WriteBoolAttribute(u"adjustPageBreaks", s.adjustPageBreaks);
    writer.WriteMeasureAttribute(u"marginTop", s.marginTop);
    writer.WriteMeasureAttribute(u"marginLeft", s.marginLeft);
    writer.WriteMeasureAttribute(u"marginBottom", s.marginBottom);
    writer.WriteMeasureAttribute(u"marginRight", s.marginRight);
}

void CPageInfo::PrepareDC(const SPageDevice& device)
{
    // One measuring lasts until GetStatusText clears the flag, so further calls in between keep
    // the first device's sizes.
    if (m_prepared)
        return;
    m_device = device;
    // m_printable stays in device pixels while m_pageSize is the same area in logical units: 4800
    // pixels at 600 dpi are 768 units at 96 to the inch. PrintPage maps the one onto the other.
    m_printable = QRect(QPoint(0, 0), device.printable);
    m_pageSize =
        QSize(std::max(0, MulDiv(device.printable.width(), m_logicalPixels, std::max(1, device.dpiX))),
              std::max(0, MulDiv(device.printable.height(), m_logicalPixels, std::max(1, device.dpiY))));
    PrepareDevice(device);
    m_prepared = true;
}

void CPageInfo::GetStatusText(const SPageDevice& device, SPrintInfo& info)
{
    // Forces a fresh measuring, as the device may differ from the last one.
    m_prepared = false;
    PrepareDC(device);
    const QRect chart = QueryChartRect();
    m_chartRect = chart;
    // Held in 64 bits so that the products with the scale and the page counts below do not
    // overflow an int.
    const std::int64_t chartWidth = std::max(0, chart.width());
    const std::int64_t chartHeight = std::max(0, chart.height());
    std::int64_t width = chartWidth;
    std::int64_t height = chartHeight;

    const SPageSettings& s = m_settings;
    m_effectiveMode = std::clamp(s.mode, 0, 2);
    const int scale = std::clamp(s.scale, 1, 100);
    m_effectiveScale = scale;
    int limitAcross = INT_MAX;
    int limitDown = INT_MAX;
    // Paginate takes one page for now; its real count comes from PagesAcrossInPaginate further
    // down.
    if (m_effectiveMode == SPageSettings::Paginate) {
        limitAcross = limitDown = 1;
    } else if (m_effectiveMode == SPageSettings::Fit) {
        limitAcross = std::max(1, s.pagesWide);
        limitDown = std::max(1, s.pagesHigh);
        if (s.enlarge)
            width = height = INT64_MAX / 2; // the grid takes every page allowed
    } else if (scale < 100) {
        // The room the chart needs on paper: 2000 units at 50 % take up 1000.
        width = width * scale / 100;
        height = height * scale / 100;
    }

    // What each further page adds to the grid. Neighbouring pages share the overlap, so a page of
    // 768 with an overlap of 20 adds 748, and a chart 1500 wide needs 3 pages. A fixed frame
    // counts in full.
    const QSize unit = m_fixedFrame ? m_frame.size() : m_pageSize - QSize(m_overlap, m_overlap);
    m_pagesDown = PagesFor(height, unit.height(), limitDown);
    m_pagesAcross = PagesFor(width, unit.width(), limitAcross);
    // The grid is as large as its whole pages, not as the chart; the difference is the room that
    // placement shares out. GrowFrame gets what lies beyond the first page, 0 for a single one.
    const std::int64_t gridWidth = std::int64_t(unit.width()) * m_pagesAcross;
    const std::int64_t gridHeight = std::int64_t(unit.height()) * m_pagesDown;
    if (!m_fixedFrame)
        GrowFrame(static_cast<int>(gridWidth - unit.width()), static_cast<int>(gridHeight - unit.height()));

    const bool hasChart = chartWidth > 0 && chartHeight > 0;
    // The scale at which the chart fills the grid, at least 1 %.
    auto fillScale = [&](bool capped) {
        // The tighter direction decides, so that the chart fits both ways: a grid of 1500 by 1000
        // and a chart of 2000 by 1600 give 75 and 62.5, so 62.5, rounded to 63. Without a chart it
        // stays 100, which also avoids dividing by zero.
        double fill = 100.0;
        if (hasChart)
            fill = std::min(gridWidth * 100.0 / chartWidth, gridHeight * 100.0 / chartHeight);
        if (capped)
            fill = std::min(fill, 100.0);
        // The upper bound keeps the conversion to int in range when a tiny chart fills a large
        // grid.
        return std::max(1, static_cast<int>(std::min(fill + 0.5, 1.0e6)));
    };

    // The chart point shown at the grid's top left corner. Placement moves it back from the
    // chart's own corner.
    m_offset = chart.topLeft();
    m_scaledPage = m_pageSize;
    if (m_effectiveMode == SPageSettings::Paginate) {
        // Replaces the count worked out above: the pages stand in one row, and each draws the
        // chart rectangle by itself rather than a tile of it.
        m_pagesAcross = std::max(1, PagesAcrossInPaginate());
        m_pagesDown = 1;
        m_state = ChartPages;
    } else if (m_effectiveMode == SPageSettings::Fit && !s.enlarge && m_pagesAcross == 1 &&
               m_pagesDown == 1) {
        // Feeds the description; for this state PrintPage derives its mapping from the rectangles
        // instead.
        m_effectiveScale = fillScale(true);
        m_state = FitOnePage;
    } else if (m_effectiveMode == SPageSettings::Scale && !m_fixedFrame && scale == 100) {
        // Subtracting pushes the chart into the grid: a placed offset of 250 starts the first page
        // 250 units left of the chart.
        m_offset -=
            QPoint(PlacedOffset(m_hPlacement, static_cast<int>(gridWidth), static_cast<int>(chartWidth)),
                   PlacedOffset(m_vPlacement, static_cast<int>(gridHeight), static_cast<int>(chartHeight)));
        m_state = TiledFullSize;
    } else {
        // Left for here are Scale below 100 % or in a fixed frame, and Fit that enlarges or spans
        // several pages.
        m_state = m_fixedFrame ? FrameGrid : Grid;
        // Scale mode keeps the scale asked for: the grid was grown for it.
        // Fit mode fills the grid, above 100 % only when enlarging.
        m_effectiveScale = m_effectiveMode == SPageSettings::Scale ? scale : fillScale(!s.enlarge);
        // The piece of chart one page shows, in chart units: a page of 768 covers 1536 at 50 %.
        // Adding the overlap back to the unit gives the whole page; a fixed frame takes its own
        // size just below.
        m_scaledPage = QSize(Scaled(unit.width() + m_overlap, m_effectiveScale),
                             Scaled(unit.height() + m_overlap, m_effectiveScale));
        if (m_fixedFrame)
            m_scaledPage =
                QSize(Scaled(m_frame.width(), m_effectiveScale), Scaled(m_frame.height(), m_effectiveScale));
        if (m_effectiveMode == SPageSettings::Scale) {
            // Offsets here are in chart units, so the grid is converted before placing: 1500 units
            // of paper at 50 % are room for 3000 of chart. The limit keeps the cast in range.
            const int roomWidth =
                Scaled(static_cast<int>(std::min<std::int64_t>(gridWidth, INT_MAX)), m_effectiveScale);
            const int roomHeight =
                Scaled(static_cast<int>(std::min<std::int64_t>(gridHeight, INT_MAX)), m_effectiveScale);
            m_offset -= QPoint(PlacedOffset(m_hPlacement, roomWidth, static_cast<int>(chartWidth)),
                               PlacedOffset(m_vPlacement, roomHeight, static_cast<int>(chartHeight)));
        }
    }

    info.minPage = 1;
    info.maxPage = std::max(1, GetPageCount());
    // Black and white wins over the preview's grey, and grey does not reach a real print.
    m_colourMode = s.bw ? BlackAndWhite : (info.preview && m_previewGrey ? Grey : Colour);
    if (info.preview && info.maxPage == 1)
        info.shownPages = 1;
    if (info.preview) {
        // The description is itself a format string, holding a line for one page and a line for a
        // range, split by a newline. Passing "%u" for %s leaves a place for the page number, as in
        // "Page: %u of 3", and the fourfold percent sign comes out doubled, so that a second
        // formatting shows one.
        const unsigned total = static_cast<unsigned>(info.maxPage);
        if (m_effectiveMode == SPageSettings::Paginate) {
            info.description = QString::asprintf("Paginate - Page: %s of %u\nPaginate - Page: %s-%s of %u\n",
                                                 "%u", total, "%u", "%u", total);
        } else {
            const char* format =
                m_effectiveMode == SPageSettings::Fit
                    ? "Fit - Page: %s of %u  Size: %d rows by %d columns  Scale: %d%%%%\n"
                      "Fit - Page: %s-%s of %u  Size: %d rows by %d columns  Scale: %d%%%%\n"
                    : "Scale - Page: %s of %u  Size: %d rows by %d columns  Scale: %d%%%%\n"
                      "Scale - Page: %s-%s of %u  Size: %d rows by %d columns  Scale: %d%%%%\n";
            info.description =
                QString::asprintf(format, "%u", total, m_pagesDown, m_pagesAcross, m_effectiveScale, "%u",
                                  "%u", total, m_pagesDown, m_pagesAcross, m_effectiveScale);
        }
    }
}

void CPageInfo::ResetPagination()
{
    // The sizes and the chart rectangle stay; the state alone is what stops PrintPage.
    m_state = NotPaginated;
}

void CPageInfo::PageToRowCol(int page, int& row, int& column) const
{
    // Pages count from 0 here. With 3 across and 2 down, page 4 is row 1, column 1 when counting
    // along rows, and row 0, column 2 when counting down columns.
    page = std::max(0, page);
    if (m_settings.byColumn) {
        const int down = std::max(1, m_pagesDown);
        column = page / down;
        row = page % down;
    } else {
        const int across = std::max(1, m_pagesAcross);
        row = page / across;
        column = page % across;
    }
}

int CPageInfo::RowColToPage(int row, int column) const
{
    // The inverse of PageToRowCol for a cell inside the grid: row 1, column 1 with 3 across is
    // page 4 again.
    return m_settings.byColumn ? std::max(1, m_pagesDown) * column + row
                               : std::max(1, m_pagesAcross) * row + column;
}

void CPageInfo::Map(QPainter& painter, const QTransform& base, const QRect& window, const QRect& viewport)
{
    const SIsotropicMapping mapping{window.topLeft(), window.size(), viewport.topLeft(), viewport.size()};
    // Qt applies the left factor first: chart or page units go to the viewport, then through the
    // transform the caller had set. The result replaces the painter's transform, so successive
    // calls do not add up.
    painter.setWorldTransform(mapping.Transform() * base);
}

void CPageInfo::PrintPage(QPainter& painter, int page, bool preview)
{
    if (m_state == NotPaginated || page < 1)
        return;
    painter.save();
    // Taken before the first Map call, which overwrites the painter's transform.
    const QTransform base = painter.worldTransform();
    const QRect pageRect(QPoint(0, 0), m_pageSize);
    const bool hasChart = m_chartRect.width() > 0 && m_chartRect.height() > 0;
    int row = 0;
    int column = 0;
    // Callers count pages from 1, the grid from 0.
    PageToRowCol(page - 1, row, column);
    // Set before the decorations are drawn, so that text depending on the page number is current.
    SetPageText(page);

    switch (m_state) {
    case TiledFullSize:
    case Grid: {
        // Where this page starts in the grid, in page units. The decorations get it negated, as
        // the place of the grid's corner seen from this page, so one drawing can run across all
        // pages.
        const QPoint origin((m_pageSize.width() - m_overlap) * column,
                            (m_pageSize.height() - m_overlap) * row);
        Map(painter, base, pageRect, m_printable);
        DrawDecorations(painter, pageRect, -origin, preview);
        if (hasChart) {
            // At full size a page unit is a chart unit, so the page rectangle itself moves over
            // the chart. In the Grid state both the piece and the step are scaled: at 50 %, a page
            // of 768 with an overlap of 20 shows 1536 and steps by 1496.
            QRect source = pageRect.translated(origin + m_offset);
            if (m_state == Grid)
                source = QRect(QPoint((m_scaledPage.width() - Scaled(m_overlap, m_effectiveScale)) * column,
                                      (m_scaledPage.height() - Scaled(m_overlap, m_effectiveScale)) * row) +
                                   m_offset,
                               m_scaledPage);
            Map(painter, base, source, m_printable);
            // The clip is given in chart units, so it has to follow Map. It keeps boxes that cross
            // the page's edge out of the area beyond it.
            painter.setClipRect(source);
            DrawChart(painter, source, preview);
            painter.setClipping(false);
        }
        break;
    }
    case FitOnePage:
    case ChartPages: {
        Map(painter, base, pageRect, m_printable);
        DrawDecorations(painter, pageRect, QPoint(), preview);
        if (!hasChart)
            break;
        // The chart's room: the printable area, or the fixed frame on it.
        const SIsotropicMapping pageMapping{{}, m_pageSize, m_printable.topLeft(), m_printable.size()};
        // The same room twice: here in device pixels for placing the chart, and in logical units
        // below for testing whether the chart fits unscaled.
        const QRect room = m_fixedFrame ? pageMapping.ToDevice(m_frame) : m_printable;
        const QSize roomUnits = m_fixedFrame ? m_frame.size() : m_pageSize;
        QSize mapped;
        if (roomUnits.width() >= m_chartRect.width() && roomUnits.height() >= m_chartRect.height()) {
            // At full size, as the page maps its own units.
            mapped =
                QSize(static_cast<int>(std::lround(m_chartRect.width() * std::abs(pageMapping.ScaleX()))),
                      static_cast<int>(std::lround(m_chartRect.height() * std::abs(pageMapping.ScaleY()))));
        } else {
            // Too large in at least one direction: the chart shrinks into the room, keeping its
            // proportions.
            const SIsotropicMapping fit{{}, m_chartRect.size(), {}, room.size()};
            mapped = fit.MappedViewportExt();
        }
        // Placement works on the mapped size in device pixels, so what is shared out is the room
        // left after scaling.
        const QPoint origin(room.left() + PlacedOffset(m_hPlacement, room.width(), mapped.width()),
                            room.top() + PlacedOffset(m_vPlacement, room.height(), mapped.height()));
        Map(painter, base, m_chartRect, QRect(origin, mapped));
        DrawChart(painter, m_chartRect, preview);
        break;
    }
    case FrameGrid: {
        Map(painter, base, pageRect, m_printable);
        DrawDecorations(painter, pageRect, QPoint(), preview);
        if (!hasChart)
            break;
        const SIsotropicMapping pageMapping{{}, m_pageSize, m_printable.topLeft(), m_printable.size()};
        const QRect frame = pageMapping.ToDevice(m_frame);
        // The cell of the chart this page shows. It steps as in the Grid state, but its size comes
        // from the frame.
        const QRect cell(QPoint((m_scaledPage.width() - Scaled(m_overlap, m_effectiveScale)) * column,
                                (m_scaledPage.height() - Scaled(m_overlap, m_effectiveScale)) * row) +
                             m_offset,
                         m_scaledPage);
        // The frame is in device pixels, so the clip is set under the caller's transform, before
        // Map switches to chart units. The chart then stays inside the frame, clear of the
        // decorations round it.
        painter.setWorldTransform(base);
        painter.setClipRect(frame);
        Map(painter, base, cell, frame);
        DrawChart(painter, cell, preview);
        painter.setClipping(false);
        break;
    }
    default:
        break;
    }
    // The last mapping may have been the chart's, so page units are set again. A chart fitted on
    // one page carries no number.
    if (m_pageNumbers && m_state != FitOnePage) {
        Map(painter, base, pageRect, m_printable);
        DrawPageNumber(painter, page);
    }
    painter.restore();
}

void CPageInfo::DrawPageNumber(QPainter& painter, int page) const
{
    // Sizes in the page's own units: the text 6 points high, the ellipse
    // padded as at 96 pixels per inch.
    const double pad = m_logicalPixels / 96.0;
    QFont font(QStringLiteral("Arial"));
    // Given in pixels, since the painter already maps page units: 6 points at 96 units to the inch
    // are 6 * 96 / 72 = 8.
    font.setPixelSize(std::max(1, MulDiv(6, m_logicalPixels, 72)));
    painter.save();
    painter.setFont(font);
    const QString text = QString::number(page);
    const QFontMetrics metrics(font, painter.device());
    const int textWidth = metrics.horizontalAdvance(text);
    const int textHeight = metrics.height();
    // Anchored to the top right corner and growing leftwards with the number. The 24 pads leave 12
    // on each side of the text, the 8 pads 4 above and below.
    const QRectF ellipse(QPointF(m_pageSize.width() - textWidth - 24 * pad, 0),
                         QPointF(m_pageSize.width(), textHeight + 8 * pad));
    // A pen of width 0 is cosmetic in Qt: one device pixel wide whatever the mapping.
    painter.setPen(QPen(Qt::black, 0));
    painter.setBrush(Qt::white);
    painter.drawEllipse(ellipse);
    painter.setBackgroundMode(Qt::TransparentMode);
    painter.drawText(QRectF(ellipse.left(), 4 * pad, ellipse.width(), textHeight),
                     Qt::AlignHCenter | Qt::AlignTop, text);
    painter.restore();
}

void CPageInfo::GetPageBreakSizes(int scale, int sizes[6]) const
{
    scale = std::max(1, scale);
    // Page units to chart units at the scale, then to twips: a page of 768 at 50 % covers 1536
    // units, which at 96 to the inch are 23040 twips.
    auto twips = [&](int length) {
        return MulDiv(MulDiv(length, 100, scale), 1440, std::max(1, m_logicalPixels));
    };
    const QSize page = m_fixedFrame ? m_frame.size() : m_pageSize;
    // The printable area starts at the painter's origin: the first and the
    // last page offer a whole page too.
    for (int i = 0; i < 3; ++i) {
        // Widths go to the even places and heights to the odd ones, as three pairs.
        sizes[2 * i] = twips(page.width());
        sizes[2 * i + 1] = twips(page.height());
    }
}

void CPageInfo::GrowFrame(int, int) {}

QRect CPageInfo::HeaderRect()
{
    return {};
}

QRect CPageInfo::AdjustRect(const QRect& rect)
{
    return rect;
}

void CPageInfo::SetPageText(int) {}

void CPageInfo::DrawChart(QPainter&, const QRect&, bool) {}

void CPageInfo::DrawDecorations(QPainter&, const QRect&, const QPoint&, bool) {}

void CPageInfo::PrepareDevice(const SPageDevice&) {}

QRect CPageInfo::QueryChartRect()
{
    // Hands back the rectangle already held, so GetStatusText leaves it unchanged.
    return m_chartRect;
}
