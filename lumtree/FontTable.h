#pragma once

#include "lumtree/LumTreeStyleRecords.h"

#include <QFont>
#include <QFontMetricsF>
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
    std::vector<std::optional<QFontMetricsF>> m_metrics;
    LumTreeLogFont m_default;
    std::optional<QFontMetricsF> m_defaultMetrics;
    int m_textPadding = 0;
    double m_dpi = 96.0;
    QImage m_device; // a paint device of the measuring resolution
};
