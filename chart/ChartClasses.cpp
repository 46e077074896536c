// The class-by-name registry: every class an archive may name.
#include "chart/Arrow.h"
#include "chart/Border.h"
#include "chart/Cell.h"
#include "chart/ChartFont.h"
#include "chart/ChartObject.h"
#include "chart/ColorSet.h"
#include "chart/Connector.h"
#include "chart/Grid.h"
#include "chart/Item.h"
#include "chart/Line.h"
#include "chart/Link.h"
#include "chart/StyleSet.h"
#include "chart/TreeItem.h"

#include <array>

// Compares the characters of the names, case included, and returns null for a name that is not in
// the table.
const CChartClass* FindChartClass(std::string_view name)
{
    // The array size must match the number of entries: a larger one would leave null pointers at
    // the end, which the loop below would dereference. A new class needs its record here before it
    // can be found by name.
    static const std::array<const CChartClass*, 13> classes = {
        &CLink::classRecord,       &CConnector::classRecord, &CItem::classRecord,     &CTreeItem::classRecord,
        &CStyleSet::classRecord,   &CFontSpec::classRecord,  &CColorSet::classRecord, &CGrid::classRecord,
        &CCell::classRecord,       &CArrow::classRecord,     &CLine::classRecord,     &CBorder::classRecord,
        &CBorderEdge::classRecord,
    };
    for (const CChartClass* cls : classes)
        if (name == cls->name)
            return cls;
    return nullptr;
}
