/*
 * Records what a QPainter draws as an enhanced metafile instead of pixels. The painter calls begin
 * on the engine, passes state changes to updateState and drawing calls to the draw methods, and
 * then calls end, which hands the finished bytes to the device. State changes are just remembered;
 * the next drawing call compares them with what the file already has selected and writes records
 * for the differences. Bytes and Save therefore deliver a picture after the painter has ended.
 * Coordinates pass through the painter's transform and are then shifted by the corner of the
 * device's window.
 */
#include "imaging/EmfPaintDevice.h"

#include "imaging/EmfRecorder.h"
#include "imaging/ImageBytes.h"
#include "imaging/ImageFileWriter.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QScreen>
#include <QTextItem>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <optional>

namespace {

// GDI's pen styles, brush styles and hatches.
constexpr std::uint32_t kPenSolid = 0, kPenDash = 1, kPenDot = 2, kPenDashDot = 3, kPenDashDotDot = 4;
constexpr std::uint32_t kBrushSolid = 0, kBrushHatched = 2;
// Selected in place of a made font at the end, so that the made one can be deleted.
constexpr std::uint32_t kStockSystemFont = 0x8000000Du;
constexpr std::uint32_t kHatchHorizontal = 0, kHatchVertical = 1, kHatchFDiagonal = 2, kHatchBDiagonal = 3,
                        kHatchCross = 4, kHatchDiagCross = 5;

// A COLORREF has red in the lowest byte, the reverse of QRgb: (255, 128, 0) becomes 0x000080FF.
// The alpha value is lost here.
std::uint32_t EmfColorRef(const QColor& colour)
{
    return std::uint32_t(colour.red()) | std::uint32_t(colour.green()) << 8 |
           std::uint32_t(colour.blue()) << 16;
}

// Rounds to nearest and limits the result to half the range of int, which leaves room for the
// window offset that callers add.
int EmfClampedRound(double value)
{
    constexpr double limit = std::numeric_limits<int>::max() / 2;
    return static_cast<int>(std::lround(std::clamp(value, -limit, limit)));
}

} // namespace

class CEmfPaintEngine : public QPaintEngine
{
public:
    // With all features claimed, the painter does not break up or emulate transforms, gradients or
    // transparency beforehand. The methods below have to reduce them to what they write.
    explicit CEmfPaintEngine(CEmfPaintDevice& device)
        : QPaintEngine(QPaintEngine::AllFeatures), m_device(device)
    {
    }

    bool begin(QPaintDevice*) override;
    bool end() override;
    void updateState(const QPaintEngineState& state) override;
    Type type() const override { return QPaintEngine::User; }

    void drawRects(const QRectF* rects, int count) override;
    void drawLines(const QLineF* lines, int count) override;
    void drawEllipse(const QRectF& rect) override;
    void drawPath(const QPainterPath& path) override;
    void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override;
    void drawPixmap(const QRectF& target, const QPixmap& pixmap, const QRectF& source) override;
    void drawImage(const QRectF& target, const QImage& image, const QRectF& source,
                   Qt::ImageConversionFlags flags) override;
    void drawTextItem(const QPointF& p, const QTextItem& textItem) override;

private:
    // The pen and brush a record needs, compared with those selected so
    // that an object is only made when it changes.
    struct SEmfPenKey
    {
        std::uint32_t style = 0;
        std::int32_t width = 0;
        std::uint32_t colour = 0;
        bool operator==(const SEmfPenKey&) const = default;
    };
    struct SEmfBrushKey
    {
        std::uint32_t style = 0;
        std::uint32_t colour = 0;
        std::uint32_t hatch = 0;
        bool operator==(const SEmfBrushKey&) const = default;
    };

    QColor Mapped(const QColor& colour, bool fill = false) const;
    QPoint ToLogical(const QPointF& p) const;
    QPolygon ToLogical(const QPolygonF& polygon) const;
    bool AxisAligned() const;
    double Scale() const;
    bool PenVisible() const;
    bool BrushVisible() const;
    // Selects the pen a drawing record uses (the null pen when not) and,
    // when it fills, its brush; brings the clipping up to date.
    void Prepare(bool pen, bool brush);
    // Selects an object made (a stock one when `made` is 0) in place of
    // the one `current` holds, which is deleted.
    void SwapObject(std::uint32_t& current, std::uint32_t made, std::uint32_t stock);
    void SelectPen(const std::optional<SEmfPenKey>& key);
    void SelectBrush(const std::optional<SEmfBrushKey>& key);
    void UpdateClip();
    void SetFillMode(Qt::FillRule rule);

