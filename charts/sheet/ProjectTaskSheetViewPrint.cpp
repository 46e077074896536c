#include "charts/sheet/ProjectTaskSheetView.h"

#include "charts/sheet/TaskSheetPrinting.h"
#include "document/ProjectDocument.h"
#include "platform/StringTable.h"

#include <QGuiApplication>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QScreen>

#include <algorithm>

// Printing the task sheet: the grid prints its task rows across pages with
// the headings on every page.

void CProjectTaskSheetView::OnBeginPrinting(CGridDC& dc, const SGridPrintDevice& device, SGridPrintInfo& info)
{
    // The empty rows that follow the tasks on screen are not printed.
    m_printRows = m_grid->GetRowCount();
    if (m_printRows > m_map.Size() + 1) {
        m_grid->SetRedraw(false, false);
        m_grid->SetRowCount(m_map.Size() + 1);
    }
    if (info.title.isEmpty() && GetDocument() != nullptr)
        info.title = GetDocument()->GetTitle();
    if (info.appTitle.isEmpty())
        info.appTitle = LoadResourceString(StringId::ProgramTitle);
    m_grid->OnBeginPrinting(dc, device, info);
}

void CProjectTaskSheetView::OnEndPrinting(CGridDC& dc, SGridPrintInfo& info)
{
    m_grid->OnEndPrinting(dc, info);
    if (m_grid->GetRowCount() < m_printRows) {
        m_grid->SetRowCount(m_printRows);
        for (int row = m_map.Size() + 1; row < m_printRows; ++row)
            m_grid->SetRowHeight(row, m_measuredHeight);
        m_grid->SetRedraw(true, true);
    }
}

namespace {

SGridPrintDevice SheetPrintDevice(const QPagedPaintDevice& device)
{
    SGridPrintDevice metrics;
    metrics.width = device.width();
    metrics.height = device.height();
    metrics.dpiX = device.logicalDpiX();
    metrics.dpiY = device.logicalDpiY();
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        metrics.screenDpiX = int(screen->logicalDotsPerInchX());
        metrics.screenDpiY = int(screen->logicalDotsPerInchY());
    }
    return metrics;
}

} // namespace

int CProjectTaskSheetView::CountPages(QPagedPaintDevice& device)
{
    CGridDC dc(nullptr, m_grid->Measurer(), m_grid->Palette());
    SGridPrintInfo info;
    OnBeginPrinting(dc, SheetPrintDevice(device), info);
    OnEndPrinting(dc, info);
    return info.maxPage;
}

int CProjectTaskSheetView::PrintTo(QPagedPaintDevice& device, SGridPrintInfo& info, int fromPage, int toPage)
{
    QPainter painter;
    if (!painter.begin(&device))
        return 0;
    CGridDC dc(&painter, m_grid->Measurer(), m_grid->Palette());
    dc.SetPrinting(true);
    OnBeginPrinting(dc, SheetPrintDevice(device), info);
    int printed = 0;
    for (int page = std::max(1, fromPage); page <= std::min(info.maxPage, toPage); ++page) {
        if (printed > 0 && !device.newPage())
            break;
        info.currentPage = page;
        m_grid->PrintPage(dc, info);
        ++printed;
    }
    OnEndPrinting(dc, info);
    painter.end();
    return printed;
}

void CProjectTaskSheetView::OnFilePrint(bool direct)
{
    PrintTaskSheet(*this, direct);
}
