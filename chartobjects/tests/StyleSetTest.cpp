/*
 * Checks the style set, its fonts and grids, and the colour set through their public methods. The
 * font tests follow one path: a logical font is created for a resolution, then measured on a
 * context, and the measured heights reach both the font and the grid rows. The recording context
 * supplies predictable metrics, so the expected numbers can be worked out by hand. The colour test
 * runs a table of cases through a single set whose mode changes from row to row.
 */
#include "chartobjects/StyleSet.h"

#include "RecordingDC.h"

#include <gtest/gtest.h>

namespace {

TEST(StyleSet, IndexesPastTheEndNameTheFirstEntry)
{
    CStyleSet styles;
    styles.Default();
    EXPECT_EQ(styles.NumFonts(), 1);
    EXPECT_EQ(styles.NumGrids(), 1);
    styles.SetNumFonts(2);
    // With two fonts the valid indexes are 0 and 1; 7 and -1 both fall back to entry 0 instead of
    // giving null.
    EXPECT_EQ(styles.GetFont(7), styles.GetFont(0));
    EXPECT_EQ(styles.GetFont(-1), styles.GetFont(0));
    EXPECT_NE(styles.GetFont(1), styles.GetFont(0));
    EXPECT_EQ(styles.GetGrid(3), styles.GetGrid(0));
    const CGrid& grid = *styles.GetGrid(0);
    EXPECT_EQ(grid.NumRows(), 1);
    EXPECT_EQ(grid.GetRowFlags(0), CGrid::Stretchy);
    EXPECT_EQ(grid.GetColFlags(0), CGrid::Stretchy);
    styles.SetNumFonts(1);
    EXPECT_EQ(styles.NumFonts(), 1);
}

TEST(StyleSet, FontsAreMadeAtTheResolution)
{
    CFontSpec font;
    EXPECT_EQ(font.GetLogFont().height, -10);
    EXPECT_EQ(font.GetLogFont().pitchAndFamily,
              LogFontCode::PitchAndFamily(LogFontCode::VariablePitch, LogFontCode::SansSerif));
    ASSERT_TRUE(font.Create(144, false));
    // The height of 10 is in points, 72 to the inch: 10 * 144 / 72 = 20, and the minus sign is
    // kept.
    EXPECT_EQ(font.GetCreatedHeight(), -20);
    EXPECT_EQ(font.GetFont()->family(), "Arial");
    font.Create(144, true);
    EXPECT_EQ(font.GetCreatedHeight(), -19);
    EXPECT_EQ(font.GetFont()->styleHint(), QFont::SansSerif);
    EXPECT_FALSE(font.GetFont()->fixedPitch());
    CLogFont courier;
    courier.pitchAndFamily = LogFontCode::PitchAndFamily(LogFontCode::FixedPitch, LogFontCode::Monospace);
    CFontSpec fixed(courier);
    fixed.Create(144, false);
    EXPECT_EQ(fixed.GetFont()->styleHint(), QFont::Monospace);
    EXPECT_TRUE(fixed.GetFont()->fixedPitch());
    font.Release();
    EXPECT_EQ(font.GetFont(), nullptr);

    font.SetOrientation(TextRun::Downwards);
    // Escapement counts tenths of a degree, so -900 is a quarter turn.
    EXPECT_EQ(font.GetLogFont().escapement, -900);
    EXPECT_EQ(font.GetOrientation(), TextRun::Downwards);
    font.SetOrientation(TextRun::Upwards);
    EXPECT_EQ(font.GetOrientation(), TextRun::Upwards);
    font.SetOrientation(TextRun(3));
    EXPECT_EQ(font.GetOrientation(), TextRun::Level);
}

TEST(StyleSet, PreparesContextsAndMeasuresFonts)
{
    CStyleSet styles;
    styles.Default();
    CRecordingDC dc;
    ASSERT_TRUE(styles.InitialiseDC(dc));
    // The window extent is 6144 against a viewport of 4096, which makes 1.5 logical units per
    // pixel: 144 per inch on a 96 per inch device.
    EXPECT_EQ(dc.windowX, 144 * 4096 / 96);
    EXPECT_EQ(dc.viewportX, 4096);
    CRecordingDC noDevice;
    // A resolution of zero is refused before the context is touched, which the empty log proves.
    noDevice.ppiY = 0;
    EXPECT_FALSE(styles.InitialiseDC(noDevice));
    EXPECT_TRUE(noDevice.calls.empty());

    // The fonts must exist before they are measured: for an uncreated one the recorder would
    // answer with height 10 instead of 20.
    styles.CreateFonts();
    styles.InitialiseFontHeights(dc);
    const CFontSpec& font = *styles.GetFont(0);
    EXPECT_EQ(font.GetHeight(), 20);
    EXPECT_EQ(font.GetHeightAbove(), 16);
    EXPECT_EQ(font.GetHeightBelow(), 4);
    EXPECT_EQ(font.GetAverageCharWidth(), 10);
    // The grid row takes over the descent of its font, a fifth of 20.
    EXPECT_EQ(styles.GetGrid(0)->GetRowDescender(0), 4);
    // Measuring selects fonts on the context and must put back the earlier selection, here none.
    EXPECT_EQ(dc.selected, nullptr);
}

TEST(ColorSet, ModesMapColours)
{
    CColorSet colours;
    colours.SetBackground(0x123456);
    colours.SetForeground(0x654321);
    struct Row
    {
        const char* name;
        CColorSet::Mode mode;
        ChartColor colour;
        bool line;
        ChartColor drawn;
    };
    // Colours hold red in the lowest byte, so 0x0000FF is pure red; its grey is 0.299 * 255, about
    // 76 or 0x4C. In the black and white rows the line flag decides, not the colour: lines turn
    // black and fills white.
    const Row rows[] = {
        {"plain colour", CColorSet::Colour, 0x00FF00, true, 0x00FF00},
        {"background", CColorSet::Colour, CColorSet::background, false, 0x123456},
        {"foreground", CColorSet::Colour, CColorSet::foreground, true, 0x654321},
        {"black and white line", CColorSet::BlackAndWhite, 0x00FF00, true, 0x000000},
        {"black and white fill", CColorSet::BlackAndWhite, 0x00FF00, false, 0xFFFFFF},
        {"black and white background line", CColorSet::BlackAndWhite, CColorSet::background, true, 0x000000},
        {"grey stays", CColorSet::Greyscale, 0x808080, false, 0x808080},
        {"red to grey", CColorSet::Greyscale, 0x0000FF, true, 0x4C4C4C},
        {"white stays", CColorSet::Greyscale, 0xFFFFFF, true, 0xFFFFFF},
    };
    for (const Row& r : rows) {
        colours.SetMode(r.mode);
        EXPECT_EQ(colours.GetColor(r.colour, r.line), r.drawn) << r.name;
    }
}

} // namespace
