#include "charts/print/PrintPageModes.h"

#include "charts/export/WebExport.h"
#include "charts/lumtreeview/LumTreeView.h"
#include "charts/print/BorderPageInfo.h"
#include "charts/print/ChartPrinting.h"
#include "document/ProjectDocument.h"
#include "lumtree/LumTreeChart.h"
#include "styles/ViewList.h"

#include <QPrinter>

bool CPrintPageModes::IsAvailable(int mode, QString&) const
{
    return mode == CViewList::Normal || mode == CViewList::Page || mode == CViewList::Online;
}

bool CPrintPageModes::Paginate(const CLumTreeCtrl& chart, CProjectDocument& document)
{
    auto* setup = dynamic_cast<CBorderPageInfo*>(&document.GetPageSetup());
    CBorderPageInfo defaults; // a document that keeps its page setup unread paginates at the defaults
    if (setup == nullptr)
        setup = &defaults;
    // The view whose chart it is lays it out against the pages (a network
    // chart routes its lines again).
    for (QWidget* parent = chart.Window() != nullptr ? chart.Window()->parentWidget() : nullptr;
         parent != nullptr; parent = parent->parentWidget())
        if (auto* view = dynamic_cast<CLumTreeView*>(parent)) {
            if (setup->OwnerView() != view)
                setup->AttachView(view);
            break;
        }
    const std::unique_ptr<QPrinter> printer = DefaultLayoutPrinter(setup->Settings());
    return setup->PaginateChart(chart, &document, SPageDevice::Of(*printer));
}

bool CPrintPageModes::LoadOnlineMetrics(const CLumTreeCtrl& chart, CProjectDocument& document)
{
    LoadWebTemplatePageLayout(chart, document);
    return true;
}
