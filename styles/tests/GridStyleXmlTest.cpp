// The grid's element: merged cells, stretch flags and framed range written
// and read back, and what the reader does with texts that do not fit.
#include "styles/GridStyle.h"

#include "StyleTestSupport.h"

namespace {

using S = CCellStyle;

// Writes grids to XML, reads them back and compares, then feeds the reader texts that do not fit.
// A cell covered by a merge has no element, so the reader has to work out each column from the
// spans that came before. Row stretch sits on the row, column stretch on the column's first cell
// or, where no cell can carry it, in a list on the grid. Bad input is clamped or skipped while the
// parse still succeeds, and the grid must be consistent afterwards.
class GridXml : public StyleTest
{
};

// With all false, default values are left out, down to a bare cell element.
QString WriteGrid(const CGridStyle& grid, bool all = false)
{
    return WriteText([&](CXmlWriter& writer) { grid.WriteXml(writer, {}, all); });
}

TEST_F(GridXml, MergedRangeInAThreeByThreeGrid)
{
    CGridStyle grid;
    grid.SetSize(3, 3);
    // The merge answers its origin. Positions 1, 3 and 4 are covered, so the first two rows write
    // two cells and one.
    EXPECT_EQ(grid.MergeRange(0, 4, true), 0);
    grid.GetCell(5)->SetValue(S::Field, 29);
    const QString text = WriteGrid(grid);
    EXPECT_EQ(text, R"(<grid rows="3" cols="3"><row><cell rowspan="2" colspan="2"/><cell/></row>)"
                    R"(<row><cell field="Duration"/></row><row><cell/><cell/><cell/></row></grid>)");

    CGridStyle read;
    ASSERT_TRUE(ReadText(read, text));
    EXPECT_TRUE(read.Spans() == grid.Spans());
    EXPECT_EQ(read.GetCell(5)->Value(S::Field), 29); // the second row's only cell is in the third column
    // Equality covers cell values, spans and stretch flags, so this one check also catches what
    // the text comparison cannot show on the reading side.
    EXPECT_TRUE(read.IsEqual(grid));
}

TEST_F(GridXml, ColumnStretchRidesOnTheColumnsFirstCell)
{
    CGridStyle grid;
    grid.SetSize(3, 2);
    // Column 1 has a free cell in row 0, which carries the flag; row 2 carries its own.
    grid.SetColumnStretch(1, true);
    grid.SetRowStretch(2, true);
    const QString text = WriteGrid(grid);
    EXPECT_EQ(text,
              R"(<grid rows="3" cols="2"><row><cell/><cell stretch="yes"/></row><row><cell/><cell/></row>)"
              R"(<row stretch="yes"><cell/><cell/></row></grid>)");
    CGridStyle read;
    ASSERT_TRUE(ReadText(read, text));
    EXPECT_TRUE(read.IsEqual(grid));
}

TEST_F(GridXml, ColumnStretchSurvivesMergesCoveringTheColumn)
{
    CGridStyle grid;
    grid.SetSize(2, 3);
    // Both rows merge columns 0 and 1, so column 1 never has a cell element of its own.
    grid.MergeRange(0, 1, true);
    grid.MergeRange(3, 4, true);
    grid.SetColumnStretch(1, true);
    grid.SetColumnStretch(2, true);
    const QString text = WriteGrid(grid);
    // Only column 1 needs the list, as column 2 still has a written cell to carry its flag.
    EXPECT_TRUE(text.contains(uR"(stretchcols="1")")) << text.toStdString();
    CGridStyle read;
    ASSERT_TRUE(ReadText(read, text));
    EXPECT_TRUE(read.IsColumnStretch(1));
    EXPECT_TRUE(read.IsColumnStretch(2));
    // The flag must not slip to the merge's origin column.
    EXPECT_FALSE(read.IsColumnStretch(0));
    EXPECT_TRUE(read.IsEqual(grid));
}

TEST_F(GridXml, WholeGridRoundTrip)
{
    CGridStyle grid;
    grid.SetSize(3, 4);
    grid.SetDiag(false);
    // Left 1, top 0, right 2, bottom 1, which the element writes as top, left, bottom, right. The
    // merge made next reaches row 2, past the frame, and does not widen it.
    grid.SetFramedRange({1, 0, 2, 1});
    grid.MergeRange(grid.CellIndex(1, 1), grid.CellIndex(2, 2), true);
    grid.SetRowStretch(0, true);
    grid.SetColumnStretch(2, true);
    // Different values in each written cell make a cell read into the wrong position show up. A
    // value in a covered cell would be lost on writing.
    for (int i = 0; i < grid.GetCellCount(); ++i)
        if (grid.Spans().IsOrigin(i)) // covered cells are not written
            grid.GetCell(i)->SetValue(S::Field, i);
    const QString text = WriteGrid(grid, true);
    EXPECT_TRUE(text.startsWith(
        uR"(<grid rows="3" cols="4" top="0" left="1" bottom="1" right="2" diag="no"><row stretch="yes">)"))
        << text.toStdString();
    CGridStyle read;
    ASSERT_TRUE(ReadText(read, text));
    EXPECT_TRUE(read.IsEqual(grid));
    // Writing the read grid must give the same text again, so nothing drifts over repeated saves.
    EXPECT_EQ(WriteGrid(read, true), text);
}

TEST_F(GridXml, PushedBeforeItsElementReadsIt)
{
    // A parent may push the grid and let it meet its own start tag.
    struct Parent : CXmlHandler
    {
        CGridStyle grid;
        void OnStartElement(CXmlReader& reader, QStringView name) override
        {
            if (name == u"view") {
                // The grid becomes the handler while the reader is still at the view element, so
                // its own start tag reaches it like a child's.
                reader.PushHandler(grid);
                return;
            }
        }
    } parent;
    CXmlReader reader;
    ASSERT_TRUE(reader.Parse(
        R"(<view><grid rows="1" cols="2"><row><cell/><cell field="Start"/></row></grid></view>)", parent));
    // Two columns prove that the grid took that tag as its own and did not skip it as a nested
    // grid.
    EXPECT_EQ(parent.grid.GetColumns(), 2);
    EXPECT_EQ(parent.grid.GetCell(1)->Value(S::Field), 35);
}

TEST_F(GridXml, ReaderBoundsBadInput)
{
    // Columns are bounded first and rows then cut to fit 65535 cells: 300 columns allow 218 rows,
    // as 218 * 300 = 65400 while 219 * 300 = 65700. Spans are clipped at the grid's edge, and one
    // that would run into an earlier merge is dropped while its cell's values are kept.
    const struct
    {
        const char* name;
        const char* text;
        int rows, columns;
        std::vector<GridRect> merged;
        // A framed range that is inside out or starts past the grid is replaced by the whole grid.
        // A missing side takes the grid's edge, so top, bottom and left of 1 in two columns give
        // right 1.
        GridRect framed;
        // Looks at cell values or stretch flags where the case needs it, and is null elsewhere.
        std::function<void(const CGridStyle&)> check;
    } cases[] = {
        {"cell before any row",
         R"(<grid rows="1" cols="2"><cell field="Duration"/><row><cell field="Start"/></row></grid>)",
         1,
         2,
         {},
         {0, 0, 1, 0},
         [](const CGridStyle& g) {
             // The early cell is skipped without using up a column, so the row's first cell still
             // lands at position 0.
             EXPECT_EQ(g.GetCell(0)->Value(S::Field), 35);
             EXPECT_EQ(g.GetCell(1)->Value(S::Field), 233);
         }},
        {"more rows than the grid",
         R"(<grid rows="1" cols="1"><row><cell field="Start"/></row><row stretch="yes"><cell field="Duration"/></row></grid>)",
         1,
         1,
         {},
         {0, 0, 0, 0},
         [](const CGridStyle& g) {
             // The surplus row must neither overwrite row 0 nor pass its stretch flag to it.
             EXPECT_EQ(g.GetCell(0)->Value(S::Field), 35);
             EXPECT_FALSE(g.IsRowStretch(0));
         }},
        {"more cells than columns",
         R"(<grid rows="1" cols="2"><row><cell/><cell/><cell field="Start" stretch="yes"/></row></grid>)",
         1,
         2,
         {},
         {0, 0, 1, 0},
         [](const CGridStyle& g) {
             // The third cell has no column, so its field and stretch must not land in the last
             // one.
             EXPECT_EQ(g.GetCell(1)->Value(S::Field), 233);
             EXPECT_FALSE(g.IsColumnStretch(1));
         }},
        {"span past the right edge",
         R"(<grid rows="2" cols="2"><row><cell colspan="5"/></row></grid>)",
         2,
         2,
         {{0, 0, 1, 0}},
         {0, 0, 1, 1},
         nullptr},
        {"span past the bottom",
         R"(<grid rows="2" cols="2"><row><cell/><cell rowspan="9"/></row></grid>)",
         2,
         2,
         {{1, 0, 1, 1}},
         {0, 0, 1, 1},
         nullptr},
        {"span of the largest number",
         R"(<grid rows="2" cols="2"><row><cell rowspan="99999999999" colspan="2147483647"/></row></grid>)",
         2,
         2,
         {{0, 0, 1, 1}},
         {0, 0, 1, 1},
         nullptr},
        {"negative span",
         R"(<grid rows="2" cols="2"><row><cell rowspan="-3" colspan="0"/></row></grid>)",
         2,
         2,
         {},
         {0, 0, 1, 1},
         nullptr},
        {"span over an earlier merged cell",
         R"(<grid rows="2" cols="2"><row><cell/><cell rowspan="2"/></row><row><cell colspan="2" field="Start"/></row></grid>)",
         2,
         2,
         {{1, 0, 1, 1}},
         {0, 0, 1, 1},
         [](const CGridStyle& g) { EXPECT_EQ(g.GetCell(2)->Value(S::Field), 35); }},
        {"size beyond the span maps",
         R"(<grid rows="300" cols="300"/>)",
         218,
         300,
         {},
         {0, 0, 299, 217},
         nullptr},
        {"columns beyond the span maps",
         R"(<grid rows="100000" cols="100000"/>)",
         1,
         65535,
         {},
         {0, 0, 65534, 0},
         nullptr},
        {"size below one", R"(<grid rows="0" cols="-4"/>)", 1, 1, {}, {0, 0, 0, 0}, nullptr},
        {"size not a number", R"(<grid rows="many" cols="3"/>)", 1, 3, {}, {0, 0, 2, 0}, nullptr},
        {"framed top past the grid", R"(<grid rows="3" cols="1" top="5"/>)", 3, 1, {}, {0, 0, 0, 2}, nullptr},
        {"framed range inside out",
         R"(<grid rows="3" cols="1" top="2" bottom="1"/>)",
         3,
         1,
         {},
         {0, 0, 0, 2},
         nullptr},
        {"framed range kept",
         R"(<grid rows="3" cols="2" top="1" bottom="1" left="1"/>)",
         3,
         2,
         {},
         {1, 1, 1, 1},
         nullptr},
        {"nested grid ignored",
         R"(<grid rows="2" cols="1"><grid rows="7"/><row><cell field="Start"><grid/></cell></row></grid>)",
         2,
         1,
         {},
         {0, 0, 0, 1},
         [](const CGridStyle& g) { EXPECT_EQ(g.GetCell(0)->Value(S::Field), 35); }},
        {"cell outside a row",
         R"(<grid rows="1" cols="1"><x><cell field="Start"/></x><row><x><cell/></x></row></grid>)",
         1,
         1,
         {},
         {0, 0, 0, 0},
         [](const CGridStyle& g) { EXPECT_EQ(g.GetCell(0)->Value(S::Field), 233); }},
        {"stretched columns listed with junk",
         R"(<grid rows="1" cols="2" stretchcols="1 x 9 -1 1"/>)",
         1,
         2,
         {},
         {0, 0, 1, 0},
         [](const CGridStyle& g) {
             // Of the listed entries only 1 names a column of this grid; its repetition changes
             // nothing.
             EXPECT_FALSE(g.IsColumnStretch(0));
             EXPECT_TRUE(g.IsColumnStretch(1));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CGridStyle grid;
        // The parse has to succeed in every case, as misfit values are not treated as errors in
        // the XML.
        ASSERT_TRUE(ReadText(grid, QString::fromUtf8(c.text)));
        EXPECT_EQ(grid.GetRows(), c.rows);
        EXPECT_EQ(grid.GetColumns(), c.columns);
        EXPECT_EQ(grid.Spans().MergedCells(), c.merged);
        EXPECT_EQ(grid.GetFramedRange(), c.framed);
        EXPECT_TRUE(grid.IsConsistent());
        if (c.check)
            c.check(grid);
    }
}

} // namespace
