#pragma once

#include "document/DocumentParts.h"
#include "platform/RuntimeClass.h"
#include "platform/gui/IsotropicMapping.h"

#include <QRect>
#include <QSize>
#include <QString>

class QPainter;
class QPaintDevice;

// The stored page setup of a document's charts ("printInfo"): how a chart
// is spread over printer pages. Margins are twips.
struct SPageSettings
{
    enum Mode { Scale = 0, Fit = 1, Paginate = 2 };
    enum Orientation { Portrait = 0, Landscape = 1 };
    int mode = Scale;
    int pagesWide = 1; // fit: most pages across
    int pagesHigh = 1;
    int scale = 100; // percent; never above 100 after reading
    bool enlarge = false;
    int marginLeft = 720, marginTop = 720, marginRight = 720, marginBottom = 720;
    int orient = Landscape;
    bool bw = false;
    bool adjustPageBreaks = false;
    bool byColumn = false; // page order down then across

    bool operator==(const SPageSettings&) const = default;
};

// What pagination knows of a device: its printable area in device units
// (the painter's origin is the area's top left) and its resolution.
struct SPageDevice
{
    QSize printable;
    int dpiX = 96;
    int dpiY = 96;

    static SPageDevice Of(const QPaintDevice& device);
};

// One print or preview job as pagination sees it: the page range it sets
// and, in preview, the page description and how many pages show.
struct SPrintInfo
{
    bool preview = false;
    int minPage = 1;
    int maxPage = 1;
    int shownPages = 2;  // preview: one or two pages side by side
    QString description; // preview: "one page\npage range\n" with %u for the numbers
};

// The page setup and pagination of a chart. Works out how many pages
// across and down a chart takes at which scale, which part of the chart
// falls on which page, and maps each page onto the device. Example: a
// chart of 30000 x 12000 units in scale mode at 100 % on pages of 14400 x
// 9360 units takes 3 pages across and 2 down; page 5 (across then down)
// is row 1, column 1 and shows the chart from (14400, 9360).
//
// The drawing of the chart and of page decorations is left to hooks; the
// base draws nothing but the page numbers. A chart rectangle that is empty
// prints empty pages; no extent of 0 ever divides or loops.
class CPageInfo : public CObject, public CDocumentPageSetup
{
public:
    // Pagination states.
    enum State {
        TiledFullSize = 0, // scale mode at 100 %: the chart tiled over the page grid
        FitOnePage = 1,    // fit mode, one page, shrunk to fit
        Grid = 2,          // spread over a grid of pages at the effective scale
        ChartPages = 3,    // paginate mode: one page placed as fitted
        FrameGrid = 4,     // like Grid, with the fixed frame as the page
        NotPaginated = 5,
    };
    // Colour modes of printing (the chart control's draw modes).
    enum ColourMode { Colour = 0, BlackAndWhite = 1, Grey = 2 };

    static const CRuntimeClass kRuntimeClass;

    CPageInfo();
    ~CPageInfo() override;
    const CRuntimeClass& GetRuntimeClass() const override { return kRuntimeClass; }

    SPageSettings& Settings() { return m_settings; }
    const SPageSettings& Settings() const { return m_settings; }
    // The margins as a rectangle (left, top, right, bottom in twips).
    QRect GetMargins() const;
    void SetMargins(const QRect& margins);
    // The margins in device units at the logical pixels per inch.
    QRect GetDeviceMargins() const;

    // "printInfo": reading resets every setting first; a scale above 100 reads as 100.
    void ReadXml(CXmlReader& reader) override;
    void WriteXml(CXmlWriter& writer) override;

    // Paginates for a print or preview job on a device; sets the job's
    // page range and, in preview, its page description.
    virtual void GetStatusText(const SPageDevice& device, SPrintInfo& info);
    virtual void ResetPagination();

    // Page numbers count from 0 here.
    void PageToRowCol(int page, int& row, int& column) const;
    int RowColToPage(int row, int column) const;

    // Prints page `page` (from 1) of the last pagination into a painter on
    // the device; the painter's transform at the call is the device's.
    void PrintPage(QPainter& painter, int page, bool preview);

