/*
 * Lets the web export read and steer the work-breakdown chart through the IWebChart interface. The
 * adapter class stores nothing but a reference to the view and asks it for the chart, document and
 * style at each call, so a change of view style shows at once. The save command creates such an
 * adapter, passes it to the export and drops it when the export returns.
 */
#include "charts/ChartCommands.h"
#include "charts/ProjectVOKView.h"
#include "charts/export/WebExport.h"
#include "document/ChartDocumentAdapter.h"
#include "document/ProjectDocument.h"
#include "model/fields/BoxStyles.h"
#include "styles/VOKViewStyle.h"
#include "styles/ViewList.h"

#include <QPainter>

#include <algorithm>
#include <memory>

// The work-breakdown chart's part in the web export.

namespace {

// Must not outlive the view it refers to. Field choices written through it land in the view's
// current style, not in a copy.
class CVOKWebChart : public IWebChart
{
public:
    explicit CVOKWebChart(CProjectVOKView& view) : m_view(view) {}

    const CLumTreeCtrl& Chart() const override { return m_view.Chart(); }
    CProjectDocument* Document() const override { return m_view.GetProjectDocument(); }
    LtColor Background() const override { return m_view.CurrentStyle().GetBackground(); }
    int WebField(int which) const override { return m_view.CurrentStyle().Get(Setting(which)); }
    void SetWebField(int which, int field) override { m_view.CurrentStyle().Set(Setting(which), field); }
    QString ViewName() const override { return m_view.CurrentStyle().GetName(); }
    QString ViewDescription() const override { return m_view.CurrentStyle().GetDescription(); }
    QSize MeasureFieldLegend(QPainter& painter, int kind) const override
    {
        // Only the size of the sample box is wanted: the text is empty and the position of the
        // rectangle is dropped.
        QRect size;
        m_view.CurrentStyle().MeasureSampleBox(painter, kind, QString(), size, nullptr);
        return size.size();
    }
    bool DrawFieldLegend(QPainter& painter, int kind, const QRect& rect) const override
    {
        return m_view.CurrentStyle().DrawSampleBox(painter, kind, rect) != 0;
    }
    std::vector<int> BorderLegendStyles(bool all) const override
    {
        // The adapter ties the list to this document's boxes; with no document to ask, the answer
        // is the same as for all styles.
        CProjectDocument* document = Document();
        if (all || document == nullptr)
            return m_view.CurrentStyle().GetLegendBoxStyles(nullptr);
        CChartDocumentAdapter adapter(*document, m_view.ChartItems());
        return m_view.CurrentStyle().GetLegendBoxStyles(&adapter);
    }
    QString BorderLegendLabel(int boxStyle) const override { return BoxStyle::Name(boxStyle); }
    bool DrawBorderLegend(QPainter& painter, int boxStyle, const QRect& rect) const override
    {
        return m_view.CurrentStyle().DrawBorderSample(painter, boxStyle, rect) != 0;
    }
    int ViewMode() const override
    {
        const CProjectDocument* document = Document();
        return document != nullptr ? document->GetViewList().GetMode() : CViewList::Normal;
    }
    void SetViewMode(int mode, bool force) override { m_view.SetViewMode(mode, force); }
    // Passing the chart picks the base class overload, so the page-mode branch of
    // Recalculate(unsigned) is not taken here.
    void Relayout() override { m_view.Recalculate(m_view.Chart(), 0); }

private:
    static CVOKViewStyle::Setting Setting(int which)
    {
        static constexpr CVOKViewStyle::Setting kSettings[] = {
            CVOKViewStyle::HtmlLink, CVOKViewStyle::HtmlTooltip, CVOKViewStyle::HtmlStatus};
        // An index outside the table is pulled to its nearest end: -1 gives HtmlLink and 5 gives
        // HtmlStatus, so the array is not read out of bounds.
        return kSettings[std::clamp(which, 0, 2)];
    }

    CProjectVOKView& m_view;
};

} // namespace

std::unique_ptr<IWebChart> CProjectVOKView::WebChart()
{
    // The caller owns the result, but it works only as long as this view exists.
    return std::make_unique<CVOKWebChart>(*this);
}

void CProjectVOKView::RegisterExportCommands()
{
    OnCommand(ChartCmd::SaveAsWebPages, [this] {
        const std::unique_ptr<IWebChart> chart = WebChart();
        ExportChartAsWebPages(*chart);
    });
    // The export works on a document's chart, so the command is disabled while the view has none.
    OnUpdateCommand(ChartCmd::SaveAsWebPages,
                    [this](CCmdUI& ui) { ui.Enable(GetProjectDocument() != nullptr); });
}
