/*
 * Runs the formatting dialogs modally on behalf of a view and reports whether the user accepted.
 * The methods that build a dialog here fill it from the caller's objects, run it and write the
 * results back only on acceptance, so cancelling returns false before those objects are touched.
 * The two chart methods pass the format on to functions that do this work. Project and parent are
 * asked for on each call that needs them, not stored.
 */
#include "dialogs/format/FormatDialogService.h"

#include "dialogs/boxlayout/BoxLayoutDialog.h"
#include "dialogs/commands/CommandDialogs.h"
#include "dialogs/format/BorderDialogs.h"
#include "dialogs/format/ChartFormatDialogs.h"
#include "dialogs/format/LineDialogs.h"
#include "dialogs/format/StyleTableDialogs.h"

#include <utility>

// Both callables are kept for the service's whole life, so whatever they refer to has to live as
// long.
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

// Loading has to come before the run and storing after it, as the dialog keeps the connector's
// values in its own form in between.
bool CViewFormatDialogService::EditLines(CConnectorStyle& connector)
{
    CLinesDialog dialog(nullptr, m_parent());
    dialog.LoadFromConnector(connector);
    if (RunCommandDialog(dialog) != QDialog::Accepted)
        return false;
    dialog.StoreToConnector(connector);
    return true;
}

bool CViewFormatDialogService::EditChart(SChartFormat& format)
{
    return EditTreeChartFormat(format, m_parent());
}

bool CViewFormatDialogService::EditBorders(int& policy, CBoxBorderStyles& borders, const QStringList& titles)
{
    CBordersDlg dialog(m_parent());
    dialog.m_names = titles;
    dialog.m_group = policy;
    // The styles are copied one by one by index, and the loop after the run uses the same index,
    // so each border returns to the style it came from.
    for (int style = 0; style < BoxStyle::kCount; ++style)
        dialog.m_borders[static_cast<std::size_t>(style)] = borders.Get(style);
    if (RunCommandDialog(dialog) != QDialog::Accepted)
        return false;
    policy = dialog.m_group;
    for (int style = 0; style < BoxStyle::kCount; ++style)
        borders.Get(style) = dialog.m_borders[static_cast<std::size_t>(style)];
    return true;
}

bool CViewFormatDialogService::EditDependencies(CDependencyStyle& dependencies)
{
    CDependencyLinesDlg dialog(m_project(), m_parent());
    dialog.LoadFromStyle(dependencies);
    if (RunCommandDialog(dialog) != QDialog::Accepted)
        return false;
    dialog.StoreToStyle(dependencies);
    return true;
}

// Policy and styles return together, so the caller never gets a new policy with old styles.
bool CViewFormatDialogService::EditTextStyles(int& policy, TextStyles& styles, const QStringList& titles)
{
    CTextStylesDlg dialog(m_parent());
    dialog.m_names = titles;
    dialog.m_group = policy;
    dialog.m_styles = styles;
    if (RunCommandDialog(dialog) != QDialog::Accepted)
        return false;
    policy = dialog.m_group;
    styles = dialog.m_styles;
    return true;
}

bool CViewFormatDialogService::Edit(SCustomBoxSettings& settings)
{
    CCustomBoxDlg dialog(m_parent());
    dialog.m_settings = settings;
    if (RunCommandDialog(dialog) != QDialog::Accepted)
        return false;
    settings = dialog.m_settings;
    return true;
}

bool CViewFormatDialogService::EditNetworkChart(SNetworkChartFormat& format)
{
    return EditNetworkChartFormat(format, m_parent());
}

// A free function, so the caller passes project and parent itself. The field list has to be set up
// before the dialog runs.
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
