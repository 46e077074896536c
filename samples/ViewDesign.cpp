/*
 * Sets up grids, borders and the list mode on styles handed in by the caller, and keeps nothing
 * between calls. SetGridFields works on a single grid, so it is called for each kind of box, while
 * the other two functions take a whole view. None of them updates the view's derived data, which
 * is left to the caller.
 */
#include "samples/ViewDesign.h"

#include "model/fields/BoxStyles.h"
#include "styles/BorderStyle.h"
#include "styles/BoxChartViewStyle.h"
#include "styles/CellStyle.h"
#include "styles/GridStyle.h"
#include "styles/ItemStyle.h"
#include "styles/VOKViewStyle.h"

#include "lumtree/LumTreeBoxCodes.h"
#include "lumtree/LumTreeMessages.h"
#include "lumtree/LumTreeStyleRecords.h"

#include <cstddef>

namespace {

// Colours as the styles keep them: 0x00BBGGRR.
constexpr int kRed = 0x0000FF, kBlack = 0x000000, kGrey = 0x808080, kWhite = 0xFFFFFF;
// Blue CC, green F5, red FF.
constexpr int kMilestoneGround = 0xCCF5FF; // light yellow
constexpr int kSummaryGround = 0xF7EEE8;   // light blue-grey
// A point has 20 twips, so 30 make a line of 1.5 points.
constexpr int kThick = 30, kThin = 0;      // twips
constexpr int kBold = 1; // the font style bit

void SetBorder(CBoxChartViewStyle& view, int boxStyle, int color, int width, LtBoxShape shape, int ground)
{
    CBorderStyle& border = view.Borders().Get(boxStyle);
    border.SetValue(CBorderStyle::Color, color);
    border.SetValue(CBorderStyle::Width, width);
    border.SetShape(shape);
    border.SetValue(CBorderStyle::BkColor, ground);
}

} // namespace

// rows must not be empty, and each row must be at least as long as the first, which sets the
// number of columns.
void SetGridFields(CGridStyle& grid, const std::vector<std::vector<int>>& rows, bool boldFirstRow)
{
    const int columns = static_cast<int>(rows.front().size());
    grid.SetSize(static_cast<int>(rows.size()), columns);
    for (int row = 0; row < grid.GetRows(); ++row) {
        const std::vector<int>& fields = rows[static_cast<std::size_t>(row)];
        for (int column = 0; column < columns; ++column) {
            CCellStyle& cell = *grid.GetCell(grid.CellIndex(row, column));
            cell.SetValue(CCellStyle::Field, fields[static_cast<std::size_t>(column)]);
            if (row == 0 && boldFirstRow)
                cell.Font().SetStyle(cell.Font().GetStyle() | kBold);
        }
        // Merges each run of equal neighbours: in {Id, Name, Name} column 0 stands alone, columns
        // 1 and 2 become one cell, and the walk ends at 3. Equal fields that are not side by side
        // stay separate.
        for (int column = 0; column < columns;) {
            int end = column;
            while (end + 1 < columns &&
                   fields[static_cast<std::size_t>(end + 1)] == fields[static_cast<std::size_t>(column)])
                ++end;
            if (end > column)
                grid.MergeRange(grid.CellIndex(row, column), grid.CellIndex(row, end), true);
            column = end + 1;
        }
    }
    grid.SetRangeEdges(0, grid.CellIndex(grid.GetRows() - 1, columns - 1),
                       CGridStyle::InnerHorizontal | CGridStyle::InnerVertical, kGrey, LTLS::SOLID, kThin);
}

// The critical state sets colour and width, the kind of box sets shape and ground, which makes six
// styles: a critical milestone is thick and red, double and on yellow.
void SetCriticalPathBorders(CBoxChartViewStyle& view)
{
    view.SetBorderPolicy(BoxStyle::CriticalPath);
    SetBorder(view, BoxStyle::CriticalTask, kRed, kThick, LtBoxShape::Rectangle, kWhite);
    SetBorder(view, BoxStyle::CriticalMilestone, kRed, kThick, LtBoxShape::DoubleRectangle, kMilestoneGround);
    SetBorder(view, BoxStyle::CriticalSummary, kRed, kThick, LtBoxShape::Rectangle, kSummaryGround);
    SetBorder(view, BoxStyle::NoncriticalTask, kBlack, kThin, LtBoxShape::Rectangle, kWhite);
    SetBorder(view, BoxStyle::NoncriticalMilestone, kBlack, kThin, LtBoxShape::DoubleRectangle,
              kMilestoneGround);
    SetBorder(view, BoxStyle::NoncriticalSummary, kBlack, kThin, LtBoxShape::Rectangle, kSummaryGround);
}

void ListTasksBelowSummaries(CVOKViewStyle& view)
{
    // Set on the task kind alone; the summaries' own item style is left as it was.
    view.Item(CBoxChartViewStyle::TaskKind).SetValue(CItemStyle::ListMode, LTAR::STEMLEFT);
}
