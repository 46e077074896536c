/*
 * Changes and reads back the chart's items, styles, formats, lines and page data. A typical setter
 * turns a handle into a slot, refuses one it does not know, takes over the fields named in the
 * record's mask, tells m_chart what has become stale (one box's size, all sizes or only the
 * layout) and calls Changed to ask for a repaint. No layout is computed in these methods; it is
 * brought up to date when something asks for it. A setter that forgets its stale mark would
 * therefore leave old positions on the screen.
 */
#include "lumtree/LumTreeChart.h"

#include "lumtree/FormatFields.h"
#include "lumtree/ItemFields.h"
#include "lumtree/Navigator.h"

#include <QScrollBar>

#include <algorithm>
#include <functional>
#include <memory>

// The item, style and format messages; the window side (zoom, scrolling,
// drawing, geometry, input) is in LumTreeChartView.cpp.

namespace {

// Counts above these are refused as malformed: no chart grid or show-only
// list of the program comes near them.
constexpr int kMaxGridSizes = 1 << 20;
constexpr int kMaxShowOnly = 1 << 24;

} // namespace

const char* const CLumTreeChart::kClassName = "LumTreeChart";

CLumTreeChart::CLumTreeChart(QWidget* parent) : QAbstractScrollArea(parent)
{
    setObjectName(QString::fromLatin1(kClassName));
    setFocusPolicy(Qt::StrongFocus);
    horizontalScrollBar()->setSingleStep(20);
    verticalScrollBar()->setSingleStep(20);
    // The view converts between chart units and client pixels, so it needs the screen's resolution
    // before it is first used.
    m_view.SetDpi(logicalDpiX(), logicalDpiY());
}

CLumTreeChart::~CLumTreeChart() = default;

// Answers the new item's handle, or 0 when the store refuses the parent or the place. Only what
// item.mask names is taken from the record; the rest stays as a new node has it.
LumTreeHandle CLumTreeChart::InsertItem(const LumTreeInsertItem& insert)
{
    int slot = m_chart.items.Insert(insert.parent, insert.insertAfter);
    if (slot < 0)
        return 0;
    // Built once and given to each new item, so that its edge records carry their part codes from
    // the start: Top is side 0 and part 1, Right is side 3 and part 4.
    static const CLtEdges kNumberedEdges = [] {
        CLtEdges edges;
        for (const LtSide side : kLtSides)
            edges.side[SideIndex(side)].part = EdgePartOf(side);
        return edges;
    }();
    m_chart.items.SetEdges(slot, kNumberedEdges);
    CLtNode& node = m_chart.items.Node(slot);
    const LumTreeItem& item = insert.item;
    m_chart.items.SetFields(slot, item, item.mask);
    // A null text pointer leaves the new node's text alone here, while SetItem takes it as an
    // empty text.
    if ((item.mask & LTIF::TEXT) != 0 && item.text != nullptr)
        node.text = *item.text;
    if ((item.mask & LTIF::STATE) != 0)
        m_chart.items.SetState(slot, item.state);
    m_chart.ItemSizeChanged(slot);
    Changed();
    return node.handle;
}

bool CLumTreeChart::DeleteItem(LumTreeHandle item)
{
    // Deleting the root empties the whole store and cannot fail; any other handle must be known to
    // it.
    if (item == LTI_ROOT) {
        m_chart.items.DeleteAll();
    } else if (!m_chart.items.Delete(item)) {
        return false;
    }
    m_chart.LayoutChanged();
    Changed();
    return true;
}

// The caller sets item.item and item.mask, and only the fields named there are filled. The text
// goes into the caller's own string, so a null pointer there just skips it.
bool CLumTreeChart::GetItem(LumTreeItem& item)
{
    int slot = SlotOf(item.item);
    if (slot < 0)
        return false;
    const CLtNode& node = m_chart.items.Node(slot);
    CopyItemFields(m_chart.items.FieldsOf(slot), item, item.mask);
    if ((item.mask & LTIF::TEXT) != 0 && item.text != nullptr)
        *item.text = node.text;
    if ((item.mask & LTIF::STATE) != 0)
        item.state = m_chart.items.StateOf(slot);
    return true;
}

