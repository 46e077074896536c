/*
 * Checks how cells, grids, boxes and borders measure and draw themselves, mostly by comparing the
 * calls that a recording device context keeps as text. CellDrawing supplies styles with measured
 * fonts, and BoxCells adds a box already sized over a prepared grid. A test sets up cells, draws,
 * and then searches the record for single calls or compares it whole, which also pins the order.
 * The highlight check and the last test paint into a QImage and judge pixels. Paddings, edge
 * widths and border depths are twips, 1440 to the inch; rectangles and recorded calls are in
 * units.
 */
#include "chartobjects/Border.h"
#include "chartobjects/Cell.h"
#include "chartobjects/Grid.h"
#include "chartobjects/Item.h"
#include "chartobjects/PainterDC.h"
#include "chartobjects/StyleSet.h"

#include "RecordingDC.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The whole text has to match, coordinates and colours included; the order of calls and extra ones
// do not matter here.
bool DrewCall(const CRecordingDC& dc, const std::string& call)
{
    return std::find(dc.drawn.begin(), dc.drawn.end(), call) != dc.drawn.end();
}

// One default font (20 units high, characters 10 wide) at 144 units per inch.
struct CellDrawing : ::testing::Test
{
    CStyleSet styles;
    CRecordingDC dc;

    // Fonts are created before their heights are measured, since measuring needs them to exist.
    // Clearing the record last leaves a test with its own calls.
    CellDrawing()
    {
        styles.Default();
        styles.CreateFonts();
        styles.InitialiseFontHeights(dc);
        dc.drawn.clear();
    }
};

TEST_F(CellDrawing, BarsShowTheFieldsNumberFromTheirZeroEdge)
{
    struct Row
    {
        const char* name;
        const char* text;
        CCell::BarEdge zeroEdge;
        const char* bar; // nullptr: no bar
    };
    using E = CCell::BarEdge;
    // Field 1 is the text after the first tab, read as a percentage of the cell's size along the
    // bar. From the bottom, 25 % of a height of 20 is 5, so the bar starts at 20 - 5 = 15.
    const Row rows[] = {
        {"half from the left", "x\t50", E::Left, "Rectangle 0,0..50,20"},
        {"above 100 is full", "x\t150", E::Left, "Rectangle 0,0..100,20"},
        {"from the top", "x\t50", E::Top, "Rectangle 0,0..100,10"},
        {"from the bottom", "x\t25", E::Bottom, "Rectangle 0,15..100,20"},
        {"from the right", "x\t50", E::Right, "Rectangle 50,0..100,20"},
        {"zero draws none", "x\t0", E::Left, nullptr},
        {"negative draws none", "x\t-5", E::Left, nullptr},
        {"no number draws none", "x\tabc", E::Left, nullptr},
        {"missing field draws none", "x", E::Left, nullptr},
    };
    for (const Row& r : rows) {
        CCell cell;
        cell.SetBarField(1);
        cell.SetBarColor(0x00FF00);
        cell.SetBarZeroEdge(r.zeroEdge);
        dc.drawn.clear();
        cell.Draw(dc, styles, {0, 0, 100, 20}, r.text, CCell::AllParts);
        EXPECT_EQ(DrewCall(dc, "Brush 00FF00"), r.bar != nullptr) << r.name;
        if (r.bar) {
            EXPECT_TRUE(DrewCall(dc, r.bar)) << r.name;
        }
    }
}