    // The device owns this engine through a unique_ptr, so it exists as long as the engine does.
    CEmfPaintDevice& m_device;
    CEmfRecorder m_emf;
    // The painter's wishes as updateState last copied them. They can differ from the file's state
    // further down until a drawing call brings that up to date.
    QPen m_pen;
    QBrush m_brush;
    QFont m_font;
    QTransform m_transform;
    Qt::BGMode m_bgMode = Qt::TransparentMode;
    QBrush m_background;
    bool m_clipDirty = false;
    std::optional<QRect> m_clip; // logical, as written
    // What the file has selected: std::nullopt is the stock null object.
    std::optional<SEmfPenKey> m_selectedPen;
    std::optional<SEmfBrushKey> m_selectedBrush;
    std::optional<CEmfRecorder::SFont> m_selectedFont;
    // Handles of the objects made for this file; 0 means that a stock object is selected and there
    // is nothing to delete.
    std::uint32_t m_penHandle = 0;
    std::uint32_t m_brushHandle = 0;
    std::uint32_t m_fontHandle = 0;
    std::optional<std::uint32_t> m_textColour;
    int m_fillMode = CEmfRecorder::kAlternate;
    int m_bkMode = CEmfRecorder::kTransparent;
    // Empty until a colour is first written, so the first opaque drawing writes one in any case.
    std::optional<std::uint32_t> m_bkColour;
};

bool CEmfPaintEngine::begin(QPaintDevice*)
{
    // A new recorder for each painting, so nothing of an earlier picture on the same device
    // remains.
    m_emf = CEmfRecorder();
    m_emf.SetLimit(m_device.m_limit);
    // Stand in when there is no screen. A screen that reports less than a millimetre either way
    // keeps its pixel size but gets the 320 x 240 mm.
    QSize referencePixels(1024, 768);
    QSize referenceMm(320, 240);
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        referencePixels = screen->size();
        const QSizeF mm = screen->physicalSize();
        if (mm.width() >= 1 && mm.height() >= 1)
            referenceMm = mm.toSize();
    }
    m_emf.SetPicture(m_device.m_pixels, m_device.m_frame, referencePixels, referenceMm);
    m_emf.SetDescription(m_device.m_description);
    m_emf.SetMapping(CEmfRecorder::kIsotropic, m_device.m_window, m_device.m_pixels);
    m_emf.Int(CEmfRecorder::SetBkMode, CEmfRecorder::kTransparent);
    m_emf.Int(CEmfRecorder::SetTextAlign, CEmfRecorder::kTextBaseline);
    m_emf.Int(CEmfRecorder::SetPolyFillMode, CEmfRecorder::kAlternate);
    // From here on the fields must describe exactly what a player has after the records above: its
    // defaults plus the three modes just written. A wrong value would make a later comparison skip
    // a record that is needed.
    m_selectedPen = SEmfPenKey{kPenSolid, 0, 0}; // a new device context has the black pen
    m_selectedBrush = SEmfBrushKey{kBrushSolid, 0xFFFFFF, 0};
    m_selectedFont.reset();
    m_penHandle = m_brushHandle = m_fontHandle = 0;
    // Black is the default text colour, so black text needs no colour record until another colour
    // has been used.
    m_textColour = 0;
    m_fillMode = CEmfRecorder::kAlternate;
    m_bkMode = CEmfRecorder::kTransparent;
    m_bkColour.reset();
    m_clip.reset();
    m_clipDirty = false;
    setActive(true);
    return true;
}

bool CEmfPaintEngine::end()
{
    // Stock objects back in, so that every object made can be deleted.
    if (m_penHandle != 0)
        SwapObject(m_penHandle, 0, CEmfRecorder::kStockBlackPen);
    if (m_brushHandle != 0)
        SwapObject(m_brushHandle, 0, CEmfRecorder::kStockWhiteBrush);
    if (m_fontHandle != 0)
        SwapObject(m_fontHandle, 0, kStockSystemFont);
    // Finish comes after the deletions above, as it closes the record stream. The overflow flag is
    // read last and covers all that was written.
    m_device.m_bytes = m_emf.Finish();
    m_device.m_tooLarge = m_emf.Overflowed();
    setActive(false);
    return true;
}