bool CLumTreeChart::SetItem(const LumTreeItem& item)
{
    int slot = SlotOf(item.item);
    if (slot < 0)
        return false;
    CLtNode& node = m_chart.items.Node(slot);
    // The answer is a set of bits: 1 means the box must be measured again, 2 that the boxes must
    // be laid out again. The text and state steps below add to it.
    int affected = m_chart.items.SetFields(slot, item, item.mask);
    bool textChanged = false;
    if ((item.mask & LTIF::TEXT) != 0) {
        QString text = item.text != nullptr ? *item.text : QString();
        // Setting the same text again costs no measuring.
        if (text != node.text) {
            node.text = text;
            textChanged = true;
        }
    }
    if ((item.mask & LTIF::STATE) != 0 && IsTreeItem(slot)) {
        // SetState may fold or unfold the branch, so the flag is compared before and after; only a
        // real change makes the layout stale.
        bool collapsed = node.collapsed;
        m_chart.items.SetState(slot, item.state);
        if (collapsed != node.collapsed)
            affected |= 2;
    }
    // A new text alone moves the boxes only if it changes the box's size.
    if (textChanged && affected == 0)
        m_chart.ItemContentChanged(slot);
    else if (textChanged)
        affected |= 1;
    // A changed text together with a folded branch gives 1 | 2 = 3, so both steps run; a changed
    // text alone leaves 0 and has been dealt with by ItemContentChanged.
    if ((affected & 1) != 0)
        m_chart.ItemSizeChanged(slot);
    if (affected != 0)
        m_chart.LayoutChanged();
    Changed();
    return true;
}

bool CLumTreeChart::SetFontCount(int count, int textPadding)
{
    m_chart.styles.fonts.SetCount(count, textPadding);
    // Any box may use one of the fonts, so every size is stale, not just one.
    m_chart.AllSizesChanged();
    Changed();
    return true;
}

bool CLumTreeChart::SetFont(int index, const LumTreeLogFont& font)
{
    if (!m_chart.styles.fonts.SetFont(index, font))
        return false;
    m_chart.AllSizesChanged();
    Changed();
    return true;
}

bool CLumTreeChart::SetGridCount(int count)
{
    if (count < 0)
        return false;
    m_chart.styles.SetGridCount(count);
    m_chart.AllSizesChanged();
    Changed();
    return true;
}

// The shared path of the grid setters. The change works on the live grid, so one that returns
// false must leave the grid as it was: nothing is measured again or repainted after a refusal.
bool CLumTreeChart::ChangeGrid(int grid, const std::function<bool(CLtBoxGrid&)>& change)
{
    CLtBoxGrid* g = m_chart.styles.Grid(grid);
    if (g == nullptr || !change(*g))
        return false;
    m_chart.AllSizesChanged();
    Changed();
    return true;
}

bool CLumTreeChart::SetGrid(int grid, const LumTreeGridRecord& record)
{
    return ChangeGrid(grid, [&](CLtBoxGrid& g) {
        // SetSize gives no answer of its own, so the change always counts as accepted.
        g.SetSize(record);
        return true;
    });
}

bool CLumTreeChart::SetGridCell(int grid, const LumTreeCellRecord& cell)
{
    return ChangeGrid(grid, [&](CLtBoxGrid& g) { return g.SetCell(cell); });
}

bool CLumTreeChart::SetGridRow(int grid, const LumTreeRowRecord& row)
{
    return ChangeGrid(grid, [&](CLtBoxGrid& g) { return g.SetRowStretch(row.index, row.stretch != 0); });
}

bool CLumTreeChart::SetGridColumn(int grid, const LumTreeRowRecord& column)
{
    return ChangeGrid(grid, [&](CLtBoxGrid& g) { return g.SetColumnStretch(column.index, column.stretch != 0); });
}

bool CLumTreeChart::MergeGridCells(int grid, const LumTreeMergeRecord& merge)
{
    return ChangeGrid(grid, [&](CLtBoxGrid& g) { return g.Merge(merge); });
}

