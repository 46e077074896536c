/*
 * Offers a box chart to the web export through the IWebChart interface, for views whose style is a
 * CBoxChartViewStyle. The factory ties together a view, its style and the number of the first web
 * setting. Chart, document and layout requests go to the view, while colours, names, field choices
 * and legends come from the style. The style is fixed at creation and is not looked up again
 * later.
 */
#include "charts/export/BoxChartWebChart.h"

#include "charts/export/WebExport.h"
#include "charts/lumtreeview/LumTreeView.h"
#include "document/ChartDocumentAdapter.h"
#include "document/ProjectDocument.h"
#include "model/fields/BoxStyles.h"
#include "model/fields/FieldTitles.h"
#include "model/project/ProjectData.h"
#include "styles/BoxChartViewStyle.h"
#include "styles/ViewList.h"

#include <QPainter>

#include <algorithm>

namespace {

// Holds references only, so both the view and the style have to outlive it.
class CBoxChartWebChart : public IWebChart
{
public:
    CBoxChartWebChart(CLumTreeView& view, CBoxChartViewStyle& style, int firstWebSetting)
        : m_view(view), m_style(style), m_firstWebSetting(firstWebSetting)
    {
    }

    const CLumTreeCtrl& Chart() const override { return m_view.Chart(); }
    CProjectDocument* Document() const override { return m_view.GetProjectDocument(); }
    LtColor Background() const override { return m_style.GetBackground(); }
    // The role is added to the first setting: with 40 as the first, role 1 reads setting 41, and
    // role -1 is clamped to 0 and reads 40.
    int WebField(int which) const override { return m_style.KindSetting(Setting(which)); }
    void SetWebField(int which, int field) override { m_style.SetKindSetting(Setting(which), field); }
    QString ViewName() const override { return m_style.GetName(); }
    QString ViewDescription() const override { return m_style.GetDescription(); }
    QSize MeasureFieldLegend(QPainter& painter, ChartBox::Kind kind) const override
    {
        QRect size;
        // Measured with an empty text; only the size is passed on, not the position.
        m_style.MeasureSampleBox(painter, kind, QString(), size, nullptr);
        return size.size();
    }
    bool DrawFieldLegend(QPainter& painter, ChartBox::Kind kind, const QRect& rect) const override
    {
        return m_style.DrawSampleBox(painter, kind, rect) != 0;
    }
    std::vector<int> BorderLegendStyles(bool all) const override
    {
        // Given the adapter, the style can look at this document's boxes; a missing document is
        // treated like a request for all styles.
        CProjectDocument* document = Document();
        if (all || document == nullptr)
            return m_style.LegendStyles(nullptr);
        CChartDocumentAdapter adapter(*document, m_view.ChartItems());
        return m_style.LegendStyles(&adapter);
    }
    // The border's title as the chart shows it (a title of the project's own, else the default).
    QString BorderLegendLabel(int boxStyle) const override
    {
        // Titles belong to the project, so without a document only the built-in name is left.
        const CProjectDocument* document = Document();
        return document != nullptr ? document->GetProject().FieldTitles().GetColumnDisplayTitle(boxStyle)
                                   : BoxStyle::Name(boxStyle);
    }
    bool DrawBorderLegend(QPainter& painter, int boxStyle, const QRect& rect) const override
    {
        return m_style.DrawBorderSample(painter, boxStyle, rect) != 0;
    }
    int ViewMode() const override
    {
        // Without a document there is no view list to ask, and the mode counts as Normal.
        const CProjectDocument* document = Document();
        return document != nullptr ? document->GetViewList().GetMode() : CViewList::Normal;
    }
    void SetViewMode(int mode, bool force) override { m_view.SetViewMode(mode, force); }
    // The item argument 0 names no single box for the layout.
    void Relayout() override { m_view.Recalculate(m_view.Chart(), 0); }

private:
    // Hyperlink (0), tooltip (1) and status text (2) follow one another.
    int Setting(int which) const { return m_firstWebSetting + std::clamp(which, 0, WebFieldRoleCount - 1); }

    CLumTreeView& m_view;
    CBoxChartViewStyle& m_style;
    // The web settings must be numbered consecutively from here, in the order of the roles,
    // because Setting only adds an offset.
    int m_firstWebSetting;
};

} // namespace

std::unique_ptr<IWebChart> MakeBoxChartWebChart(CLumTreeView& view, CBoxChartViewStyle& style,
                                                int firstWebSetting)
{
    // The caller owns the returned object; the view and the style stay with their owners.
    return std::make_unique<CBoxChartWebChart>(view, style, firstWebSetting);
}
