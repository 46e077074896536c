/*
 * Implements the drawing interface without any device: tests set the public fields beforehand,
 * pass the object to drawing code and then read back what happened. Two logs are kept apart.
 * Mapping and font selection go to calls by name only, while drawing calls become one line of text
 * each in drawn, built from words by the private helpers and joined in Record. Measuring starts
 * from the selected font and passes through FontMetrics to TextExtent, and it leaves no trace in
 * either log.
 */
#pragma once

// A drawing context for tests: a fixed text measurer (every character is
// averageCharWidth wide, a line is the font's pixel size high) that records
// what is asked of it.

#include "chartobjects/ChartDC.h"
#include "chartobjects/ChartFont.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

class CRecordingDC : public CChartDC
{
public:
    int ppiX = 96;
    int ppiY = 96;
    int windowX = 0;
    int windowY = 0;
    int viewportX = 0;
    int viewportY = 0;
    // Not owned here: FontMetrics reads through this pointer, so a selected font has to live until
    // another one, or null, is selected.
    const CFontSpec* selected = nullptr;
    std::vector<std::string> calls;

    int PixelsPerInchX() const override { return ppiX; }
    int PixelsPerInchY() const override { return ppiY; }
    // A later mapping overwrites an earlier one, and the log holds the name without the numbers,
    // so tests read the values from the fields.
    void SetMapping(int wx, int wy, int vx, int vy) override
    {
        windowX = wx;
        windowY = wy;
        viewportX = vx;
        viewportY = vy;
        calls.push_back("SetMapping");
    }
    // Hands back the former selection so that the caller can restore it; null is a valid selection
    // and is logged under its own name.
    const CFontSpec* SelectFont(const CFontSpec* font) override
    {
        const CFontSpec* previous = selected;
        selected = font;
        calls.push_back(font ? "SelectFont" : "SelectNone");
        return previous;
    }
    // Height from the created font: ascent 4/5, descent the rest; characters half as wide.
    CChartFontMetrics FontMetrics() const override
    {
        // Ten pixels stand in when nothing is selected or the selected font has not been created
        // yet.
        const int height = selected && selected->GetFont() ? selected->GetFont()->pixelSize() : 10;
        // The ascent is what remains after the descent, so the two add up to the height despite
        // integer division: height 19 gives 16, 3, 19 and width 9.
        return {height - height / 5, height / 5, height, height / 2};
    }
    CChartPoint TextExtent(std::string_view text) const override
    {
        const CChartFontMetrics m = FontMetrics();
        // Counts bytes, not glyphs, and treats a line break as one more character: "Plant\nTools"
        // measures 11 widths on a single line.
        return {int(text.size()) * m.averageCharWidth, m.height};
    }

    void SetPen(int style, int width, std::uint32_t colour) override
    {
        Record({"Pen", std::to_string(style), std::to_string(width), Hex(colour)});
    }
    void SetBrush(std::uint32_t colour) override { Record({"Brush", Hex(colour)}); }
    void SetHollowBrush() override { Record({"Brush", "hollow"}); }
    void SetInvert(bool on) override { Record({"Invert", on ? "on" : "off"}); }
    void MoveTo(CChartPoint p) override { Record({"MoveTo", Point(p)}); }
    void LineTo(CChartPoint p) override { Record({"LineTo", Point(p)}); }
    void Polygon(const CChartPoint* points, int count) override { Record(Points("Polygon", points, count)); }
    void Polyline(const CChartPoint* points, int count) override
    {
        Record(Points("Polyline", points, count));
    }
    void Ellipse(const CChartRect& r) override { Record({"Ellipse", Rect(r)}); }
    void Rectangle(const CChartRect& r) override { Record({"Rectangle", Rect(r)}); }
    void RoundRect(const CChartRect& r, int w, int h) override
    {
        Record({"RoundRect", Rect(r), std::to_string(w), std::to_string(h)});
    }
    void Arc(const CChartRect& r, CChartPoint from, CChartPoint to) override
    {
        Record({"Arc", Rect(r), Point(from), Point(to)});
    }
    void TextOut(CChartPoint p, std::string_view text, int alignment, std::uint32_t colour) override
    {
        Record({"Text", Point(p), std::string(text), std::to_string(alignment), Hex(colour)});
    }
    // The rectangle is written even when the answer is false, so callers must go by the return
    // value.
    bool GetWindow(CChartRect& w) const override
    {
        w = window;
        return hasWindow;
    }

    bool hasWindow = false;
    CChartRect window;
    // Drawing calls only, without the measuring ones.
    std::vector<std::string> drawn;

private:
    // Words joined by blanks (appended piece by piece: GCC 12 warns falsely on chained +).
    void Record(const std::vector<std::string>& words)
    {
        std::string call;
        for (const std::string& word : words) {
            if (!call.empty())
                call += ' ';
            call += word;
        }
        drawn.push_back(call);
    }
    static std::string Hex(std::uint32_t c)
    {
        char text[16];
        // Six digits are the minimum, so 0xFF00 reads 00FF00 and the expected strings in tests
        // need the leading zeros.
        std::snprintf(text, sizeof text, "%06X", unsigned(c));
        return text;
    }
    static std::string Point(CChartPoint p)
    {
        char text[32];
        std::snprintf(text, sizeof text, "%d,%d", p.x, p.y);
        return text;
    }
    static std::string Rect(const CChartRect& r)
    {
        char text[64];
        // Four ints of at most 11 characters plus separators come to 48, which fits the buffer
        // with its terminator.
        std::snprintf(text, sizeof text, "%d,%d..%d,%d", r.left, r.top, r.right, r.bottom);
        return text;
    }
    static std::vector<std::string> Points(const char* name, const CChartPoint* points, int count)
    {
        std::vector<std::string> words{name};
        for (int i = 0; i < count; ++i)
            words.push_back(Point(points[i]));
        return words;
    }
};
