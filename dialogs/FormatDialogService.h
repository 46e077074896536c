#pragma once

#include "styles/ViewFormatDialogs.h"

#include <functional>

class CGridStyle;
class CProjectData;
class QWidget;

// The format dialogs of the chart views, as the program installs them:
// Boxes, Borders, Lines and Dependency Lines open the real dialogs on the
// copies the view styles hand in. The project (for field names, choices
// and the preview's texts) and the dialogs' parent come from the caller:
// the active chart and the active window.
class CViewFormatDialogService : public IViewFormatDialogs
{
public:
    using ProjectOf = std::function<const CProjectData*()>;
    using ParentOf = std::function<QWidget*()>;

    CViewFormatDialogService(ProjectOf project, ParentOf parent);

    bool EditBoxes(const QString& title, CGridStyle& grid, int& background) override;
    bool EditLines(CConnectorStyle& connector) override;
    bool EditChart(SChartFormat& format) override;
    bool EditBorders(int& policy, CBoxBorderStyles& borders, const QStringList& titles) override;
    bool EditDependencies(CDependencyStyle& dependencies) override;
    bool EditNetworkChart(SNetworkChartFormat& format) override;

private:
    ProjectOf m_project;
    ParentOf m_parent;
};

// The page layout's block in the box layout dialog (the project's fields):
// true on OK with the grid edited.
bool EditLayoutBlockCells(CGridStyle& grid, const CProjectData* project, QWidget* parent);
