#include "charts/print/ChartDocumentParts.h"

#include "charts/print/BorderPageInfo.h"
#include "charts/print/PrintStyle.h"

std::unique_ptr<CDocumentPageSetup> CChartDocumentParts::CreatePageSetup()
{
    return std::make_unique<CBorderPageInfo>();
}

std::unique_ptr<CDocumentPageLayouts> CChartDocumentParts::CreatePageLayouts()
{
    return std::make_unique<CPrintStyleList>();
}
