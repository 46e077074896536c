/*
 * Runs the grid format dialogs on copies: the grid is copied into the dialog, the dialog is run,
 * and the caller's grid is assigned only after OK, so Cancel leaves it as it was. The service asks
 * for the project and the parent at each Boxes call instead of keeping them, so the dialog opens
 * on whichever are current at that moment. The other formats only report that their dialog is
 * missing and return false, the same answer as a cancelled dialog.
 */
#include "dialogs/FormatDialogService.h"

#include "dialogs/BoxLayoutDialog.h"
#include "dialogs/CommandDialogs.h"

#include <utility>

CViewFormatDialogService::CViewFormatDialogService(ProjectOf project, ParentOf parent)
    : m_project(std::move(project)), m_parent(std::move(parent))
{
}

bool CViewFormatDialogService::EditBoxes(const QString& title, CGridStyle& grid, int& background)
{
    CBoxesDlg dialog(m_parent());
    dialog.m_project = m_project();
    dialog.m_caption = title;
    dialog.m_fieldList.includeBlank = true;
    dialog.m_background = background;
    dialog.m_grid = grid;
    if (RunCommandDialog(dialog) != QDialog::Accepted)
        return false;
    grid = dialog.m_grid;
    return true;
}

bool CViewFormatDialogService::EditLines(CConnectorStyle&)
{
    ReportFormatDialogMissing(QStringLiteral("Lines"));
    return false;
}

bool CViewFormatDialogService::EditChart(SChartFormat&)
{
    ReportFormatDialogMissing(QStringLiteral("Chart"));
    return false;
}

bool CViewFormatDialogService::EditBorders(int&, CBoxBorderStyles&, const QStringList&)
{
    ReportFormatDialogMissing(QStringLiteral("Borders"));
    return false;
}

bool CViewFormatDialogService::EditDependencies(CDependencyStyle&)
{
    ReportFormatDialogMissing(QStringLiteral("Dependency Lines"));
    return false;
}

bool CViewFormatDialogService::EditNetworkChart(SNetworkChartFormat&)
{
    ReportFormatDialogMissing(QStringLiteral("Chart"));
    return false;
}

// A free function: the project and the parent come as arguments instead of through the service's
// callbacks.
bool EditLayoutBlockCells(CGridStyle& grid, const CProjectData* project, QWidget* parent)
{
    CBoxLayoutDlg dialog(parent);
    dialog.m_caption = QStringLiteral("Page Layout");
    dialog.m_project = project;
    dialog.m_fieldList.rangeMode = 2;
    dialog.m_fieldList.includeBlank = true;
    dialog.m_grid = grid;
    if (RunCommandDialog(dialog) != QDialog::Accepted)
        return false;
    grid = dialog.m_grid;
    return true;
}
