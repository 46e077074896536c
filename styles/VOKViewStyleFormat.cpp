#include "styles/VOKViewStyle.h"

#include "charts/control/LumTreeCtrl.h"
#include "styles/ViewFormatDialogs.h"

// The tree chart's format commands; see CBoxChartViewStyle for how each is
// recorded.

namespace {

// The chart values of the "Chart" dialog, in the order they are kept.
constexpr CVOKViewStyle::Setting kChartSettings[] = {
    CVOKViewStyle::Orientation, CVOKViewStyle::OutlineSymbolPos, CVOKViewStyle::HyperlinkSymbolPos,
    CVOKViewStyle::Background};
using ChartValues = std::array<int, std::size(kChartSettings)>;

} // namespace

int CVOKViewStyle::OnFormatBoxes(int kind, IChartDocument* document)
{
    return FormatBoxGrid(
        kind, kind == 0 ? QStringLiteral("Summary Boxes") : QStringLiteral("Task Boxes"),
        kind == 0 ? QStringLiteral("Format Summary Boxes") : QStringLiteral("Format Task Boxes"), document);
}

int CVOKViewStyle::OnFormatLines(IChartDocument* document)
{
    IViewFormatDialogs* dialogs = ViewFormatDialogsFor(QStringLiteral("Lines"));
    if (dialogs == nullptr)
        return 0;
    CConnectorStyle connector = m_connector;
    if (!dialogs->EditLines(connector))
        return 0;
    RecordChange(document, QStringLiteral("Format Lines"),
                 [this, connector, old = m_connector](bool after) { m_connector = after ? connector : old; });
    return 1;
}

int CVOKViewStyle::OnFormatChart(const CLumTreeCtrl& chart, IChartDocument* document)
{
    IViewFormatDialogs* dialogs = ViewFormatDialogsFor(QStringLiteral("Chart"));
    if (dialogs == nullptr)
        return 0;
    std::array<CItemStyle, 2> items = m_items;
    IViewFormatDialogs::SChartFormat format{
        &items[0],       &items[1], Get(Orientation), Get(OutlineSymbolPos), Get(HyperlinkSymbolPos),
        Get(Background), false};
    if (!dialogs->EditChart(format))
        return 0;
    ChartValues oldValues{};
    for (std::size_t i = 0; i < oldValues.size(); ++i)
        oldValues[i] = Get(kChartSettings[i]);
    const ChartValues newValues = {format.orientation, format.outlineSymbolPosition,
                                   format.hyperlinkSymbolPosition, format.background};
    const std::array<CItemStyle, 2> oldItems = m_items;
    const auto setValues = [this, items, oldItems, newValues, oldValues](bool after) {
        m_items = after ? items : oldItems;
        for (std::size_t i = 0; i < newValues.size(); ++i)
            Set(kChartSettings[i], after ? newValues[i] : oldValues[i]);
    };
    RecordChartFormat(chart, document, QStringLiteral("Format Chart"), setValues, [&] {
        chart.SetChartAttr(static_cast<LtColor>(format.background));
        chart.SetOrientation(format.orientation);
        ApplyItemStylesToItems(chart, oldItems, format.applyToAll);
    });
    return 1;
}

int CVOKViewStyle::OnFormatBorders(IChartDocument* document)
{
    return FormatBorders(document);
}
