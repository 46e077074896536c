/*
 * Measures and paints one cell of a box grid. CalculateWidth and CalculateHeight turn the cell's
 * text field into pixel sizes, breaking wrapped text with the same helper DrawTextA uses, so sizes
 * and painting agree only for the same font and inner width. Draw is the way in for painting: it
 * skips cells outside the visible window, then lays background, bar, text and edges over one
 * another. Measuring relies on the caller having selected the font in dc, while Draw selects the
 * cell's own font and puts the previous one back.
 */
#include "chartobjects/Cell.h"

#include "chartobjects/BoxText.h"
#include "chartobjects/ChartDC.h"
#include "chartobjects/ChartFont.h"
#include "chartobjects/ChartGeometry.h"
#include "chartobjects/StyleSet.h"

#include <algorithm>
#include <vector>

// The lambda lets code that holds only the class record create a CCell through the base type.
const CChartClass CCell::classRecord = {"CCell", 0x80000000, &CChartObject::classRecord,
                                        [] { return static_cast<CChartObject*>(new CCell); }};

const CChartClass* CCell::GetRuntimeClass() const
{
    return &classRecord;
}

namespace {

// The lines text breaks into at word boundaries within width. A word wider
// than width stands on a line of its own.
std::vector<std::string_view> CellWrappedLines(const CChartDC& dc, std::string_view text, int width)
{
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t lf = text.find('\n', start);
        std::string_view paragraph =
            text.substr(start, lf == std::string_view::npos ? std::string_view::npos : lf - start);
        paragraph = paragraph.substr(0, paragraph.find('\r'));
        std::size_t from = 0;
        std::size_t lineStart = 0;
        std::size_t lineEnd = 0;
        bool lineOpen = false;
        // The <= lets an empty paragraph run once, so a blank line still yields a line. With one
        // unit per character and width 5, "aa bb cc" measures 2, then 5, which still fits, then 8,
        // so "aa bb" is pushed and "cc" starts the next line.
        while (from <= paragraph.size()) {
            std::size_t blank = paragraph.find(' ', from);
            if (blank == std::string_view::npos)
                blank = paragraph.size();
            const int candidate = dc.TextExtent(paragraph.substr(lineStart, blank - lineStart)).x;
            // lineOpen is false only for the paragraph's first word; without it, a first word
            // wider than width would push an empty line ahead of itself.
            if (lineOpen && candidate > width) {
                lines.push_back(paragraph.substr(lineStart, lineEnd - lineStart));
                lineStart = from;
            }
            lineEnd = blank;
            lineOpen = true;
            from = blank + 1;
        }
        lines.push_back(paragraph.substr(lineStart, lineEnd - lineStart));
        if (lf == std::string_view::npos)
            break;
        start = lf + 1;
    }
    return lines;
}

// The result has at least one entry, even for empty text, which CalculateWidth needs when it
// dereferences max_element.
std::vector<int> WrappedLineWidths(const CChartDC& dc, std::string_view text, int width)
{
    std::vector<int> widths;
    for (std::string_view line : CellWrappedLines(dc, text, width))
        widths.push_back(dc.TextExtent(line).x);
    return widths;
}

// Drawing coordinates stay within this distance of the visible window so
// that huge charts keep within the range every device accepts.
constexpr int kCellCoordinateReach = 8191;

// The reach is added on both sides of the window, so a point just off the screen still counts as
// within reach.
bool CellOutsideReach(CChartPoint p, const CChartRect& window)
{
    return p.x < window.left - kCellCoordinateReach || p.x > window.right + kCellCoordinateReach ||
           p.y < window.top - kCellCoordinateReach || p.y > window.bottom + kCellCoordinateReach;
}

// Turned text passes its vertical alignment here, because its lines run along that axis.
int CellTextAlignment(CCell::Align align)
{
    return align == CCell::Align::Start ? TextAlign::Left
           : align == CCell::Align::End ? TextAlign::Right
                                        : TextAlign::Centre;
}

