#include "charts/print/BorderPageInfo.h"

#include "charts/lumtreeview/LumTreeView.h"
#include "charts/print/LayoutBlock.h"
#include "charts/print/PrintStyle.h"
#include "document/ChartDocumentAdapter.h"
#include "document/ProjectDocument.h"
#include "lumtree/PagePlacement.h"
#include "model/format/MulDiv.h"
#include "platform/StringTable.h"
#include "platform/UiServices.h"
#include "styles/BoxChartViewStyle.h"
#include "styles/CellStyle.h"
#include "styles/FieldSet.h"
#include "styles/FontSet.h"
#include "styles/ViewStyle.h"

#include <QImage>
#include <QMargins>
#include <QPaintDevice>
#include <QPainter>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

const CRuntimeClass CBorderPageInfo::kRuntimeClass{"CBorderPageInfo", 0,
                                                   &CreateRuntimeObject<CBorderPageInfo>};

namespace {

int PlacementOfAlignment(LtAlign alignment)
{
    return PlacementCode(alignment == LtAlign::Start ? PagePlacement::Near
                         : alignment == LtAlign::End ? PagePlacement::Far
                                                     : PagePlacement::Centred);
}

QRect ToQRect(const LumTreeRect& rect)
{
    return QRect(QPoint(rect.left, rect.top), QSize(rect.right - rect.left, rect.bottom - rect.top));
}

LumTreeRect ToRecord(const QRect& rect)
{
    return {rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height()};
}

int DeviceDpi(const QPainter& painter)
{
    return painter.device() != nullptr ? painter.device()->logicalDpiX() : 96;
}

} // namespace

CBorderPageInfo::CBorderPageInfo() = default;
CBorderPageInfo::~CBorderPageInfo() = default;

void CBorderPageInfo::AttachView(CLumTreeView* view)
{
    m_view = view;
    m_owner = view;
    if (view != nullptr)
        SetLogicalPixels(view->Chart().GetUnits());
    ResetPagination();
}

CLumTreeView* CBorderPageInfo::OwnerView() const
{
    return m_owner.isNull() ? nullptr : m_view;
}

CProjectDocument* CBorderPageInfo::Document() const
{
    CLumTreeView* view = OwnerView();
    return view != nullptr ? view->GetProjectDocument() : m_document;
}

const CLumTreeCtrl* CBorderPageInfo::Chart() const
{
    if (m_paginated != nullptr)
        return m_paginated;
    CLumTreeView* view = OwnerView();
    return view != nullptr ? &view->Chart() : nullptr;
}

const CPrintStyle* CBorderPageInfo::CurrentLayout() const
{
    CProjectDocument* document = Document();
    if (document == nullptr)
        return nullptr;
    const auto* layouts = dynamic_cast<const CPrintStyleList*>(&document->GetPageLayouts());
    if (layouts == nullptr)
        return nullptr;
    const CViewStyle* view = document->GetViewList().GetCurrentView();
    return layouts->GetByNameOrFirst(view != nullptr ? view->GetPageLayoutName() : QString());
}

void CBorderPageInfo::GetStatusText(const SPageDevice& device, SPrintInfo& info)
{
    const CWaitCursor wait;
    UiServices().SetStatusText(LoadResourceString(StringId::PaginatingChart));
    if (CLumTreeView* view = OwnerView())
        SetLogicalPixels(view->Chart().GetUnits());
    m_grownPlacement.reset();
    CPageInfo::GetStatusText(device, info);
    if (m_grownPlacement)
        SetPlacement(m_grownPlacement->x(), m_grownPlacement->y());
    UiServices().SetStatusText({});
}

void CBorderPageInfo::ResetPagination()
{
    CPageInfo::ResetPagination();
}

QString CBorderPageInfo::BlockText(int page, int count) const
{
    const CProjectDocument* document = Document();
    if (document == nullptr)
        return {};
    return document->GetProject().FormatTitleBlockText(m_fields, page, count, m_firstPageNumber,
                                                       document->GetPathName());
}

