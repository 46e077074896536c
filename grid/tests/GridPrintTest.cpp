/*
 * Prints a small grid into a recorder instead of a painter and checks which texts land on which
 * page. Fill builds the grid, DeviceFor derives a page size from it, and PrintAll runs the begin,
 * page and end calls in the order a print job needs. The recorder files each text under the page
 * number that PrintAll sets before it prints that page, and PageHas looks texts up there. The
 * expected page breaks follow from row heights and column widths divided into the room left beside
 * headings and margins.
 */
#include "grid/tests/GridTestSupport.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// Records the texts printed, page by page.
class CPrintRecorder : public CGridDC
{
public:
    // There is no painter behind this context; the texts are caught in the override below, and
    // measuring goes to the given measurer.
    explicit CPrintRecorder(IGridTextMeasurer& measurer) : CGridDC(nullptr, measurer, CGridPalette()) {}

    void DrawText(const QString& text, const QRect& rect, unsigned, const GridFont&, GridColour) override
    {
        pages[page].push_back({text, rect});
    }

    struct Text
    {
        QString text;
        QRect rect;
    };
    int page = 0;
    std::map<int, std::vector<Text>> pages;

    // Compares whole texts, so "r1c1" does not match "r11c1". The lookup uses find because this
    // method is const and a page without texts has no entry.
    bool PageHas(int number, const QString& text) const
    {
        const auto found = pages.find(number);
        if (found == pages.end())
            return false;
        return std::any_of(found->second.begin(), found->second.end(),
                           [&text](const Text& printed) { return printed.text == text; });
    }
};

class GridPrintTest : public ::testing::Test
{
protected:
    GridPrintTest() : measurer(std::make_shared<CFixedMeasurer>()) { grid.SetTextMeasurer(measurer); }

    // rows body rows of height rowHeight under one heading row, columns of
    // width 50; cell texts "r<row>c<col>", headings "H<col>".
    void Fill(int rows, int cols, int rowHeight = 20)
    {
        grid.SetRowCount(rows + 1);
        grid.SetColumnCount(cols);
        grid.SetFixedRowCount(1);
        grid.SetFixedColumnCount(1);
        for (int col = 0; col < cols; ++col) {
            grid.SetColumnWidth(col, 50);
            grid.SetItemText(0, col, QStringLiteral("H%1").arg(col));
        }
        for (int row = 0; row <= rows; ++row) {
            grid.SetRowHeight(row, rowHeight);
            // The test on row skips the texts of row 0, which the loop above has set, though that
            // row still gets its height.
            for (int col = 0; col < cols && row > 0; ++col)
                grid.SetItemText(row, col, QStringLiteral("r%1c%2").arg(row).arg(col));
        }
    }

    // A device as wide as the page, as high as the lines around the body
    // plus rowsPerPage rows.
    SGridPrintDevice DeviceFor(int rowsPerPage, int rowHeight = 20)
    {
        const int charWidth = CFixedMeasurer::kCharWidth;
        const int charHeight = CFixedMeasurer::kLineHeight;
        SGridPrintDevice device;
        device.width = int(grid.GetVirtualWidth()) + 8 * charWidth;
        device.height = rowsPerPage * rowHeight + 6 * charHeight + grid.GetFixedRowHeight();
        device.dpiX = device.dpiY = 96;
        return device;
    }

    int PrintAll(const SGridPrintDevice& device, SGridPrintInfo& info)
    {
        info.dateText = QStringLiteral("12/12/2026 10:00");
        // The begin call works out the page count, so maxPage is read only after it. If printing
        // is refused, nothing is recorded and the result is 0.
        if (!grid.OnBeginPrinting(recorder, device, info))
            return 0;
        for (int page = 1; page <= info.maxPage; ++page) {
            // The recorder and the print info must agree on the page, or texts would be filed
            // under the wrong number.
            info.currentPage = recorder.page = page;
            grid.PrintPage(recorder, info);
        }
        grid.OnEndPrinting(recorder, info);
        return info.maxPage;
    }

    // Declared before the recorder, whose initialiser dereferences it; members are made in the
    // order of declaration.
    std::shared_ptr<CFixedMeasurer> measurer;
    CGridCtrl grid;
    CPrintRecorder recorder{*measurer};
};

TEST_F(GridPrintTest, ThreeHundredRowsPrintOnSevenPagesWithHeadingsHeaderAndFooter)
{
    Fill(300, 3);
    SGridPrintInfo info;
    info.title = QStringLiteral("Plan");
    info.appTitle = QStringLiteral("Tessival");
    ASSERT_EQ(PrintAll(DeviceFor(45), info), 7); // 45 rows a page: 6 full pages and 30 rows

    for (int page = 1; page <= 7; ++page) {
        SCOPED_TRACE(page);
        EXPECT_TRUE(recorder.PageHas(page, QStringLiteral("H1"))) << "heading row on every page";
        EXPECT_TRUE(recorder.PageHas(page, QStringLiteral("Plan")));
        EXPECT_TRUE(recorder.PageHas(page, QStringLiteral("Tessival")));
        EXPECT_TRUE(recorder.PageHas(page, QStringLiteral("Page %1 of 7").arg(page)));
        // The heading column repeats the page's first row.
        EXPECT_TRUE(recorder.PageHas(page, QStringLiteral("r%1c0").arg((page - 1) * 45 + 1)));
    }
    EXPECT_TRUE(recorder.PageHas(3, QStringLiteral("Page 3 of 7")));
    EXPECT_TRUE(recorder.PageHas(3, QStringLiteral("r91c2")));
    EXPECT_TRUE(recorder.PageHas(3, QStringLiteral("r135c2")));
    EXPECT_FALSE(recorder.PageHas(3, QStringLiteral("r136c2")));
    EXPECT_TRUE(recorder.PageHas(7, QStringLiteral("r300c2")));
    EXPECT_TRUE(recorder.PageHas(7, QStringLiteral("12/12/2026 10:00")));
}

