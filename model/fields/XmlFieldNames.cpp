/*
 * Translates between field ids and the attribute names of a chart file. One table, indexed by id,
 * serves both directions: reading a name is a bounds check and an array access, while finding an
 * id goes through a hash built from the same table on first use. Because a name can belong to both
 * a task field and a project field, the hash keeps a list of ids per name and the caller's range
 * picks among them.
 */
#include "model/fields/XmlFieldNames.h"

#include "model/fields/FieldIds.h"
#include "model/fields/FieldKind.h"

#include <QHash>
#include <QString>

#include <iterator>
#include <vector>

namespace {

// The position in this table is the field id, so entries must stay in id order: "Work" is 0,
// "Duration" 29, the project's "Start" 245. Numbered fields are not grouped together; "Cost3" sits
// at 108 and "Cost4" at 140. The spelling is used as it stands for both directions, so altering an
// entry means that attributes stored under the former spelling are no longer found.
constexpr QStringView kXmlFieldNames[] = {
    u"Work", u"BaselineWork", u"ActualWork", u"WorkVariance", u"RemainingWork", u"Cost", u"BaselineCost",
    u"ActualCost", u"FixedCost", u"CostVariance", u"RemainingCost", u"BCWP", u"BCWS", u"SV", u"Name", u"Notes",
    u"VOK", u"ConstraintType", u"ConstraintDate", u"Critical", u"Delay", u"FreeSlack", u"TotalSlack", u"ID",
    u"Milestone", u"Priority", u"Subproject", u"BaselineDuration", u"ActualDuration", u"Duration",
    u"DurationVariance", u"RemainingDuration", u"PercentComplete", u"PercentWorkComplete", u"FixedDuration",
    u"Start", u"Finish", u"EarlyStart", u"EarlyFinish", u"LateStart", u"LateFinish", u"ActualStart",
    u"ActualFinish", u"BaselineStart", u"BaselineFinish", u"StartVariance", u"FinishVariance", u"Predecessors",
    u"Successors", u"ResourceNames", u"ResourceInitials", u"Text1", u"Start1", u"Finish1", u"Text2", u"Start2",
    u"Finish2", u"Text3", u"Start3", u"Finish3", u"Text4", u"Start4", u"Finish4", u"Text5", u"Start5",
    u"Finish5", u"Text6", u"Text7", u"Text8", u"Text9", u"Text10", u"Marked", u"Flag1", u"Flag2", u"Flag3",
    u"Flag4", u"Flag5", u"Flag6", u"Flag7", u"Flag8", u"Flag9", u"Flag10", u"Rollup", u"CV", u"Project",
    u"OutlineLevel", u"UniqueID", u"Number1", u"Number2", u"Number3", u"Number4", u"Number5", u"Summary",
    u"Created", u"SheetNotes", u"UniqueIDPredecessors", u"UniqueIDSuccessors", u"Objects", u"LinkedFields",
    u"Resume", u"Stop", u"ResumeNoEarlierThan", u"OutlineNumber", u"Duration1", u"Duration2", u"Duration3",
    u"Cost1", u"Cost2", u"Cost3", u"HideBar", u"Confirmed", u"UpdateNeeded", u"Contact", u"ResourceGroup",
    u"ACWP", u"Type", u"Recurring", u"EffortDriven", u"OvertimeWork", u"ActualOvertimeWork",
    u"RemainingOvertimeWork", u"RegularWork", u"OvertimeCost", u"ActualOvertimeCost", u"RemainingOvertimeCost",
    u"FixedCostAccrual", u"Indicators", u"Hyperlink", u"HyperlinkAddress", u"HyperlinkSubAddress",
    u"HyperlinkHref", u"Assignment", u"Overallocated", u"ExternalTask", u"SubprojectReadOnly",
    u"ResponsePending", u"TeamStatusPending", u"LevelingCanSplit", u"LevelAssignments", u"WorkContour",
    u"Cost4", u"Cost5", u"Cost6", u"Cost7", u"Cost8", u"Cost9", u"Cost10", u"Date1", u"Date2", u"Date3",
    u"Date4", u"Date5", u"Date6", u"Date7", u"Date8", u"Date9", u"Date10", u"Duration4", u"Duration5",
    u"Duration6", u"Duration7", u"Duration8", u"Duration9", u"Duration10", u"Start6", u"Finish6", u"Start7",
    u"Finish7", u"Start8", u"Finish8", u"Start9", u"Finish9", u"Start10", u"Finish10", u"Flag11", u"Flag12",
    u"Flag13", u"Flag14", u"Flag15", u"Flag16", u"Flag17", u"Flag18", u"Flag19", u"Flag20", u"Number6",
    u"Number7", u"Number8", u"Number9", u"Number10", u"Number11", u"Number12", u"Number13", u"Number14",
    u"Number15", u"Number16", u"Number17", u"Number18", u"Number19", u"Number20", u"Text11", u"Text12",
    u"Text13", u"Text14", u"Text15", u"Text16", u"Text17", u"Text18", u"Text19", u"Text20", u"Text21",
    u"Text22", u"Text23", u"Text24", u"Text25", u"Text26", u"Text27", u"Text28", u"Text29", u"Text30",
    u"ResourcePhonetics", u"AssignmentDelay", u"AssignmentUnits", u"CostRateTable", u"PreleveledStart",
    u"PreleveledFinish", u"VOKPredecesors", u"VOKSuccessors", u"Deadline", u"Status",
    u"PhysicalPercentComplete", u"SVPercent", u"CVPercent", u"PageConnector", u"Blank", u"PageNumber",
    u"Filename", u"DatasourceFilename", u"Chart", u"LegendBorders", u"LegendFields", u"Name", u"Company",
    u"Manager", u"Calendar", u"CurrentDate", u"Start", u"Finish", u"BaselineStart", u"BaselineFinish",
    u"ActualStart", u"ActualFinish", u"Subject", u"Author", u"Keywords", u"PercentComplete",
    u"PercentWorkComplete", u"Work", u"BaselineWork", u"ActualWork", u"Duration", u"BaselineDuration",
    u"ActualDuration", u"StartVariance", u"FinishVariance", u"Cost", u"BaselineCost", u"ActualCost", u"Title",
    u"Comments", u"Resources",
};

// The array takes its size from its entries, so a dropped or doubled name, which would shift every
// later name to a wrong id, stops the build. Two swapped names still pass.
static_assert(std::size(kXmlFieldNames) == FieldRange::Count);

// Every id of each name, in id order: a name stands for a task field and a
// project field at most.
const QHash<QStringView, std::vector<int>>& NameIndex()
{
    // Built once, on the first lookup. The keys are views of the table's string literals, which
    // live as long as the program, so no text is copied and no key can dangle.
    static const QHash<QStringView, std::vector<int>> index = [] {
        QHash<QStringView, std::vector<int>> ids;
        // Ascending ids give each list its order, for example 35 then 245 for "Start"; the lookup
        // depends on it to return the lowest id in range.
        for (int field = 0; field < FieldRange::Count; ++field)
            ids[kXmlFieldNames[field]].push_back(field);
        return ids;
    }();
    return index;
}

} // namespace

QStringView XmlFieldName(int field)
{
    // The range test must come before the array access, as ids such as 65535 (FieldId::Unknown)
    // lie far beyond the table.
    return field >= 0 && field < FieldRange::Count ? kXmlFieldNames[field] : QStringView();
}

int FindXmlFieldName(QStringView name, int first, int last)
{
    const auto found = NameIndex().constFind(name);
    if (found == NameIndex().constEnd())
        return -1;
    // Both ends of the range count. "Start" searched from 240 to 269 skips 35 and returns 245;
    // searched from 0 to 231 it returns 35. "Deadline" exists only as 227, so a search of the
    // project range runs through its list and ends at -1, the same answer as for an unknown name.
    for (int field : *found)
        if (field >= first && field <= last)
            return field;
    return -1;
}