void CEmfPaintEngine::updateState(const QPaintEngineState& state)
{
    const DirtyFlags flags = state.state();
    if (flags & DirtyPen)
        m_pen = state.pen();
    if (flags & DirtyBrush)
        m_brush = state.brush();
    if (flags & DirtyFont)
        m_font = state.font();
    // The new transform affects later coordinates only, since each point is mapped when it is
    // written.
    if (flags & DirtyTransform)
        m_transform = state.transform();
    if (flags & DirtyBackgroundMode)
        m_bgMode = state.backgroundMode();
    if (flags & DirtyBackground)
        m_background = state.backgroundBrush();
    // The clip itself is worked out in UpdateClip, so several changes in a row cost at most one
    // record.
    if (flags & (DirtyClipRegion | DirtyClipPath | DirtyClipEnabled | DirtyTransform))
        m_clipDirty = true;
}

// In black and white, lines and text turn black unless they are pure white, while fills go by
// brightness. Pale yellow (255, 255, 200) is black as a line, but its grey value of 246 makes it
// white as a fill.
QColor CEmfPaintEngine::Mapped(const QColor& colour, bool fill) const
{
    if (!m_device.m_blackAndWhite)
        return colour;
    // Lines and text stay visible on paper; fills lighten unless dark.
    if (fill)
        return qGray(colour.rgb()) < 128 ? QColor(Qt::black) : QColor(Qt::white);
    return colour.rgb() == qRgb(255, 255, 255) ? QColor(Qt::white) : QColor(Qt::black);
}

// Rounding follows the transform, so fractions of painter units are not lost when the painter
// scales up.
QPoint CEmfPaintEngine::ToLogical(const QPointF& p) const
{
    const QPointF mapped = m_transform.map(p);
    return QPoint(EmfClampedRound(mapped.x()) + m_device.m_window.left(),
                  EmfClampedRound(mapped.y()) + m_device.m_window.top());
}

QPolygon CEmfPaintEngine::ToLogical(const QPolygonF& polygon) const
{
    QPolygon points;
    points.reserve(polygon.size());
    for (const QPointF& p : polygon)
        points.append(ToLogical(p));
    return points;
}

// Qt orders the transform types from none through translation and scaling to rotation, shear and
// projection. Mirroring is a negative scale and still counts as aligned.
bool CEmfPaintEngine::AxisAligned() const
{
    return m_transform.type() <= QTransform::TxScale;
}

// The geometric mean of both directions, used for pen widths: scaling by 2 and 8 gives 4, and
// rotation changes nothing.
double CEmfPaintEngine::Scale() const
{
    return std::sqrt(std::abs(m_transform.determinant()));
}

// An alpha of 0 is the one degree of transparency honoured here. A half transparent pen is drawn
// in full colour, as the records carry no alpha.
bool CEmfPaintEngine::PenVisible() const
{
    return m_pen.style() != Qt::NoPen && m_pen.brush().style() != Qt::NoBrush && m_pen.color().alpha() != 0;
}

bool CEmfPaintEngine::BrushVisible() const
{
    return m_brush.style() != Qt::NoBrush && m_brush.color().alpha() != 0;
}

// The replacement is selected before the old object is deleted, because GDI does not delete an
// object that is still selected. Afterwards current holds the new handle, or 0 for a stock object.
void CEmfPaintEngine::SwapObject(std::uint32_t& current, std::uint32_t made, std::uint32_t stock)
{
    m_emf.Select(made != 0 ? made : stock);
    if (current != 0)
        m_emf.Delete(current);
    current = made;
}

// Does nothing when the same pen is already selected. An empty key selects the stock null pen,
// which draws no outline.
void CEmfPaintEngine::SelectPen(const std::optional<SEmfPenKey>& key)
{
    if (key == m_selectedPen)
        return;
    SwapObject(m_penHandle, key ? m_emf.CreatePenObject(key->style, key->width, key->colour) : 0,
               CEmfRecorder::kStockNullPen);
    m_selectedPen = key;
}

void CEmfPaintEngine::SelectBrush(const std::optional<SEmfBrushKey>& key)
{
    if (key == m_selectedBrush)
        return;
    SwapObject(m_brushHandle, key ? m_emf.CreateBrushObject(key->style, key->colour, key->hatch) : 0,
               CEmfRecorder::kStockNullBrush);
    m_selectedBrush = key;
}

