#pragma once

#include "platform/InstalledService.h"

class CLumTreeView;

// Printing and print preview of a chart view: the document's page setup,
// the pagination of the chart on the printer and the preview window. The
// printing library installs its service; until then the stand-in says
// plainly that printing is not available.
class CChartPrinting
{
public:
    virtual ~CChartPrinting() = default;
    // Prints the view's chart (direct: without the print dialog); false when
    // nothing was printed.
    virtual bool Print(CLumTreeView& view, bool direct) = 0;
    // Shows the print preview of the view's chart; false when it could not start.
    virtual bool PrintPreview(CLumTreeView& view) = 0;

protected:
    CChartPrinting() = default;
    CChartPrinting(const CChartPrinting&) = default;
    CChartPrinting& operator=(const CChartPrinting&) = default;
};

// The service in force; never null.
CChartPrinting& ChartPrinting();
// Installs a service (not owned), or the stand-in with nullptr.
void SetChartPrinting(CChartPrinting* printing);