    // The six page sizes of the chart's page breaks in twips (first, page
    // and last widths and heights, see the chart control's page layout),
    // at an effective scale above 0.
    void GetPageBreakSizes(int scale, int sizes[6]) const;

    // Run-time state.
    int GetState() const { return m_state; }
    int GetPagesAcross() const { return m_pagesAcross; }
    int GetPagesDown() const { return m_pagesDown; }
    int GetPageCount() const { return m_pagesAcross * m_pagesDown; }
    int GetEffectiveMode() const { return m_effectiveMode; }
    int GetEffectiveScale() const { return m_effectiveScale; }
    int GetColourMode() const { return m_colourMode; }
    QSize GetPageSize() const { return m_pageSize; }
    QRect GetPrintable() const { return m_printable; }
    int GetLogicalPixels() const { return m_logicalPixels; }
    void SetLogicalPixels(int pixels) { m_logicalPixels = pixels > 0 ? pixels : 1; }
    void SetPlacement(int horizontal, int vertical)
    {
        m_hPlacement = horizontal;
        m_vPlacement = vertical;
    }
    int GetHPlacement() const { return m_hPlacement; }
    int GetVPlacement() const { return m_vPlacement; }
    // A fixed frame (chart units) replaces the page as the grid's page.
    void SetFixedFrame(bool on, const QRect& frame = {})
    {
        m_fixedFrame = on;
        m_frame = frame;
    }
    bool HasFixedFrame() const { return m_fixedFrame; }
    void SetPageNumbers(bool on) { m_pageNumbers = on; }
    bool HasPageNumbers() const { return m_pageNumbers; }
    void SetChartRect(const QRect& rect) { m_chartRect = rect; }
    // Whether the colour mode would be grey: set by the preview when its
    // screen cannot show pure red.
    void SetPreviewGrey(bool grey) { m_previewGrey = grey; }

protected:
    // Hooks filled in by the bordered page setup; here they do nothing.
    virtual void GrowFrame(int addedWidth, int addedHeight);
    virtual QRect HeaderRect();
    virtual QRect AdjustRect(const QRect& rect);
    virtual int PagesAcrossInPaginate() { return 1; }
    virtual void SetPageText(int page);
    // Draws the chart's `source` rectangle (chart units) with the painter
    // mapping chart units to the device.
    virtual void DrawChart(QPainter& painter, const QRect& source, bool preview);
    // Draws the decorations of a page: `page` in page units at the painter's
    // mapping, `offset` the page's origin on the page grid, negated.
    virtual void DrawDecorations(QPainter& painter, const QRect& page, const QPoint& offset, bool preview);
    virtual void PrepareDevice(const SPageDevice& device);
    virtual QRect QueryChartRect();

    // The page size, printable area and mapping for a device (once a pagination).
    void PrepareDC(const SPageDevice& device);
    // The page's mapping: `window` (chart units) onto `viewport` (device).
    static void Map(QPainter& painter, const QTransform& base, const QRect& window, const QRect& viewport);
    void DrawPageNumber(QPainter& painter, int page) const;

    SPageSettings m_settings;
    int m_hPlacement = 0; // PagePlacement code
    int m_vPlacement = 0; // PagePlacement code
    bool m_fixedFrame = false;
    QRect m_frame; // chart units
    bool m_pageNumbers = false;
    int m_logicalPixels = 1;
    SPageDevice m_device;
    QRect m_printable; // device units
    QSize m_pageSize;  // chart units
    int m_overlap = 0;
    QRect m_chartRect;
    int m_pagesAcross = 1;
    int m_pagesDown = 1;
    int m_effectiveMode = SPageSettings::Scale;
    int m_effectiveScale = 100;
    int m_colourMode = Colour;
    bool m_prepared = false;
    bool m_previewGrey = false;
    int m_state = NotPaginated;
    QPoint m_offset;    // the chart's offset on the page grid, chart units (states 0, 2, 4)
    QSize m_scaledPage; // the page at the effective scale, chart units (states 2, 4)
};