// The same place seen from the other end of the axis (text turned to read
// upwards); a number below Start counts as Start, one past End as End.
CCell::Align Reversed(CCell::Align align)
{
    return align <= CCell::Align::Start ? CCell::Align::End
           : align >= CCell::Align::End ? CCell::Align::Start
                                        : CCell::Align::Centre;
}

} // namespace

int CCell::CalculateWidth(const CChartDC& dc, const CStyleSet& styleSet, const CFontSpec& font,
                          std::string_view text) const
{
    // A cell without a text field measures 0, with not even its padding counted.
    if (m_field < 0)
        return 0;
    const std::vector<std::string_view> lines = BoxFieldLines(text, m_field);
    const int res = styleSet.GetResolution();
    const int padding = MulDiv(m_padLeft, res, 1440) + MulDiv(m_padRight, res, 1440);
    // Turned lines stand side by side, so each adds one font height to the width and its own
    // length counts in CalculateHeight instead.
    if (font.IsRotated())
        return int(lines.size()) * font.GetHeight() + padding;
    int width = 1;
    const int limit = m_charLength * font.GetAverageCharWidth();
    for (std::string_view line : lines) {
        const int lineWidth = dc.TextExtent(line).x;
        if (IsWordWrap() && lineWidth > limit) {
            const std::vector<int> wrapped = WrappedLineWidths(dc, line, std::max(width, limit));
            width = std::max(width, *std::max_element(wrapped.begin(), wrapped.end()));
        } else {
            width = std::max(width, lineWidth);
        }
    }
    // Text padding counts in half average characters, plus two pixels: a padding of 2 with
    // characters 6 wide adds 2 * 6 / 2 + 2 = 8.
    width += styleSet.GetTextPadding() * font.GetAverageCharWidth() / 2 + 2;
    return width + padding;
}

int CCell::CalculateHeight(const CChartDC& dc, const CStyleSet& styleSet, const CFontSpec& font,
                           std::string_view text, int width) const
{
    if (m_field < 0)
        return 0;
    const int res = styleSet.GetResolution();
    const int padLeft = MulDiv(m_padLeft, res, 1440);
    const int padRight = MulDiv(m_padRight, res, 1440);
    const int padding = MulDiv(m_padTop, res, 1440) + MulDiv(m_padBottom, res, 1440);
    const std::vector<std::string_view> lines = BoxFieldLines(text, m_field);
    // Turned text is tested before word wrap because it is not wrapped; its height is the longest
    // line plus the slack CalculateWidth gives level text.
    if (font.IsRotated()) {
        int widest = 0;
        for (std::string_view line : lines)
            widest = std::max(widest, dc.TextExtent(line).x);
        return widest + font.GetAverageCharWidth() * styleSet.GetTextPadding() / 2 + 2 + padding;
    }
    // width is that of the whole cell, so the side padding comes off first, as in DrawTextA. The
    // field goes in whole because the wrapping splits at LF itself. A missing field counts one
    // line here but none in the unwrapped case below.
    if (IsWordWrap()) {
        const std::vector<int> wrapped =
            WrappedLineWidths(dc, BoxField(text, m_field), width - padLeft - padRight);
        return int(wrapped.size()) * font.GetHeight() + padding;
    }
    return int(lines.size()) * font.GetHeight() + padding;
}

// Each side is converted on its own, so InflateByPadding at the same resolution undoes this
// exactly. 150 twips at 96 pixels an inch make 150 * 96 / 1440 = 10 pixels.
CChartRect CCell::DeflateByPadding(const CChartRect& rect, int resolution) const
{
    return {rect.left + MulDiv(m_padLeft, resolution, 1440), rect.top + MulDiv(m_padTop, resolution, 1440),
            rect.right - MulDiv(m_padRight, resolution, 1440),
            rect.bottom - MulDiv(m_padBottom, resolution, 1440)};
}

CChartRect CCell::InflateByPadding(const CChartRect& rect, int resolution) const
{
    return {rect.left - MulDiv(m_padLeft, resolution, 1440), rect.top - MulDiv(m_padTop, resolution, 1440),
            rect.right + MulDiv(m_padRight, resolution, 1440),
            rect.bottom + MulDiv(m_padBottom, resolution, 1440)};
}