bool CLumTreeChart::GetItemFormat(LumTreeHandle item, LumTreeBoxFormat& format)
{
    int slot = SlotOf(item);
    if (slot < 0)
        return false;
    CopyBoxFormat(*m_chart.items.Node(slot).format, format, format.mask);
    return true;
}

bool CLumTreeChart::SetItemFormat(LumTreeHandle item, const LumTreeBoxFormat& format)
{
    int slot = SlotOf(item);
    if (slot < 0)
        return false;
    // The format is edited in a copy because other boxes may share the held record; writing
    // through the pointer would restyle them too. SetFormat then gives this slot the format that
    // matches the copy.
    LumTreeBoxFormat kept = *m_chart.items.Node(slot).format;
    if (CopyBoxFormat(format, kept, format.mask)) {
        // Boxes share their formats: an unchanged one is not looked up again.
        m_chart.items.SetFormat(slot, kept);
        m_chart.ItemSizeChanged(slot); // the border's width and shape set the body's size
    }
    Changed();
    return true;
}

bool CLumTreeChart::GetItemEdge(LumTreeHandle item, LumTreeEdgeFormat& edge)
{
    int slot = SlotOf(item);
    // The part is checked before it becomes an index: part 0 would turn into side -1 and read
    // outside the four edges.
    if (slot < 0 || edge.part < EdgePartOf(LtSide::Top) || edge.part > EdgePartOf(LtSide::Right))
        return false;
    CopyEdgeFormat(m_chart.items.Node(slot).edges->side[SideIndex(SideOfEdgePart(edge.part))], edge,
                   edge.mask);
    return true;
}

bool CLumTreeChart::SetItemEdge(LumTreeHandle item, const LumTreeEdgeFormat& edge)
{
    int slot = SlotOf(item);
    if (slot < 0 || edge.part < EdgePartOf(LtSide::Top) || edge.part > EdgePartOf(LtSide::Right))
        return false;
    // Edges are replaced as a whole set of four, so the other three sides are carried over in the
    // copy.
    CLtEdges edges = *m_chart.items.Node(slot).edges;
    if (CopyEdgeFormat(edge, edges.side[SideIndex(SideOfEdgePart(edge.part))], edge.mask)) {
        m_chart.items.SetEdges(slot, edges);
        // An edge ornament stands outside the box, so the layout is stale but the box's own size
        // is not.
        m_chart.LayoutChanged();
    }
    Changed();
    return true;
}

bool CLumTreeChart::GetItemConnector(LumTreeHandle item, LumTreeConnector& connector)
{
    int slot = SlotOf(item);
    if (slot < 0)
        return false;
    CopyConnector(*m_chart.items.Node(slot).connector, connector, connector.mask);
    return true;
}

bool CLumTreeChart::SetItemConnector(LumTreeHandle item, const LumTreeConnector& connector)
{
    int slot = SlotOf(item);
    if (slot < 0)
        return false;
    // Edited in a copy and stored only when a field really differs, as with formats; the layout is
    // stale then, but no box is measured again.
    LumTreeConnector held = *m_chart.items.Node(slot).connector;
    if (CopyConnector(connector, held, connector.mask)) {
        m_chart.items.SetConnector(slot, held);
        m_chart.LayoutChanged();
    }
    Changed();
    return true;
}

LumTreeHandle CLumTreeChart::GetNextItem(int code, LumTreeHandle from)
{
    return NextItem(m_chart, code, from);
}

bool CLumTreeChart::SetProgressMarks(bool show)
{
    m_chart.styles.progressMarks = show;
    // A repaint is enough: the switch marks neither sizes nor layout as stale.
    Changed();
    return true;
}

