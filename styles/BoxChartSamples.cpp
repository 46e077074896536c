/*
 * Draws sample boxes and legends by filling a short-lived chart with one item, styling it from the
 * view's settings and scaling its picture into a rectangle. BuildSample lays the item out and
 * yields its body in chart units; MeasureSampleBox turns that into device pixels, and DrawSample
 * fits it into a given place. A legend is measured entry by entry, placed by LayoutLegend and then
 * drawn from the returned positions, so both passes must see the same font, styles and sample
 * mode. Sizes come from the painter's device resolution, which keeps a printed page in proportion
 * to a preview.
 */
#include "styles/BoxChartViewStyle.h"

#include "lumtreectrl/LumTreeCtrl.h"
#include "model/fields/FieldTitles.h"
#include "model/format/Colors.h"
#include "model/project/ProjectData.h"
#include "styles/ChartDocument.h"
#include "styles/FontSet.h"

#include <QFont>
#include <QFontMetrics>
#include <QPaintDevice>
#include <QPainter>
#include <QPen>

#include <algorithm>

// Sample boxes and legends for printed pages and dialog previews, drawn
// through hidden chart controls.

namespace {

// Measuring adds this margin on both sides of a box and DrawSample takes it off again, so both
// must use the same value.
constexpr int kMargin = 10;  // around a sample box, in device pixels
constexpr int kTitleGap = 6; // between a legend's sample and its title

int DeviceDpiX(const QPainter& painter)
{
    // A painter that has not begun has no device; 96 dots per inch then keeps the sizes worked out
    // below above zero.
    return painter.device() != nullptr ? painter.device()->logicalDpiX() : 96;
}

int DeviceDpiY(const QPainter& painter)
{
    return painter.device() != nullptr ? painter.device()->logicalDpiY() : 96;
}

// The room between a caption and its box: the larger spacing, from twips.
int CaptionGap(const QPainter& painter, const CBoxChartViewStyle::SCaption* settings)
{
    // An inch has 1440 twips: spacings of 120 and 60 at 96 dpi give 120 * 96 / 1440 = 8 pixels.
    // Multiplying before dividing keeps small spacings from rounding down to 0.
    return settings == nullptr
               ? 0
               : std::max(settings->spacing1, settings->spacing2) * DeviceDpiY(painter) / 1440;
}

QString EntryTitle(int style, IChartDocument* document)
{
    if (document != nullptr)
        return document->GetProjectData().FieldTitles().GetColumnDisplayTitle(style);
    // Without a document there are no project titles to ask, so a default-constructed table
    // supplies the title.
    CFieldTitles none;
    return none.GetColumnDisplayTitle(style);
}

// The painter's font for a caption or a legend title in a given font; the
// painter keeps its own without one.
void UseFont(QPainter& painter, const CTextFont* font)
{
    if (font == nullptr)
        return;
    QFont qfont(font->GetFaceName());
    // Qt accepts only point sizes above 0, so a size of 0 or less becomes 1.
    qfont.setPointSize(std::max(1, font->GetSize()));
    qfont.setBold(font->IsBold());
    qfont.setItalic(font->IsItalic());
    qfont.setUnderline(font->IsUnderline());
    qfont.setStrikeOut(font->IsStrikeOut());
    // The font stays on the painter after the return, so callers put a save and restore around
    // this call.
    painter.setFont(qfont);
}

// Text far outside the painter's window is left out rather than handed to
// a device whose coordinates it may overflow.
void DrawText(QPainter& painter, const QRect& rect, int flags, const QString& text)
{
    constexpr int kReach = 8191;
    // Only the top left corner is tested, against the window widened by 8191 on every side: with a
    // window from 0 to 999, text starting at 9000 is drawn and text starting at 9200 is dropped.
    if (painter.window().adjusted(-kReach, -kReach, kReach, kReach).contains(rect.topLeft()))
        painter.drawText(rect, flags, text);
}

} // namespace