// Writes a clip record when the resulting rectangle really differs from the one in the file. The
// drawing methods reach it through Prepare; images and text call it directly because they use
// neither pen nor brush.
void CEmfPaintEngine::UpdateClip()
{
    if (!m_clipDirty)
        return;
    // Cleared before the comparison, so an unchanged clip is not worked out again at each drawing
    // call.
    m_clipDirty = false;
    std::optional<QRect> clip;
    if (painter() != nullptr && painter()->hasClipping()) {
        // A clip path is kept as its bounding rectangle: the chart clips to
        // rectangles, and a reader that cannot clip to paths loses nothing.
        const QRectF device = painter()->combinedTransform().mapRect(painter()->clipBoundingRect());
        clip = QRect(QPoint(EmfClampedRound(device.left()) + m_device.m_window.left(),
                            EmfClampedRound(device.top()) + m_device.m_window.top()),
                     QPoint(EmfClampedRound(device.right()) + m_device.m_window.left(),
                            EmfClampedRound(device.bottom()) + m_device.m_window.top()));
    }
    if (clip == m_clip)
        return;
    if (clip)
        m_emf.ClipRect(*clip);
    else
        m_emf.ResetClip();
    m_clip = clip;
}

// Callers pass which parts their record uses. Asking for a pen that is invisible selects the null
// pen, so a shape with just a brush is filled without an outline.
void CEmfPaintEngine::Prepare(bool pen, bool brush)
{
    UpdateClip();
    std::optional<SEmfPenKey> penKey;
    if (pen && PenVisible()) {
        SEmfPenKey key;
        switch (m_pen.style()) {
        case Qt::DashLine:
        // A custom pattern cannot be expressed by these pen styles and becomes plain dashes.
        case Qt::CustomDashLine:
            key.style = kPenDash;
            break;
        case Qt::DotLine:
            key.style = kPenDot;
            break;
        case Qt::DashDotLine:
            key.style = kPenDashDot;
            break;
        case Qt::DashDotDotLine:
            key.style = kPenDashDotDot;
            break;
        default:
            key.style = kPenSolid;
        }
        // A cosmetic pen is one pixel wide whatever the mapping: width 0.
        key.width = m_pen.isCosmetic() ? 0 : std::max(1, EmfClampedRound(m_pen.widthF() * Scale()));
        key.colour = EmfColorRef(Mapped(m_pen.color()));
        penKey = key;
    }
    SelectPen(penKey);
    std::optional<SEmfBrushKey> brushKey;
    if (brush && BrushVisible()) {
        // Solid unless one of the six hatches matches, so dense patterns, textures and gradients
        // are written as one flat colour.
        SEmfBrushKey key{kBrushSolid, EmfColorRef(Mapped(m_brush.color(), true)), 0};
        const std::pair<Qt::BrushStyle, std::uint32_t> hatches[] = {
            {Qt::HorPattern, kHatchHorizontal},  {Qt::VerPattern, kHatchVertical},
            {Qt::FDiagPattern, kHatchFDiagonal}, {Qt::BDiagPattern, kHatchBDiagonal},
            {Qt::CrossPattern, kHatchCross},     {Qt::DiagCrossPattern, kHatchDiagCross}};
        for (const auto& [style, hatch] : hatches)
            if (m_brush.style() == style) {
                key.style = kBrushHatched;
                key.hatch = hatch;
            }
        // A gradient's brush colour says nothing about its stops, so the colour of its first stop
        // represents it.
        if (m_brush.gradient() != nullptr && !m_brush.gradient()->stops().isEmpty())
            key.colour = EmfColorRef(Mapped(m_brush.gradient()->stops().first().second, true));
        brushKey = key;
    }
    // Lines and text leave the brush as it is: they do not fill.
    if (brush)
        SelectBrush(brushKey);
    const int bkMode = m_bgMode == Qt::OpaqueMode ? CEmfRecorder::kOpaque : CEmfRecorder::kTransparent;
    if (bkMode != m_bkMode) {
        m_emf.Int(CEmfRecorder::SetBkMode, bkMode);
        m_bkMode = bkMode;
    }
    // The background colour shows in the gaps of dashes and hatches in opaque mode alone, so it is
    // not written for the transparent mode.
    if (bkMode == CEmfRecorder::kOpaque) {
        const std::uint32_t colour = EmfColorRef(Mapped(m_background.color(), true));
        if (m_bkColour != colour) {
            m_emf.Colour(CEmfRecorder::SetBkColor, colour);
            m_bkColour = colour;
        }
    }
}

