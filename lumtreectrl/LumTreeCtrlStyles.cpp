/*
 * Wraps each styling request in one message to the control. Plain counts go through SendMessage,
 * structures through SendRecord, and a nonzero reply becomes true. Chart attributes all pass
 * through GetAttrs and SetAttrs, whose mask names the fields a call concerns, so one attribute can
 * change without the others being read first. Page layout follows the same mask scheme with its
 * own record. Nothing is cached here: the state lives in the control, and each getter asks for it
 * again.
 */
#include "lumtreectrl/LumTreeCtrl.h"

// Fonts, box grids, item formats, chart attributes, page layout and the
// chart grid's sizes.

bool CLumTreeCtrl::SetFontCount(int count, int textPadding) const
{
    return SendMessage(LTM_SETFONTCOUNT, static_cast<LtWParam>(count), textPadding) != 0;
}

bool CLumTreeCtrl::SetFont(int index, LumTreeLogFont& font) const
{
    return SendRecord(LTM_SETFONT, static_cast<LtWParam>(index), font) != 0;
}

bool CLumTreeCtrl::SetGridCount(int count) const
{
    return SendMessage(LTM_SETGRIDCOUNT, static_cast<LtWParam>(count)) != 0;
}

bool CLumTreeCtrl::SetGrid(int grid, LumTreeGridRecord& record) const
{
    return SendRecord(LTM_SETGRID, static_cast<LtWParam>(grid), record) != 0;
}

bool CLumTreeCtrl::SetGridCell(int grid, LumTreeCellRecord& cell) const
{
    return SendRecord(LTM_SETGRIDCELL, static_cast<LtWParam>(grid), cell) != 0;
}

bool CLumTreeCtrl::SetGridRow(int grid, int row, bool stretch) const
{
    // Rows and columns share this record type; the message alone tells the control which of the
    // two the index means.
    LumTreeRowRecord record{row, 0, stretch ? 1 : 0};
    return SendRecord(LTM_SETGRIDROW, static_cast<LtWParam>(grid), record) != 0;
}

bool CLumTreeCtrl::SetGridColumn(int grid, int column, bool stretch) const
{
    LumTreeRowRecord record{column, 0, stretch ? 1 : 0};
    return SendRecord(LTM_SETGRIDCOLUMN, static_cast<LtWParam>(grid), record) != 0;
}

bool CLumTreeCtrl::MergeGridCells(int grid, LumTreeMergeRecord& merge) const
{
    return SendRecord(LTM_MERGEGRIDCELLS, static_cast<LtWParam>(grid), merge) != 0;
}

bool CLumTreeCtrl::GetItemFormat(LumTreeHandle item, LumTreeBoxFormat& format) const
{
    return SendRecord(LTM_GETITEMFORMAT, item, format) != 0;
}

bool CLumTreeCtrl::SetItemFormat(LumTreeHandle item, LumTreeBoxFormat& format) const
{
    return SendRecord(LTM_SETITEMFORMAT, item, format) != 0;
}

bool CLumTreeCtrl::GetItemEdge(LumTreeHandle item, LtSide side, LumTreeEdgeFormat& edge) const
{
    // The side argument decides the part, so whatever the caller left in edge.part is overwritten.
    // The caller still has to set edge.mask.
    edge.part = EdgePartOf(side);
    return SendRecord(LTM_GETITEMEDGE, item, edge) != 0;
}

bool CLumTreeCtrl::SetItemEdge(LumTreeHandle item, LtSide side, LumTreeEdgeFormat& edge) const
{
    edge.part = EdgePartOf(side);
    return SendRecord(LTM_SETITEMEDGE, item, edge) != 0;
}

bool CLumTreeCtrl::GetItemConnector(LumTreeHandle item, LumTreeConnector& connector) const
{
    return SendRecord(LTM_GETITEMCONNECTOR, item, connector) != 0;
}

bool CLumTreeCtrl::SetItemConnector(LumTreeHandle item, LumTreeConnector& connector) const
{
    return SendRecord(LTM_SETITEMCONNECTOR, item, connector) != 0;
}

