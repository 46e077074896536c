#pragma once

#include "charts/print/PageInfo.h"
#include "lumtree/LumTreeBoxCodes.h"
#include "lumtreectrl/LumTreeCtrl.h"
#include "model/fields/TextFieldList.h"

#include <QMargins>
#include <QPointer>

#include <memory>
#include <optional>
#include <vector>

class CBoxChartViewStyle;
class CChartDocumentAdapter;
class CLumTreeView;
class CGridStyle;
class IChartDocument;
class QPaintDevice;
class CPrintStyle;
class CProjectDocument;

// The page setup a document owns: pagination of CPageInfo that also
// prints the current view's page layout round the chart. The layout's
// block (title cells, border, the chart cell) is one box in a hidden chart
// control; the chart goes into the chart cell.
//
// Two ways to frame: with "BorderEveryPage" the block fills every page and
// the chart is tiled through its chart cell; without it the block is laid
// round the whole chart once (its chart cell as large as the chart) and
// that sheet is what is spread over the pages. A layout without chart
// cell prints the block alone.
class CBorderPageInfo : public CPageInfo
{
public:
    static const CRuntimeClass kRuntimeClass;

    CBorderPageInfo();
    ~CBorderPageInfo() override;
    const CRuntimeClass& GetRuntimeClass() const override { return kRuntimeClass; }

    // The chart view printed from now on (not owned; it detaches when it goes).
    void AttachView(CLumTreeView* view);
    CLumTreeView* OwnerView() const;

    void GetStatusText(const SPageDevice& device, SPrintInfo& info) override;
    void ResetPagination() override;

    // The layout the owner view prints with (the first when its name is
    // unknown); null without view or layouts.
    const CPrintStyle* CurrentLayout() const;
    // The hidden block's chart cell on the page (chart units), valid after
    // pagination when the layout has one.
    QRect ChartCellOnPage() const { return m_cellOnPage; }
    bool HasBlock() const { return m_frameItem != 0; }
    // The block in the hidden control's units, valid after pagination.
    QRect BlockRect() const { return m_frameRect; }
    // The device boxes are measured on (the printer of a job; null: the
    // screen), for the block and the charts this setup lays out.
    void SetMeasureDevice(const QPaintDevice* device) { m_measureDevice = device; }
    const QPaintDevice* MeasureDevice() const { return m_measureDevice; }

    // Gives a chart the page breaks of this setup on a device (Page Layout
    // display): the page sizes at the effective scale, or the block's chart
    // cell when the block is on every page; the chart lays out again.
    bool PaginateChart(const CLumTreeCtrl& chart, CProjectDocument* document, const SPageDevice& device);

protected:
    QRect QueryChartRect() override;
    void DrawChart(QPainter& painter, const QRect& source, bool preview) override;
    void DrawDecorations(QPainter& painter, const QRect& page, const QPoint& offset, bool preview) override;
    void SetPageText(int page) override;
    // A block laid once round the chart grows to the pages it is printed on.
    void GrowFrame(int addedWidth, int addedHeight) override;

private:
    CProjectDocument* Document() const;
    // The chart printed: the one being paginated for its page breaks, else the owner view's.
    const CLumTreeCtrl* Chart() const;
    // Builds the block of a layout in the hidden control: the chart cell
    // `cell` big (empty: as the layout sizes it) and the whole block at
    // least `minimum`. False when the control cannot be made.
    bool BuildBlock(const CPrintStyle& layout, const QSize& cell, const QSize& minimum);
    // Reads the block's, its chart cell's and its legend cells' rectangles.
    void ReadBlockRects();
    QString BlockText(int page, int count) const;
    // Measures a chart's boxes on the measuring device and lays it out.
    void Relayout(const CLumTreeCtrl& chart) const;
    // The same for the chart being paginated: the owner view's chart is laid
    // out by the view. `fitOnePage`: the chart is fitted to one page.
    void RelayoutOwnerChart(const CLumTreeCtrl& chart, bool fitOnePage) const;
    // The border legend (238) and field legend (239) cells of the block,
    // drawn by the current view style into their cells; `shift` moves the
    // block's units onto the painter's.
    void DrawLegendCells(QPainter& painter, const QPoint& shift) const;
    // Gives the legend cells the size their legends measure.
    void SizeLegendCells();

    QPointer<QObject> m_owner;      // the owner view, watched
    CLumTreeView* m_view = nullptr; // not owned; valid while m_owner is
    CLumTreeCtrl m_frame;           // the hidden control of the block
    LumTreeHandle m_frameItem = 0;
    QRect m_frameRect;    // the block in the hidden control's units
    QRect m_cellRect;     // its chart cell, same units
    QRect m_cellOnPage;   // the chart cell relative to the block
    int m_cellRow = -1;   // the chart cell in the layout's grid, -1 when none
    int m_cellColumn = -1;
    QMargins m_cellPadding;
    QPoint m_chartInCell; // where the chart stands in a grown chart cell
    // The placement codes a grown block set aside.
    std::optional<QPoint> m_grownPlacement;
    QRect m_ownerChart;   // the owner chart's rectangle
    bool m_sheet = false; // the block is laid round the whole chart once
    LtColor m_background = LT_COLOR_NONE;
    CTextFieldList m_fields;
    struct SLegendCell
    {
        int index = 0, row = 0, column = 0; // in the layout's grid
        int field = 0;                      // LegendBorders or LegendFields
        int format = 0;                     // the variant
        LtAlign hAlign = LtAlign::Start;
        LtAlign vAlign = LtAlign::Start;
        bool labelAfter = false;
        QString label; // the caption
        QRect rect;    // in the block, the hidden control's units

        // The variants of a border legend, as its value words name them
        // ("InsideAll" ...): titles framed inside or beside sample boxes
        // outside, every entry or only those the tasks use.
        enum BorderLegendFormat { InsideAll, InsideUsed, OutsideAll, OutsideUsed };
        // The variants of a field legend: the summary boxes' or the tasks'.
        enum FieldLegendFormat { SummaryTasks, Tasks };

        bool AllEntries() const { return format == InsideAll || format == OutsideAll; }
        bool Samples() const { return format != InsideAll && format != InsideUsed; }
        // A field legend's box kind; any variant but SummaryTasks shows the tasks'.
        int SampleKind() const;
    };
    static std::vector<SLegendCell> LegendCellsOf(const CGridStyle& grid);
    const CBoxChartViewStyle* LegendStyle() const;
    std::unique_ptr<CChartDocumentAdapter> LegendDocument() const;
    // A legend's size at the painter's device resolution, caption included.
    static QSize LegendSize(QPainter& painter, const CBoxChartViewStyle& style, const SLegendCell& cell,
                            IChartDocument* document);
    std::vector<SLegendCell> m_legends;
    int m_firstPageNumber = 1;
    const CLumTreeCtrl* m_paginated = nullptr;     // not owned; set while PaginateChart runs
    const QPaintDevice* m_measureDevice = nullptr; // not owned
    CProjectDocument* m_document = nullptr; // not owned; the document of a chart paginated without view
};

// Registers CPageInfo and CBorderPageInfo for creation by class name.
void RegisterPageSetupClasses();
