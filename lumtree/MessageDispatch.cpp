/*
 * Turns a numbered message with two untyped parameters into a call of one typed CLumTreeChart
 * method and packs the method's result into an LtResult. SendMessage looks the number up in a
 * CHandlerIndex, which is filled from kMessages once. The handler it finds unpacks the parameters:
 * With and WithW for records, Int for codes and counts, HandleFromParam for items. No chart state
 * is kept here; the index is shared by the charts and only read once built. An unknown number, a
 * record that With or WithW finds null, and a method that returns false are all answered with 0.
 */
#include "lumtree/LumTreeChart.h"

#include <QtGlobal>

#include <algorithm>
#include <array>

// The message table: each message number with the typed method that
// answers it. A pointer parameter that is null makes the message fail (0).

namespace {

using Handler = LtResult (*)(CLumTreeChart&, LtWParam, LtLParam);

struct Entry {
    unsigned message;
    Handler handler;
};

// Reads lParam as a pointer with no check of what it points to, so T must be the record type that
// senders of the message pass.
template <class T>
T* Ptr(LtLParam value)
{
    return reinterpret_cast<T*>(value);
}

template <class T>
T* PtrW(LtWParam value)
{
    return reinterpret_cast<T*>(value);
}

// Packs a yes or no answer. False gives the same 0 as an unknown message, so a sender cannot tell
// the two apart.
LtResult B(bool value)
{
    return value ? 1 : 0;
}

// Goes through the signed pointer-sized type before narrowing, so a negative number sent in wParam
// keeps its sign: -1 widened to all one bits comes back as -1. Bits beyond the width of int are
// dropped.
int Int(LtWParam value)
{
    return static_cast<int>(static_cast<std::intptr_t>(value));
}

// Calls `f` with the record lParam points to; 0 when it is null.
template <class T, class F>
LtResult With(LtLParam lParam, F f)
{
    T* record = Ptr<T>(lParam);
    // The method gets the sender's own record by reference, not a copy, so whatever it writes
    // there is in the sender's hands when the message returns.
    return record == nullptr ? 0 : f(*record);
}

// With for the messages that carry their record in wParam because lParam holds the item handle.
template <class T, class F>
LtResult WithW(LtWParam wParam, F f)
{
    T* record = PtrW<T>(wParam);
    return record == nullptr ? 0 : f(*record);
}

// Rows may stand in any order, but their numbers must differ: the index stores by number, so a
// later row would replace an earlier one. The outer lambdas capture nothing, which lets them
// convert to the plain function pointer Handler. The inner ones capture by reference, which holds
// because With and WithW run them before returning.
const Entry kMessages[] = {
    {LTM_DRAW,
     [](CLumTreeChart& c, LtWParam, LtLParam l) {
         return With<LumTreeDrawInfo>(l, [&](LumTreeDrawInfo& r) { return B(c.Draw(r)); });
     }},
    {LTM_GETCHARTRECT,
     [](CLumTreeChart& c, LtWParam, LtLParam l) {
         return With<LumTreeRect>(l, [&](LumTreeRect& r) { return B(c.GetChartRect(r)); });
     }},
    {LTM_GETUNITS, [](CLumTreeChart& c, LtWParam, LtLParam) { return LtResult(c.GetUnits()); }},
    {LTM_SETORIENTATION, [](CLumTreeChart& c, LtWParam w, LtLParam) { return B(c.SetOrientation(Int(w))); }},
    {LTM_GETZOOM, [](CLumTreeChart& c, LtWParam, LtLParam) { return LtResult(c.GetZoom()); }},
    {LTM_GETZOOMMODE, [](CLumTreeChart& c, LtWParam, LtLParam) { return LtResult(c.GetZoomMode()); }},
    {LTM_SETZOOM,
     [](CLumTreeChart& c, LtWParam w, LtLParam l) { return B(c.SetZoom(Int(w), static_cast<int>(l))); }},
    {LTM_INSERTITEM,
     [](CLumTreeChart& c, LtWParam, LtLParam l) {
         // The result of InsertItem is passed on whole; B would squeeze it to 0 or 1.
         return With<LumTreeInsertItem>(l, [&](LumTreeInsertItem& r) { return LtResult(c.InsertItem(r)); });
     }},
    {LTM_RESERVEITEMS,
     [](CLumTreeChart& c, LtWParam w, LtLParam) {
         c.ReserveItems(Int(w));
         // Answers 1 in every case, as ReserveItems is called without looking at a result.
         return LtResult(1);
     }},
    {LTM_DELETEITEM, [](CLumTreeChart& c, LtWParam, LtLParam l) { return B(c.DeleteItem(HandleFromParam(l))); }},
    {LTM_GETITEM,
     [](CLumTreeChart& c, LtWParam, LtLParam l) {
         return With<LumTreeItem>(l, [&](LumTreeItem& r) { return B(c.GetItem(r)); });
     }},
    {LTM_SETITEM,
     [](CLumTreeChart& c, LtWParam, LtLParam l) {
         return With<LumTreeItem>(l, [&](LumTreeItem& r) { return B(c.SetItem(r)); });
     }},
    {LTM_SETFONTCOUNT,
     [](CLumTreeChart& c, LtWParam w, LtLParam l) { return B(c.SetFontCount(Int(w), static_cast<int>(l))); }},
    {LTM_SETFONT,
     [](CLumTreeChart& c, LtWParam w, LtLParam l) {
         return With<LumTreeLogFont>(l, [&](LumTreeLogFont& r) { return B(c.SetFont(Int(w), r)); });
     }},
    {LTM_SETGRIDCOUNT, [](CLumTreeChart& c, LtWParam w, LtLParam) { return B(c.SetGridCount(Int(w))); }},
    {LTM_SETGRID,
     [](CLumTreeChart& c, LtWParam w, LtLParam l) {
         // The grid number comes in wParam and goes on as sent, with no range check here; the
         // cell, row, column and merge messages below work the same way.
         return With<LumTreeGridRecord>(l, [&](LumTreeGridRecord& r) { return B(c.SetGrid(Int(w), r)); });
     }},
    {LTM_SETGRIDCELL,
     [](CLumTreeChart& c, LtWParam w, LtLParam l) {
         return With<LumTreeCellRecord>(l, [&](LumTreeCellRecord& r) { return B(c.SetGridCell(Int(w), r)); });
     }},
    {LTM_SETGRIDROW,
     [](CLumTreeChart& c, LtWParam w, LtLParam l) {
         return With<LumTreeRowRecord>(l, [&](LumTreeRowRecord& r) { return B(c.SetGridRow(Int(w), r)); });
     }},
    {LTM_SETGRIDCOLUMN,
     [](CLumTreeChart& c, LtWParam w, LtLParam l) {
         return With<LumTreeRowRecord>(l, [&](LumTreeRowRecord& r) { return B(c.SetGridColumn(Int(w), r)); });
     }},
    {LTM_MERGEGRIDCELLS,
     [](CLumTreeChart& c, LtWParam w, LtLParam l) {
         return With<LumTreeMergeRecord>(l, [&](LumTreeMergeRecord& r) { return B(c.MergeGridCells(Int(w), r)); });
     }},
    {LTM_GETITEMFORMAT,
     [](CLumTreeChart& c, LtWParam w, LtLParam l) {
         // The record takes up lParam, so the item handle comes in wParam and is cast to the type
         // HandleFromParam is given elsewhere. The format, edge and connector messages below
         // follow this order.
         return With<LumTreeBoxFormat>(l, [&](LumTreeBoxFormat& r) { return B(c.GetItemFormat(HandleFromParam(LtLParam(w)), r)); });
     }},
    {LTM_SETITEMFORMAT,
     [](CLumTreeChart& c, LtWParam w, LtLParam l) {
         return With<LumTreeBoxFormat>(l, [&](LumTreeBoxFormat& r) { return B(c.SetItemFormat(HandleFromParam(LtLParam(w)), r)); });
     }},
    {LTM_GETITEMEDGE,
     [](CLumTreeChart& c, LtWParam w, LtLParam l) {
         return With<LumTreeEdgeFormat>(l, [&](LumTreeEdgeFormat& r) { return B(c.GetItemEdge(HandleFromParam(LtLParam(w)), r)); });
     }},
    {LTM_SETITEMEDGE,
     [](CLumTreeChart& c, LtWParam w, LtLParam l) {
         return With<LumTreeEdgeFormat>(l, [&](LumTreeEdgeFormat& r) { return B(c.SetItemEdge(HandleFromParam(LtLParam(w)), r)); });
     }},
    {LTM_GETITEMCONNECTOR,
     [](CLumTreeChart& c, LtWParam w, LtLParam l) {
         return With<LumTreeConnector>(l, [&](LumTreeConnector& r) { return B(c.GetItemConnector(HandleFromParam(LtLParam(w)), r)); });
     }},
    {LTM_SETITEMCONNECTOR,
     [](CLumTreeChart& c, LtWParam w, LtLParam l) {
         return With<LumTreeConnector>(l, [&](LumTreeConnector& r) { return B(c.SetItemConnector(HandleFromParam(LtLParam(w)), r)); });
     }},
    {LTM_GETNEXTITEM,
     [](CLumTreeChart& c, LtWParam w, LtLParam l) { return LtResult(c.GetNextItem(Int(w), HandleFromParam(l))); }},
    {LTM_HITTEST,
     [](CLumTreeChart& c, LtWParam, LtLParam l) {
         return With<LumTreeHitTest>(l, [&](LumTreeHitTest& r) { return B(c.HitTest(r)); });
     }},
    {LTM_GETPROGRESSMARKS, [](CLumTreeChart& c, LtWParam, LtLParam) { return B(c.GetProgressMarks()); }},
    {LTM_SETPROGRESSMARKS, [](CLumTreeChart& c, LtWParam w, LtLParam) { return B(c.SetProgressMarks(w != 0)); }},
    {LTM_OUTLINE, [](CLumTreeChart& c, LtWParam w, LtLParam l) { return B(c.Outline(Int(w), HandleFromParam(l))); }},
    {LTM_GETPARTRECT,
     [](CLumTreeChart& c, LtWParam w, LtLParam l) {
         return With<LumTreePartRect>(l, [&](LumTreePartRect& r) { return B(c.GetPartRect(Int(w), r)); });
     }},
    {LTM_ENSUREVISIBLE, [](CLumTreeChart& c, LtWParam, LtLParam l) { return B(c.EnsureVisible(HandleFromParam(l))); }},
    {LTM_SETCURRENT,
     [](CLumTreeChart& c, LtWParam w, LtLParam l) { return B(c.SetCurrent(HandleFromParam(l), w != 0)); }},
    {LTM_GETSHOWROOT, [](CLumTreeChart& c, LtWParam, LtLParam) { return B(c.GetShowRoot()); }},
    {LTM_SETSHOWROOT, [](CLumTreeChart& c, LtWParam w, LtLParam) { return B(c.SetShowRoot(w != 0)); }},
    {LTM_REDRAWITEM,
     [](CLumTreeChart& c, LtWParam w, LtLParam l) { return B(c.RedrawItem(Int(w), HandleFromParam(l))); }},
    {LTM_SCROLL, [](CLumTreeChart& c, LtWParam w, LtLParam l) { return B(c.Scroll(Int(w), l != 0)); }},
    {LTM_SHOWONLY,
     [](CLumTreeChart& c, LtWParam w, LtLParam l) { return B(c.ShowOnly(Int(w), Ptr<const LumTreeHandle>(l))); }},
    {LTM_GETFRAMERECT,
     [](CLumTreeChart& c, LtWParam w, LtLParam l) {
         // From here to LTM_GETITEMBOX the places are swapped: the handle is in lParam and the
         // record in wParam. A sender that mixes up the two orders would have a handle read as a
         // pointer.
         return WithW<LumTreeRect>(w, [&](LumTreeRect& r) { return B(c.GetFrameRect(HandleFromParam(l), r)); });
     }},
    {LTM_ADJUSTFRAMERECT,
     [](CLumTreeChart& c, LtWParam w, LtLParam l) {
         return WithW<LumTreeRect>(w, [&](LumTreeRect& r) { return B(c.AdjustFrameRect(HandleFromParam(l), r)); });
     }},
    {LTM_GROWFRAME,
     [](CLumTreeChart& c, LtWParam w, LtLParam l) {
         return WithW<LumTreeFrameGrowth>(w, [&](LumTreeFrameGrowth& r) { return B(c.GrowFrame(HandleFromParam(l), r)); });
     }},
    {LTM_SETITEMBOX,
     [](CLumTreeChart& c, LtWParam w, LtLParam l) {
         return WithW<LumTreeItemBox>(w, [&](LumTreeItemBox& r) { return B(c.SetItemBox(HandleFromParam(l), r)); });
     }},
    {LTM_GETITEMBOX,
     [](CLumTreeChart& c, LtWParam w, LtLParam l) {
         return WithW<LumTreeItemBox>(w, [&](LumTreeItemBox& r) { return B(c.GetItemBox(HandleFromParam(l), r)); });
     }},
    {LTM_GETCHARTATTRS,
     [](CLumTreeChart& c, LtWParam, LtLParam l) {
         return With<LumTreeChartAttrs>(l, [&](LumTreeChartAttrs& r) { return B(c.GetChartAttrs(r)); });
     }},
    {LTM_SETCHARTATTRS,
     [](CLumTreeChart& c, LtWParam, LtLParam l) {
         return With<LumTreeChartAttrs>(l, [&](LumTreeChartAttrs& r) { return B(c.SetChartAttrs(r)); });
     }},
    {LTM_SETPAGELAYOUT,
     [](CLumTreeChart& c, LtWParam, LtLParam l) {
         return With<LumTreePageLayout>(l, [&](LumTreePageLayout& r) { return B(c.SetPageLayout(r)); });
     }},
    {LTM_GETPAGELAYOUT,
     [](CLumTreeChart& c, LtWParam, LtLParam l) {
         return With<LumTreePageLayout>(l, [&](LumTreePageLayout& r) { return B(c.GetPageLayout(r)); });
     }},
    {LTM_RECALC,
     [](CLumTreeChart& c, LtWParam w, LtLParam l) {
         // With the sizes bit lParam is the measuring device, else the one item.
         auto flags = static_cast<unsigned>(w);
         // The flag has to be tested before lParam is read, since it decides whether that is a
         // pointer or a handle. A null device does not end the message, as a null record would; it
         // goes on to Recalc as a null pointer.
         if ((flags & LTRC::SIZES) != 0)
             return B(c.Recalc(flags, Ptr<const QPaintDevice>(l), 0));
         return B(c.Recalc(flags, nullptr, HandleFromParam(l)));
     }},
    {LTM_SELECTITEM, [](CLumTreeChart& c, LtWParam w, LtLParam l) { return B(c.SelectItem(w != 0, HandleFromParam(l))); }},
    {LTM_ADDLINE,
     [](CLumTreeChart& c, LtWParam, LtLParam l) {
         return With<LumTreeLine>(l, [&](LumTreeLine& r) { return B(c.AddLine(r)); });
     }},
    {LTM_CLEARLINES, [](CLumTreeChart& c, LtWParam, LtLParam) { return B(c.ClearLines()); }},
    {LTM_SETGRIDSIZES,
     [](CLumTreeChart& c, LtWParam, LtLParam l) {
         return With<LumTreeArrays>(l, [&](LumTreeArrays& r) { return B(c.SetGridSizes(r)); });
     }},
    {LTM_SETITEMPOS,
     [](CLumTreeChart& c, LtWParam w, LtLParam l) {
         return With<LumTreeItemPos>(l, [&](LumTreeItemPos& r) { return B(c.SetItemPos(HandleFromParam(LtLParam(w)), r)); });
     }},
    {LTM_GETGRIDSIZES,
     [](CLumTreeChart& c, LtWParam, LtLParam l) {
         return With<LumTreeArrays>(l, [&](LumTreeArrays& r) { return B(c.GetGridSizes(r)); });
     }},
    {LTM_UPDATEGRIDSIZES,
     [](CLumTreeChart& c, LtWParam, LtLParam l) {
         return With<LumTreeArrays>(l, [&](LumTreeArrays& r) { return B(c.UpdateGridSizes(r)); });
     }},
    {LTM_CLIENTTOCHART,
     [](CLumTreeChart& c, LtWParam, LtLParam l) {
         return With<LumTreePoint>(l, [&](LumTreePoint& r) { return B(c.ClientToChart(r)); });
     }},
    {LTM_CHARTTOCLIENT,
     [](CLumTreeChart& c, LtWParam, LtLParam l) {
         return With<LumTreePoint>(l, [&](LumTreePoint& r) { return B(c.ChartToClient(r)); });
     }},
    {LTM_RESTOREVIEWSTATE,
     [](CLumTreeChart& c, LtWParam, LtLParam l) {
         return With<LumTreeViewState>(l, [&](LumTreeViewState& r) { return B(c.RestoreViewState(r)); });
     }},
    {LTM_SAVEVIEWSTATE,
     [](CLumTreeChart& c, LtWParam, LtLParam l) {
         return With<LumTreeViewState>(l, [&](LumTreeViewState& r) { return B(c.SaveViewState(r)); });
     }},
    {LTM_GETSHOWNCOUNT, [](CLumTreeChart& c, LtWParam, LtLParam) { return LtResult(c.GetShownCount()); }},
};

// The handlers by message number, from the lowest number on: a chart is
// filled with several messages a box, each found at once.
class CHandlerIndex
{
public:
    CHandlerIndex()
    {
        // Two passes are needed: a slot is an offset from the lowest number, so that number must
        // be final before the first handler is stored.
        for (const Entry& entry : kMessages)
            m_first = std::min(m_first, entry.message);
        for (const Entry& entry : kMessages) {
            Q_ASSERT(entry.message - m_first < kSpan);
            // Where the assert is compiled out, this test keeps the store inside the array: a row
            // too far from the lowest number is left out, and its message is answered with 0.
            if (entry.message - m_first < kSpan)
                m_handlers[entry.message - m_first] = entry.handler;
        }
    }

    // Gives null for a number outside the range and also for a gap inside it, as slots without a
    // row stay null.
    Handler Find(unsigned message) const
    {
        // If the lowest number were 1000, message 1005 would give index 5 and message 999 would
        // give 4294967295, which fails the size test, so one comparison covers both ends.
        const unsigned index = message - m_first; // a number below the first wraps past the end
        return index < m_handlers.size() ? m_handlers[index] : nullptr;
    }

private:
    // The highest number may lie at most 127 above the lowest. With a lowest of 1000, 1127 still
    // has a slot, while a row for 1128 needs a larger span.
    static constexpr unsigned kSpan = 128; // the numbers' range, from the first
    unsigned m_first = ~0u;
    std::array<Handler, kSpan> m_handlers{};
};

} // namespace

LtResult CLumTreeChart::SendMessage(unsigned message, LtWParam wParam, LtLParam lParam)
{
    // Built by the first message sent, whichever chart receives it, and then kept; the language
    // runs this initialisation once even if several threads arrive together.
    static const CHandlerIndex index;
    const Handler handler = index.Find(message);
    return handler != nullptr ? handler(*this, wParam, lParam) : 0;
}
