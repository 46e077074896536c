/*
 * Turns client size, resolution and zoom into a window extent in logical units, and from that a
 * scroll range and a visible rectangle. SetWindowSize computes the extent; SetViewRect derives the
 * scroll range from it and, in the fit modes, replaces both extent and zoom; SetViewPosition
 * rounds the position and rebuilds the visible rectangle. The order matters, because each step
 * reads what the one before it stored. SetViewPosition does not clamp, so callers that must stay
 * in range limit the point first.
 */
#include "chartobjects/ChartView.h"

#include <algorithm>
#include <numeric>

void CChartView::SetDevice(int ppiX, int ppiY, int clientWidth, int clientHeight)
{
    m_ppi = {ppiX > 0 ? ppiX : 96, ppiY > 0 ? ppiY : 96};
    m_client = {std::max(0, clientWidth), std::max(0, clientHeight)};
    SetWindowSize();
    SetViewSize();
    // A move by nothing pulls the old position into the new range and rebuilds the visible
    // rectangle from the new extent.
    ShiftWindowRel(0, 0);
}

void CChartView::SetResolution(int resolution)
{
    m_resolution = resolution > 0 ? resolution : 1;
    SetWindowSize();
    SetViewSize();
    ShiftWindowRel(0, 0);
}

int CChartView::CalcResFactor(int a, int b)
{
    // A client of no size has no pixels to match.
    if (a <= 0 || b <= 0)
        return 1;
    // 720 units over 480 pixels have the divisor 240 and give 3: three units cover exactly two
    // pixels.
    return a / std::gcd(a, b);
}

int CChartView::Normalise(int value, int factor)
{
    // Extents with little in common give huge factors (701 over 350: 701), and rounding to those
    // would make scrolling jump, so such values stay as they are.
    if (factor < 2 || factor > 15)
        return value;
    const int half = factor / 2;
    int result = (value >= 0 ? value + half : value - half) / factor * factor;
    // Rounding can step below the 16-bit range: -32768 with factor 3 becomes -32769 and is moved
    // up to -32766.
    if (result < -32768)
        result += factor;
    return result;
}

void CChartView::SetResFactors()
{
    if (m_zoomMode == FitAll)
        m_resFactor = {1, 1};
    else
        m_resFactor = {CalcResFactor(m_extent.x, m_client.x), CalcResFactor(m_extent.y, m_client.y)};
}

void CChartView::SetWindowSize()
{
    // Kept apart from m_extent because the fit modes work out their percentage from the extent at
    // 100 %.
    m_extent100 = {MulDiv(m_resolution, m_client.x, m_ppi.x), MulDiv(m_resolution, m_client.y, m_ppi.y)};
    if (m_zoom == 100)
        m_extent = m_extent100;
    else
        m_extent = {MulDiv(m_extent100.x, 100, m_zoom), MulDiv(m_extent100.y, 100, m_zoom)};
    m_extent = {Limit(m_extent.x), Limit(m_extent.y)};
    SetResFactors();
    m_lineStep = {MulDiv(30, m_extent.x, 100), MulDiv(30, m_extent.y, 100)};
    m_pageStep = {MulDiv(90, m_extent.x, 100), MulDiv(90, m_extent.y, 100)};
}

void CChartView::SetZoom(ZoomMode mode, int zoom)
{
    m_zoomMode = std::clamp(mode, FixedZoom, FitAll);
    // The fit modes start from 100 here; SetViewRect then puts the computed percentage in its
    // place.
    m_zoom = m_zoomMode != FixedZoom ? 100 : std::clamp(zoom, 10, 400);
    // Both must be read before SetWindowSize and SetViewSize overwrite the extent.
    const CChartPoint oldExtent = m_extent;
    const CChartPoint oldPos = m_visible.TopLeft();
    SetWindowSize();
    SetViewSize();
    // Keep the centre of what was shown.
    int x = oldPos.x + oldExtent.x / 2 - m_extent.x / 2;
    int y = oldPos.y + oldExtent.y / 2 - m_extent.y / 2;
    // The minimum is applied last and wins when the chart is smaller than the window and the
    // maximum lies below it; std::clamp does not allow such a range.
    x = std::max(std::min(x, m_scrollMax.x), m_scrollMin.x);
    y = std::max(std::min(y, m_scrollMax.y), m_scrollMin.y);
    SetViewPosition({x, y});
}