TEST_F(CellDrawing, EdgesAreHairlinesOrSolidBands)
{
    CCell cell;
    cell.SetBkColor(0x0000FF);
    cell.SetEdgeStyle(CCell::Left, ChartPen::Solid); // no width: a hairline
    cell.SetEdgeStyle(CCell::Top, ChartPen::Solid);  // 144 twips: a band 14 deep
    // 144 twips are a tenth of an inch, 14.4 units at 144 per inch, which gives 14.
    cell.SetEdgeWidth(CCell::Top, 144);
    cell.SetEdgeColor(CCell::Top, 0x112233);
    cell.SetEdgeStyle(CCell::Right, ChartPen::Dot); // a hairline whatever its width
    cell.SetEdgeWidth(CCell::Right, 144);
    cell.Draw(dc, styles, {0, 0, 100, 40}, "", CCell::AllParts);
    // The order matters: the fill comes first so that it does not cover the edges. Both hairlines
    // begin at 14, below the band, and the right one runs at 99, the last column before 100.
    const std::vector<std::string> expected = {
        "Pen 5 0 000000", "Brush 0000FF", "Rectangle 0,0..100,40", // background
        "Pen 0 1 000000", "MoveTo 0,14",  "LineTo 0,40",           // left
        "Pen 2 1 000000", "MoveTo 99,14", "LineTo 99,40",          // right
        "Pen 5 0 000000", "Brush 112233", "Rectangle 0,0..100,14", // top band
    };
    EXPECT_EQ(dc.drawn, expected);

    // Only the parts asked for; nothing at all outside the visible window.
    dc.drawn.clear();
    cell.SetBkColor(CColorSet::background);
    // The left line still begins at 14: a top edge that is not drawn keeps its space, so parts
    // drawn by separate calls fit together.
    cell.Draw(dc, styles, {0, 0, 100, 40}, "", CCell::EdgeLeft);
    EXPECT_EQ(dc.drawn, (std::vector<std::string>{"Pen 0 1 000000", "MoveTo 0,14", "LineTo 0,40"}));
    dc.drawn.clear();
    dc.hasWindow = true;
    dc.window = {0, 0, 50, 50};
    cell.Draw(dc, styles, {200, 0, 300, 40}, "", CCell::AllParts);
    EXPECT_TRUE(dc.drawn.empty());
}

// The number after the letter is the alignment; for upright text Start, Centre and End give 0, 6
// and 2. Two lines make a block of 40, so centring starts at (100 - 40) / 2 = 30. Downwards text
// lies to the left of its point, so at the left edge the first line gets x = 40 and the second 20.
// Upwards text stacks the other way, and Start gives 2 because the text has to end at the top.
TEST_F(CellDrawing, LinesStackByAlignmentAndOrientation)
{
    struct Row
    {
        const char* name;
        TextRun run;
        CCell::Align hAlign, vAlign;
        std::vector<std::string> texts;
    };
    using A = CCell::Align;
    constexpr TextRun flat = TextRun::Level, down = TextRun::Downwards, up = TextRun::Upwards;
    // Two lines of 20 in a cell 100 x 100 at (0, 0).
    const Row rows[] = {
        {"upright top left", flat, A::Start, A::Start, {"Text 0,0 a 0 000000", "Text 0,20 b 0 000000"}},
        {"upright centred", flat, A::Centre, A::Centre, {"Text 50,30 a 6 000000", "Text 50,50 b 6 000000"}},
        {"upright bottom right", flat, A::End, A::End, {"Text 100,60 a 2 000000", "Text 100,80 b 2 000000"}},
        {"rotated up, left top", down, A::Start, A::Start, {"Text 40,0 a 0 000000", "Text 20,0 b 0 000000"}},
        {"rotated up, centred",
         down,
         A::Centre,
         A::Centre,
         {"Text 70,50 a 6 000000", "Text 50,50 b 6 000000"}},
        {"rotated down, left top", up, A::Start, A::Start, {"Text 0,0 a 2 000000", "Text 20,0 b 2 000000"}},
        {"rotated down, right bottom",
         up,
         A::End,
         A::End,
         {"Text 60,100 a 0 000000", "Text 80,100 b 0 000000"}},
    };
    for (const Row& r : rows) {
        // The orientation belongs to the font, not the cell, so a change calls for new fonts and
        // new heights.
        styles.GetFont(0)->SetOrientation(r.run);
        styles.CreateFonts();
        styles.InitialiseFontHeights(dc);
        CCell cell;
        cell.SetField(0);
        cell.SetHAlign(r.hAlign);
        cell.SetVAlign(r.vAlign);
        dc.drawn.clear();
        // The newline splits field 0 into two lines and the tab ends it, so "other" must not
        // appear.
        cell.Draw(dc, styles, {0, 0, 100, 100}, "a\nb\tother", CCell::Text);
        EXPECT_EQ(dc.drawn, r.texts) << r.name;
    }
}