// The parts mask governs only the text and the edges; background and bar are painted whatever it
// holds. The painting order matters, since each step covers the one before and the edges must end
// on top.
void CCell::Draw(CChartDC& dc, const CStyleSet& styleSet, const CChartRect& rect, std::string_view text,
                 int parts) const
{
    CChartRect window;
    if (dc.GetWindow(window) && (rect.right < window.left || rect.left > window.right ||
                                 rect.bottom < window.top || rect.top > window.bottom))
        return;
    const CColorSet& colours = styleSet.GetColorSet();
    // A cell whose colour is CColorSet::background fills nothing, so whatever was painted beneath
    // it stays visible.
    if (m_bkColor != CColorSet::background) {
        dc.SetPen(ChartPen::None, 0, 0);
        dc.SetBrush(colours.GetColor(m_bkColor, false));
        dc.Rectangle(rect);
    }
    // Both NoField and SpanningText are negative and so draw no bar. Only the first line of the
    // bar field is read.
    if (m_barField >= 0 && !text.empty()) {
        const std::vector<std::string_view> lines = BoxFieldLines(text, m_barField);
        int percent = 0;
        if (!lines.empty()) {
            // Leading digits only, as an integer would be read; a huge number counts as full.
            const std::string_view number = lines.front();
            std::size_t i = 0;
            while (i < number.size() && number[i] == ' ')
                ++i;
            const bool negative = i < number.size() && number[i] == '-';
            if (negative || (i < number.size() && number[i] == '+'))
                ++i;
            // Capping at every digit keeps value from overflowing however long the number is:
            // "99999" runs 9, 99, 999, 1000, 1000 and ends as 100 percent. "+45%" gives 45, while
            // "-5" and "abc" give 0 and draw no bar.
            long long value = 0;
            for (; i < number.size() && number[i] >= '0' && number[i] <= '9'; ++i)
                value = std::min(value * 10 + (number[i] - '0'), 1000LL);
            percent = negative ? 0 : int(std::min(value, 100LL));
        }
        if (percent >= 1)
            DrawBar(dc, rect, percent, colours.GetColor(m_barColour, false));
    }
    if (m_field >= 0 && !text.empty() && (parts & Text)) {
        // A font index for which the style set returns null leaves the text out, but the edges are
        // still drawn.
        if (const CFontSpec* font = styleSet.GetFont(m_font)) {
            const CFontSpec* previous = dc.SelectFont(font);
            DrawTextA(dc, *font, rect, text, styleSet.GetResolution(), colours.GetColor(m_fgColor, true));
            dc.SelectFont(previous);
        }
    }
    DrawEdges(dc, colours, rect, parts, styleSet.GetResolution());
}

// The bar spans the full cell across its direction of growth. At 25 percent of a cell 200 wide,
// growing from the right, it covers the last 50 pixels.
void CCell::DrawBar(CChartDC& dc, const CChartRect& rect, int percent, ChartColor colour) const
{
    CChartRect bar = rect;
    const int width = MulDiv(rect.Width(), percent, 100);
    const int height = MulDiv(rect.Height(), percent, 100);
    switch (m_barZeroEdge) {
    case BarEdge::Top:
        bar.bottom = rect.top + height;
        break;
    case BarEdge::Bottom:
        bar.top = rect.bottom - height;
        break;
    case BarEdge::Right:
        bar.left = rect.right - width;
        break;
    default:
        bar.right = rect.left + width;
        break;
    }
    dc.SetPen(ChartPen::None, 0, 0);
    dc.SetBrush(colour);
    dc.Rectangle(bar);
}