void CChartView::SetViewRect(const CChartRect& rect)
{
    m_viewRect = rect;
    if (m_zoomMode != FixedZoom) {
        // At least 1, so that the divisions below have a valid divisor.
        m_extent = {Limit(std::max(1, rect.Width())), Limit(std::max(1, rect.Height()))};
        // A chart far larger than the window would zoom to 0: 1 % is the least.
        const int zx = std::clamp(MulDiv(m_extent100.x, 100, m_extent.x), 1, 100);
        const int zy = std::clamp(MulDiv(m_extent100.y, 100, m_extent.y), 1, 100);
        if (m_zoomMode == FitHeight) {
            m_zoom = zy;
            m_extent.x = MulDiv(m_extent100.x, 100, zy);
        } else if (m_zoomMode == FitWidth) {
            m_zoom = zx;
            m_extent.y = MulDiv(m_extent100.y, 100, zx);
        } else {
            // One percentage serves both directions: 50 across and 25 down give 25.
            m_zoom = std::min(zx, zy);
            m_extent = {MulDiv(m_extent100.x, 100, m_zoom), MulDiv(m_extent100.y, 100, m_zoom)};
        }
        SetResFactors();
    }
    m_scrollMin = {rect.left, rect.top};
    m_scrollMax = {rect.right - m_extent.x, rect.bottom - m_extent.y};
    // An unbounded view keeps a range of at least one unit before rounding, even when the chart
    // fits the window.
    if (m_unbounded)
        m_scrollMax = {std::max(m_scrollMax.x, m_scrollMin.x + 1),
                       std::max(m_scrollMax.y, m_scrollMin.y + 1)};
    m_scrollMin = Normalise(m_scrollMin);
    m_scrollMax = Normalise(m_scrollMax);
}

void CChartView::SetChartRect(const CChartRect& rect)
{
    m_chartRect = rect;
    CChartRect view = rect;
    // The padding is read here, so a new one must be set before this call to count in it.
    view.Inflate(m_padding.x, m_padding.y);
    SetViewRect(view);
    const CChartPoint pos = m_visible.TopLeft();
    SetViewPosition({std::max(std::min(pos.x, m_scrollMax.x), m_scrollMin.x),
                     std::max(std::min(pos.y, m_scrollMax.y), m_scrollMin.y)});
}

void CChartView::SetViewPosition(CChartPoint p)
{
    if (m_centre) {
        // A view 400 wide under an extent of 720 starts 160 units left of its rectangle, whatever
        // p.x was, which leaves equal space on both sides.
        if (m_viewRect.Width() < m_extent.x)
            p.x = m_viewRect.left - (m_extent.x - m_viewRect.Width()) / 2;
        if (m_chartRect.Height() < m_extent.y)
            p.y = m_viewRect.top - (m_extent.y - m_viewRect.Height()) / 2;
    }
    p = Normalise(p);
    m_visible = {p.x, p.y, p.x + m_extent.x, p.y + m_extent.y};
    constexpr int fold = 16383;
    // The shift brings the far edge into 1 to 16383: 40000 gives -32766 and lands on 7234. The -1
    // keeps an edge exactly on a multiple at 16383 instead of 0.
    auto shift = [this](int far) { return m_coordinateLimit && far > fold ? -((far - 1) / fold) * fold : 0; };
    m_shift = {shift(m_visible.right), shift(m_visible.bottom)};
}

bool CChartView::ShiftWindowRel(int dx, int dy)
{
    int x = m_visible.left + dx;
    int y = m_visible.top + dy;
    if (!m_unbounded) {
        x = std::min(x, m_scrollMax.x);
        y = std::min(y, m_scrollMax.y);
    }
    return ShiftWindowAbs(std::max(x, m_scrollMin.x), std::max(y, m_scrollMin.y));
}