TEST_F(CellDrawing, TextKeepsInsidePaddingAndWrapsWords)
{
    CCell cell;
    cell.SetField(0);
    cell.SetHAlign(CCell::Align::Start);
    cell.SetVAlign(CCell::Align::Start);
    cell.SetPadding(144, 280, 0, 0); // 14 above, 28 left
    cell.Draw(dc, styles, {0, 0, 200, 100}, "one", CCell::Text);
    EXPECT_EQ(dc.drawn, (std::vector<std::string>{"Text 28,14 one 0 000000"}));

    dc.drawn.clear();
    cell.SetPadding(0, 0, 0, 0);
    cell.SetType(CCell::Type::WordWrap);
    // A width of 80 holds eight characters. "aaaa bbbb" would need 90, so the line breaks after
    // the first word; "bbbb cc" fits with 70. The space at the break is dropped.
    cell.Draw(dc, styles, {0, 0, 80, 100}, "aaaa bbbb cc", CCell::Text);
    EXPECT_EQ(dc.drawn, (std::vector<std::string>{"Text 0,0 aaaa 0 000000", "Text 0,20 bbbb cc 0 000000"}));

    // A reference point far beyond the visible window draws nothing.
    dc.drawn.clear();
    cell.SetType(CCell::Type::Plain);
    dc.hasWindow = true;
    dc.window = {0, 0, 100, 100};
    // DrawTextA is called directly, so the empty record shows its own check rather than one made
    // earlier in Draw.
    cell.DrawTextA(dc, *styles.GetFont(0), {0, 20000, 100, 20100}, "far", 144, 0);
    EXPECT_TRUE(dc.drawn.empty());
}

// A 3 x 3 grid: the middle cell shows field 0, the one above it field 1 on a
// blue background; the border's top edge is 14 units deep and goes into row 0.
struct BoxCells : CellDrawing
{
    CItem box{"Hello\tB"};

    // Cells, fields and the border depth have to be set before SetSize, which works out the column
    // widths and row heights from them.
    BoxCells()
    {
        CGrid& grid = *styles.GetGrid(0);
        grid.SetSize(3, 3);
        grid.SetInnerRgn({1, 1, 1, 1});
        grid.GetCell(grid.Index(1, 1))->SetField(0);
        grid.GetCell(grid.Index(0, 1))->SetField(1);
        grid.GetCell(grid.Index(0, 1))->SetBkColor(0xFF0000);
        box.GetBorder().GetEdge(CBorderEdge::Top).SetDepth(144);
        box.SetSize(&dc, styles);
        dc.drawn.clear();
    }
};

TEST_F(BoxCells, DetectCellFindsTheCellAndWhereInIt)
{
    // "Hello" is 5 x 10 wide and gets 2 more, 52. Row 0 is 20 of text plus 14 of border, 34, and
    // row 1 adds 20, which makes 54. The outer columns and the last row are empty and take no
    // room.
    ASSERT_EQ(box.GetBox(), (CChartRect{0, 0, 52, 54}));
    ASSERT_EQ(box.GetAlignmentRect(), (CChartRect{0, 34, 52, 54}));
    using Part = CItem::CellPart;
    struct Row
    {
        const char* name;
        CChartPoint point;
        int cell;
        Part part;
    };
    // Cells are numbered row by row, so row 1, column 1 is 4. The margin points lie within 2 units
    // of one of its sides. A miss gives -1 together with Inside.
    const Row rows[] = {
        {"inside", {26, 44}, 4, Part::Inside},
        {"left margin", {2, 44}, 4, Part::LeftMargin},
        {"right margin", {50, 44}, 4, Part::RightMargin},
        {"top margin", {26, 35}, 4, Part::TopMargin},
        {"bottom margin", {26, 52}, 4, Part::BottomMargin},
        {"cell above", {26, 10}, 1, Part::Inside},
        {"outside", {100, 100}, -1, Part::Inside},
    };
    for (const Row& r : rows) {
        // Starts from a value that no row expects, so the check fails if DetectCell leaves part
        // unset, even on a miss.
        Part part = Part(-7);
        EXPECT_EQ(box.DetectCell(styles, r.point, part), r.cell) << r.name;
        EXPECT_EQ(part, r.part) << r.name;
    }
    box.Shift({100, 0});
    Part part = Part::Inside;
    EXPECT_EQ(box.DetectCell(styles, {126, 44}, part), 4);
}