// Called before the filled record, as the mode applies to the polygons that follow it.
void CEmfPaintEngine::SetFillMode(Qt::FillRule rule)
{
    const int mode = rule == Qt::WindingFill ? CEmfRecorder::kWinding : CEmfRecorder::kAlternate;
    if (mode != m_fillMode) {
        m_emf.Int(CEmfRecorder::SetPolyFillMode, mode);
        m_fillMode = mode;
    }
}

void CEmfPaintEngine::drawRects(const QRectF* rects, int count)
{
    if (!PenVisible() && !BrushVisible())
        return;
    Prepare(true, true);
    for (int i = 0; i < count; ++i) {
        if (AxisAligned()) {
            // A mirroring transform swaps the corners, so the rectangle is put in order again. A
            // rotated or sheared one cannot be a box record and goes out as a closed polygon.
            m_emf.Box(CEmfRecorder::Rectangle,
                      QRect(ToLogical(rects[i].topLeft()), ToLogical(rects[i].bottomRight())).normalized());
        } else {
            m_emf.Poly(ToLogical(QPolygonF(rects[i])), true);
        }
    }
}

void CEmfPaintEngine::drawLines(const QLineF* lines, int count)
{
    if (!PenVisible())
        return;
    // Lines have no inside, so the brush in the file is left alone.
    Prepare(true, false);
    for (int i = 0; i < count; ++i) {
        m_emf.Point(CEmfRecorder::MoveToEx, ToLogical(lines[i].p1()));
        m_emf.Point(CEmfRecorder::LineTo, ToLogical(lines[i].p2()));
    }
}

void CEmfPaintEngine::drawEllipse(const QRectF& rect)
{
    if (!PenVisible() && !BrushVisible())
        return;
    // The ellipse record has no angle. A rotated one is flattened through drawPath, which prepares
    // pen and brush itself.
    if (!AxisAligned()) {
        QPainterPath path;
        path.addEllipse(rect);
        drawPath(path);
        return;
    }
    Prepare(true, true);
    m_emf.Box(CEmfRecorder::Ellipse,
              QRect(ToLogical(rect.topLeft()), ToLogical(rect.bottomRight())).normalized());
}

// Writes closed figures in one record with fill and outline. If one figure is open, all are filled
// first without a pen and then outlined one by one in a second pass, so the open ends are not
// joined.
void CEmfPaintEngine::drawPath(const QPainterPath& path)
{
    const bool pen = PenVisible();
    const bool brush = BrushVisible();
    if ((!pen && !brush) || path.isEmpty())
        return;
    // Curves flattened into the figures of the path.
    std::vector<QPolygon> figures;
    // Becomes false with the first figure whose last point differs from its first.
    bool allClosed = true;
    for (const QPolygonF& figure : path.toSubpathPolygons()) {
        allClosed = allClosed && figure.isClosed();
        figures.push_back(ToLogical(figure));
    }
    if (brush) {
        SetFillMode(path.fillRule());
        // Open figures are filled as if closed but outlined open.
        Prepare(allClosed, true);
        if (figures.size() == 1)
            m_emf.Poly(figures.front(), true);
        else
            m_emf.PolyPolygonRecord(figures);
        // With all figures closed, the outline was drawn together with the fill; without a pen
        // there is none to draw.
        if (allClosed || !pen)
            return;
    }
    // Also reached directly when there is no brush. A closed figure repeats its first point at the
    // end, so its outline closes even as an open line.
    Prepare(true, false);
    for (const QPolygon& figure : figures)
        m_emf.Poly(figure, false);
}

void CEmfPaintEngine::drawPolygon(const QPointF* points, int count, PolygonDrawMode mode)
{
    if (count <= 0)
        return;
    QPolygonF polygon;
    polygon.reserve(count);
    for (int i = 0; i < count; ++i)
        polygon.append(points[i]);
    if (mode == PolylineMode) {
        if (!PenVisible())
            return;
        Prepare(true, false);
        m_emf.Poly(ToLogical(polygon), false);
        return;
    }
    if (!PenVisible() && !BrushVisible())
        return;
    // Convex polygons share the alternate rule with odd-even ones, as both rules fill a convex
    // shape alike.
    SetFillMode(mode == WindingMode ? Qt::WindingFill : Qt::OddEvenFill);
    Prepare(true, true);
    m_emf.Poly(ToLogical(polygon), true);
}