// Takes the record by value so that the mask can be stamped on a private copy; a mask already in
// the caller's record has no effect.
bool CLumTreeCtrl::SetAttrs(std::uint32_t mask, LumTreeChartAttrs attrs) const
{
    attrs.mask = mask;
    return SendRecord(LTM_SETCHARTATTRS, 0, attrs) != 0;
}

// Returns the record whatever the control replied, so a caller reads only the fields it named in
// the mask.
LumTreeChartAttrs CLumTreeCtrl::GetAttrs(std::uint32_t mask) const
{
    LumTreeChartAttrs attrs;
    attrs.mask = mask;
    SendRecord(LTM_GETCHARTATTRS, 0, attrs);
    return attrs;
}

bool CLumTreeCtrl::GetChartFlag() const
{
    // Only the exact value 1 counts as set; any other number reads as false.
    return GetAttrs(LTCA::NETWORK).network == 1;
}

bool CLumTreeCtrl::SetChartFlag(bool network) const
{
    LumTreeChartAttrs attrs;
    // The remaining fields keep their constructed values, which do no harm because the mask names
    // NETWORK alone.
    attrs.network = network ? 1 : 0;
    return SetAttrs(LTCA::NETWORK, attrs);
}

bool CLumTreeCtrl::GetPageDisplay() const
{
    return GetAttrs(LTCA::PAGEDISPLAY).pageDisplay == 1;
}

bool CLumTreeCtrl::SetPageDisplay(bool shown) const
{
    LumTreeChartAttrs attrs;
    attrs.pageDisplay = shown ? 1 : 0;
    return SetAttrs(LTCA::PAGEDISPLAY, attrs);
}

// Writes both outputs on each call, unlike GetItemLayout, which leaves its outputs alone when the
// message fails.
bool CLumTreeCtrl::GetChartSpacing(int& horizontal, int& vertical) const
{
    LumTreeChartAttrs attrs = GetAttrs(LTCA::SPACING);
    horizontal = attrs.hSpacing;
    vertical = attrs.vSpacing;
    return true;
}

bool CLumTreeCtrl::SetChartSpacing(int horizontal, int vertical) const
{
    LumTreeChartAttrs attrs;
    attrs.hSpacing = horizontal;
    attrs.vSpacing = vertical;
    return SetAttrs(LTCA::SPACING, attrs);
}

LtColor CLumTreeCtrl::GetChartBackground() const
{
    return GetAttrs(LTCA::BACKGROUND).background;
}

bool CLumTreeCtrl::SetChartAttr(LtColor background) const
{
    LumTreeChartAttrs attrs;
    attrs.background = background;
    return SetAttrs(LTCA::BACKGROUND, attrs);
}

int CLumTreeCtrl::GetChartValue() const
{
    return GetAttrs(LTCA::VALUE).value;
}

bool CLumTreeCtrl::SetChartValue(int value) const
{
    LumTreeChartAttrs attrs;
    attrs.value = value;
    return SetAttrs(LTCA::VALUE, attrs);
}

// Sends the record under the ALL mask, so fields the caller did not fill in are sent too. To
// change a single attribute, use its own setter.
bool CLumTreeCtrl::SetChartAttrs(const LumTreeChartAttrs& attrs) const
{
    return SetAttrs(LTCA::ALL, attrs);
}

bool CLumTreeCtrl::SetItemLayout(int firstWidth, int firstHeight, int pageWidth, int pageHeight,
                                 int lastWidth, int lastHeight, int hPlacement, int vPlacement, int adjust,
                                 LtColor breakColor, int lineSetting, int lastValue) const
{
    LumTreePageLayout layout;
    // GEOMETRY covers the twelve values below. The page image flag travels under its own mask in
    // SetPageImageFlag, so setting one leaves the other out of the request.
    layout.mask = LTPL::GEOMETRY;
    layout.firstWidth = firstWidth;
    layout.firstHeight = firstHeight;
    layout.pageWidth = pageWidth;
    layout.pageHeight = pageHeight;
    layout.lastWidth = lastWidth;
    layout.lastHeight = lastHeight;
    layout.hPlacement = hPlacement;
    layout.vPlacement = vPlacement;
    layout.adjust = adjust;
    layout.breakColor = breakColor;
    layout.lineSetting = lineSetting;
    layout.lastValue = lastValue;
    return SendRecord(LTM_SETPAGELAYOUT, 0, layout) != 0;
}