bool CChartView::ShiftWindowAbs(int x, int y)
{
    // A range of exactly one unit counts as nothing to scroll and pins the position to the
    // minimum.
    if (m_scrollMax.x == m_scrollMin.x + 1)
        x = m_scrollMin.x;
    if (m_scrollMax.y == m_scrollMin.y + 1)
        y = m_scrollMin.y;
    const CChartPoint before = m_visible.TopLeft();
    SetViewPosition({x, y});
    // Compared after rounding: a move from 0 to 1 with factor 3 falls back to 0 and answers false.
    return m_visible.TopLeft() != before;
}

void CChartView::EnsureVisible(const CChartRect& rect, bool centre)
{
    CChartRect r = rect;
    // A twelfth of an inch is kept free round the rectangle, 12 units at 144 per inch.
    const int margin = m_resolution / 12;
    r.Inflate(margin, margin);
    const CChartRect& v = m_visible;
    if (r.left >= v.left && r.right <= v.right && r.top >= v.top && r.bottom <= v.bottom)
        return;
    // Works on one axis at a time, and an axis already in view stays put. For 900 to 1000 in a
    // view of 0 to 720 the smallest move is 280, while centring moves 590. A range longer than the
    // view is centred in either case.
    auto amount = [centre](int low, int high, int viewLow, int viewHigh) {
        if (low >= viewLow && high <= viewHigh)
            return 0;
        if (!centre && high - low <= viewHigh - viewLow)
            return low < viewLow ? low - viewLow : high - viewHigh;
        return (low + high) / 2 - (viewLow + viewHigh) / 2;
    };
    ShiftWindowRel(amount(r.left, r.right, v.left, v.right), amount(r.top, r.bottom, v.top, v.bottom));
}

CChartPoint CChartView::ToLogical(CChartPoint pixel) const
{
    // MulDiv answers -1 for a divisor of 0, which would pass for a coordinate, so an empty client
    // counts as one pixel.
    const int cx = std::max(1, m_client.x);
    const int cy = std::max(1, m_client.y);
    return {m_visible.left + MulDiv(pixel.x, m_extent.x, cx),
            m_visible.top + MulDiv(pixel.y, m_extent.y, cy)};
}

CChartPoint CChartView::ToPhysical(CChartPoint logical) const
{
    const int ex = std::max(1, m_extent.x);
    const int ey = std::max(1, m_extent.y);
    return {MulDiv(logical.x - m_visible.left, m_client.x, ex),
            MulDiv(logical.y - m_visible.top, m_client.y, ey)};
}

void CChartView::SetViewPositionEx(CChartPoint p)
{
    if (m_zoomMode != FixedZoom)
        return;
    if (p.x < m_scrollMin.x || p.x > m_scrollMax.x || p.y < m_scrollMin.y || p.y > m_scrollMax.y) {
        // Growth starts from the padded chart, not the current view rectangle, so earlier calls do
        // not add up.
        CChartRect view = m_chartRect;
        view.Inflate(m_padding.x, m_padding.y);
        view.left = std::min(view.left, p.x);
        view.top = std::min(view.top, p.y);
        // Adding the extent puts the new scroll maximum at p.x or beyond, before rounding.
        view.right = std::max(view.right, p.x + m_extent.x);
        view.bottom = std::max(view.bottom, p.y + m_extent.y);
        SetViewRect(view);
    }
    SetViewPosition(p);
}

bool CChartView::AutoScroll(int direction, bool scroll)
{
    bool possible = false;
    switch (direction) {
    case ScrollLeft:
        possible = m_visible.left > m_scrollMin.x;
        break;
    case ScrollRight:
        possible = m_unbounded || m_visible.left < m_scrollMax.x;
        break;
    case ScrollUp:
        possible = m_visible.top > m_scrollMin.y;
        break;
    case ScrollDown:
        possible = m_unbounded || m_visible.top < m_scrollMax.y;
        break;
    default:
        return false;
    }
    // The answer describes the position before the move; ShiftWindowRel shortens a step that would
    // pass the end of a bounded range.
    if (possible && scroll) {
        const int dx = direction == ScrollLeft ? -m_lineStep.x : direction == ScrollRight ? m_lineStep.x : 0;
        const int dy = direction == ScrollUp ? -m_lineStep.y : direction == ScrollDown ? m_lineStep.y : 0;
        ShiftWindowRel(dx, dy);
    }
    return possible;
}