// Leaves the chart holding one styled, laid-out item and puts its body rectangle in box. After
// false, box must not be used.
bool CBoxChartViewStyle::BuildSample(CLumTreeCtrl& chart, const CGridStyle& grid, int kind,
                                     const CBorderStyle& border, LumTreeRect& box, const QPaintDevice* device,
                                     const CTextFont* font, bool baseSize) const
{
    if (!chart.Create())
        return false;
    // Text widths depend on the device, so it has to be set before Recalculate lays the item out.
    chart.SetMeasureDevice(device);
    // A copy, because a given font is written into the cells and the caller's grid must keep its
    // own fonts.
    CGridStyle sampleGrid = grid;
    if (font != nullptr)
        for (int i = 0; i < sampleGrid.GetCellCount(); ++i)
            if (CCellStyle* cell = sampleGrid.GetCell(i))
                cell->Font() = *font;
    // Fonts are gathered from the finished cells, so this has to follow the loop that replaces
    // them.
    CFontSet fonts;
    sampleGrid.ResolveFonts(fonts);
    CFieldSet fields;
    sampleGrid.ResolveCellFields(fields, false);
    fonts.ApplyToChart(chart);
    chart.SetGridCount(2);
    sampleGrid.ApplyToItem(kind == 0 ? 0 : 1, chart);
    // The cells show field titles instead of task values, joined by tabs in field-set order, just
    // as TaskText joins the texts of real boxes.
    QStringList texts;
    for (int i = 0; i < fields.GetSize(); ++i)
        texts.append(GetFieldTitle(nullptr, fields.GetFieldNumber(i)));
    const LumTreeHandle item =
        chart.InsertItem(LTIF::TEXT | LTIF::DATA | LTIF::BOXKIND, texts.join(QLatin1Char('\t')), -1, LTI_ROOT,
                         LTI_LAST, -1, -1, kind == 0 ? 0 : 1);
    if (item == 0)
        return false;
    Item(kind).ApplyToItem(item, chart);
    border.ApplyToItem(item, chart);
    const int units = chart.GetUnits();
    // Sets a fixed size ahead of the layout below: at 96 units to the inch the box becomes 60 by
    // 36 units.
    if (baseSize && units > 0)
        chart.SetItemBox(item, 0, 0, {0, 0, units * 5 / 8, units * 3 / 8});
    chart.Recalculate(LTRC::POSITIONS | LTRC::SIZES);
    // The body in chart units: what the drawing takes as its source and what
    // the measuring converts to device pixels.
    return chart.GetPartRect(item, LTPART::BODY, box) && box.right > box.left && box.bottom > box.top;
}

bool CBoxChartViewStyle::DrawSample(QPainter& painter, const CLumTreeCtrl& chart, const LumTreeRect& box,
                                    const QRect& rect, int background)
{
    const QRect inner = rect.adjusted(kMargin, kMargin, -kMargin, -kMargin);
    const int width = box.right - box.left;
    const int height = box.bottom - box.top;
    // Besides skipping rectangles that the margin uses up, this keeps the divisions below from
    // meeting a zero width or height.
    if (inner.width() <= 0 || inner.height() <= 0 || width <= 0 || height <= 0)
        return false;
    // The smaller ratio is taken so that neither side overflows: a 60 by 36 box in a 120 by 100
    // space scales by min(2, 2.78) = 2, becomes 120 by 72 and is centred with 14 left above and
    // below.
    const double scale = std::min(double(inner.width()) / width, double(inner.height()) / height);
    painter.save();
    // Painter transforms act on a point in the reverse order of these calls: the body's corner
    // moves to the origin, the box is scaled, and the result is shifted to its centred place.
    // Reordering them would scale the offsets too.
    painter.translate(inner.left() + (inner.width() - width * scale) / 2,
                      inner.top() + (inner.height() - height * scale) / 2);
    painter.scale(scale, scale);
    painter.translate(-box.left, -box.top);
    const bool drawn = chart.DrawChart(painter, box, LTDM::COLOR, static_cast<LtColor>(background), 0);
    painter.restore();
    return drawn;
}

