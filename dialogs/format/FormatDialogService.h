#pragma once

#include "charts/lumtreeview/CustomBoxSettings.h"
#include "styles/TaskSheetDialogs.h"
#include "styles/ViewFormatDialogs.h"

#include <functional>

class CGridStyle;
class CProjectData;
class QWidget;

// The format dialogs of the chart views and the task sheet, as the program
// installs them: Boxes, Borders, Lines, Dependency Lines, Text Styles and
// Custom Box Settings open the real dialogs on the copies their callers
// hand in. The project (for field names, choices and the preview's texts)
// and the dialogs' parent come from the caller: the active chart and the
// active window.
class CViewFormatDialogService : public IViewFormatDialogs, public ICustomBoxDialog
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

    // The task sheet's "Text Styles" (its column dialog is another's).
    using TextStyles = CTaskSheetDialogs::TextStyles;
    bool EditTextStyles(int& policy, TextStyles& styles, const QStringList& titles);
    // "Custom Box Settings".
    bool Edit(SCustomBoxSettings& settings) override;

private:
    ProjectOf m_project;
    ParentOf m_parent;
};

// The page layout's block in the box layout dialog (the project's fields):
// true on OK with the grid edited.
bool EditLayoutBlockCells(CGridStyle& grid, const CProjectData* project, QWidget* parent);
