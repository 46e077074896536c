/*
 * Copies the integer fields of an item by mask, driven by one table that also says what a change
 * to each field affects. CopyItemFields walks the table, and ItemFieldTable hands it out for other
 * walks.
 */
#include "lumtree/ItemFields.h"

#include "lumtree/LumTreeMessages.h"

#include <iterator>

namespace {

// The two flags are size, then layout. A mask bit without a row here is ignored by the copy.
const LtItemField kFields[] = {
    {LTIF::DATA, &LumTreeItem::data, false, false},
    {LTIF::HEIGHTGROUP, &LumTreeItem::heightGroup, true, true},
    {LTIF::WIDTHGROUP, &LumTreeItem::widthGroup, true, true},
    {LTIF::BOXKIND, &LumTreeItem::boxKind, true, true},
    {LTIF::CONNECTORIN, &LumTreeItem::connectorIn, false, true},
    {LTIF::CONNECTOROUT, &LumTreeItem::connectorOut, false, true},
    {LTIF::SUMMARYALIGN, &LumTreeItem::summaryAlign, false, true},
    {LTIF::ALIGNMODE, &LumTreeItem::alignMode, false, true},
    {LTIF::STEM, &LumTreeItem::stem, false, true},
    {LTIF::DROP, &LumTreeItem::drop, false, true},
    {LTIF::SIBLINGOFFSET, &LumTreeItem::siblingOffset, false, true},
    {LTIF::LEVELOFFSET, &LumTreeItem::levelOffset, false, true},
    {LTIF::CONNECTORALIGN, &LumTreeItem::connectorAlign, false, true},
    {LTIF::ARRANGEMENT, &LumTreeItem::arrangement, false, true},
    {LTIF::TEXTVALUE1, &LumTreeItem::textValue1, false, false},
    {LTIF::TEXTVALUE2, &LumTreeItem::textValue2, false, false},
    {LTIF::COLLATE, &LumTreeItem::collate, false, true},
};

} // namespace

const LtItemField* ItemFieldTable(int* count)
{
    *count = static_cast<int>(std::size(kFields));
    return kFields;
}

int CopyItemFields(const LumTreeItem& from, LumTreeItem& to, std::uint32_t mask)
{
    int affected = 0;
    for (const LtItemField& f : kFields) {
        // An equal value counts as no change, so setting a field again asks for no new layout.
        if ((mask & f.mask) == 0 || to.*f.field == from.*f.field)
            continue;
        to.*f.field = from.*f.field;
        // A changed box kind gives 3, a changed stem 2, changed data 0.
        affected |= (f.affectsSize ? 1 : 0) | (f.affectsLayout ? 2 : 0);
    }
    return affected;
}
