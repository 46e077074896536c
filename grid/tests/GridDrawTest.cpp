/*
 * Checks what cells and the grid draw by handing them a CGridDC that stores each call, then
 * comparing the stored rectangles, colours and counts with worked-out values. Records pile up over
 * the life of a recorder, so a test that draws under several conditions takes a fresh one for
 * each. The last test uses a real painter instead, to check the state that drawing leaves behind.
 */
#include "GridTestSupport.h"

#include "grid/GridCellCombo.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {
// Records what the cells draw instead of painting it.
class CRecordingDC : public CGridDC
{
public:
    // The base gets no painter, as the overrides below store their arguments instead. The measurer
    // and palette are the grid's own, so tests can compare colours with grid.Palette().
    explicit CRecordingDC(CGridCtrl& grid) : CGridDC(nullptr, grid.Measurer(), grid.Palette()) {}

    struct Text
    {
        QString text;
        QRect rect;
        GridColour colour;
    };
    void FillRect(const QRect& rect, GridColour colour) override { fills.emplace_back(rect, colour); }
    void FrameRect(const QRect& rect, GridColour colour) override { frames.emplace_back(rect, colour); }
    // The colour is dropped: the tests count lines and do not tell a raised edge, an arrow and a
    // grid line apart by it.
    void Polyline(const std::vector<QPoint>& points, GridColour) override { lines.push_back(points); }
    void SunkenEdge(const QRect& rect) override { sunken.push_back(rect); }
    void DrawText(const QString& text, const QRect& rect, unsigned, const GridFont&,
                  GridColour colour) override
    {
        texts.push_back({text, rect, colour});
    }
    void DrawImage(const CGridImageList&, int index, QPoint at) override { images.emplace_back(index, at); }
    void DropButton(const QRect& rect) override { buttons.push_back(rect); }

    std::vector<std::pair<QRect, GridColour>> fills;
    std::vector<std::pair<QRect, GridColour>> frames;
    std::vector<std::vector<QPoint>> lines;
    std::vector<QRect> sunken;
    std::vector<Text> texts;
    std::vector<std::pair<int, QPoint>> images;
    std::vector<QRect> buttons;
};

// Takes a width and height, so the right and bottom edges are inclusive: Cell(98, 19, 98, 19) has
// right() 195 and bottom() 37.
QRect Cell(int left, int top, int width, int height)
{
    return QRect(left, top, width, height);
}
} // namespace

TEST(GridDraw, EmptyRectanglesDrawNothing)
{
    auto grid = MakeTestGrid(3, 3, 1, 1);
    CRecordingDC dc(*grid);
    EXPECT_FALSE(grid->GetCell(1, 1)->Draw(dc, 1, 1, Cell(10, 10, 0, 19), true));
    // A cell with no grid refuses to draw even in a rectangle that has room.
    CGridCell orphan;
    EXPECT_FALSE(orphan.Draw(dc, 1, 1, Cell(10, 10, 50, 19), true));
    EXPECT_TRUE(dc.fills.empty());
}

TEST(GridDraw, SelectedFocusCellIsFramedInHighlightText)
{
    auto grid = MakeTestGrid(3, 3, 1, 1);
    grid->SetSelectedRange(1, 1, 1, 1);
    grid->SetFocusCell(1, 1);
    grid->SetItemText(1, 1, QStringLiteral("abc"));
    CRecordingDC dc(*grid);
    ASSERT_TRUE(grid->GetCell(1, 1)->Draw(dc, 1, 1, Cell(98, 19, 98, 19), false));
    ASSERT_EQ(dc.fills.size(), 1u);
    EXPECT_EQ(dc.fills[0].second, grid->Palette().highlight);
    // The fill reaches one pixel further right and down than the rectangle passed in, 99 x 20 for
    // 98 x 19, while the focus frame keeps to the rectangle itself.
    EXPECT_EQ(dc.fills[0].first, Cell(98, 19, 99, 20));
    ASSERT_EQ(dc.frames.size(), 1u);
    EXPECT_EQ(dc.frames[0].first, Cell(98, 19, 98, 19));
    EXPECT_EQ(dc.frames[0].second, grid->Palette().highlightText);
    ASSERT_EQ(dc.texts.size(), 1u);
    EXPECT_EQ(dc.texts[0].colour, grid->Palette().highlightText);
    EXPECT_EQ(dc.texts[0].rect.left(), 98 + 7);
}

