/*
 * Makes the web chart of this view in its current style; the caller owns it.
 */
#include "charts/export/BoxChartWebChart.h"
#include "charts/export/WebExport.h"
#include "charts/tree/ProjectVOKView.h"
#include "styles/VOKViewStyle.h"

std::unique_ptr<IWebChart> CProjectVOKView::WebChart()
{
    return MakeBoxChartWebChart(*this, CurrentStyle(), CVOKViewStyle::HtmlLink);
}
