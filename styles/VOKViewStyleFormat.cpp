/*
 * Runs the tree chart's format commands. Boxes, lines and borders go to shared routines of the
 * base class, with the titles and members of this view; the chart command opens its dialog itself,
 * lets it edit copies and applies them only after OK. OnFormatChart answers 1 when the changes
 * were applied and 0 when there was no dialog or it was cancelled.
 */
#include "styles/VOKViewStyle.h"

#include "styles/ViewFormatDialogs.h"

// The tree chart's format commands; see CBoxChartViewStyle for how each is
// recorded.

namespace {

// The settings of the "Chart" dialog.
constexpr int kChartSettings[] = {CVOKViewStyle::Orientation, CVOKViewStyle::OutlineSymbolPos,
                                  CVOKViewStyle::HyperlinkSymbolPos, CVOKViewStyle::Background};

} // namespace

int CVOKViewStyle::OnFormatBoxes(int kind, IChartDocument* document)
{
    return FormatBoxGrid(
        kind, kind == 0 ? QStringLiteral("Summary Boxes") : QStringLiteral("Task Boxes"),
        kind == 0 ? QStringLiteral("Format Summary Boxes") : QStringLiteral("Format Task Boxes"), document);
}

int CVOKViewStyle::OnFormatLines(IChartDocument* document)
{
    return FormatSubStyle(&CVOKViewStyle::m_connector, &IViewFormatDialogs::EditLines,
                          QStringLiteral("Lines"), QStringLiteral("Format Lines"), false, document);
}

int CVOKViewStyle::OnFormatChart(const CLumTreeCtrl& chart, IChartDocument* document)
{
    IViewFormatDialogs* dialogs = ViewFormatDialogsFor(QStringLiteral("Chart"));
    if (dialogs == nullptr)
        return 0;
    // The dialog edits these copies through the pointers in format, so a cancelled dialog leaves
    // m_items as it was.
    std::array<CItemStyle, 2> items = m_items;
    IViewFormatDialogs::SChartFormat format{&items[SummaryKind],
                                            &items[TaskKind],
                                            Get(Orientation),
                                            Get(OutlineSymbolPos),
                                            Get(HyperlinkSymbolPos),
                                            Get(Background),
                                            false};
    if (!dialogs->EditChart(format))
        return 0;
    // The four values stand in the order of kChartSettings, so that each goes with the setting at
    // the same place; a change to one list needs the same change in the other. The edited item
    // styles travel inside format, which still points into the local array.
    ApplyChartFormat(chart, document, format, kChartSettings,
                     {format.orientation, format.outlineSymbolPosition, format.hyperlinkSymbolPosition,
                      format.background});
    return 1;
}

int CVOKViewStyle::OnFormatBorders(IChartDocument* document)
{
    return FormatBorders(document);
}
