#include "charts/print/ChartDocumentParts.h"

#include "charts/print/BorderPageInfo.h"
#include "charts/print/PrintStyle.h"

std::unique_ptr<CDocumentPageSetup> CChartDocumentParts::CreatePageSetup()
{
    auto setup = std::make_unique<CBorderPageInfo>();
    // A chart without a stored page setup (a new one, or one made from a
    // task list or an MPX file) prints every box whole, off the page
    // breaks; a chart file's "printInfo" says its own.
    setup->Settings().adjustPageBreaks = true;
    return setup;
}

std::unique_ptr<CDocumentPageLayouts> CChartDocumentParts::CreatePageLayouts()
{
    return std::make_unique<CPrintStyleList>();
}