TEST_F(BoxCells, CellRectsAndSettingThem)
{
    EXPECT_EQ(box.CellRect(1, 1, styles), (CChartRect{0, 34, 52, 54}));
    EXPECT_EQ(box.CellRect(0, 1, styles), (CChartRect{0, 0, 52, 34}));
    EXPECT_EQ(box.CellRect(7, 7, styles), CChartRect{});
    EXPECT_EQ(box.CellRect(styles, 99), CChartRect{});
    CCell& middle = *styles.GetGrid(0)->GetCell(4);
    middle.SetPadding(144, 144, 144, 144);
    // The padding of 14 a side is taken off without stopping at zero: the top becomes 34 + 14 = 48
    // and the bottom 54 - 14 = 40, so a caller can get a bottom above the top.
    EXPECT_EQ(box.CellRect(1, 1, styles), (CChartRect{14, 48, 38, 40})); // padding larger than the cell

    // The rectangle given is the space inside the padding, so the cell grows to 80 + 2 x 14 = 108
    // by 40 + 2 x 14 = 68.
    box.SetCellRect(1, 1, {0, 0, 80, 40}, styles);
    EXPECT_EQ(box.GetAlignmentRect().Width(), 108);
    EXPECT_EQ(box.GetAlignmentRect().Height(), 68);
    EXPECT_EQ(box.CellRect(1, 1, styles).Width(), 80);
    EXPECT_EQ(box.CellRect(1, 1, styles).Height(), 40);
}

TEST_F(BoxCells, CellsBesideTheInnerRegionLeaveTheBorderDepthFree)
{
    box.DrawCells(dc, {0, 0}, styles, 0);
    // Row 0 is 34 high with the 14-unit border depth; the cell's fill stops above it.
    EXPECT_TRUE(DrewCall(dc, "Rectangle 0,0..52,20"));
    EXPECT_TRUE(DrewCall(dc, "Text 26,0 B 6 000000"));
    EXPECT_TRUE(DrewCall(dc, "Text 26,34 Hello 6 000000"));
    // Drawn with an offset, everything moves with it.
    dc.drawn.clear();
    box.DrawCells(dc, {10, 5}, styles, 0);
    EXPECT_TRUE(DrewCall(dc, "Rectangle 10,5..62,25"));
}

TEST_F(BoxCells, ForegroundMeansTheBoxsBorderColour)
{
    box.GetBorder().SetColor(0x0000AA);
    styles.GetGrid(0)->GetCell(4)->SetFgColor(CColorSet::foreground);
    box.DrawCells(dc, {0, 0}, styles, 0);
    EXPECT_TRUE(DrewCall(dc, "Text 26,34 Hello 6 0000AA"));
    // Other boxes may use the same styles, so the border's colour must not stay behind as their
    // foreground after drawing.
    EXPECT_EQ(styles.GetColorSet().GetForeground(), 0u);
}

// On the screen a spanning text centres on the visible width, not its cell,
// so that it stays readable while the chart scrolls; a printout keeps it in
// its cell.
TEST_F(CellDrawing, ASpanningTextCentresOnTheVisibleWidth)
{
    struct Row
    {
        const char* name;
        int barField;
        bool screen;
        const char* text;
    };
    const Row rows[] = {
        {"spanning, on the screen", CCell::SpanningText, true, "Text 250,0 ab 6 000000"},
        {"plain, on the screen", CCell::NoField, true, "Text 120,0 ab 6 000000"},
        {"spanning, printed", CCell::SpanningText, false, "Text 120,0 ab 6 000000"},
    };
    for (const Row& r : rows) {
        CCell cell;
        cell.SetField(0);
        // SpanningText takes the place of a bar's field number, so a cell can have a bar or
        // spanning text but not both.
        cell.SetBarField(r.barField);
        dc.hasWindow = r.screen;
        dc.window = {0, 0, 500, 100};
        dc.drawn.clear();
        cell.Draw(dc, styles, {100, 0, 140, 20}, "ab", CCell::AllParts);
        EXPECT_TRUE(DrewCall(dc, r.text)) << r.name << ": " << (dc.drawn.empty() ? "" : dc.drawn.back());
    }
}