bool CBorderPageInfo::BuildBlock(const CPrintStyle& layout, const QSize& cell, const QSize& minimum)
{
    m_frameItem = 0;
    m_legends.clear();
    if (!m_frame.Create())
        return false;
    CPrintStyle normalized = layout;
    normalized.NormalizeChartCell();
    CGridStyle& grid = normalized.Grid();
    // A legend draws its caption itself: the block's cell shows none.
    m_legends = LegendCellsOf(grid);
    for (const SLegendCell& legend : m_legends)
        grid.GetCell(legend.index)->SetLabel(QString());
    CFieldSet fields;
    grid.ResolveCellFields(fields, false);
    m_fields = TextFieldsOf(fields);
    const int chartCell = normalized.ChartCell();
    // Laid out round banded charts, the chart cell shows nothing of its own:
    // the bands' headings stand where its content would.
    CLumTreeView* chartView = OwnerView();
    if (chartCell >= 0 && chartView != nullptr && chartView->HasBands())
        grid.GetCell(chartCell)->SetLabel(QString());
    // Room for the widest page number while the pages are not yet counted.
    const bool manyPages = m_fixedFrame || m_effectiveMode == SPageSettings::Paginate;
    const QString text = manyPages ? BlockText(100, 100) : BlockText(1, 1);
    m_frameItem = InsertLayoutBlock(m_frame, grid, normalized.Border(), text);
    if (m_frameItem == 0)
        return false;
    int row = 0;
    int column = 0;
    // The chart stands inside the chart cell's padding.
    QMargins padding;
    if (chartCell >= 0) {
        grid.RowColFromIndex(grid.GetSpanOrigin(chartCell), row, column);
        const CCellStyle& chartStyle = *grid.GetCell(chartCell);
        padding = QMargins(chartStyle.Value(CCellStyle::PadLeft), chartStyle.Value(CCellStyle::PadTop),
                           chartStyle.Value(CCellStyle::PadRight), chartStyle.Value(CCellStyle::PadBottom));
        if (!cell.isEmpty())
            m_frame.SetItemBox(m_frameItem, row, column,
                               {0, 0, cell.width() + padding.left() + padding.right(),
                                cell.height() + padding.top() + padding.bottom()});
    }
    SizeLegendCells();
    Relayout(m_frame);
    if (!minimum.isEmpty()) {
        LumTreeRect wanted{0, 0, minimum.width(), minimum.height()};
        m_frame.AdjustFrameRect(m_frameItem, wanted);
        Relayout(m_frame);
    }
    m_cellRow = chartCell >= 0 ? row : -1;
    m_cellColumn = chartCell >= 0 ? column : -1;
    m_cellPadding = padding;
    ReadBlockRects();
    return true;
}

void CBorderPageInfo::ReadBlockRects()
{
    LumTreeRect body;
    m_frame.GetPartRect(m_frameItem, LTPART::BODY, body);
    m_frameRect = ToQRect(body);
    m_cellRect = QRect();
    if (m_cellRow >= 0) {
        LumTreeRect box;
        if (m_frame.GetItemBox(m_frameItem, m_cellRow, m_cellColumn, box))
            m_cellRect = ToQRect(box).marginsRemoved(m_cellPadding);
    }
    m_cellOnPage = m_cellRect.translated(-m_frameRect.topLeft());
    for (SLegendCell& legend : m_legends) {
        LumTreeRect box;
        legend.rect =
            m_frame.GetItemBox(m_frameItem, legend.row, legend.column, box) ? ToQRect(box) : QRect();
    }
}