TEST(GridDraw, HeadingOfTheFocusColumnIsSunkenOnlyWithHeadingHighlight)
{
    auto grid = MakeTestGrid(3, 3, 1, 1);
    grid->SetFocusCell(1, 2);
    CRecordingDC sunken(*grid);
    grid->GetCell(0, 2)->Draw(sunken, 0, 2, Cell(196, 0, 98, 19), false);
    EXPECT_EQ(sunken.sunken.size(), 1u);
    // Column 1 does not hold the focus, so its heading keeps the raised look, which is two
    // polylines and no sunken edge.
    CRecordingDC raised(*grid);
    grid->GetCell(0, 1)->Draw(raised, 0, 1, Cell(98, 0, 98, 19), false);
    EXPECT_TRUE(raised.sunken.empty());
    EXPECT_EQ(raised.lines.size(), 2u);
    grid->SetHeaderHighlight(false);
    CRecordingDC off(*grid);
    grid->GetCell(0, 2)->Draw(off, 0, 2, Cell(196, 0, 98, 19), false);
    EXPECT_TRUE(off.sunken.empty());
}

TEST(GridDraw, SortArrowOnlyInRowZeroAndWhenItFits)
{
    auto grid = MakeTestGrid(4, 3, 1, 1);
    grid->SortItems(1, true);
    CRecordingDC heading(*grid);
    grid->GetCell(0, 1)->Draw(heading, 0, 1, Cell(98, 0, 98, 19), false);
    // Two raised-look lines and two arrow outlines.
    EXPECT_EQ(heading.lines.size(), 4u);
    // The text's right edge below starts from the inclusive cell edge, 98 + 98 - 1 = 195, then
    // loses 1 pixel, the margin of 7 and the arrow's 9, which gives 178.
    ASSERT_EQ(heading.texts.size(), 1u);
    // The text does not run under the arrow (size 13 - 4 = 9).
    EXPECT_EQ(heading.texts[0].rect.right(), 98 + 98 - 1 - 1 - 7 - 9);
    // At 8 pixels wide the heading has no room for the 9-pixel arrow, so only the two raised lines
    // remain.
    CRecordingDC narrow(*grid);
    grid->GetCell(0, 1)->Draw(narrow, 0, 1, Cell(98, 0, 8, 19), false);
    EXPECT_EQ(narrow.lines.size(), 2u);
}

TEST(GridDraw, ComboButtonOnlyOnAFocusedWideCell)
{
    auto grid = MakeTestGrid(3, 3, 1, 1);
    ASSERT_TRUE(grid->SetCellType(1, 1, &CGridCellCombo::kRuntimeClass));
    CRecordingDC unfocused(*grid);
    grid->GetCell(1, 1)->Draw(unfocused, 1, 1, Cell(98, 19, 98, 19), false);
    EXPECT_TRUE(unfocused.buttons.empty());
    grid->SetFocusCell(1, 1);
    CRecordingDC focused(*grid);
    grid->GetCell(1, 1)->Draw(focused, 1, 1, Cell(98, 19, 98, 19), false);
    ASSERT_EQ(focused.buttons.size(), 1u);
    // The cell's right edge is 98 + 97 = 195, and the button starts 16 pixels before it, at 179.
    EXPECT_EQ(focused.buttons[0].left(), 98 + 97 - 16);
    // The cell still has the focus here, so the width of 16 alone keeps the button away.
    CRecordingDC narrow(*grid);
    grid->GetCell(1, 1)->Draw(narrow, 1, 1, Cell(98, 19, 16, 19), false);
    EXPECT_TRUE(narrow.buttons.empty());
}

TEST(GridDraw, IndentedImageEndsWhereTheIndentEnds)
{
    auto grid = MakeTestGrid(3, 3, 1, 1);
    CGridImageList images;
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::red);
    images.Add(pixmap);
    grid->SetImageList(&images);
    ASSERT_TRUE(grid->SetCellType(1, 1, &CGridCellIndented::kRuntimeClass));
    // The cell is fetched after SetCellType, and the cast confirms that it now has the indented
    // type.
    auto* cell = dynamic_cast<CGridCellIndented*>(grid->GetCell(1, 1));
    ASSERT_NE(cell, nullptr);
    cell->SetIndent(40);
    cell->SetImage(0);
    cell->SetText(QStringLiteral("Task"));
    CRecordingDC dc(*grid);
    ASSERT_TRUE(cell->Draw(dc, 1, 1, Cell(100, 20, 200, 30), false));
    ASSERT_EQ(dc.images.size(), 1u);
    // The image is 16 wide, so starting at 124 it ends at 140, where the indent of 40 ends. Down,
    // the integer division gives 13 / 2 = 6, so it sits at 26.
    EXPECT_EQ(dc.images[0].second, QPoint(100 + 24, 20 + (29 - 16) / 2));
    ASSERT_EQ(dc.texts.size(), 1u);
    EXPECT_EQ(dc.texts[0].rect.left(), 100 + 7 + 40);
    EXPECT_EQ(cell->GetImage(), 0);
    // The parts are the text at 4 characters x 7, four margins of 7, the image's 16 and the indent
    // of 40: 112 in all.
    EXPECT_EQ(cell->GetCellExtent(nullptr).width(), 28 + 28 + 16 + 40);
}