TEST_F(CellDrawing, BackgroundCellsDrawEdgesOnlyAndSurroundARect)
{
    CGrid& grid = *styles.GetGrid(0);
    grid.SetSize(1, 1);
    CCell& background = *grid.GetCell(0);
    background.SetField(CCell::BackgroundField(0));
    background.SetPadding(144, 144, 144, 144);
    background.SetEdgeStyle(CCell::Left, ChartPen::Solid);
    CItem box("ignored");
    box.SetSize(&dc, styles);
    // The rectangle is what background 0 has to enclose inside its padding. With 14 a side the box
    // runs from 100 - 14 = 86 to 140 + 14 = 154 across.
    box.SurroundRect({100, 100, 140, 120}, styles, 0, true);
    EXPECT_EQ(box.GetBackgroundCellRect(0, styles), (CChartRect{100, 100, 140, 120}));
    EXPECT_EQ(box.GetAlignmentRect(), (CChartRect{86, 86, 154, 134}));
    EXPECT_EQ(box.GetBackgroundCellRect(3, styles), CChartRect{});

    dc.drawn.clear();
    box.DrawBorderInterior(dc, {0, 0}, styles);
    EXPECT_TRUE(DrewCall(dc, "MoveTo 86,86"));
    EXPECT_TRUE(std::none_of(dc.drawn.begin(), dc.drawn.end(),
                             [](const std::string& call) { return call.rfind("Text", 0) == 0; }));
}

TEST_F(CellDrawing, AMultiCellDrawsEachCellOfItsFirstRow)
{
    CGrid& grid = *styles.GetGrid(0);
    grid.SetSize(1, 2);
    CCell& first = *grid.GetCell(0);
    first.SetField(CCell::BackgroundField(0));
    first.SetType(CCell::Type::MultiCell);
    first.SetEdgeStyle(CCell::Right, ChartPen::Solid);
    first.SetEdgeColor(CCell::Right, 0x0000FF);
    grid.GetCell(1)->SetEdgeStyle(CCell::Left, ChartPen::Dot);
    grid.GetCell(1)->SetEdgeColor(CCell::Left, 0xFF0000);
    grid.MergeCells(0, 0, 0, 0, 0, 1);
    // Widths of 30 and 40 put the boundary at x = 30. Both sides of it are drawn, at 29 for cell 0
    // and at 30 for cell 1, and the solid line set on cell 0 gives way to the dotted one.
    grid.DrawBackground(dc, styles, {0, 0}, {30, 40}, {20});
    // The boundary between the two cells takes the look of the right cell's left edge.
    const std::vector<std::string> expected = {"Pen 2 1 FF0000", "MoveTo 29,0", "LineTo 29,20",
                                               "Pen 2 1 FF0000", "MoveTo 30,0", "LineTo 30,20"};
    EXPECT_EQ(dc.drawn, expected);
}