void CBorderPageInfo::GrowFrame(int addedWidth, int addedHeight)
{
    // Only the sheet laid round the whole chart grows, and only for a job or
    // its preview: the page breaks of the Page Layout display count the
    // block's margins as built.
    if (m_frameItem == 0 || !m_sheet || m_paginated != nullptr || m_frameRect.isEmpty() ||
        m_effectiveMode == SPageSettings::Paginate || (addedWidth <= 0 && addedHeight <= 0))
        return;
    const QSize unit = m_pageSize - QSize(m_overlap, m_overlap);
    const std::int64_t gridWidth = std::int64_t(unit.width()) + addedWidth;
    const std::int64_t gridHeight = std::int64_t(unit.height()) + addedHeight;
    // The scale the sheet prints at: the one asked for, or fitted to the grid.
    int scale = std::clamp(m_settings.scale, 1, 100);
    if (m_effectiveMode == SPageSettings::Fit) {
        double fill =
            std::min(gridWidth * 100.0 / m_frameRect.width(), gridHeight * 100.0 / m_frameRect.height());
        if (!m_settings.enlarge)
            fill = std::min(fill, 100.0);
        scale = std::max(1, static_cast<int>(std::min(fill + 0.5, 1.0e6)));
    }
    // The grid in the sheet's units, a unit short so rounding adds no page.
    auto sheetLength = [scale](std::int64_t length) {
        return static_cast<int>(std::min<std::int64_t>(length * 100 / scale - 1, INT_MAX / 2));
    };
    const int growWidth = std::max(0, sheetLength(gridWidth) - m_frameRect.width());
    const int growHeight = std::max(0, sheetLength(gridHeight) - m_frameRect.height());
    if (growWidth == 0 && growHeight == 0)
        return;
    if (!m_frame.GrowFrame(m_frameItem, growWidth, growHeight, ToRecord(m_frameRect)))
        return;
    Relayout(m_frame);
    ReadBlockRects();
    // The chart keeps its place in the grown cell; the block starts the grid.
    m_chartInCell = QPoint(PlacedOffset(GetHPlacement(), m_cellRect.width(), m_ownerChart.width()),
                           PlacedOffset(GetVPlacement(), m_cellRect.height(), m_ownerChart.height()));
    m_chartInCell = QPoint(std::max(0, m_chartInCell.x()), std::max(0, m_chartInCell.y()));
    // The grown block starts the grid; the codes asked for come back after
    // the pagination, which reads them now.
    m_grownPlacement = QPoint(GetHPlacement(), GetVPlacement());
    SetPlacement(1, 1);
}

int CBorderPageInfo::SLegendCell::SampleKind() const
{
    return format == SummaryTasks ? CBoxChartViewStyle::SummaryKind : CBoxChartViewStyle::TaskKind;
}

std::vector<CBorderPageInfo::SLegendCell> CBorderPageInfo::LegendCellsOf(const CGridStyle& grid)
{
    std::vector<SLegendCell> legends;
    for (int index = 0; index < grid.GetCellCount(); ++index) {
        const CCellStyle* cell = grid.GetCell(index);
        const int field = cell->Value(CCellStyle::Field);
        if ((field != FieldId::LegendBorders && field != FieldId::LegendFields) ||
            grid.GetSpanOrigin(index) != index)
            continue;
        SLegendCell legend;
        legend.index = index;
        grid.RowColFromIndex(index, legend.row, legend.column);
        legend.field = field;
        legend.format = cell->Value(CCellStyle::Format);
        legend.hAlign = cell->GetHAlign();
        legend.vAlign = cell->GetVAlign();
        legend.labelAfter = cell->Value(CCellStyle::LabelAfter) != 0;
        legend.label = cell->GetLabel();
        legends.push_back(std::move(legend));
    }
    return legends;
}

const CBoxChartViewStyle* CBorderPageInfo::LegendStyle() const
{
    const CProjectDocument* document = Document();
    return document != nullptr
               ? dynamic_cast<const CBoxChartViewStyle*>(document->GetViewList().GetCurrentView())
               : nullptr;
}

std::unique_ptr<CChartDocumentAdapter> CBorderPageInfo::LegendDocument() const
{
    // The tasks as the owner view shows them, so that a legend of the
    // entries in use counts the borders of that chart's boxes.
    CProjectDocument* document = Document();
    CLumTreeView* view = OwnerView();
    if (document == nullptr || view == nullptr)
        return nullptr;
    return std::make_unique<CChartDocumentAdapter>(*document, view->ChartItems());
}