int CBoxChartViewStyle::MeasureSampleBox(QPainter& painter, int kind, const QString& caption, QRect& out,
                                         const SCaption* settings, const CTextFont* font) const
{
    CLumTreeCtrl chart;
    LumTreeRect box;
    // The first box style of the policy's range lends the sample its border.
    const int policyFirst = BoxStyle::PolicyRange(GetBorderPolicy()).first;
    // Zero units would divide by zero below. On this path the caller's rectangle is left
    // unchanged.
    if (!BuildSample(chart, Grid(kind), kind, m_borders.Get(policyFirst), box, painter.device(), font) ||
        chart.GetUnits() <= 0)
        return 0;
    const int units = chart.GetUnits();
    // Units count per inch, so a body 60 units wide at 96 units to the inch on a 300 dpi device
    // gives 60 * 300 / 96 = 187 pixels, and 207 with both margins.
    int width = (box.right - box.left) * DeviceDpiX(painter) / units + 2 * kMargin;
    int height = (box.bottom - box.top) * DeviceDpiY(painter) / units + 2 * kMargin;
    // A caption without settings adds no room. DrawSampleBoxWithCaption relies on this to get the
    // size of the box alone.
    if (!caption.isEmpty() && settings != nullptr) {
        painter.save();
        UseFont(painter, font);
        const QFontMetrics metrics = painter.fontMetrics();
        painter.restore();
        height += metrics.height() + CaptionGap(painter, settings);
        width = std::max(width, metrics.horizontalAdvance(caption));
    }
    // Only the size is replaced; the top left corner the caller passed in is kept.
    out = QRect(out.topLeft(), QSize(width, height));
    return 1;
}

int CBoxChartViewStyle::DrawSampleBox(QPainter& painter, int kind, const QRect& rect,
                                      const CTextFont* font) const
{
    CLumTreeCtrl chart;
    LumTreeRect box;
    const int policyFirst = BoxStyle::PolicyRange(GetBorderPolicy()).first;
    if (!BuildSample(chart, Grid(kind), kind, m_borders.Get(policyFirst), box, painter.device(), font))
        return 0;
    return DrawSample(painter, chart, box, rect, GetBackground()) ? 1 : 0;
}

int CBoxChartViewStyle::DrawSampleBoxWithCaption(QPainter& painter, int kind, const QString& caption,
                                                 const QRect& cell, LtAlign hAlign, LtAlign vAlign,
                                                 const SCaption* settings, const CTextFont* font) const
{
    QRect size;
    // Null settings leave the caption out of the size, since its strip is taken from the cell
    // separately. Measuring comes before any drawing, so a sample that cannot be built leaves no
    // lone caption behind.
    if (MeasureSampleBox(painter, kind, caption, size, nullptr, font) == 0)
        return 0;
    painter.save();
    UseFont(painter, font);
    const int textHeight = caption.isEmpty() ? 0 : painter.fontMetrics().height();
    const int strip = caption.isEmpty() ? 0 : textHeight + CaptionGap(painter, settings);
    const bool below = settings != nullptr && settings->below;
    // QRect::bottom() is the last row inside the rectangle, hence the + 1: in a cell of rows 0 to
    // 99, a text 15 high starts at 85 and ends on row 99.
    const QRect text = below ? QRect(cell.left(), cell.bottom() + 1 - textHeight, cell.width(), textHeight)
                             : QRect(cell.left(), cell.top(), cell.width(), textHeight);
    DrawText(painter, text, Qt::AlignHCenter, caption);
    painter.restore();
    const QRect room = below ? cell.adjusted(0, 0, 0, -strip) : cell.adjusted(0, strip, 0, 0);
    // Alignments other than centre and end put the box at the left or top edge. A box larger than
    // the room gets a negative offset when centred and sticks out on both sides.
    const int x = room.left() + (hAlign == LtAlign::Centre ? (room.width() - size.width()) / 2
                                 : hAlign == LtAlign::End  ? room.width() - size.width()
                                                           : 0);
    const int y = room.top() + (vAlign == LtAlign::Centre ? (room.height() - size.height()) / 2
                                : vAlign == LtAlign::End  ? room.height() - size.height()
                                                          : 0);
    // The measured size includes the margin that DrawSample removes, so the scale comes out close
    // to device dpi over chart units and the box appears at its natural size.
    return DrawSampleBox(painter, kind, QRect(QPoint(x, y), size.size()), font);
}