TEST(GridCells, SettingCellSizesAndMatchingStretchyOnes)
{
    CGrid grid;
    grid.SetSize(2, 3);
    grid.MergeCells(1, 0, 1, 0, 1, 1);
    std::vector<int> widths{10, 20, 30};
    std::vector<int> heights{5, 5};
    grid.SetCellSize(2, 50, 8, widths, heights); // plain: its column and row rise
    EXPECT_EQ(widths, (std::vector<int>{10, 20, 50}));
    EXPECT_EQ(heights, (std::vector<int>{8, 5}));
    // Columns 0 and 1 hold 10 + 20 = 30 of the 40 asked for, and the missing 10 go to column 0.
    // The height of 4 is below the row's 5 and changes nothing.
    grid.SetCellSize(3, 40, 4, widths, heights); // master over columns 0-1: grows by the lack
    EXPECT_EQ(widths, (std::vector<int>{20, 20, 50}));
    grid.SetCellSize(4, 999, 999, widths, heights); // merged away: left alone
    EXPECT_EQ(widths, (std::vector<int>{20, 20, 50}));
    EXPECT_EQ(grid.EffectiveCellRect(3, 1, 2, widths, heights), (CChartRect{1, 10, 41, 15}));
    EXPECT_EQ(grid.EffectiveCellRect(4, 1, 2, widths, heights), CChartRect{});

    grid.SetColFlags(0, CGrid::Stretchy);
    std::vector<int> sizes{10, 20, 30};
    grid.MatchStretchableSize(sizes, false); // one stretchy column: nothing to match
    EXPECT_EQ(sizes, (std::vector<int>{10, 20, 30}));
    grid.SetColFlags(2, CGrid::Stretchy);
    // Stretchy columns are brought up to the widest of them, here max(10, 30) = 30; column 1 is
    // not stretchy and keeps its 20.
    grid.MatchStretchableSize(sizes, false);
    EXPECT_EQ(sizes, (std::vector<int>{30, 20, 30}));
}

TEST_F(CellDrawing, FixedSizesAndTheReferenceSize)
{
    CGrid& grid = *styles.GetGrid(0);
    grid.SetSize(1, 2);
    grid.GetCell(1)->SetField(0);
    grid.SetColWidth(0, 77);
    grid.SetColWidth(5, 99); // no such column: ignored
    EXPECT_EQ(grid.GetColWidth(0), 77);
    EXPECT_EQ(grid.GetColWidth(5), 0);
    // Measured sizes replace the fixed ones. Column 0 shows no field and falls from 77 to 0;
    // column 1 gets 50 for five characters plus 2.
    grid.SetReferenceSize(dc, styles, "Hello");
    EXPECT_EQ(grid.GetColWidth(0), 0);
    EXPECT_EQ(grid.GetColWidth(1), 52);
    EXPECT_EQ(grid.GetRowHeight(0), 20);
    grid.SetSize(2, 2); // a new layout starts without fixed sizes
    EXPECT_EQ(grid.GetColWidth(1), 0);
}

TEST_F(CellDrawing, BoxClaimsItsShadowAndAdjustsItsSize)
{
    styles.GetGrid(0)->GetCell(0)->SetField(0);
    CItem box("Hi");
    box.SetSize(&dc, styles);
    ASSERT_EQ(box.GetBox(), (CChartRect{0, 0, 22, 20}));
    EXPECT_EQ(box.ClaimedRect(144), box.GetBox());
    box.GetBorder().SetShadowDirection(CBorder::ShadowDirection::BottomRight);
    // A direction alone claims no room. The 72 twips set later are 7.2 units, so the rectangle
    // then grows by 7 to the right and below.
    box.GetBorder().SetShadowDepth(0);
    EXPECT_EQ(box.ClaimedRect(144), box.GetBox());
    box.GetBorder().SetShadowDepth(72);
    EXPECT_EQ(box.ClaimedRect(144), (CChartRect{0, 0, 29, 27}));

    box.StretchWidth(10, styles); // smaller: kept
    EXPECT_EQ(box.GetAlignmentRect().Width(), 22);
    box.StretchWidth(40, styles);
    EXPECT_EQ(box.GetAlignmentRect().Width(), 40);
    EXPECT_EQ(box.GetColWidths(), (std::vector<int>{40}));
    // StretchWidth can only enlarge, while AdjustWidth and AdjustHeight set the size as given,
    // here from 40 back to 30.
    box.AdjustWidth(30, styles);
    EXPECT_EQ(box.GetBox().Width(), 30);
    box.AdjustHeight(50, styles);
    EXPECT_EQ(box.GetRowHeights(), (std::vector<int>{50}));
    EXPECT_EQ(box.SpaceOutside(), CChartRect{});
}

