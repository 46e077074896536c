// "Grid Data": a box's grid written for the clipboard and read back, and
// what the reader makes of texts from elsewhere.
#include "document/GridData.h"

#include "platform/LocaleInfo.h"
#include "styles/GridStyle.h"

#include <QByteArray>

#include <gtest/gtest.h>

namespace {

using S = CCellStyle;

// Writes a small grid as clipboard text, reads it back, and then gives the reader broken,
// oversized and odd texts. SampleBoxGrid supplies the filled grid: the round trip compares it with
// what WriteGridData and ReadGridData make of it, and the other cases use it as the old content a
// read must replace or leave alone. The fixture holds a US English locale in scope while a test
// runs.
class GridDataTest : public ::testing::Test
{
protected:
    CFixedLocaleInfo info = CFixedLocaleInfo::UsEnglish();
    CScopedLocaleInfo scope{info};
};

// Cells are numbered row by row, so 0 and 1 are the top row and 2 and 3 the bottom one. Merging 0
// to 1 makes cell 0 two columns wide, which is the colspan="2" the written text is checked for.
CGridStyle SampleBoxGrid()
{
    CGridStyle grid;
    grid.SetSize(2, 2);
    grid.MergeRange(0, 1, true);
    grid.GetCell(0)->SetValue(S::Field, 14);
    grid.GetCell(0)->Font().SetStyle(1);
    grid.GetCell(2)->SetValue(S::Field, 29);
    grid.GetCell(2)->SetLabel(QStringLiteral("Dur: "));
    grid.GetCell(3)->SetValue(S::BarField, 32);
    grid.GetCell(3)->SetValue(S::BarColor, 0x00FF00);
    grid.SetRowStretch(1, true);
    return grid;
}

TEST_F(GridDataTest, CopiedGridReadsBackAsItselfWithDefaultsLeftOut)
{
    const CGridStyle grid = SampleBoxGrid();
    const QByteArray text = WriteGridData(grid);
    EXPECT_TRUE(text.startsWith("<?xml")) << text.constData();
    EXPECT_TRUE(text.endsWith("</grid>\n")) << text.constData();
    // The cell at its defaults is written bare, and nothing carries an id.
    EXPECT_FALSE(text.contains("id=")) << text.constData();
    EXPECT_FALSE(text.contains("halign")) << text.constData();
    EXPECT_TRUE(text.contains(R"(<cell field="Name" bold="yes" colspan="2"/>)")) << text.constData();

    CGridStyle read;
    ASSERT_TRUE(ReadGridData(text, read));
    EXPECT_TRUE(read.IsEqual(grid));
}

struct SHostileGridCase
{
    const char* name;
    QByteArray text;
    bool parses;
    int rows;
    int columns;
};

TEST_F(GridDataTest, TextsFromElsewhereStayInsideTheGrid)
{
    const SHostileGridCase cases[] = {
        {"not XML", "grid rows=3", false, 0, 0},
        {"cut short", R"(<grid rows="2" cols="2"><row><cell)", false, 0, 0},
        {"empty", "", false, 0, 0},
        {"another root is no grid", R"(<chart rows="4" cols="4"/>)", false, 0, 0},
        {"huge counts are capped", R"(<grid rows="100000" cols="2147483647"/>)", true, kMaxGridDataRows,
         kMaxGridDataColumns},
        {"negative counts give one cell", R"(<grid rows="-5" cols="0"/>)", true, 1, 1},
        {"spans past the edge are clipped",
         R"(<grid rows="2" cols="2"><row><cell rowspan="9" colspan="9"/></row></grid>)", true, 2, 2},
        {"rows and cells past the declared size are left out",
         R"(<grid rows="1" cols="1"><row><cell/><cell field="Duration"/></row><row><cell/></row></grid>)",
         true, 1, 1},
        {"the text ends at its first zero byte",
         QByteArray(R"(<grid rows="3" cols="1"/>)") + '\0' + "junk<<<", true, 3, 1},
    };
    for (const SHostileGridCase& c : cases) {
        CGridStyle grid = SampleBoxGrid();
        // The copy is needed because the reader works on grid itself. Starting from a filled grid
        // also shows that a successful read replaces the old size instead of adding to it.
        const CGridStyle before = grid;
        EXPECT_EQ(ReadGridData(c.text, grid), c.parses) << c.name;
        if (!c.parses) {
            EXPECT_TRUE(grid.IsEqual(before)) << c.name; // a failed read changes nothing
            continue;
        }
        EXPECT_EQ(grid.GetRows(), c.rows) << c.name;
        EXPECT_EQ(grid.GetColumns(), c.columns) << c.name;
        EXPECT_TRUE(grid.IsConsistent()) << c.name;
    }
}

TEST_F(GridDataTest, ASpanReachingPastTheGridStopsAtItsEdge)
{
    CGridStyle grid;
    ASSERT_TRUE(ReadGridData(
        R"(<grid rows="2" cols="3"><row><cell/><cell rowspan="5" colspan="5"/></row></grid>)", grid));
    // Cell 1 stands in row 0, column 1 of two rows and three columns. A span of 5 would reach
    // column 5 and row 4; the range ends at column 2 and row 1, both inclusive.
    const GridRect range = grid.GetCellRange(1);
    EXPECT_EQ(range.right, 2);
    EXPECT_EQ(range.bottom, 1);
}

} // namespace