// Any output pointer may be null when the caller does not want that value. On failure none of them
// is written.
bool CLumTreeCtrl::GetItemLayout(int* firstWidth, int* firstHeight, int* pageWidth, int* pageHeight,
                                 int* lastWidth, int* lastHeight, int* hPlacement, int* vPlacement,
                                 int* adjust, LtColor* breakColor, int* lineSetting, int* lastValue) const
{
    LumTreePageLayout layout;
    layout.mask = LTPL::GEOMETRY;
    if (SendRecord(LTM_GETPAGELAYOUT, 0, layout) == 0)
        return false;
    // The table copies the layout's values when it is built, so it has to come after the message
    // has filled the record.
    const std::pair<int*, int> outputs[] = {
        {firstWidth, layout.firstWidth}, {firstHeight, layout.firstHeight}, {pageWidth, layout.pageWidth},
        {pageHeight, layout.pageHeight}, {lastWidth, layout.lastWidth},     {lastHeight, layout.lastHeight},
        {hPlacement, layout.hPlacement}, {vPlacement, layout.vPlacement},   {adjust, layout.adjust},
        {breakColor, layout.breakColor}, {lineSetting, layout.lineSetting}, {lastValue, layout.lastValue},
    };
    for (const auto& [out, value] : outputs)
        if (out != nullptr)
            *out = value;
    return true;
}

bool CLumTreeCtrl::SetPageImageFlag(int flag) const
{
    LumTreePageLayout layout;
    layout.mask = LTPL::PAGEIMAGE;
    layout.pageImage = flag;
    return SendRecord(LTM_SETPAGELAYOUT, 0, layout) != 0;
}

namespace {

// The result points into the two vectors and owns nothing. They must outlive it and must not be
// resized while it is in use. An empty vector gives a count of 0.
LumTreeArrays ArraysOf(std::vector<std::int32_t>& rows, std::vector<std::int32_t>& columns)
{
    return {static_cast<std::int32_t>(rows.size()), static_cast<std::int32_t>(columns.size()), rows.data(),
            columns.data()};
}

} // namespace

bool CLumTreeCtrl::SetGridSizes(const std::vector<std::int32_t>& rows,
                                const std::vector<std::int32_t>& columns) const
{
    // The record needs pointers to writable elements, while the caller's vectors are const, so
    // copies are sent.
    std::vector<std::int32_t> r = rows;
    std::vector<std::int32_t> c = columns;
    LumTreeArrays arrays = ArraysOf(r, c);
    return SendRecord(LTM_SETGRIDSIZES, 0, arrays) != 0;
}

// The control writes straight into the caller's vectors, and their sizes on entry are the counts
// it is given. Size them first: with two rows asked for out of 100, 200, 300, the result is 100,
// 200. The vectors themselves never grow or shrink here.
bool CLumTreeCtrl::GetGridSizes(std::vector<std::int32_t>& rows, std::vector<std::int32_t>& columns) const
{
    LumTreeArrays arrays = ArraysOf(rows, columns);
    return SendRecord(LTM_GETGRIDSIZES, 0, arrays) != 0;
}

bool CLumTreeCtrl::UpdateGridSizes(const std::vector<std::int32_t>& rows,
                                   const std::vector<std::int32_t>& columns) const
{
    std::vector<std::int32_t> r = rows;
    std::vector<std::int32_t> c = columns;
    LumTreeArrays arrays = ArraysOf(r, c);
    return SendRecord(LTM_UPDATEGRIDSIZES, 0, arrays) != 0;
}
