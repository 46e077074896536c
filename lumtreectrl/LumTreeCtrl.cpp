/*
 * Turns plain method calls into messages for one chart window and turns the answers back into
 * values. A typical call fills a record on the stack, names the fields that count in its mask and
 * passes the record's address through SendRecord to SendMessage, where a missing window gives 0.
 * The tree walks are built from single steps of Next, so they keep no state between calls and read
 * the tree as it stands. Until Create has run or a window has been wrapped, the calls end in their
 * refusal values.
 */
#include "lumtreectrl/LumTreeCtrl.h"

#include "lumtree/LumTreeChart.h"
#include "lumtree/PellorEntry.h"

// Items, tree walks, outline, geometry, zoom and layout; the styles and
// attributes are in LumTreeCtrlStyles.cpp, drawing in LumTreeCtrlDraw.cpp.

CLumTreeCtrl::~CLumTreeCtrl()
{
    // A wrapped window is left to its owner. An owned one may already be gone with its Qt parent;
    // the QPointer is then null and the delete does nothing.
    if (m_owned)
        delete m_window.data();
}

bool CLumTreeCtrl::Create(QWidget* parent)
{
    PellorEntry();
    // A repeated Create replaces the window it owns, and handles obtained from the old one must
    // not be used again. A wrapped window is only let go, not deleted, and from here on the
    // wrapper owns what it points to.
    if (m_owned)
        delete m_window.data();
    m_window = new CLumTreeChart(parent);
    m_owned = true;
    return !m_window.isNull();
}

LtResult CLumTreeCtrl::SendMessage(unsigned message, LtWParam wParam, LtLParam lParam) const
{
    // The 0 for a missing window reads as a refusal in the methods that compare the result with 0,
    // so they need no window test of their own.
    return m_window.isNull() ? 0 : m_window->SendMessage(message, wParam, lParam);
}

LumTreeHandle CLumTreeCtrl::InsertItem(std::uint32_t mask, const QString& text, int data,
                                       LumTreeHandle parent, LumTreeHandle after, int custom1, int custom2,
                                       int kind, int textValue1, int textValue2, int collate) const
{
    LumTreeItem fields;
    fields.mask = mask;
    // The record takes a pointer to a changeable string, so it gets the address of a local copy
    // and not of the caller's const text.
    QString copy = text;
    fields.text = &copy;
    fields.data = data;
    fields.heightGroup = custom1;
    fields.widthGroup = custom2;
    fields.boxKind = kind;
    fields.textValue1 = textValue1;
    fields.textValue2 = textValue2;
    fields.collate = collate;
    return InsertItem(fields, parent, after);
}

LumTreeHandle CLumTreeCtrl::InsertItem(const LumTreeItem& fields, LumTreeHandle parent,
                                       LumTreeHandle after) const
{
    // A null text becomes an empty string, so the record sent carries a valid pointer in either
    // case. The caller's record stays unchanged, and the copy lives until the message has
    // returned.
    QString copy = fields.text != nullptr ? *fields.text : QString();
    LumTreeInsertItem insert;
    insert.parent = parent;
    insert.insertAfter = after;
    insert.item = fields;
    insert.item.text = &copy;
    return static_cast<LumTreeHandle>(SendRecord(LTM_INSERTITEM, 0, insert));
}

bool CLumTreeCtrl::DeleteAllItems() const
{
    return SendMessage(LTM_DELETEITEM, 0, static_cast<LtLParam>(LTI_ROOT)) != 0;
}

int CLumTreeCtrl::GetItemData(LumTreeHandle item) const
{
    LumTreeItem record;
    record.item = item;
    record.mask = LTIF::DATA;
    // Index 0 is a real answer, so a refusal has to be told apart by -1.
    return GetItem(record) ? record.data : -1;
}

QString CLumTreeCtrl::GetItemText(LumTreeHandle item) const
{
    QString text;
    LumTreeItem record;
    record.item = item;
    record.mask = LTIF::TEXT;
    // The control answers through this pointer into the local string, which is then returned by
    // value and does not depend on the item afterwards.
    record.text = &text;
    return GetItem(record) ? text : QString();
}