void CEmfPaintEngine::drawPixmap(const QRectF& target, const QPixmap& pixmap, const QRectF& source)
{
    drawImage(target, pixmap.toImage(), source, Qt::AutoColor);
}

void CEmfPaintEngine::drawImage(const QRectF& target, const QImage& image, const QRectF& source,
                                Qt::ImageConversionFlags)
{
    // The source rectangle is widened to whole pixels, so a fractional one takes in its edge
    // pixels complete.
    QImage part = image.copy(source.toAlignedRect());
    if (part.isNull())
        return;
    // Transparent parts on white, as the picture's own background.
    if (part.hasAlphaChannel()) {
        QImage flat(part.size(), QImage::Format_RGB32);
        flat.fill(Qt::white);
        QPainter onWhite(&flat);
        onWhite.drawImage(0, 0, part);
        onWhite.end();
        part = flat;
    }
    // Comes after the flattening, so transparent parts turn white. The threshold gives plain black
    // and white areas without a dither pattern.
    if (m_device.m_blackAndWhite)
        part = part.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither);
    UpdateClip();
    // For a rotated painter this is the bounding rectangle: the image is fitted into it upright
    // and is not turned.
    const QRectF mapped = m_transform.mapRect(target);
    const QPoint origin(m_device.m_window.left(), m_device.m_window.top());
    // The second corner of a QRect is inclusive, hence the 1 taken off: edges 0 and 10 become 0 to
    // 9, a width of 10.
    const QRect destination(QPoint(EmfClampedRound(mapped.left()), EmfClampedRound(mapped.top())) + origin,
                            QPoint(EmfClampedRound(mapped.right()), EmfClampedRound(mapped.bottom())) +
                                origin - QPoint(1, 1));
    m_emf.Image(destination, part);
}

// Writes one text record with its own font, colour and character advances, so that a player with
// slightly different font metrics keeps the line's length. The colour is the pen's, and an
// invisible pen therefore draws no text.
void CEmfPaintEngine::drawTextItem(const QPointF& p, const QTextItem& textItem)
{
    const QString text = textItem.text();
    if (text.isEmpty() || !PenVisible())
        return;
    UpdateClip();
    const QFont font = textItem.font();
    // The font's character height in the painter's units, then mapped.
    const double em =
        font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * m_device.m_unitsPerInch / 72.0;
    const double xScale = std::hypot(m_transform.m11(), m_transform.m12());
    const double yScale = std::hypot(m_transform.m21(), m_transform.m22());
    const double degrees = std::atan2(m_transform.m12(), m_transform.m11()) * 180.0 / std::numbers::pi;
    CEmfRecorder::SFont logical;
    // In a GDI font a negative height means the character height without internal leading, and 0
    // would ask for a default size; hence the sign and the minimum of 1.
    logical.height = -std::max(1, EmfClampedRound(em * yScale));
    // GDI counts tenths of a degree counter-clockwise, and the painter's angles run clockwise. A
    // turn by 90 degrees gives -900, which is brought into the range 0 to 3599 as 2700.
    logical.escapement = (EmfClampedRound(-degrees * 10.0) % 3600 + 3600) % 3600;
    logical.weight = std::clamp(static_cast<int>(font.weight()), 1, 1000);
    logical.italic = font.italic();
    // Underlines and strike-outs come as lines of their own from the painter.
    logical.face = font.family();
    // Consecutive texts in the same font share one object.
    if (m_selectedFont != logical) {
        SwapObject(m_fontHandle, m_emf.CreateFontObject(logical), kStockSystemFont);
        m_selectedFont = logical;
    }
    const std::uint32_t colour = EmfColorRef(Mapped(m_pen.color()));
    if (m_textColour != colour) {
        m_emf.Colour(CEmfRecorder::SetTextColor, colour);
        m_textColour = colour;
    }
    // Each character's advance, rounded so that the sum follows the line.
    const QFontMetricsF metrics(font, &m_device);
    // The edges are rounded, not the single widths. Three characters of 5.4 have edges at 5, 11
    // and 16, hence advances of 5, 6 and 5, where rounding each width would lose a unit. The first
    // half of a surrogate pair keeps 0.
    std::vector<std::int32_t> advances(std::size_t(text.size()), 0);
    int previous = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].isHighSurrogate() && i + 1 < text.size())
            continue; // a pair advances once, on its second half
        const int edge = EmfClampedRound(metrics.horizontalAdvance(text.left(i + 1)) * xScale);
        advances[std::size_t(i)] = edge - previous;
        previous = edge;
    }
    // The baseline point of the text, matching the baseline alignment written in begin.
    const QPoint reference = ToLogical(p);
    // The point p lies on the baseline, so the box starts one ascent above it.
    const QRectF box(p.x(), p.y() - metrics.ascent(), metrics.horizontalAdvance(text), metrics.height());
    const QRectF mapped = m_transform.mapRect(box);
    const QPoint origin(m_device.m_window.left(), m_device.m_window.top());
    const QRect bounds(QPoint(EmfClampedRound(mapped.left()), EmfClampedRound(mapped.top())) + origin,
                       QPoint(EmfClampedRound(mapped.right()), EmfClampedRound(mapped.bottom())) + origin);
    // The record takes the scale in hundredths of a millimetre per unit: 100 units an inch are
    // 0.254 mm each, passed as 25.4.
    const double mmPerUnit = 25.4 / std::max(1, m_device.m_unitsPerInch);
    m_emf.Text(reference, text, advances, bounds, float(mmPerUnit * 100.0), float(mmPerUnit * 100.0));
}

