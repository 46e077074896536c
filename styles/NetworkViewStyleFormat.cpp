// The network chart's format commands; see CBoxChartViewStyle for how each
// is recorded.
#include "styles/NetworkViewStyle.h"

#include "charts/control/LumTreeCtrl.h"
#include "styles/NetworkLayout.h"
#include "styles/ViewFormatDialogs.h"

namespace {

using N = CNetworkViewStyle;

// The chart values of the chart dialog, in the order they are kept.
constexpr N::Attr kChartValues[] = {N::Orient,  N::Arrangement, N::OutlineSymbolPos, N::HyperlinkSymbolPos,
                                    N::BkColor, N::HSpacing,    N::VSpacing};
using ChartValues = std::array<int, std::size(kChartValues)>;

} // namespace

int CNetworkViewStyle::OnFormatFields(IChartDocument* document)
{
    return FormatBoxGrid(TaskKind, QStringLiteral("Format Fields"), QStringLiteral("Format Fields"),
                         document);
}

int CNetworkViewStyle::OnFormatDependencies(IChartDocument* document)
{
    IViewFormatDialogs* dialogs = ViewFormatDialogsFor(QStringLiteral("Dependency Lines"));
    if (dialogs == nullptr)
        return 0;
    CDependencyStyle dependencies = m_dependencies;
    if (!dialogs->EditDependencies(dependencies))
        return 0;
    RecordChange(document, QStringLiteral("Format Lines"),
                 [this, dependencies, old = m_dependencies](bool after) {
                     m_dependencies = after ? dependencies : old;
                 });
    return 1;
}

int CNetworkViewStyle::OnFormatChart(const CLumTreeCtrl& chart, IChartDocument* document)
{
    IViewFormatDialogs* dialogs = ViewFormatDialogsFor(QStringLiteral("Chart"));
    if (dialogs == nullptr)
        return 0;
    std::array<CItemStyle, 2> items = m_items;
    IViewFormatDialogs::SNetworkChartFormat format{{&items[0], &items[1], Value(Orient),
                                                    Value(OutlineSymbolPos), Value(HyperlinkSymbolPos),
                                                    Value(BkColor), false},
                                                   Value(HSpacing),
                                                   Value(VSpacing),
                                                   Value(Arrangement)};
    if (!dialogs->EditNetworkChart(format))
        return 0;
    ChartValues oldValues{};
    for (std::size_t i = 0; i < oldValues.size(); ++i)
        oldValues[i] = Value(kChartValues[i]);
    const IViewFormatDialogs::SChartFormat& values = format.chart;
    const ChartValues newValues = {values.orientation,
                                   format.arrangement,
                                   values.outlineSymbolPosition,
                                   values.hyperlinkSymbolPosition,
                                   values.background,
                                   format.horizontalSpacing,
                                   format.verticalSpacing};
    const std::array<CItemStyle, 2> oldItems = m_items;
    const auto setValues = [this, items, oldItems, newValues, oldValues](bool after) {
        m_items = after ? items : oldItems;
        for (std::size_t i = 0; i < newValues.size(); ++i)
            SetValue(kChartValues[i], after ? newValues[i] : oldValues[i]);
    };
    RecordChartFormat(chart, document, QStringLiteral("Format Chart"), setValues, [&] {
        chart.SetChartAttr(static_cast<LtColor>(values.background));
        chart.SetOrientation(values.orientation);
        ApplyItemStylesToItems(chart, oldItems, values.applyToAll);
        if (document != nullptr)
            LayOutNetworkChart(*this, chart, *document);
    });
    return 1;
}