TEST_F(GridPrintTest, EveryRowPrintsOnceAndATallRowGetsAPageOfItsOwn)
{
    Fill(12, 2);
    // Four rows of 20 leave 80 for the body, so this row fits on no page. It must still be printed
    // once and let the rows after it go on.
    grid.SetRowHeight(5, 1000); // taller than any page
    SGridPrintInfo info;
    const int pages = PrintAll(DeviceFor(4), info);
    // Rows 1-4, then row 5 alone (clipped), then 6-9 and 10-12.
    ASSERT_EQ(pages, 4);
    EXPECT_EQ(grid.PrintRowStarts(), (std::vector<int>{1, 5, 6, 10}));
    // Counts over all the pages to catch both a row lost at a page break and one repeated after
    // it. Column 1 is used because column 0 is the heading column.
    for (int row = 1; row <= 12; ++row) {
        int printed = 0;
        for (const auto& [page, texts] : recorder.pages)
            printed += int(std::count_if(texts.begin(), texts.end(), [row](const CPrintRecorder::Text& text) {
                return text.text == QStringLiteral("r%1c1").arg(row);
            }));
        EXPECT_EQ(printed, 1) << "row " << row;
    }
    EXPECT_TRUE(recorder.PageHas(2, QStringLiteral("r5c1")));
}

TEST_F(GridPrintTest, FixedScaleSplitsWideGridsAcrossPagesRowByRow)
{
    Fill(10, 7); // a heading column and six columns of 50
    grid.SetFixedScalePrinting(true);
    SGridPrintDevice device;
    device.dpiX = device.dpiY = 96;
    device.screenDpiX = device.screenDpiY = 96;
    // At 3/4 of the device: a page 300 wide holds three columns beside the
    // heading column and the margins (300 - 50 - 56 = 194).
    device.width = 400;
    // High enough for the ten rows, so the two pages come from the columns alone: 194 holds three
    // columns of 50 and not a fourth.
    device.height = 4000;
    SGridPrintInfo info;
    ASSERT_EQ(PrintAll(device, info), 2);
    EXPECT_EQ(grid.PrintColumnStarts(), (std::vector<int>{1, 4}));
    // Page 1 the left part, page 2 the right part, both with the heading
    // column and the heading row.
    EXPECT_TRUE(recorder.PageHas(1, QStringLiteral("r1c1")));
    EXPECT_FALSE(recorder.PageHas(1, QStringLiteral("r1c4")));
    EXPECT_TRUE(recorder.PageHas(2, QStringLiteral("r1c4")));
    EXPECT_TRUE(recorder.PageHas(2, QStringLiteral("r1c0")));
    EXPECT_TRUE(recorder.PageHas(2, QStringLiteral("H0")));
    EXPECT_TRUE(recorder.PageHas(2, QStringLiteral("H4")));
    EXPECT_TRUE(recorder.PageHas(2, QStringLiteral("Page 2 of 2")));
}

TEST_F(GridPrintTest, AColumnWiderThanThePagePrintsClippedOnAPageOfItsOwn)
{
    Fill(3, 5);
    grid.SetColumnWidth(2, 1000);
    grid.SetFixedScalePrinting(true);
    SGridPrintDevice device;
    device.dpiX = device.dpiY = device.screenDpiX = device.screenDpiY = 96;
    device.width = 400; // a page 300 wide: 194 for the body's columns
    device.height = 4000;
    SGridPrintInfo info;
    ASSERT_EQ(PrintAll(device, info), 3);
    // Column 1 stands alone because 50 + 1000 exceeds 194, column 2 takes a page clipped to the
    // room there is, and columns 3 and 4 share the last one.
    EXPECT_EQ(grid.PrintColumnStarts(), (std::vector<int>{1, 2, 3}));
    int printed = 0;
    for (const auto& [page, texts] : recorder.pages)
        for (const CPrintRecorder::Text& text : texts)
            if (text.text == QStringLiteral("r1c2")) {
                ++printed;
                EXPECT_EQ(page, 2);
                EXPECT_LE(text.rect.width(), 194 + 1);
            }
    // Without this count the checks in the loop would pass even if the text had not been printed
    // at all.
    EXPECT_EQ(printed, 1);
    EXPECT_TRUE(recorder.PageHas(3, QStringLiteral("r1c4")));
}

TEST_F(GridPrintTest, MarginsChangeOnlyTheValuesGiven)
{
    Fill(100, 2);
    SGridPrintDevice device = DeviceFor(50);
    SGridPrintInfo info;
    // The 100 rows fill two pages of 50 exactly, so losing room for even one row a page forces a
    // third.
    ASSERT_EQ(PrintAll(device, info), 2);
    // Two more header lines leave less room for rows: a third page.
    grid.SetPrintMargins(4, -1, -1, -1, -1, -1, -1);
    SGridPrintInfo again;
    // The recorder still holds the texts of the first run, so only the page count can be judged
    // here.
    EXPECT_EQ(PrintAll(device, again), 3);
}

TEST_F(GridPrintTest, AGridWithoutBodyRowsPrintsOneHeadingPageWithoutFooter)
{
    Fill(0, 2);
    SGridPrintInfo info;
    // The grid has one row, the heading, and that is enough for a page.
    ASSERT_EQ(PrintAll(DeviceFor(10), info), 1);
    EXPECT_TRUE(recorder.PageHas(1, QStringLiteral("H1")));
    EXPECT_FALSE(recorder.PageHas(1, QStringLiteral("Page 1 of 1")));
}

} // namespace