int CBoxChartViewStyle::DrawBorderSample(QPainter& painter, int boxStyle, const QRect& rect) const
{
    if (!BoxStyle::IsValid(boxStyle))
        return 0;
    CGridStyle grid;
    grid.Reset(GridContent::TaskName);
    CLumTreeCtrl chart;
    LumTreeRect box;
    if (!BuildSample(chart, grid, 1, m_borders.Get(boxStyle), box, painter.device(), nullptr, true))
        return 0;
    return DrawSample(painter, chart, box, rect, GetBackground()) ? 1 : 0;
}

int CBoxChartViewStyle::LegendEntryHeight(QPainter& painter) const
{
    CLumTreeCtrl chart;
    // The chart serves only to find out whether samples can be made at all; its units do not enter
    // the height.
    if (!chart.Create() || chart.GetUnits() <= 0)
        return 0;
    // With 12 parts at 96 dpi the sample is 96 * 3 / 12 = 24 pixels high and, by
    // LegendSampleWidth, 40 wide. The font's height is the lower limit, so titles are not cut off.
    const int sampleHeight = DeviceDpiY(painter) * 3 / GetLegendSampleParts();
    return std::max(sampleHeight, painter.fontMetrics().height());
}

int CBoxChartViewStyle::LegendSampleWidth(QPainter& painter) const
{
    return DeviceDpiX(painter) * 5 / GetLegendSampleParts();
}

int CBoxChartViewStyle::LegendLineHeight(QPainter& painter, bool samples) const
{
    if (samples)
        return LegendEntryHeight(painter);
    // At 96 dpi with a font 15 high: 15 + 4 for the gap + 32 for the margin = 51 pixels.
    return painter.fontMetrics().height() + LegendFrameGap(painter) + LegendFrameMargin(painter);
}

SLegendPlacement CBoxChartViewStyle::MeasureLegend(QPainter& painter, const QRect& available, LtAlign hAlign,
                                                   LtAlign vAlign, bool allStyles, IChartDocument* document,
                                                   bool samples, const CTextFont* font) const
{
    const std::vector<int> styles = GetLegendStyles(allStyles ? nullptr : document);
    const int sampleWidth = LegendSampleWidth(painter);
    painter.save();
    UseFont(painter, font);
    std::vector<int> widths;
    for (int style : styles) {
        const int title = painter.fontMetrics().horizontalAdvance(EntryTitle(style, document));
        // These widths must match what DrawLegend takes apart again: sample, gap, title and a gap
        // to the next column, or title plus frame gap and margin.
        widths.push_back(samples ? sampleWidth + kTitleGap + title + kTitleGap
                                 : title + LegendFrameGap(painter) + LegendFrameMargin(painter));
    }
    const int entryHeight = LegendLineHeight(painter, samples);
    painter.restore();
    return LayoutLegend(widths, entryHeight, available, hAlign, vAlign);
}