// The frame is the window's size in hundredths of a millimetre: 1440 units at 1440 an inch are
// 2540, or one inch. Its formula reads m_unitsPerInch, so that member must stay declared ahead of
// m_frame in the class. The minimums keep later divisions away from zero.
CEmfPaintDevice::CEmfPaintDevice(const QRect& window, const QSize& pixels, int unitsPerInch)
    : m_window(window), m_pixels(pixels.expandedTo(QSize(1, 1))), m_unitsPerInch(std::max(1, unitsPerInch)),
      m_frame(static_cast<int>(std::lround(window.width() * 2540.0 / m_unitsPerInch)),
              static_cast<int>(std::lround(window.height() * 2540.0 / m_unitsPerInch))),
      m_engine(std::make_unique<CEmfPaintEngine>(*this))
{
}

// Defined here because the unique_ptr needs the complete CEmfPaintEngine to delete it.
CEmfPaintDevice::~CEmfPaintDevice() = default;

// Read when painting begins, so a later change affects the next picture.
void CEmfPaintDevice::SetDescription(const QString& description)
{
    m_description = description;
}

// Read at each drawing call, so it has to be set before painting if the whole picture is to be
// alike.
void CEmfPaintDevice::SetBlackAndWhite(bool on)
{
    m_blackAndWhite = on;
}

// Replaces the size worked out in the constructor and changes the physical size alone, not the
// window's coordinates. It is read when painting begins.
void CEmfPaintDevice::SetFrame(const QSize& hundredthsMm)
{
    m_frame = hundredthsMm;
}

// The device keeps ownership; the painter just borrows the pointer.
QPaintEngine* CEmfPaintDevice::paintEngine() const
{
    return m_engine.get();
}

QByteArray CEmfPaintDevice::Bytes() const
{
    return m_bytes;
}

// The size limit is checked first, so an overflowed picture reports that reason whatever bytes it
// left. Before a painting has ended there are no bytes, and the answer is NoImage.
int CEmfPaintDevice::Save(const QString& path) const
{
    if (m_tooLarge)
        return ImgErr::TooLarge;
    if (m_bytes.isEmpty())
        return ImgErr::NoImage;
    return SaveImageBytes(path, m_bytes);
}

int CEmfPaintDevice::metric(PaintDeviceMetric metric) const
{
    switch (metric) {
    case PdmWidth:
        return m_window.width();
    case PdmHeight:
        return m_window.height();
    case PdmWidthMM:
        // Whole millimetres, rounded down and at least 1: a frame of 2540 gives 25.
        return std::max(1, m_frame.width() / 100);
    case PdmHeightMM:
        return std::max(1, m_frame.height() / 100);
    case PdmNumColors:
        return 0x7FFFFFFF;
    case PdmDepth:
        return 24;
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY:
        // Each resolution is the window's own, so fonts set in points are laid out in window
        // units, in agreement with the conversion in drawTextItem.
        return m_unitsPerInch;
    case PdmDevicePixelRatio:
        return 1;
    case PdmDevicePixelRatioScaled:
        return static_cast<int>(QPaintDevice::devicePixelRatioFScale());
    default:
        return 0;
    }
}