void CCell::DrawEdges(CChartDC& dc, const CColorSet& colours, const CChartRect& rect, int parts,
                      int resolution) const
{
    CChartRect window;
    const bool hasWindow = dc.GetWindow(window);
    // The left and right edges stop short of the top and bottom ones, which own the corners. The
    // inset follows the stored widths even when the top or bottom edge is not asked for or has no
    // style.
    const int top = rect.top + MulDiv(m_edgeWidth[Top], resolution, 1440);
    const int bottom = rect.bottom - MulDiv(m_edgeWidth[Bottom], resolution, 1440);
    struct EdgeOfCell
    {
        int part;
        int side;
    };
    // Part bits and Side indices number the edges differently, so this table pairs them; one
    // cannot be computed by shifting the other.
    static constexpr EdgeOfCell edges[] = {
        {EdgeLeft, Left}, {EdgeRight, Right}, {EdgeTop, Top}, {EdgeBottom, Bottom}};
    for (const EdgeOfCell& edge : edges) {
        if (!(parts & edge.part) || m_edgeStyle[std::size_t(edge.side)] == ChartPen::None)
            continue;
        const int width = MulDiv(m_edgeWidth[std::size_t(edge.side)], resolution, 1440);
        const ChartColor colour = colours.GetColor(m_edgeColour[std::size_t(edge.side)], true);
        const int style = m_edgeStyle[std::size_t(edge.side)];
        const bool vertical = edge.side == Left || edge.side == Right;
        // A filled band is used only for a solid edge at least one pixel wide. Other styles lose
        // their width and become a one-pixel line, as does a solid edge too thin for the
        // resolution: 5 twips at 96 pixels an inch come to 0.
        if (width <= 0 || style != ChartPen::Solid) {
            // A hairline along the edge, cut to the visible window.
            CChartPoint from;
            CChartPoint to;
            if (vertical) {
                // The right and bottom of rect lie just past the cell, so the line is set one
                // pixel back to stay inside it.
                const int x = edge.side == Left ? rect.left : rect.right - 1;
                from = {x, top};
                to = {x, bottom};
                if (hasWindow) {
                    // Only the ends along the line are cut, one pixel beyond the window, so the
                    // cut does not show while coordinates of very tall cells stay small.
                    from.y = std::max(from.y, window.top - 1);
                    to.y = std::min(to.y, window.bottom + 1);
                }
            } else {
                const int y = edge.side == Top ? rect.top : rect.bottom - 1;
                from = {rect.left, y};
                to = {rect.right, y};
                if (hasWindow) {
                    from.x = std::max(from.x, window.left - 1);
                    to.x = std::min(to.x, window.right + 1);
                }
            }
            dc.SetPen(style, 1, colour);
            dc.MoveTo(from);
            dc.LineTo(to);
        } else {
            // Starting from rect gives the top and bottom bands the full width. In a cell 100 by
            // 50 with all edges 2 pixels wide, the top band is 100 by 2 and the left band runs
            // from 2 to 48.
            CChartRect band = rect;
            switch (edge.side) {
            case Left:
                band = {rect.left, top, rect.left + width, bottom};
                break;
            case Right:
                band = {rect.right - width, top, rect.right, bottom};
                break;
            case Top:
                band.bottom = rect.top + width;
                break;
            default:
                band.top = rect.bottom - width;
                break;
            }
            dc.SetPen(ChartPen::None, 0, 0);
            dc.SetBrush(colour);
            dc.Rectangle(band);
        }
    }
}

