#pragma once

#include <QString>

class CLumTreeCtrl;
class CProjectDocument;

// The page geometry behind the view modes that show pages (the view
// list's modes): Page Layout, the chart paginated by the document's page
// setup with the page breaks shown, and Online Layout, the page metrics of
// the web template. The
// printing and web export code installs the real one; until then only
// Normal is available and the default says so.
class CChartPageModes
{
public:
    virtual ~CChartPageModes() = default;
    // Whether a mode can be shown; when not, the reason to tell the user.
    virtual bool IsAvailable(int mode, QString& reason) const = 0;
    // Page Layout: paginates the chart by the document's page setup.
    virtual bool Paginate(const CLumTreeCtrl& chart, CProjectDocument& document) = 0;
    // Online Layout: gives the chart the page layout of the web template.
    virtual bool LoadOnlineMetrics(const CLumTreeCtrl& chart, CProjectDocument& document) = 0;

protected:
    CChartPageModes() = default;
    CChartPageModes(const CChartPageModes&) = default;
    CChartPageModes& operator=(const CChartPageModes&) = default;
};

// The service in force; never null.
CChartPageModes& ChartPageModes();
// Installs a service (not owned), or the default with nullptr.
void SetChartPageModes(CChartPageModes* modes);
