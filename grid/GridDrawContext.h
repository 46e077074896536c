#pragma once

#include "grid/GridDefs.h"
#include "grid/GridFontCache.h"

#include <QFont>
#include <QFontMetrics>
#include <QPen>
#include <QPixmap>
#include <QRect>
#include <QSize>

#include <cstdint>
#include <memory>
#include <vector>

class CGridTextLine;
class QPainter;

// Measures text for the cells. The grid owns one; tests inject a measurer
// with fixed character sizes so that sizes are exact on any machine.
class IGridTextMeasurer
{
public:
    virtual ~IGridTextMeasurer() = default;
    // The extent of the text on one line (line feeds are ordinary characters).
    virtual QSize TextExtent(const GridFont& font, const QString& text) = 0;
    // The extent of the text broken into lines no wider than width.
    virtual QSize WrappedExtent(const GridFont& font, const QString& text, int width) = 0;
    // Extra width of a synthesised italic or bold font.
    virtual int Overhang(const GridFont& font) = 0;
    // The fonts drawn in, with their lines kept from paint to paint; none
    // where each paint lays its lines out for itself.
    virtual CGridFontCache* Fonts() { return nullptr; }
};

// The measurer over the real fonts; metrics are cached per font, with the
// lines drawn in them.
class CGridFontMeasurer : public IGridTextMeasurer
{
public:
    QSize TextExtent(const GridFont& font, const QString& text) override;
    QSize WrappedExtent(const GridFont& font, const QString& text, int width) override;
    int Overhang(const GridFont& font) override;
    CGridFontCache* Fonts() override { return &m_fonts; }

private:
    const QFontMetrics& Metrics(const GridFont& font) { return m_fonts.Font(font).metrics; }
    CGridFontCache m_fonts;
};

QFont ToQFont(const GridFont& font);
GridFont FromQFont(const QFont& font);

// The system colours the cells draw with.
struct CGridPalette
{
    GridColour windowText = GridRgb(0, 0, 0);
    GridColour window = GridRgb(255, 255, 255);
    GridColour btnFace = GridRgb(240, 240, 240);
    GridColour btnShadow = GridRgb(160, 160, 160);
    GridColour btnHighlight = GridRgb(255, 255, 255);
    GridColour highlight = GridRgb(0, 120, 215);
    GridColour highlightText = GridRgb(255, 255, 255);
    GridColour shadow3d = GridRgb(160, 160, 160);
    GridColour highlight3d = GridRgb(255, 255, 255);

    // The colours of the running application.
    static CGridPalette FromApplication();
};

// Sizes of system parts the cells and the scroll logic reckon with.
struct CGridMetrics
{
    int vScrollWidth = 16;  // vertical scroll bar
    int hScrollHeight = 16; // horizontal scroll bar
    int border = 1;

    static CGridMetrics FromApplication();
};

// The grid's image list: images of one size, by index.
class CGridImageList
{
public:
    void Add(const QPixmap& image) { m_images.push_back(image); }
    int Count() const { return int(m_images.size()); }
    // False when the list does not describe the image.
    bool ImageSize(int index, QSize& size) const;
    const QPixmap& Image(int index) const { return m_images[std::size_t(index)]; }

private:
    std::vector<QPixmap> m_images;
};

QColor ToQColor(GridColour colour);

// The drawing context the cells draw into: a painter (screen, image or
// printer) with the measurer and colours. Every operation restores what it
// changes on the painter. Without a painter the operations draw nothing,
// which serves measuring; tests override them to record what is drawn.
class CGridDC
{
public:
    CGridDC(QPainter* painter, IGridTextMeasurer& measurer, const CGridPalette& palette);
    virtual ~CGridDC();
    CGridDC(const CGridDC&) = delete;
    CGridDC& operator=(const CGridDC&) = delete;

    QPainter* Painter() const { return m_painter; }
    IGridTextMeasurer& Measurer() const { return m_measurer; }
    const CGridPalette& Palette() const { return m_palette; }

    bool IsPrinting() const { return m_printing; }
    void SetPrinting(bool printing, int colourCount = 0)
    {
        m_printing = printing;
        m_colourCount = colourCount;
    }
    // Colours of a printer (2: black and white); 0 when unknown.
    int ColourCount() const { return m_colourCount; }

    virtual void FillRect(const QRect& rect, GridColour colour);
    virtual void FrameRect(const QRect& rect, GridColour colour);
    virtual void Polyline(const std::vector<QPoint>& points, GridColour colour);
    virtual void SunkenEdge(const QRect& rect);
    virtual void DrawText(const QString& text, const QRect& rect, unsigned format, const GridFont& font,
                          GridColour colour);
    virtual void DrawImage(const CGridImageList& images, int index, QPoint at);
    virtual void DropButton(const QRect& rect);

private:
    // Whether texts in font are drawn as lines of our own (those the cache
    // makes lines of), where such a line draws a text as the painter would.
    bool DrawsLines(CGridFontCache::SFont& font);
    // Clipped to rect only where a glyph reaches outside it.
    void DrawLine(const CGridTextLine& line, const QRect& rect, int flags, GridColour colour);
    // Whether one-pixel lines and glyph images land on device pixels one to
    // one (the screen and pictures; printing scales).
    bool DrawsWholePixels() const;
    const QPen& TextPen(GridColour colour);

    QPainter* m_painter;
    IGridTextMeasurer& m_measurer;
    // The measurer's fonts, else fonts of this context's own.
    std::unique_ptr<CGridFontCache> m_ownFonts;
    CGridFontCache& m_fonts;
    std::uint64_t m_paint;
    CGridPalette m_palette;
    QPen m_textPen;
    bool m_printing = false;
    int m_colourCount = 0;
};