TEST_F(CellDrawing, DiagonalsAndHighlight)
{
    CBorder border;
    border.SetShape(CBorder::Shape::CurvedRectangle);
    border.SetColor(0x000080);
    // Curved corners move the ends of the diagonals 2 units inwards, so 100 x 48 gives 2,2 to
    // 98,46. One pen serves both lines.
    border.DrawDiagonal(dc, {0, 0, 100, 48}, styles, true, true);
    const std::vector<std::string> expected = {"Pen 0 1 000080", "MoveTo 2,2", "LineTo 98,46", "MoveTo 98,2",
                                               "LineTo 2,46"};
    EXPECT_EQ(dc.drawn, expected);

    // Inverting twice restores every pixel.
    QImage image(60, 40, QImage::Format_RGB32);
    image.fill(QColor(200, 120, 40));
    const QImage before = image.copy();
    {
        QPainter painter(&image);
        CPainterDC painterDC(painter, 96, 96);
        border.SetShape(CBorder::Shape::Rectangle);
        border.ToggleHighlight(painterDC, {5, 5, 40, 30}, styles);
        // The painter is ended before the image is read, then begun again on the same object so
        // that painterDC can go on using it. begin() resets the painter's settings, so the second
        // inversion cannot rely on the first.
        painter.end();
        // Without this check a ToggleHighlight that draws nothing would pass as well.
        EXPECT_NE(image, before);
        painter.begin(&image);
        border.ToggleHighlight(painterDC, {5, 5, 40, 30}, styles);
    }
    EXPECT_EQ(image, before);
}

TEST_F(CellDrawing, HugeBordersAreCutToTheVisibleWindow)
{
    CBorder border;
    dc.hasWindow = true;
    dc.window = {0, 0, 100, 100};
    // The sides at -5000 and 9000 are pulled in to 50 units beyond the window, which keeps the cut
    // sides out of sight.
    border.DrawInterior(dc, {-5000, 10, 9000, 50}, styles);
    EXPECT_TRUE(DrewCall(dc, "Polygon -50,10 150,10 150,50 -50,50"));
    dc.drawn.clear();
    border.DrawInterior(dc, {500, 10, 900, 50}, styles);
    border.DrawEdge(dc, {500, 10, 900, 50}, styles);
    EXPECT_TRUE(std::none_of(dc.drawn.begin(), dc.drawn.end(),
                             [](const std::string& call) { return call.rfind("Polygon", 0) == 0; }));
}

} // namespace

namespace {

// The box round the pixels of image that are not white (empty when all are).
QRect InkedArea(const QImage& image)
{
    QRect area;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) != QColor(Qt::white))
                area |= QRect(x, y, 1, 1);
    return area;
}

// Painted for real: a line too long for its cell is cut at the cell's edge,
// and a font turned to run downwards writes down from its point, to its left.
TEST(CellPainting, TextStaysInItsCellAndTurnedFontsRunDown)
{
    CStyleSet styles;
    styles.Default();
    QImage image(300, 120, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // At 144 pixels per inch a unit is a pixel, so cell and image coordinates agree. The inner
        // block ends the painter before the pixels are read.
        QPainter painter(&image);
        CPainterDC dc(painter, 144, 144);
        styles.CreateFonts();
        styles.InitialiseFontHeights(dc);
        CCell cell;
        cell.SetField(0);
        cell.SetHAlign(CCell::Align::Start);
        cell.Draw(dc, styles, {10, 10, 70, 40}, "WWWWWWWWWWWW", CCell::Text);
    }
    EXPECT_FALSE(InkedArea(image).isEmpty());
    EXPECT_TRUE(QRect(10, 10, 60, 30).contains(InkedArea(image))) << InkedArea(image).right();

    image.fill(Qt::white);
    styles.GetFont(0)->SetOrientation(TextRun::Downwards);
    {
        QPainter painter(&image);
        CPainterDC dc(painter, 144, 144);
        styles.CreateFonts();
        dc.SelectFont(styles.GetFont(0));
        dc.TextOut({100, 10}, "WWWW", TextAlign::Left, 0);
    }
    const QRect inked = InkedArea(image);
    // Four letters in a row are longer than they are high, so ink taller than it is wide shows the
    // turn. The point 100, 10 is then the upper right corner.
    EXPECT_GT(inked.height(), inked.width());
    EXPECT_LE(inked.right(), 100);
    EXPECT_GE(inked.top(), 10);
}

} // namespace
