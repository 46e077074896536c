#pragma once

#include <vector>

class CBoxChartViewStyle;
class CGridStyle;
class CVOKViewStyle;

// The pieces the program's own views are designed from: the sample chart's
// and the views shipped beside the program share them.

// A grid of rows of fields; a field repeated across a row is one cell
// spanning those columns ({{Id, Name, Name}, {Duration, Start, Finish}}:
// ID and a wide name over three dates). Thin grey lines part the cells;
// the first row is bold when asked.
void SetGridFields(CGridStyle& grid, const std::vector<std::vector<int>>& rows, bool boldFirstRow);

// Critical boxes with a thick red border, milestones with a double border
// on a light yellow ground, summaries on a light blue-grey ground, every
// other box thin and black.
void SetCriticalPathBorders(CBoxChartViewStyle& view);

// Task boxes hang in a list down a stem at the left of their summary.
void ListTasksBelowSummaries(CVOKViewStyle& view);
