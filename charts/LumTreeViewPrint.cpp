/*
 * Connects the printing commands to the chart view and carries a page setup change through to the
 * document and its page views.
 */
#include "charts/LumTreeView.h"

#include "charts/ChartCommands.h"
#include "charts/print/BorderPageInfo.h"
#include "charts/print/ChartPrinting.h"
#include "charts/print/PageSetupDialog.h"
#include "charts/print/PrintPreview.h"
#include "document/ProjectDocument.h"
#include "styles/ViewList.h"

// The chart views' printing commands.

void CLumTreeView::RegisterPrintCommands()
{
    OnCommand(ChartCmd::FilePrint, [this] { PrintChartView(*this, {}); });
    OnCommand(ChartCmd::FilePrintDirect, [this] { PrintChartView(*this, {true, {}}); });
    OnCommand(ChartCmd::FilePrintPreview, [this] { ShowPrintPreview(*this); });
    OnCommand(ChartCmd::FilePageSetup, [this] { OnPageSetup(); });
}

void CLumTreeView::OnPageSetup()
{
    CBorderPageInfo& setup = PageSetupOf(*this);
    // The dialog edits a copy, so cancelling leaves the setup in force untouched.
    SPageSettings settings = setup.Settings();
    // Confirming without a change also stops here, which keeps the document from being marked
    // modified for nothing.
    if (!PromptPageSetup(settings) || settings == setup.Settings())
        return;
    setup.Settings() = settings;
    // The old pagination was made with the old settings, so it is dropped before the views are
    // laid out again.
    setup.ResetPagination();
    CProjectDocument* document = GetProjectDocument();
    if (document == nullptr)
        return;
    document->SetModifiedFlag(true);
    LayOutPageViewsAgain(*document);
}
