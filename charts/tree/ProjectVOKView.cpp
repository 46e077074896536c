#include "charts/tree/ProjectVOKView.h"

#include "charts/lumtreeview/ChartCommands.h"
#include "charts/network/ProjectNetworkView.h"
#include "charts/sheet/ProjectTaskSheetView.h"

#include "document/ChartDocumentAdapter.h"
#include "document/ProjectDocument.h"
#include "document/ViewUpdateHint.h"
#include "lumtree/LumTreeChart.h"
#include "styles/VOKViewStyle.h"
#include "styles/ViewList.h"

// Construction, the view style, the document's hints and the control's
// notification; building is in ProjectVOKViewBuild.cpp, the hint answers
// in ProjectVOKViewHints.cpp, the outline in ProjectVOKViewOutline.cpp and
// painting in ProjectVOKViewPaint.cpp.

const CRuntimeClass CProjectVOKView::kRuntimeClass{"CProjectVOKView", 0,
                                                   &CreateRuntimeObject<CProjectVOKView>};

// The tree chart's own answers beside those of every box chart; the time
// bands, groups, network layout and task sheet columns concern the other
// views: the chart stays as it is.
const CProjectVOKView::SHintAnswer CProjectVOKView::kHintAnswers[] = {
    {Hint::LineStyleChanged, &CProjectVOKView::OnLineStyleChanged},
    {Hint::ResourcesChanged, &CProjectVOKView::OnReformat},
};

CProjectVOKView::CProjectVOKView() : m_style(std::make_unique<CVOKViewStyle>())
{
    m_style->ResetToDefaults(GridContent::TaskName);
    RegisterEditCommands();
    RegisterPositionCommands();
    RegisterClipboardCommands();
    RegisterFormatCommand(ChartCmd::FormatSummaryBoxes, [this](IChartDocument& document) {
        return CurrentStyle().OnFormatBoxes(0, &document);
    });
    RegisterFormatCommand(ChartCmd::FormatTaskBoxes, [this](IChartDocument& document) {
        return CurrentStyle().OnFormatBoxes(1, &document);
    });
    RegisterFormatCommand(ChartCmd::FormatLines, [this](IChartDocument& document) {
        return CurrentStyle().OnFormatLines(&document);
    });
    RegisterFormatCommand(ChartCmd::FormatBorders, [this](IChartDocument& document) {
        return CurrentStyle().OnFormatBorders(&document);
    });
}

CProjectVOKView::~CProjectVOKView()
{
    EndPrintPreview();
}

CVOKViewStyle& CProjectVOKView::CurrentStyle() const
{
    CProjectDocument* document = GetProjectDocument();
    if (document == nullptr)
        return *m_style;
    // By the current name, else the first tree-chart view of the list.
    const CViewList& views = document->GetViewList();
    if (auto* named = dynamic_cast<CVOKViewStyle*>(views.FindViewByName(views.GetCurrentViewName())))
        return *named;
    for (int i = 0; i < views.GetCount(); ++i)
        if (auto* first = dynamic_cast<CVOKViewStyle*>(views.GetAt(i)))
            return *first;
    return *m_style;
}

void CProjectVOKView::OnUpdate(CDocumentView*, int hint, CUpdateObject* object)
{
    AnswerHint(*this, kHintAnswers, hint, object);
}

CBoxChartViewStyle& CProjectVOKView::BoxStyle() const
{
    return CurrentStyle();
}

bool CProjectVOKView::ShowsHyperlinkSymbols() const
{
    return CurrentStyle().Get(CVOKViewStyle::HyperlinkSymbols) != 0;
}

int CProjectVOKView::HyperlinkSymbolPosition() const
{
    return CurrentStyle().Get(CVOKViewStyle::HyperlinkSymbolPos);
}

void CProjectVOKView::OnCurrentItemChanged(LumTreeHandle)
{
    // The box the mouse rested on loses its mark with the move, so that
    // the old box keeps no red frame while the mouse stays still; the
    // mark comes back when the mouse rests again.
    if (m_hotItem != 0) {
        Chart().RedrawItem(m_hotItem, 10);
        m_hotItem = 0;
        m_hotPart = 0;
    }
    InvalidateItemSettings();
}

void RegisterChartViews()
{
    RegisterRuntimeClass(CProjectVOKView::kRuntimeClass);
    RegisterTaskSheetView();
    RegisterRuntimeClass(CProjectNetworkView::kRuntimeClass);
}