QSize CBorderPageInfo::LegendSize(QPainter& painter, const CBoxChartViewStyle& style, const SLegendCell& cell,
                                  IChartDocument* document)
{
    QRect size;
    if (cell.field == FieldId::LegendBorders) {
        // Every entry in one column under (or over) its caption.
        const SLegendPlacement placement =
            style.MeasureLegend(painter, QRect(0, 0, 1 << 24, 1 << 24), LtAlign::Start, LtAlign::Start,
                                cell.AllEntries(), document, cell.Samples());
        if (placement.positions.empty() || placement.columnWidths.empty())
            return {};
        const int lines = static_cast<int>(placement.positions.size());
        const int lineHeight = lines > 1 ? placement.positions[1].y() - placement.positions[0].y()
                                         : style.LegendLineHeight(painter, cell.Samples());
        const int caption = cell.label.isEmpty() ? 0 : painter.fontMetrics().height();
        return QSize(placement.columnWidths[0] + DeviceDpi(painter) / 2, lineHeight * lines + caption);
    }
    CBoxChartViewStyle::SCaption caption;
    caption.below = cell.labelAfter;
    style.MeasureSampleBox(painter, cell.SampleKind(), cell.label, size, &caption);
    return size.size();
}

void CBorderPageInfo::SizeLegendCells()
{
    const CBoxChartViewStyle* style = LegendStyle();
    if (style == nullptr)
        return;
    const std::unique_ptr<CChartDocumentAdapter> document = LegendDocument();
    // Measured on a device of the block's own units per inch.
    QImage device(1, 1, QImage::Format_RGB32);
    const int units = std::max(1, m_frame.GetUnits());
    device.setDotsPerMeterX(static_cast<int>(units / 0.0254));
    device.setDotsPerMeterY(static_cast<int>(units / 0.0254));
    QPainter painter(&device);
    for (const SLegendCell& cell : m_legends) {
        const QSize size = LegendSize(painter, *style, cell, document.get());
        if (size.width() > 0 && size.height() > 0)
            m_frame.SetItemBox(m_frameItem, cell.row, cell.column, {0, 0, size.width(), size.height()});
    }
}

void CBorderPageInfo::DrawLegendCells(QPainter& painter, const QPoint& shift) const
{
    const CBoxChartViewStyle* style = LegendStyle();
    if (m_legends.empty() || style == nullptr)
        return;
    const std::unique_ptr<CChartDocumentAdapter> document = LegendDocument();
    // The view style draws at the device's resolution; the block is drawn
    // at the job's scale and the preview's zoom. Each legend is drawn at
    // its own size as the block's scale gives it, never larger: a cell
    // taller or wider than its legend (a taller neighbour in its row) does
    // not enlarge it, and the cell's alignment places it. A cell that comes
    // out a little smaller than its legend on this device shrinks it, so
    // that it keeps every line it was measured with.
    const QTransform toDevice = painter.worldTransform();
    const double ownScale = std::min(std::abs(toDevice.m11()), std::abs(toDevice.m22())) *
                            std::max(1, m_frame.GetUnits()) / std::max(1, DeviceDpi(painter));
    for (const SLegendCell& cell : m_legends) {
        const QRect rect = toDevice.mapRect(cell.rect.translated(shift));
        painter.save();
        painter.resetTransform();
        const QSize natural = LegendSize(painter, *style, cell, document.get());
        if (rect.isEmpty() || natural.isEmpty() || ownScale <= 0) {
            painter.restore();
            continue;
        }
        painter.setClipRect(rect);
        const double scale = std::min(
            {ownScale, double(rect.width()) / natural.width(), double(rect.height()) / natural.height()});
        painter.translate(rect.topLeft());
        painter.scale(scale, scale);
        const QRect room(0, 0, static_cast<int>(rect.width() / scale),
                         static_cast<int>(rect.height() / scale));
        if (cell.field == FieldId::LegendBorders) {
            style->DrawLegend(painter, room, cell.label, cell.hAlign, cell.vAlign, cell.AllEntries(),
                              document.get(), cell.Samples());
        } else {
            CBoxChartViewStyle::SCaption caption;
            caption.below = cell.labelAfter;
            style->DrawSampleBoxWithCaption(painter, cell.SampleKind(), cell.label, room, cell.hAlign,
                                            cell.vAlign, &caption);
        }
        painter.restore();
    }
}

