#pragma once

#include "charts/lumtreeview/GoToDialog.h"
#include "charts/lumtreeview/ZoomDialog.h"
#include "charts/network/GroupsDialog.h"
#include "charts/network/NetworkDialogs.h"
#include "charts/print/PageSetupDialog.h"
#include "charts/sheet/TaskSheetEditing.h"
#include "dialogs/format/FormatDialogService.h"
#include "dialogs/print/PageLayoutEditors.h"
#include "styles/TaskSheetDialogs.h"

// The small command dialogs of the views, as the libraries that ask for
// them see them: Go To and Zoom of the box charts; Trace, Task Dependency,
// Timescale and Groups of the network chart; the Planning Wizard of the
// delete commands; Column Definition and Text Styles of the task sheet;
// Page Setup, and the cells and border of a page layout's block; and the
// views' format dialogs (`FormatDialogs()`). Each dialog works on the
// active chart. The program's services install every one of them.
class CCommandDialogServices final : public INetworkDialogs,
                                     public CZoomDialog,
                                     public CPlanningWizard,
                                     public CTaskSheetDialogs,
                                     public IGroupsDialog,
                                     public CGoToDialog,
                                     public CPageSetupDialog,
                                     public CBlockCellEditor,
                                     public CLayoutBorderEditor
{
public:
    CCommandDialogServices();
    CCommandDialogServices(const CCommandDialogServices&) = delete;
    CCommandDialogServices& operator=(const CCommandDialogServices&) = delete;

    CViewFormatDialogService& FormatDialogs() { return m_formatDialogs; }

    bool EditTrace(STraceSettings& settings) override;
    bool EditDependency(SDependencyEdit& link) override;
    bool EditTimescale(CTimebandStyle& timeband) override;
    bool EditGroups(const CProjectData& project, CGroupStyle& groups, CNetworkGroupList& nodes,
                    bool projectSummary) override;
    bool Run(int& choice, int& percent) override;
    SummaryDeletion AskDeleteSummary(const QString& taskName) override;
    bool EditColumn(SSheetColumn& column, bool& automaticWidth) override;
    bool EditTextStyles(int& policy, TextStyles& styles, const QStringList& titles) override;
    bool Ask(QWidget* view, QString& text) override;
    bool Run(SPageSetupChoice& choice) override;
    bool EditCells(CGridStyle& grid, QWidget* parent) override;
    bool EditBorder(CBorderStyle& border, const CBorderStyle& defaults, QWidget* parent) override;

private:
    CViewFormatDialogService m_formatDialogs;
};
