/*
 * Fills a chart control with a single box: the old items go first, then the fonts and grid 0 are
 * set up, and the box goes in last.
 */
#include "charts/print/LayoutBlock.h"

#include "styles/BorderStyle.h"
#include "styles/FontSet.h"
#include "styles/GridStyle.h"

LumTreeHandle InsertLayoutBlock(const CLumTreeCtrl& control, CGridStyle& grid, const CBorderStyle& border,
                                const QString& text)
{
    control.DeleteAllItems();
    CFontSet fonts;
    grid.ResolveFonts(fonts);
    fonts.ApplyToChart(control);
    control.SetGridCount(1);
    grid.ApplyToItem(0, control);
    const LumTreeHandle item =
        control.InsertItem(LTIF::TEXT | LTIF::DATA | LTIF::BOXKIND, text, -1, LTI_ROOT, LTI_LAST, -1, -1, 0);
    if (item != 0)
        border.ApplyToItem(item, control);
    return item;
}