QRect CBorderPageInfo::QueryChartRect()
{
    m_background = LT_COLOR_NONE;
    m_sheet = false;
    m_frameItem = 0;
    m_cellOnPage = QRect();
    m_chartInCell = QPoint();
    SetFixedFrame(false);
    const CLumTreeCtrl* control = Chart();
    if (control == nullptr)
        return {};
    CLumTreeView* view = OwnerView();
    LumTreeRect chart;
    m_ownerChart = control->GetChartRect(chart) ? ToQRect(chart) : QRect();
    const CPrintStyle* layout = CurrentLayout();
    if (layout == nullptr)
        return m_ownerChart;
    SetPageNumbers(layout->GetSheetNumbers());
    const int cellIndex = layout->ChartCell();
    const CCellStyle* cell = cellIndex >= 0 ? layout->Grid().GetCell(cellIndex) : nullptr;
    if (cell != nullptr) {
        const bool adjusted =
            m_settings.mode == SPageSettings::Scale && m_settings.adjustPageBreaks &&
            (m_ownerChart.width() > m_pageSize.width() || m_ownerChart.height() > m_pageSize.height());
        if (adjusted || (view != nullptr && view->HasBands()))
            SetPlacement(1, 1);
        else
            SetPlacement(PlacementOfAlignment(cell->GetHAlign()), PlacementOfAlignment(cell->GetVAlign()));
        m_background = static_cast<LtColor>(cell->Value(CCellStyle::BkColor));
    }
    if (m_background == LT_COLOR_NONE || m_background == LT_COLOR_DEFAULT)
        m_background = static_cast<LtColor>(layout->Border().Value(CBorderStyle::BkColor));

    if (layout->GetBorderEveryPage() || cell == nullptr) {
        // The block fills each page; the chart shows through its chart cell.
        if (!BuildBlock(*layout, {}, m_pageSize))
            return m_ownerChart;
        if (cell == nullptr || m_cellOnPage.isEmpty())
            return {};
        SetFixedFrame(true, m_cellOnPage);
        return m_ownerChart;
    }
    // The block once round the whole chart: that sheet is what is paginated.
    if (!BuildBlock(*layout, m_ownerChart.size(), {}))
        return m_ownerChart;
    m_sheet = true;
    return m_frameRect;
}

void CBorderPageInfo::DrawChart(QPainter& painter, const QRect& source, bool preview)
{
    const CLumTreeCtrl* chart = Chart();
    if (chart == nullptr)
        return;
    if (!m_sheet) {
        chart->DrawChart(painter, ToRecord(source), m_colourMode, m_background, preview ? 1 : 0);
        return;
    }
    m_frame.DrawChart(painter, ToRecord(source), m_colourMode, LT_COLOR_NONE, preview ? 1 : 0);
    DrawLegendCells(painter, QPoint());
    // Chart units of the owner's chart onto the sheet's chart cell.
    const QPoint shift = m_cellRect.topLeft() + m_chartInCell - m_ownerChart.topLeft();
    const QRect chartSource = source.translated(-shift).intersected(m_ownerChart);
    if (chartSource.isEmpty())
        return;
    painter.save();
    painter.translate(shift);
    chart->DrawChart(painter, ToRecord(chartSource), m_colourMode, m_background, preview ? 1 : 0);
    painter.restore();
}

void CBorderPageInfo::DrawDecorations(QPainter& painter, const QRect&, const QPoint&, bool preview)
{
    if (m_frameItem == 0 || m_sheet)
        return;
    painter.save();
    painter.translate(-m_frameRect.topLeft());
    m_frame.DrawChart(painter, ToRecord(m_frameRect), m_colourMode, LT_COLOR_NONE, preview ? 1 : 0);
    DrawLegendCells(painter, QPoint());
    painter.restore();
}

void CBorderPageInfo::Relayout(const CLumTreeCtrl& chart) const
{
    chart.SetMeasureDevice(m_measureDevice); // measures every box again
    chart.Recalculate(LTRC::POSITIONS);
}

