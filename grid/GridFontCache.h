#pragma once

#include "grid/GridDefs.h"

#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class CGridTextLine;
class QPainter;

// The fonts a grid measures and draws its texts in, each with its metrics
// and the lines of text laid out in it for drawing. The lines are kept from
// paint to paint: a repaint mostly draws the texts the last one drew, and
// laying a text out costs more than drawing it.
//
// A line stays only while what it was laid out for stays: the same font on
// a device of the same resolution and pixel ratio, in the same direction.
// Each paint checks the device before it draws a font's first line (Check),
// each line the direction; the fonts themselves are dropped when the
// system's fonts change (Clear). The painter's transformation is no part of
// a line: lines are drawn only where it maps them one to one onto pixels.
// At most kMostLines lines are kept, in all fonts together; past that they
// are laid out again. The fonts are as many as a grid's cells use.
class CGridFontCache
{
public:
    static constexpr qsizetype kMostLines = 4096;
    // The width of a line that is not wrapped.
    static constexpr int kUnwrapped = -1;

    struct SLine
    {
        // None for a text the painter must draw itself (CGridTextLine::Handles,
        // and no right-to-left text).
        std::shared_ptr<const CGridTextLine> line;
        // The text cut to fit the last width it was elided to, once asked.
        int elidedWidth = -1;
        QString elided;
    };

    // The device a font's lines were laid out for.
    struct SDevice
    {
        int dpiX = 0;
        int dpiY = 0;
        qreal pixelRatio = 0;
        bool operator==(const SDevice&) const = default;
    };

    struct SFont
    {
        explicit SFont(const GridFont& logical);

        GridFont key;
        QFont font;
        QFontMetrics metrics;
        // The paint that last checked the font against its painter, and
        // what it found: the font as that painter resolves it for its
        // device, and whether that is the font as it is (only then does a
        // line of our own draw what the painter would).
        std::uint64_t checkedIn = 0;
        std::optional<QFont> deviceFont;
        bool drawsLines = false;
        SDevice linesFor;
        Qt::LayoutDirection linesDirection = Qt::LayoutDirectionAuto;
        // By text and the width it wraps at (kUnwrapped for none).
        QHash<std::pair<QString, int>, SLine> lines;
    };

    CGridFontCache() = default;
    CGridFontCache(const CGridFontCache&) = delete;
    CGridFontCache& operator=(const CGridFontCache&) = delete;

    SFont& Font(const GridFont& logical);
    // A number for a new paint, for Check.
    std::uint64_t BeginPaint() { return ++m_paints; }
    // Whether lines laid out in font draw its texts as painter would (else
    // the painter's own path must draw them). Drops the font's lines where
    // the painter's device is not the one they were laid out for; asks the
    // painter once in each paint.
    bool Check(SFont& font, QPainter& painter, std::uint64_t paint);
    // The line of text laid out in font for the painter's device (Check
    // first), wrapped at width. Valid until the next call.
    SLine& Line(SFont& font, const QString& text, int width, Qt::LayoutDirection direction);
    void Clear();

private:
    void DropLines(SFont& font);

    std::vector<std::unique_ptr<SFont>> m_fonts;
    SFont* m_last = nullptr;
    qsizetype m_lineCount = 0;
    std::uint64_t m_paints = 0;
};