std::int32_t CLumTreeCtrl::ItemState(LumTreeHandle item) const
{
    LumTreeItem record;
    record.item = item;
    record.mask = LTIF::STATE;
    // A refusal gives no state bits, so IsItemExpanded, IsItemMarked and IsItemSelected all answer
    // false for it.
    return GetItem(record) ? record.state : 0;
}

int CLumTreeCtrl::GetItemAttr512(LumTreeHandle item) const
{
    LumTreeItem record;
    record.item = item;
    record.mask = LTIF::BOXKIND;
    return GetItem(record) ? record.boxKind : 0;
}

bool CLumTreeCtrl::SetItemText(LumTreeHandle item, const QString& text) const
{
    QString copy = text;
    LumTreeItem record;
    record.item = item;
    record.mask = LTIF::TEXT;
    record.text = &copy;
    return SetItem(record);
}

bool CLumTreeCtrl::SetItemTextEx(LumTreeHandle item, const QString& text, int textValue1,
                                 int textValue2) const
{
    QString copy = text;
    LumTreeItem record;
    record.item = item;
    // The three fields travel under one combined mask, so the text and its two values are set by a
    // single message.
    record.mask = LTIF::TEXT | LTIF::TEXTVALUE1 | LTIF::TEXTVALUE2;
    record.text = &copy;
    record.textValue1 = textValue1;
    record.textValue2 = textValue2;
    return SetItem(record);
}

bool CLumTreeCtrl::SetItemAttr(LumTreeHandle item, std::uint32_t mask, int value) const
{
    // Pairs each mask with the record field it stands for, through a pointer to member. A new
    // integer attribute needs just one more row here.
    static const struct
    {
        std::uint32_t mask;
        std::int32_t LumTreeItem::*field;
    } kAttrs[] = {
        {LTIF::SUMMARYALIGN, &LumTreeItem::summaryAlign},
        {LTIF::ALIGNMODE, &LumTreeItem::alignMode},
        {LTIF::STEM, &LumTreeItem::stem},
        {LTIF::DROP, &LumTreeItem::drop},
        {LTIF::SIBLINGOFFSET, &LumTreeItem::siblingOffset},
        {LTIF::LEVELOFFSET, &LumTreeItem::levelOffset},
        {LTIF::CONNECTORALIGN, &LumTreeItem::connectorAlign},
        {LTIF::BOXKIND, &LumTreeItem::boxKind},
        {LTIF::ARRANGEMENT, &LumTreeItem::arrangement},
        {LTIF::COLLATE, &LumTreeItem::collate},
    };
    for (const auto& attr : kAttrs) {
        // The mask is compared as a whole and not bit by bit: LTIF::STEM with value 5 sends a
        // record whose stem is 5, while a mask without a row of its own sends nothing and returns
        // false.
        if (attr.mask != mask)
            continue;
        LumTreeItem record;
        record.item = item;
        record.mask = mask;
        record.*attr.field = value;
        return SetItem(record);
    }
    return false;
}

bool CLumTreeCtrl::SetItemCustom(LumTreeHandle item, int custom1, int custom2) const
{
    LumTreeItem record;
    record.item = item;
    record.mask = LTIF::HEIGHTGROUP | LTIF::WIDTHGROUP;
    record.heightGroup = custom1;
    record.widthGroup = custom2;
    return SetItem(record);
}

bool CLumTreeCtrl::SetGridItem(const QString& text, int kind, LtColor value, int mode) const
{
    // The grid item is looked up on each call, so no handle to it is kept that could go stale.
    LumTreeHandle grid = Next(LTGN::CHARTGRID, 0);
    QString copy = text;
    LumTreeItem record;
    record.item = grid;
    record.mask = LTIF::TEXT | LTIF::BOXKIND | LTIF::COLLATE;
    record.text = &copy;
    record.boxKind = kind;
    record.collate = mode;
    // Text, kind and mode go first and the fill follows in a second message. If the first is
    // refused the fill is not tried; if the second is refused, the first change stays.
    if (!SetItem(record))
        return false;
    LumTreeBoxFormat format;
    format.mask = LTBF::FILL;
    format.fill = value;
    return SetItemFormat(grid, format);
}

