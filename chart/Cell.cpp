/*
 * Measures how much room a cell's text needs, in the logical units of the style set's resolution.
 * Both calculations pick the cell's field out of the text, measure it in the font already selected
 * in dc and add the padding converted from twips. Width comes first: word wrapping makes the
 * height depend on the width the cell ends up with, and both methods break lines through
 * WrappedLineWidths.
 */
#include "chart/Cell.h"

#include "chart/BoxText.h"
#include "chart/ChartDC.h"
#include "chart/ChartFont.h"
#include "chart/ChartGeometry.h"
#include "chart/StyleSet.h"

#include <algorithm>
#include <vector>

const CChartClass CCell::classRecord = {"CCell", 0x80000000, &CChartObject::classRecord,
                                        [] { return static_cast<CChartObject*>(new CCell); }};

const CChartClass* CCell::GetRuntimeClass() const
{
    return &classRecord;
}

namespace {

// The lines text breaks into at word boundaries within width: each line as
// wide as it is measured. A word wider than width stands on a line of its own.
std::vector<int> WrappedLineWidths(const CChartDC& dc, std::string_view text, int width)
{
    std::vector<int> lines;
    std::size_t start = 0;
    // The test includes the end of the text, so empty text still gives one line and a closing line
    // feed adds an empty one. The result therefore has at least one entry, which CalculateWidth
    // relies on when it takes the maximum.
    while (start <= text.size()) {
        const std::size_t lf = text.find('\n', start);
        std::string_view paragraph =
            text.substr(start, lf == std::string_view::npos ? std::string_view::npos : lf - start);
        // Drops the carriage return of a CR LF pair, which would otherwise be measured as text.
        paragraph = paragraph.substr(0, paragraph.find('\r'));
        std::size_t from = 0;
        int lineWidth = 0;
        std::size_t lineStart = 0;
        bool lineOpen = false;
        while (from <= paragraph.size()) {
            std::size_t blank = paragraph.find(' ', from);
            if (blank == std::string_view::npos)
                blank = paragraph.size();
            // Measures the whole line so far rather than adding up words, so the blanks between
            // them count. At 10 units a character and a width of 50, "ab cd ef" measures 20, 50,
            // then 80: the line closes at 50 and "ef" opens the next with 20.
            const int candidate = dc.TextExtent(paragraph.substr(lineStart, blank - lineStart)).x;
            if (lineOpen && candidate > width) {
                lines.push_back(lineWidth);
                lineStart = from;
                lineWidth = dc.TextExtent(paragraph.substr(lineStart, blank - lineStart)).x;
            } else {
                lineWidth = candidate;
            }
            lineOpen = true;
            from = blank + 1;
        }
        lines.push_back(lineWidth);
        if (lf == std::string_view::npos)
            break;
        start = lf + 1;
    }
    return lines;
}

} // namespace

int CCell::CalculateWidth(const CChartDC& dc, const CStyleSet& styleSet, const CFontSpec& font,
                          std::string_view text) const
{
    if (m_field < 0)
        return 0;
    const std::vector<std::string_view> lines = BoxFieldLines(text, m_field);
    const int res = styleSet.GetResolution();
    // There are 1440 twips to the inch, so 90 twips at resolution 96 become 6 units. Each side is
    // rounded by itself, as in CalculateHeight.
    const int padding = MulDiv(m_padLeft, res, 1440) + MulDiv(m_padRight, res, 1440);
    // Rotated lines stand side by side, so their count times the font height gives the width.
    if (font.IsRotated())
        return int(lines.size()) * font.GetHeight() + padding;
    int width = 1;
    const int limit = m_charLength * font.GetAverageCharWidth();
    for (std::string_view line : lines) {
        const int lineWidth = dc.TextExtent(line).x;
        if (IsWordWrap() && lineWidth > limit) {
            // A line may use the width an earlier one has already claimed. With a limit of 100 and
            // a word 130 wide before it, this line wraps at 130. A limit of 0 puts each word on
            // its own line until the width has grown.
            const std::vector<int> wrapped = WrappedLineWidths(dc, line, std::max(width, limit));
            width = std::max(width, *std::max_element(wrapped.begin(), wrapped.end()));
        } else {
            width = std::max(width, lineWidth);
        }
    }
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
    if (font.IsRotated()) {
        int widest = 0;
        for (std::string_view line : lines)
            widest = std::max(widest, dc.TextExtent(line).x);
        return widest + font.GetAverageCharWidth() * styleSet.GetTextPadding() / 2 + 2 + padding;
    }
    if (IsWordWrap()) {
        // Takes the whole field, because WrappedLineWidths splits at line feeds itself. Padding
        // comes off first, since width includes it.
        const std::vector<int> wrapped =
            WrappedLineWidths(dc, BoxField(text, m_field), width - padLeft - padRight);
        return int(wrapped.size()) * font.GetHeight() + padding;
    }
    return int(lines.size()) * font.GetHeight() + padding;
}