// Item 0 stands for the whole chart. EXPAND and FOCUS accept it, COLLAPSE and MARK refuse it, and
// an unknown operation changes nothing.
bool CLumTreeChart::Outline(int operation, LumTreeHandle item)
{
    CLtItemStore& items = m_chart.items;
    int slot = SlotOf(item);
    // For item 0 the slot must not be used; each case below tests `any` before it touches a node.
    bool any = item == 0;
    if (!any && !IsTreeItem(slot))
        return false;
    switch (operation) {
    case LTOL::COLLAPSE:
        if (any)
            return false;
        items.Node(slot).collapsed = true;
        break;
    case LTOL::EXPAND:
        // Expanding also brings back what Show only Summary Tasks left out
        // below the box (everything, for item 0).
        if (any) {
            for (int s = items.FirstTopLevel(); s >= 0; s = items.NextPreOrder(s))
                items.Node(s).collapsed = false;
            items.SetShowOnly(nullptr, 0);
        } else {
            items.Node(slot).collapsed = false;
            items.ShowBranch(slot);
        }
        break;
    case LTOL::FOCUS:
        items.focusRoot = any ? 0 : item;
        break;
    case LTOL::MARK:
        if (any)
            return false;
        items.Node(slot).stateBits |= LTIS::OUTLINEMARK;
        // Outline only ever sets this bit; it has no operation that takes the mark off.
        break;
    default:
        return false;
    }
    m_chart.LayoutChanged();
    Changed();
    return true;
}

bool CLumTreeChart::SetShowRoot(bool show)
{
    m_chart.items.showRoot = show;
    m_chart.LayoutChanged();
    Changed();
    return true;
}

bool CLumTreeChart::ShowOnly(int count, const LumTreeHandle* items)
{
    // The count is checked before the list is read, and a null list is accepted only with count 0.
    if (count < 0 || count > kMaxShowOnly || (count > 0 && items == nullptr))
        return false;
    m_chart.items.SetShowOnly(items, count);
    m_chart.LayoutChanged();
    Changed();
    return true;
}

// Keeps at most one size per cell of the box: a second record for the same row and column replaces
// the first, and a new pair is appended.
bool CLumTreeChart::SetItemBox(LumTreeHandle item, const LumTreeItemBox& box)
{
    int slot = SlotOf(item);
    if (!IsTreeItem(slot))
        return false;
    // The list is created on first use, so a box without cell sizes of its own holds only a null
    // pointer.
    std::unique_ptr<std::vector<LumTreeItemBox>>& kept = m_chart.items.Node(slot).cellSizes;
    if (!kept)
        kept = std::make_unique<std::vector<LumTreeItemBox>>();
    std::vector<LumTreeItemBox>& sizes = *kept;
    auto it = std::find_if(sizes.begin(), sizes.end(),
                           [&](const LumTreeItemBox& b) { return b.row == box.row && b.column == box.column; });
    if (it == sizes.end())
        sizes.push_back(box);
    else
        *it = box;
    m_chart.ItemSizeChanged(slot);
    Changed();
    return true;
}

bool CLumTreeChart::GetChartAttrs(LumTreeChartAttrs& attrs) const
{
    CopyChartAttrs(m_chart.styles.attrs, attrs, attrs.mask);
    return true;
}

bool CLumTreeChart::SetChartAttrs(const LumTreeChartAttrs& attrs)
{
    // The layout goes stale only when an attribute really changed; the repaint is asked for either
    // way.
    if (CopyChartAttrs(attrs, m_chart.styles.attrs, attrs.mask))
        m_chart.LayoutChanged();
    Changed();
    return true;
}

bool CLumTreeChart::SetPageLayout(const LumTreePageLayout& layout)
{
    LumTreePageLayout& page = m_chart.styles.page;
    // GEOMETRY copies the whole record, which would also overwrite the page image, so the held
    // image is put back. The image changes only through its own bit: a mask of GEOMETRY alone
    // leaves it as it was, and both bits together take everything.
    if ((layout.mask & LTPL::GEOMETRY) != 0) {
        std::int32_t image = page.pageImage;
        page = layout;
        page.pageImage = image;
    }
    if ((layout.mask & LTPL::PAGEIMAGE) != 0)
        page.pageImage = layout.pageImage;
    // The copy above brought the caller's mask along; the held record is given a fixed one,
    // whichever bits were sent.
    page.mask = LTPL::GEOMETRY;
    m_chart.LayoutChanged();
    Changed();
    return true;
}

bool CLumTreeChart::GetPageLayout(LumTreePageLayout& layout) const
{
    // The caller's image and mask are saved across the copy and come back unchanged; every other
    // field is overwritten, whatever the mask says.
    std::int32_t image = layout.pageImage;
    std::uint32_t mask = layout.mask;
    layout = m_chart.styles.page;
    layout.pageImage = image;
    layout.mask = mask;
    return true;
}

