#pragma once

#include "lumtree/LatinWidths.h"
#include "lumtree/LumTreeStyleRecords.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QSizeF>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

// The chart's fonts, referred to by index from cells and line labels, and
// the text measuring on a device of a given resolution. Sizes come back in
// chart units (twips), so a layout does not depend on the device beyond
// the device's own font metrics.
//
// A font turned by ±90 degrees (escapement ±900) measures with width and
// height exchanged. An index outside the table falls back to font 0, and
// an empty table to an 8-point default.
class CLtFontTable
{
public:
    CLtFontTable();

    // Sizes the table; new entries take the default font. The padding is
    // added around every cell's text, in chart units.
    void SetCount(int count, int textPadding);
    bool SetFont(int index, const LumTreeLogFont& font);
    int Count() const { return static_cast<int>(m_fonts.size()); }
    int TextPadding() const { return m_textPadding; }
    const LumTreeLogFont& LogFont(int index) const;
    // -900: reads top to bottom, 900: bottom to top, 0: across.
    int Rotation(int index) const;

    // The device resolution used for measuring; 0 means the screen's.
    void SetMeasureDpi(double dpi);
    double MeasureDpi() const { return m_dpi; }

    // Whether plain Latin texts are measured from their characters'
    // advances and pairs where the font allows it, and other texts shaped
    // once however often they come (the same widths as shaping, sooner),
    // or every text is shaped each time.
    void SetPlainWidths(bool on);

    // Text size in chart units, unrotated (width along the text).
    QSizeF TextSize(int font, const QString& text);
    double LineHeight(int font);
    double AverageCharWidth(int font);
    // Lines of `text` wrapped at `width` chart units (at least one line).
    std::vector<QString> Wrap(int font, const QString& text, double width);

    // The font to draw with on a painter that maps chart units to its device.
    QFont DrawFont(int index) const;

private:
    const QFontMetricsF& Metrics(int font);
    int Resolve(int index) const;
    QFont MakeFont(const LumTreeLogFont& font, bool forDrawing) const;
    double ToUnits(double devicePixels) const { return devicePixels * 1440.0 / m_dpi; }

    std::vector<LumTreeLogFont> m_fonts;
    // A font's metrics, and its plain-text widths made with them; made
    // when first needed, so a copy starts without them.
    struct SMeasure
    {
        SMeasure() = default;
        SMeasure(const SMeasure&) {}
        SMeasure(SMeasure&&) noexcept = default;
        SMeasure& operator=(const SMeasure& other)
        {
            if (this != &other)
                Reset();
            return *this;
        }
        SMeasure& operator=(SMeasure&&) noexcept = default;
        ~SMeasure() = default;
        void Reset()
        {
            metrics.reset();
            latin.reset();
            shaped.clear();
        }

        std::optional<QFontMetricsF> metrics;
        // The metrics' line height, asked for with every box measured:
        // each question looks the font's engine up again.
        qreal height = 0;
        std::unique_ptr<CLtLatinWidths> latin;
        // Widths of texts that had to be shaped, for those that come again
        // (a date or duration in a script of its own); emptied when full.
        QHash<QString, qreal> shaped;
    };
    SMeasure& MeasureOf(int font);
    // The width of one line of text in device pixels, in the font whose
    // measuring is given.
    qreal Advance(int font, SMeasure& measure, const QString& text);

    std::vector<SMeasure> m_metrics;
    LumTreeLogFont m_default;
    SMeasure m_defaultMetrics;
    bool m_plainWidths = true;
    int m_textPadding = 0;
    double m_dpi = 96.0;
    QImage m_device; // a paint device of the measuring resolution
};
