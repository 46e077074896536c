// The network chart's format commands; see CBoxChartViewStyle for how each
// is recorded.
#include "styles/NetworkViewStyle.h"

#include "styles/NetworkLayout.h"
#include "styles/ViewFormatDialogs.h"

namespace {

using N = CNetworkViewStyle;

// The settings of the chart dialog.
constexpr int kChartValues[] = {N::Orient,  N::Arrangement, N::OutlineSymbolPos, N::HyperlinkSymbolPos,
                                N::BkColor, N::HSpacing,    N::VSpacing};

} // namespace

int CNetworkViewStyle::OnFormatFields(IChartDocument* document)
{
    return FormatBoxGrid(TaskKind, QStringLiteral("Format Fields"), QStringLiteral("Format Fields"),
                         document);
}

int CNetworkViewStyle::OnFormatDependencies(IChartDocument* document)
{
    // Names the part to edit and the dialog that edits it by member pointers, so the shared method
    // does the work for this style's own dependency lines.
    return FormatSubStyle(&CNetworkViewStyle::m_dependencies, &IViewFormatDialogs::EditDependencies,
                          QStringLiteral("Dependency Lines"), QStringLiteral("Format Lines"), true, document);
}

// Returns 1 once the dialog's values have been applied, and 0, with the style unchanged, when
// there are no dialogs or the user cancels.
int CNetworkViewStyle::OnFormatChart(const CLumTreeCtrl& chart, IChartDocument* document)
{
    IViewFormatDialogs* dialogs = ViewFormatDialogsFor(QStringLiteral("Chart"));
    if (dialogs == nullptr)
        return 0;
    // The dialog gets pointers to these copies, so cancelling leaves m_items as it was. The copies
    // must live until ApplyChartFormat returns, because the values passed to it still point to
    // them.
    std::array<CItemStyle, 2> items = m_items;
    IViewFormatDialogs::SNetworkChartFormat format{{&items[SummaryKind], &items[TaskKind], Value(Orient),
                                                    Value(OutlineSymbolPos), Value(HyperlinkSymbolPos),
                                                    Value(BkColor), false},
                                                   Value(HSpacing),
                                                   Value(VSpacing),
                                                   Value(Arrangement)};
    if (!dialogs->EditNetworkChart(format))
        return 0;
    const IViewFormatDialogs::SChartFormat& values = format.chart;
    // The list pairs with kChartValues by position: the second entry, format.arrangement, belongs
    // to N::Arrangement. A setting added or moved in one must be added or moved at the same place
    // in the other.
    ApplyChartFormat(chart, document, values, kChartValues,
                     {values.orientation, format.arrangement, values.outlineSymbolPosition,
                      values.hyperlinkSymbolPosition, values.background, format.horizontalSpacing,
                      format.verticalSpacing},
                     [&] {
                         // Laying out needs the document, so without one the new values are
                         // applied and the boxes are not placed again.
                         if (document != nullptr)
                             NetworkLayout().LayOutChart(*this, chart, *document);
                     });
    return 1;
}
