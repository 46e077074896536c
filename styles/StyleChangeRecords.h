#pragma once

#include "model/fields/BoxStyles.h"
#include "styles/BoxBorderStyles.h"
#include "styles/ConnectorStyle.h"
#include "styles/DependencyStyle.h"
#include "styles/GridStyle.h"
#include "styles/ItemStyle.h"
#include "styles/SheetCellStyle.h"
#include "styles/SnapshotKey.h"

#include <array>
#include <variant>
#include <vector>

// What a format dialog of a view style changed, as the records before and
// after the change: "Format Lines" on a tree chart holds the connector
// style it had and the one the dialog gave. The document makes the named
// undoable action of each record and performs it; a change without a
// record stays a generic one.
namespace StyleChange {

// The grid of one box kind (0 summary boxes, else task boxes).
struct SBoxGrid
{
    int kind = 1;
    CGridStyle before;
    CGridStyle after;
};

// The tree chart's connector lines.
struct SConnector
{
    CConnectorStyle before;
    CConnectorStyle after;
};

// The network chart's dependency lines.
struct SDependencies
{
    CDependencyStyle before;
    CDependencyStyle after;
};

// The border policy and the borders of the 37 box styles.
struct SBorders
{
    int policyBefore = 0;
    int policyAfter = 0;
    CBoxBorderStyles before;
    CBoxBorderStyles after;
};

// The task sheet's font policy and the text styles of the 37 box styles.
struct STextStyles
{
    using Styles = std::array<CSheetCellStyle, BoxStyle::kCount>;
    int policyBefore = 0;
    int policyAfter = 0;
    Styles before;
    Styles after;
};

// The chart dialog: the summary and task item styles and the chart's own
// settings (by index into the kind's settings). The boxes' own formats
// before and after the change are snapshots of the style under the key
// and its After().
struct SChart
{
    std::array<CItemStyle, 2> itemsBefore;
    std::array<CItemStyle, 2> itemsAfter;
    std::vector<int> settings;
    std::vector<int> valuesBefore;
    std::vector<int> valuesAfter;
    CSnapshotKey key;
};

using Records =
    std::variant<std::monostate, SBoxGrid, SConnector, SDependencies, SBorders, STextStyles, SChart>;

} // namespace StyleChange