void CBorderPageInfo::RelayoutOwnerChart(const CLumTreeCtrl& chart, bool fitOnePage) const
{
    CLumTreeView* view = OwnerView();
    if (view == nullptr || &view->Chart() != &chart) {
        Relayout(chart);
        return;
    }
    chart.SetMeasureDevice(m_measureDevice);
    // A chart fitted to one page with group or time bands keeps no page
    // breaks: its bands run the whole chart.
    if (fitOnePage && view->HasBands()) {
        int keep[6] = {};
        LtColor breakColour = 0xC0C0C0;
        chart.GetItemLayout(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &keep[0], &keep[1],
                            &keep[2], &breakColour, &keep[3], &keep[4]);
        chart.SetItemLayout(0, 0, 0, 0, 0, 0, keep[0], keep[1], keep[2], breakColour, keep[3], keep[4]);
    }
    // The view lays its chart out its own way (a network chart routes its lines again).
    view->Recalculate(chart, 0);
}

void CBorderPageInfo::SetPageText(int page)
{
    if (m_frameItem == 0)
        return;
    m_frame.SetItemText(m_frameItem, BlockText(page, std::max(1, GetPageCount())));
    Relayout(m_frame);
}

bool CBorderPageInfo::PaginateChart(const CLumTreeCtrl& chart, CProjectDocument* document,
                                    const SPageDevice& device)
{
    // Laid out without its page breaks first: the pages are counted for the chart's own size.
    chart.SetItemLayout(0, 0, 0, 0, 0, 0, 0, 0, 0, 0xC0C0C0, 5, 0);
    RelayoutOwnerChart(chart, false);
    m_paginated = &chart;
    m_document = document;
    SetLogicalPixels(chart.GetUnits());
    SPrintInfo info;
    CPageInfo::GetStatusText(device, info);
    m_paginated = nullptr;
    m_document = nullptr;
    // The breaks fall where the printed pages do: at the scale the job
    // prints at (a fitted chart's too); one long page when paginating.
    int sizes[6];
    GetPageBreakSizes(m_effectiveMode == SPageSettings::Paginate ? 100 : m_effectiveScale, sizes);
    if (m_sheet) {
        // The block laid once round the chart takes its margins from the
        // first pages across and down and from the last: the chart's page
        // breaks fall where the printed pages break the sheet. The block is
        // scaled with the chart, so its margins count in chart units.
        const QMargins margins(m_cellRect.left() - m_frameRect.left(), m_cellRect.top() - m_frameRect.top(),
                               m_frameRect.right() - m_cellRect.right(),
                               m_frameRect.bottom() - m_cellRect.bottom());
        const int units = std::max(1, m_frame.GetUnits());
        auto twips = [&](int length) { return std::max(0, MulDiv(length, 1440, units)); };
        sizes[0] = std::max(1, sizes[0] - twips(margins.left()));
        sizes[1] = std::max(1, sizes[1] - twips(margins.top()));
        sizes[4] = std::max(1, sizes[4] - twips(margins.right()));
        sizes[5] = std::max(1, sizes[5] - twips(margins.bottom()));
    }
    const bool adjust = m_settings.mode == SPageSettings::Scale && m_settings.adjustPageBreaks;
    const bool set = chart.SetItemLayout(sizes[0], sizes[1], sizes[2], sizes[3], sizes[4], sizes[5],
                                         GetHPlacement(), GetVPlacement(), adjust ? 1 : 0, 0xC0C0C0, 5, 0);
    RelayoutOwnerChart(chart, m_settings.mode == SPageSettings::Fit && m_settings.pagesWide == 1 &&
                                  m_settings.pagesHigh == 1);
    ResetPagination();
    return set;
}

void RegisterPageSetupClasses()
{
    RegisterRuntimeClass(CPageInfo::kRuntimeClass);
    RegisterRuntimeClass(CBorderPageInfo::kRuntimeClass);
    RegisterRuntimeClass(CPrintStyle::kRuntimeClass);
}