int CBoxChartViewStyle::DrawLegend(QPainter& painter, const QRect& rect, const QString& caption,
                                   LtAlign hAlign, LtAlign vAlign, bool allStyles, IChartDocument* document,
                                   bool samples, const CTextFont* font) const
{
    painter.save();
    UseFont(painter, font);
    QRect room = rect;
    if (!caption.isEmpty()) {
        const int height = painter.fontMetrics().height();
        DrawText(painter, QRect(rect.left(), rect.top(), rect.width(), height), Qt::AlignHCenter, caption);
        room.setTop(rect.top() + height);
    }
    // No font is passed because the painter already has it from UseFont above; a null font makes
    // MeasureLegend keep it.
    const SLegendPlacement placement =
        MeasureLegend(painter, room, hAlign, vAlign, allStyles, document, samples);
    if (placement.positions.empty()) {
        painter.restore();
        return 0;
    }
    // Positions are matched to styles by index, so this list must be asked for with the same
    // arguments as in MeasureLegend.
    const std::vector<int> styles = GetLegendStyles(allStyles ? nullptr : document);
    const int entryHeight = LegendLineHeight(painter, samples);
    const int sampleWidth = LegendSampleWidth(painter);
    const int gap = LegendFrameGap(painter);
    const int textHeight = painter.fontMetrics().height();
    // Entries run down each column before the next begins, so i / rows is the column: with 4 rows,
    // entry 5 stands in column 1.
    for (std::size_t i = 0; i < placement.positions.size(); ++i) {
        const QPoint at = placement.positions[i];
        const QString title = EntryTitle(styles[i], document);
        if (samples) {
            DrawBorderSample(painter, styles[i], QRect(at, QSize(sampleWidth, entryHeight)));
            DrawText(painter,
                     QRect(at.x() + sampleWidth + kTitleGap, at.y(),
                           placement.columnWidths[i / placement.rows], entryHeight),
                     Qt::AlignLeft | Qt::AlignVCenter, title);
            continue;
        }
        // The title framed in the entry's border, the frame as wide as the
        // column's widest title, centred in the line.
        const int margin = LegendFrameMargin(painter);
        const QRect frame(at.x() + margin / 2, at.y() + (entryHeight - (textHeight + gap)) / 2,
                          placement.columnWidths[i / placement.rows] - margin, textHeight + gap);
        DrawLegendFrame(painter, styles[i], frame);
        DrawText(painter, frame, Qt::AlignCenter, title);
    }
    painter.restore();
    return 1;
}

int CBoxChartViewStyle::LegendFrameGap(const QPainter& painter)
{
    return DeviceDpiY(painter) / 20;
}

int CBoxChartViewStyle::LegendFrameMargin(const QPainter& painter)
{
    const int p = DeviceDpiY(painter);
    // Each term is rounded down by itself before the sum is doubled for both sides: at 96 dpi 2 *
    // (1 + 3 + 6 + 6) = 32. Folding the terms into one fraction would change the result.
    return 2 * (p / 72 + p / 32 + p / 16 + p / 14);
}

void CBoxChartViewStyle::DrawLegendFrame(QPainter& painter, int boxStyle, const QRect& frame) const
{
    if (!BoxStyle::IsValid(boxStyle))
        return;
    const CBorderStyle& border = m_borders.Get(boxStyle);
    // The stored values are cast to the colour type so that they compare correctly with the two
    // special colours, which have no RGB parts to draw: they mean black for the line and no
    // filling for the background.
    const auto colour = static_cast<ColorRef>(border.Value(CBorderStyle::Color));
    const auto fill = static_cast<ColorRef>(border.Value(CBorderStyle::BkColor));
    painter.save();
    QPen pen(colour == kColorNone || colour == kColorDefault
                 ? QColor(Qt::black)
                 : QColor(RedOf(colour), GreenOf(colour), BlueOf(colour)));
    // Keeps the line about 1/96 inch thick: 3 pixels at 300 dpi, and never less than 1.
    pen.setWidth(std::max(1, DeviceDpiY(painter) / 96));
    painter.setPen(pen);
    if (fill == kColorNone || fill == kColorDefault)
        painter.setBrush(Qt::NoBrush);
    else
        painter.setBrush(QColor(RedOf(fill), GreenOf(fill), BlueOf(fill)));
    painter.drawRect(frame);
    painter.restore();
}
