#pragma once

#include "charts/lumtreeview/ChartPageModes.h"

// The Page Layout display of the chart views: the chart laid out against
// the page breaks of the document's page setup on the default printer (or
// a PDF page), and Online Layout, the chart against the pages of the
// document's web template.
class CPrintPageModes : public CChartPageModes
{
public:
    bool IsAvailable(int mode, QString& reason) const override;
    bool Paginate(const CLumTreeCtrl& chart, CProjectDocument& document) override;
    bool LoadOnlineMetrics(const CLumTreeCtrl& chart, CProjectDocument& document) override;
};