bool CLumTreeChart::Recalc(unsigned flags, const QPaintDevice* device, LumTreeHandle item)
{
    if ((flags & LTRC::SIZES) != 0)
        m_chart.SetMeasureDevice(device);
    // With SIZES the item is ignored and the slot is -1. Without it the device is ignored, and an
    // unknown item also gives a negative slot, so Recalculate has to accept one.
    int slot = (flags & LTRC::SIZES) != 0 ? -1 : SlotOf(item);
    m_chart.Recalculate(flags, slot);
    Changed();
    return true;
}

bool CLumTreeChart::SelectItem(bool select, LumTreeHandle item)
{
    // Item 0 can only be deselected, which clears the whole selection; selecting it has no meaning
    // and is refused.
    if (item == 0) {
        if (select)
            return false;
        m_chart.items.ClearSelection();
    } else {
        int slot = SlotOf(item);
        if (!IsTreeItem(slot))
            return false;
        m_chart.items.Select(slot, select);
    }
    // Selection changes how boxes look and not where they are, so nothing is marked stale.
    viewport()->update();
    return true;
}

bool CLumTreeChart::AddLine(const LumTreeLine& line)
{
    if (!m_chart.lines.Add(line))
        return false;
    m_chart.LayoutChanged();
    Changed();
    return true;
}

bool CLumTreeChart::ClearLines()
{
    m_chart.lines.Clear();
    m_chart.LayoutChanged();
    Changed();
    return true;
}

bool CLumTreeChart::SetGridSizes(const LumTreeArrays& sizes)
{
    // Both counts and pointers are checked before either list is touched, so a refused call leaves
    // the old sizes whole.
    if (sizes.rowCount < 0 || sizes.columnCount < 0 || sizes.rowCount > kMaxGridSizes ||
        sizes.columnCount > kMaxGridSizes || (sizes.rowCount > 0 && sizes.rows == nullptr) ||
        (sizes.columnCount > 0 && sizes.columns == nullptr))
        return false;
    // Both lists are replaced on each call: a count of 0 empties its list rather than keeping the
    // old one.
    m_chart.styles.gridRows.assign(sizes.rows, sizes.rows + sizes.rowCount);
    m_chart.styles.gridColumns.assign(sizes.columns, sizes.columns + sizes.columnCount);
    m_chart.LayoutChanged();
    Changed();
    return true;
}

bool CLumTreeChart::GetGridSizes(LumTreeArrays& sizes) const
{
    if (sizes.rowCount < 0 || sizes.columnCount < 0 || (sizes.rowCount > 0 && sizes.rows == nullptr) ||
        (sizes.columnCount > 0 && sizes.columns == nullptr))
        return false;
    // Fill the caller's arrays up to the counts it gave, never further;
    // entries the control does not hold read as 0.
    auto fill = [](const std::vector<std::int32_t>& held, std::int32_t* out, int count) {
        // With two sizes held and a count of 3, the third entry reads 0.
        for (int i = 0; i < count; ++i)
            out[i] = i < static_cast<int>(held.size()) ? held[static_cast<size_t>(i)] : 0;
    };
    fill(m_chart.styles.gridRows, sizes.rows, sizes.rowCount);
    fill(m_chart.styles.gridColumns, sizes.columns, sizes.columnCount);
    return true;
}

bool CLumTreeChart::UpdateGridSizes(const LumTreeArrays& sizes)
{
    return SetGridSizes(sizes);
}

bool CLumTreeChart::SetItemPos(LumTreeHandle item, const LumTreeItemPos& pos)
{
    int slot = SlotOf(item);
    if (!IsTreeItem(slot))
        return false;
    CLtNode& node = m_chart.items.Node(slot);
    node.placed = pos.placed != 0;
    // An item that is no longer placed goes back to the origin, so no old position lingers in the
    // node.
    node.center = node.placed ? LumTreePoint{pos.x, pos.y} : LumTreePoint{};
    m_chart.LayoutChanged();
    Changed();
    return true;
}