void CCell::DrawTextA(CChartDC& dc, const CFontSpec& font, const CChartRect& cellRect, std::string_view text,
                      int resolution, ChartColor colour) const
{
    CChartRect rect = DeflateByPadding(cellRect, resolution);
    CChartRect window;
    const bool hasWindow = dc.GetWindow(window);
    // Spanning text is laid out over the cell and the visible window together; without a window,
    // as when GetWindow returns false, it keeps to its own cell.
    if (hasWindow && m_barField == SpanningText) {
        rect.left = std::min(rect.left, window.left);
        rect.right = std::max(rect.right, window.right);
    }
    const TextRun run = font.GetOrientation();
    const int h = std::max(font.GetHeight(), dc.FontMetrics().height);
    std::vector<std::string_view> lines;
    if (IsWordWrap() && run == TextRun::Level) {
        // Wrapped text is laid out within at most the reach, kept around its alignment.
        CChartRect wrap = rect;
        if (wrap.Width() > kCellCoordinateReach) {
            if (m_hAlign == Align::Start)
                wrap.right = wrap.left + kCellCoordinateReach;
            else if (m_hAlign == Align::End)
                wrap.left = wrap.right - kCellCoordinateReach;
            else {
                // In a cell from 0 to 20000 the middle is 10000, so the text wraps between 5905
                // and 14096, still centred on the same place.
                const int middle = wrap.left + wrap.Width() / 2;
                wrap.left = middle - kCellCoordinateReach / 2;
                wrap.right = wrap.left + kCellCoordinateReach;
            }
        }
        rect = wrap;
        lines = CellWrappedLines(dc, BoxField(text, m_field), rect.Width());
    } else {
        lines = BoxFieldLines(text, m_field);
    }
    const int n = int(lines.size());
    if (n == 0)
        return;
    // The centre is taken after the wrap rectangle has replaced rect, so the anchor matches the
    // width the lines were broken to.
    const int centreX = (rect.left + rect.right) / 2;
    const int middleY = (rect.top + rect.bottom) / 2;
    CChartPoint p;
    CChartPoint step;
    int alignment = TextAlign::Left;
    if (run == TextRun::Level) {
        p.x = m_hAlign == Align::Start ? rect.left : m_hAlign == Align::End ? rect.right : centreX;
        p.y = m_vAlign == Align::Start ? rect.top
              : m_vAlign == Align::End ? rect.bottom - n * h
                                       : middleY - n * h / 2;
        alignment = CellTextAlignment(m_hAlign);
        step = {0, h};
    } else if (run == TextRun::Downwards) {
        p.x = m_hAlign == Align::Start ? rect.left + n * h
              : m_hAlign == Align::End ? rect.right
                                       : centreX + n * h / 2;
        p.y = m_vAlign == Align::Start ? rect.top : m_vAlign == Align::End ? rect.bottom : middleY;
        alignment = CellTextAlignment(m_vAlign);
        step = {-h, 0};
    } else {
        p.x = m_hAlign == Align::Start ? rect.left
              : m_hAlign == Align::End ? rect.right - n * h
                                       : centreX - n * h / 2;
        p.y = m_vAlign == Align::Start ? rect.top : m_vAlign == Align::End ? rect.bottom : middleY;
        // Text reading upwards begins at the bottom, so the top of the cell is where its lines
        // end; Start must therefore become right alignment.
        alignment = CellTextAlignment(Reversed(m_vAlign));
        step = {h, 0};
    }
    // This return has to come before PushClip, or the clip would be left without its PopClip.
    if (hasWindow && CellOutsideReach(p, window))
        return;
    // Text stays in its cell; a wrapped text only on the screen, so a printout keeps every word.
    const bool clip = !(IsWordWrap() && run == TextRun::Level) || hasWindow;
    // The clip is the whole cell, padding included, and is widened for spanning text just as the
    // layout was; otherwise that text would be cut at the cell's sides.
    CChartRect clipRect = cellRect;
    if (hasWindow && m_barField == SpanningText) {
        clipRect.left = std::min(clipRect.left, window.left);
        clipRect.right = std::max(clipRect.right, window.right);
    }
    if (clip)
        dc.PushClip(clipRect);
    // Turned lines are tested with a margin of h on both sides, because their strip lies left or
    // right of p.x depending on the direction.
    for (std::string_view line : lines) {
        // Lines wholly outside the cell are clipped away.
        const bool inside = run == TextRun::Level ? p.y + h > cellRect.top && p.y < cellRect.bottom
                                                  : p.x > cellRect.left - h && p.x < cellRect.right + h;
        // An empty line is not drawn, but p still advances below so that it keeps its place.
        if (inside && !line.empty())
            dc.TextOut(p, line, alignment, colour);
        p.x += step.x;
        p.y += step.y;
    }
    if (clip)
        dc.PopClip();
}