LumTreeHandle CLumTreeCtrl::Next(int code, LumTreeHandle item) const
{
    return static_cast<LumTreeHandle>(SendMessage(LTM_GETNEXTITEM, static_cast<LtWParam>(code), item));
}

LumTreeHandle CLumTreeCtrl::GetNextItem(int code, LumTreeHandle item) const
{
    return Next(code, item);
}

LumTreeHandle CLumTreeCtrl::GetNextItem(LumTreeHandle item) const
{
    // For A with children B and C, and D the next sibling of A, repeated calls from A give B, C, D
    // and then 0.
    if (LumTreeHandle child = Next(LTGN::FIRSTCHILD, item))
        return child;
    return GetNextItemSkipChildren(item);
}

LumTreeHandle CLumTreeCtrl::GetNextItemSkipChildren(LumTreeHandle item) const
{
    // Climbs until some level has a next sibling: from C, the last child of A, it finds none,
    // moves up to A and returns A's sibling D. Item 0 ends the loop at once and gives 0.
    for (LumTreeHandle at = item; at != 0; at = Next(LTGN::PARENT, at))
        if (LumTreeHandle sibling = Next(LTGN::NEXTSIBLING, at))
            return sibling;
    return 0;
}

LumTreeHandle CLumTreeCtrl::GetLastItem() const
{
    // Follows the display order to its end, one message per step, and gives 0 when nothing is
    // displayed. Avoid calling it inside a loop over the items.
    LumTreeHandle last = Next(LTGN::FIRSTDISPLAY, 0);
    for (LumTreeHandle at = last; at != 0; at = Next(LTGN::NEXTDISPLAY, at))
        last = at;
    return last;
}

bool CLumTreeCtrl::IsDescendantOf(LumTreeHandle item, LumTreeHandle ancestor) const
{
    if (ancestor == 0)
        return false;
    // The walk starts at the parent, so an item is not its own descendant.
    for (LumTreeHandle at = Next(LTGN::PARENT, item); at != 0; at = Next(LTGN::PARENT, at))
        if (at == ancestor)
            return true;
    return false;
}

bool CLumTreeCtrl::HaveSameParent(LumTreeHandle a, LumTreeHandle b) const
{
    LumTreeHandle parent = Next(LTGN::PARENT, a);
    // Two items without a parent both yield 0, and that does not count as a shared parent.
    return parent != 0 && parent == Next(LTGN::PARENT, b);
}

bool CLumTreeCtrl::SetCurrent(LumTreeHandle item, bool repeated) const
{
    return SendMessage(LTM_SETCURRENT, repeated ? 1 : 0, item) != 0;
}

bool CLumTreeCtrl::SelectItem(LumTreeHandle item, bool select) const
{
    // With item 0 and select false this is the same message that ClearSelection sends.
    return SendMessage(LTM_SELECTITEM, select ? 1 : 0, item) != 0;
}

bool CLumTreeCtrl::ShowOnly(const std::vector<LumTreeHandle>& items) const
{
    // The count goes in wParam and the address of the first handle in lParam; the vector must stay
    // unchanged until the message returns.
    return SendMessage(LTM_SHOWONLY, items.size(), reinterpret_cast<LtLParam>(items.data())) != 0;
}

bool CLumTreeCtrl::RedrawItem(LumTreeHandle item, int how) const
{
    return SendMessage(LTM_REDRAWITEM, static_cast<LtWParam>(how), item) != 0;
}

std::vector<LumTreeHandle> CLumTreeCtrl::ItemsInClientRect(const QRect& client, int margin) const
{
    // Calls the window directly instead of sending a message, so the window test in SendMessage
    // does not cover it and is made here.
    return m_window ? m_window->ItemsInClientRect(client, margin) : std::vector<LumTreeHandle>();
}

