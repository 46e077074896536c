#include "grid/GridFontCache.h"

#include "grid/GridDrawContext.h"
#include "grid/GridTextLine.h"

#include <QPaintDevice>
#include <QPainter>

namespace {
// The width of a line that is not wrapped, as the painter lays it out.
constexpr qreal kUnwrappedWidth = 0x01000000;
} // namespace

CGridFontCache::SFont::SFont(const GridFont& logical) : key(logical), font(ToQFont(logical)), metrics(font) {}

CGridFontCache::SFont& CGridFontCache::Font(const GridFont& logical)
{
    // Neighbouring cells mostly share one font.
    if (m_last && m_last->key == logical)
        return *m_last;
    for (const std::unique_ptr<SFont>& font : m_fonts)
        if (font->key == logical)
            return *(m_last = font.get());
    m_fonts.push_back(std::make_unique<SFont>(logical));
    return *(m_last = m_fonts.back().get());
}

bool CGridFontCache::Check(SFont& font, QPainter& painter, std::uint64_t paint)
{
    if (font.checkedIn != paint) {
        font.checkedIn = paint;
        const QPaintDevice& device = *painter.device();
        const SDevice now{device.logicalDpiX(), device.logicalDpiY(), device.devicePixelRatio()};
        if (!(now == font.linesFor)) {
            DropLines(font);
            font.linesFor = now;
        }
        painter.save();
        painter.setFont(font.font);
        font.deviceFont = painter.font();
        painter.restore();
        // Eliding measures with the font as it is, the painter draws with
        // the font resolved for its device: a line stands in for both only
        // where they are the same.
        font.drawsLines = *font.deviceFont == font.font;
    }
    return font.drawsLines;
}

CGridFontCache::SLine& CGridFontCache::Line(SFont& font, const QString& text, int width,
                                            Qt::LayoutDirection direction)
{
    if (font.linesDirection != direction) {
        DropLines(font);
        font.linesDirection = direction;
    }
    const std::pair<QString, int> key(text, width);
    if (const auto found = font.lines.find(key); found != font.lines.end())
        return *found;
    if (m_lineCount >= kMostLines)
        for (const std::unique_ptr<SFont>& each : m_fonts)
            DropLines(*each);
    ++m_lineCount;
    SLine line;
    if (CGridTextLine::Handles(text) && !text.isRightToLeft())
        line.line = std::make_shared<const CGridTextLine>(text, *font.deviceFont, direction,
                                                          width == kUnwrapped ? kUnwrappedWidth : width);
    return *font.lines.emplace(key, std::move(line));
}

void CGridFontCache::DropLines(SFont& font)
{
    m_lineCount -= font.lines.size();
    font.lines.clear();
}

void CGridFontCache::Clear()
{
    m_fonts.clear();
    m_last = nullptr;
    m_lineCount = 0;
}