TEST(GridDraw, MonochromePrinterDarkensEachChannel)
{
    auto grid = MakeTestGrid(3, 3, 1, 1);
    grid->SetItemFgColour(1, 1, GridRgb(200, 100, 50));
    grid->SetItemText(1, 1, QStringLiteral("x"));
    CRecordingDC dc(*grid);
    dc.SetPrinting(true, 2);
    ASSERT_TRUE(grid->GetCell(1, 1)->PrintCell(dc, 1, 1, Cell(0, 0, 50, 19)));
    ASSERT_EQ(dc.texts.size(), 1u);
    // The expected values are 30, 59 and 11 per cent of 200, 100 and 50, with the fraction of 5.5
    // dropped. The channels stay separate and are not added up into one grey.
    EXPECT_EQ(dc.texts[0].colour, GridRgb(60, 59, 5));
    EXPECT_TRUE(dc.fills.empty());
}

TEST(GridDraw, GridLinesFollowTheMode)
{
    struct Case
    {
        int mode;
        // The lines expected besides those of the fixed cells. The grid has 4 rows and 2 columns
        // that are not fixed, which matches 4 lines in mode 1, 2 in mode 2 and both together in
        // mode 3.
        std::size_t lines;
    } cases[] = {{0, 0}, {1, 4}, {2, 2}, {3, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        auto grid = MakeTestGrid(5, 3, 1, 1);
        grid->SetGridLines(c.mode);
        CRecordingDC dc(*grid);
        grid->OnDraw(dc, grid->ClientRect());
        // Fixed cells draw their own raised lines: 2 per fixed cell, 7 of them.
        const std::size_t fixedLines = c.mode == 0 ? 0 : 14;
        // Mode 0 also takes away the fixed cells' raised lines, so nothing at all is recorded;
        // mode 3 gives 14 + 6 = 20.
        EXPECT_EQ(dc.lines.size(), fixedLines + c.lines);
    }
}

TEST(GridDraw, NothingIsDrawnWhileDrawingIsOff)
{
    auto grid = MakeTestGrid(5, 3, 1, 1);
    grid->SetRedraw(false);
    CRecordingDC dc(*grid);
    grid->OnDraw(dc, grid->ClientRect());
    EXPECT_TRUE(dc.fills.empty());
    // RedrawCell reports false while drawing is off, and true again once it is switched back on.
    EXPECT_FALSE(grid->RedrawCell(1, 1));
    grid->SetRedraw(true);
    EXPECT_TRUE(grid->RedrawCell(1, 1));
}

TEST(GridDraw, CellsLeaveThePainterAsTheyFoundIt)
{
    auto grid = MakeTestGrid(3, 3, 1, 1);
    grid->SortItems(1, false);
    grid->SetFocusCell(1, 1);
    grid->SetItemText(1, 1, QStringLiteral("text"));
    // No pixel is compared, so the image is not filled first.
    QImage image(300, 100, QImage::Format_RGB32);
    QPainter painter(&image);
    // Pen, font and brush get unusual values, so that a cell leaving its own behind shows up in
    // the checks at the end.
    const QPen pen(Qt::magenta, 3);
    QFont font;
    font.setPixelSize(31);
    painter.setPen(pen);
    painter.setFont(font);
    painter.setBrush(Qt::cyan);
    CGridDC dc(&painter, grid->Measurer(), grid->Palette());
    // These are the heading of the sorted column, the focus cell with text and a plain cell, each
    // both drawn and printed, to take the painter through different drawing paths.
    for (const CellId cell : {CellId(0, 1), CellId(1, 1), CellId(1, 2)}) {
        grid->GetCell(cell.row, cell.col)->Draw(dc, cell.row, cell.col, Cell(10, 10, 98, 19), true);
        grid->GetCell(cell.row, cell.col)->PrintCell(dc, cell.row, cell.col, Cell(10, 40, 98, 19));
    }
    EXPECT_EQ(painter.pen(), pen);
    EXPECT_EQ(painter.font(), font);
    EXPECT_EQ(painter.brush().color(), QColor(Qt::cyan));
    // The painter had no clip to begin with, so one set for a cell must be gone again.
    EXPECT_FALSE(painter.hasClipping());
}