bool CLumTreeCtrl::GetPartRect(LumTreeHandle item, int part, LumTreeRect& rect) const
{
    LumTreePartRect record;
    // The left field carries the item handle in and the rectangle's left edge out. A separate
    // record keeps the caller's rect untouched on a refusal.
    record.left = static_cast<std::int32_t>(item);
    if (SendRecord(LTM_GETPARTRECT, static_cast<LtWParam>(static_cast<std::intptr_t>(part)), record) == 0)
        return false;
    rect = {record.left, record.top, record.right, record.bottom};
    return true;
}

bool CLumTreeCtrl::GetFrameRect(LumTreeHandle item, LumTreeRect& rect) const
{
    // The item takes lParam here, so the rectangle's address goes in wParam, the reverse of
    // SendRecord. The frame and item box messages below do the same.
    return SendMessage(LTM_GETFRAMERECT, reinterpret_cast<LtWParam>(&rect), item) != 0;
}

bool CLumTreeCtrl::AdjustFrameRect(LumTreeHandle item, LumTreeRect& rect) const
{
    return SendMessage(LTM_ADJUSTFRAMERECT, reinterpret_cast<LtWParam>(&rect), item) != 0;
}

bool CLumTreeCtrl::GrowFrame(LumTreeHandle item, int addedWidth, int addedHeight,
                             const LumTreeRect& frame) const
{
    LumTreeFrameGrowth growth{addedWidth, addedHeight, frame};
    return SendMessage(LTM_GROWFRAME, reinterpret_cast<LtWParam>(&growth), item) != 0;
}

bool CLumTreeCtrl::SetItemBox(LumTreeHandle item, int row, int column, const LumTreeRect& rect) const
{
    LumTreeItemBox box{row, column, rect};
    return SendMessage(LTM_SETITEMBOX, reinterpret_cast<LtWParam>(&box), item) != 0;
}

bool CLumTreeCtrl::GetItemBox(LumTreeHandle item, int row, int column, LumTreeRect& rect) const
{
    // Row and column go in and the rectangle comes back in the same record; it is copied out only
    // on success.
    LumTreeItemBox box{row, column, {}};
    if (SendMessage(LTM_GETITEMBOX, reinterpret_cast<LtWParam>(&box), item) == 0)
        return false;
    rect = box.rect;
    return true;
}

bool CLumTreeCtrl::SetZoom(int mode, int percent) const
{
    return SendMessage(LTM_SETZOOM, static_cast<LtWParam>(mode), percent) != 0;
}

bool CLumTreeCtrl::Scroll(int virtualKey, bool doScroll) const
{
    return SendMessage(LTM_SCROLL, static_cast<LtWParam>(virtualKey), doScroll ? 1 : 0) != 0;
}

bool CLumTreeCtrl::RestoreViewState(LumTreeViewState& state) const
{
    return SendRecord(LTM_RESTOREVIEWSTATE, 0, state) != 0;
}

bool CLumTreeCtrl::SetOrientation(int orientation) const
{
    return SendMessage(LTM_SETORIENTATION, static_cast<LtWParam>(orientation)) != 0;
}

bool CLumTreeCtrl::Recalculate(unsigned flags, LumTreeHandle item) const
{
    // With the sizes bit lParam is a device (here the screen) and every box
    // is measured, so an item handle is never sent where a device is read.
    if ((flags & LTRC::SIZES) != 0)
        return SendMessage(LTM_RECALC, flags, 0) != 0;
    return SendMessage(LTM_RECALC, flags, item) != 0;
}

bool CLumTreeCtrl::SetMeasureDevice(const QPaintDevice* device) const
{
    // Sends the sizes bit alone. A null device gives the same message as Recalculate(LTRC::SIZES).
    return SendMessage(LTM_RECALC, LTRC::SIZES, reinterpret_cast<LtLParam>(device)) != 0;
}

bool CLumTreeCtrl::SetItemPos(LumTreeHandle item, int x, int y, bool placed) const
{
    // When placed is false the coordinates are sent as zeros, so leftover values of x and y do not
    // reach the control.
    LumTreeItemPos pos{placed ? x : 0, placed ? y : 0, placed ? 1 : 0};
    return SendRecord(LTM_SETITEMPOS, item, pos) != 0;
}
