/*
 * Holds the chart's fonts and answers size questions in twips, measuring on a one-pixel image that
 * carries the measuring resolution. The size queries go through MeasureOf, which builds a font's
 * metrics on first use; Advance then takes a width from the Latin widths, the cache of shaped
 * texts or the metrics themselves. Whatever changes a font or the resolution must reset these
 * measures, or old sizes would come back.
 */
#include "lumtree/FontTable.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

constexpr int kMaxFonts = 4096;
// Shaped widths kept per font at the most.
constexpr qsizetype kMaxShapedWidths = 16384;

double ScreenDpi()
{
    if (QScreen* screen = QGuiApplication::primaryScreen())
        return screen->logicalDotsPerInchY();
    return 96.0;
}

} // namespace

CLtFontTable::CLtFontTable()
{
    SetMeasureDpi(0);
}

void CLtFontTable::SetCount(int count, int textPadding)
{
    m_fonts.assign(static_cast<size_t>(std::clamp(count, 0, kMaxFonts)), LumTreeLogFont{});
    m_metrics.clear();
    // Cleared first, as resizing alone would keep measures of the fonts just replaced. The two
    // vectors must stay equally long, since one resolved index serves both.
    m_metrics.resize(m_fonts.size());
    m_textPadding = std::max(0, textPadding);
}

bool CLtFontTable::SetFont(int index, const LumTreeLogFont& font)
{
    if (index < 0 || index >= Count())
        return false;
    m_fonts[static_cast<size_t>(index)] = font;
    m_metrics[static_cast<size_t>(index)].Reset();
    return true;
}

int CLtFontTable::Resolve(int index) const
{
    if (index >= 0 && index < Count())
        return index;
    // -1 stands for the default font, which lies outside the table; callers must test for it
    // before indexing.
    return m_fonts.empty() ? -1 : 0;
}

const LumTreeLogFont& CLtFontTable::LogFont(int index) const
{
    int i = Resolve(index);
    return i < 0 ? m_default : m_fonts[static_cast<size_t>(i)];
}

int CLtFontTable::Rotation(int index) const
{
    // Only quarter turns come out: 449 gives 0, while 450 gives 900.
    int escapement = LogFont(index).escapement;
    if (escapement <= -450)
        return -900;
    if (escapement >= 450)
        return 900;
    return 0;
}

void CLtFontTable::SetMeasureDpi(double dpi)
{
    double value = dpi > 0 ? dpi : ScreenDpi();
    if (value <= 0)
        value = 96.0;
    m_dpi = value;
    m_device = QImage(1, 1, QImage::Format_ARGB32_Premultiplied);
    // QImage keeps its resolution in dots per metre, so 96 dpi is stored as 3780.
    int dotsPerMeter = static_cast<int>(std::lround(value / 0.0254));
    m_device.setDotsPerMeterX(dotsPerMeter);
    m_device.setDotsPerMeterY(dotsPerMeter);
    // Existing metrics were made for the previous device, so all of them are dropped and made
    // again on demand.
    for (SMeasure& m : m_metrics)
        m.Reset();
    m_defaultMetrics.Reset();
}

QFont CLtFontTable::MakeFont(const LumTreeLogFont& font, bool forDrawing) const
{
    QFont f(font.faceName.isEmpty() ? QStringLiteral("Arial") : font.faceName);
    // The sign of the height is ignored and its size read as points; 0 becomes 8.
    int points = std::abs(font.height);
    if (points == 0)
        points = 8;
    points = std::min(points, 1000);
    // Drawing needs a size fixed in chart units, so 8 points become 160 pixels on the scaled
    // painter. Measuring sets points instead, which the device's resolution turns into pixels.
    if (forDrawing)
        f.setPixelSize(points * 20); // chart units: 20 twips per point
    else
        f.setPointSizeF(points);
    f.setWeight(font.weight >= 600 ? QFont::Bold : QFont::Normal);
    f.setItalic(font.italic != 0);
    f.setUnderline(font.underline != 0);
    f.setStrikeOut(font.strikeOut != 0);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

QFont CLtFontTable::DrawFont(int index) const
{
    return MakeFont(LogFont(index), true);
}

CLtFontTable::SMeasure& CLtFontTable::MeasureOf(int font)
{
    int i = Resolve(font);
    SMeasure& slot = i < 0 ? m_defaultMetrics : m_metrics[static_cast<size_t>(i)];
    if (!slot.metrics) {
        slot.metrics.emplace(MakeFont(LogFont(font), false), &m_device);
        slot.height = slot.metrics->height();
    }
    return slot;
}

const QFontMetricsF& CLtFontTable::Metrics(int font)
{
    return *MeasureOf(font).metrics;
}

void CLtFontTable::SetPlainWidths(bool on)
{
    m_plainWidths = on;
}

qreal CLtFontTable::Advance(int font, SMeasure& measure, const QString& text)
{
    if (m_plainWidths) {
        if (!measure.latin)
            measure.latin =
                std::make_unique<CLtLatinWidths>(MakeFont(LogFont(font), false), *measure.metrics);
        if (const std::optional<qreal> width = measure.latin->Width(text))
            return *width;
        // Reached when the Latin widths give no answer for this text. The key is the text alone,
        // which is enough because each font has its own cache.
        if (const auto known = measure.shaped.constFind(text); known != measure.shaped.cend())
            return *known;
        if (measure.shaped.size() >= kMaxShapedWidths)
            measure.shaped.clear();
        return *measure.shaped.insert(text, measure.metrics->horizontalAdvance(text));
    }
    return measure.metrics->horizontalAdvance(text);
}

QSizeF CLtFontTable::TextSize(int font, const QString& text)
{
    SMeasure& measure = MeasureOf(font);
    double width = 0;
    int lines = 0;
    // Most texts are one line: measured as they stand, without splitting.
    for (qsizetype from = 0;;) {
        const qsizetype end = text.indexOf(QLatin1Char('\n'), from);
        const bool last = end < 0;
        width = std::max(
            width, Advance(font, measure, from == 0 && last ? text : text.mid(from, last ? -1 : end - from)));
        // An empty text still counts as one line, and so does the part after a final line break.
        ++lines;
        if (last)
            break;
        from = end + 1;
    }
    return QSizeF(std::ceil(ToUnits(width)), std::ceil(ToUnits(measure.height * lines)));
}

double CLtFontTable::LineHeight(int font)
{
    return std::ceil(ToUnits(MeasureOf(font).height));
}

double CLtFontTable::AverageCharWidth(int font)
{
    return ToUnits(Metrics(font).averageCharWidth());
}

std::vector<QString> CLtFontTable::Wrap(int font, const QString& text, double width)
{
    // The limit is turned into device pixels once, to compare with Advance directly: 1440 units at
    // 96 dpi are 96 pixels.
    const double limit = width * m_dpi / 1440.0;
    SMeasure& measure = MeasureOf(font);
    std::vector<QString> lines;
    for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
        QString line;
        for (const QString& word : paragraph.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            QString candidate = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
            // A word is never split: one wider than the limit gets a line to itself. The test for
            // an empty line keeps a blank line from being put before it.
            if (!line.isEmpty() && Advance(font, measure, candidate) > limit) {
                lines.push_back(line);
                line = word;
            } else {
                line = candidate;
            }
        }
        // Also runs for an empty paragraph, so blank lines in the text are kept.
        lines.push_back(line);
    }
    return lines;
}
