/*
 * Checks the field catalogue, the CProjectLocale object that GetFieldTable returns, against tables
 * of expected values. A field id leads to a kind, a slot within that kind, a title and a name
 * written to files, and the tests follow the names in both directions. Others cover the rules on
 * editing, the sets a field belongs to, the filling of a field set and the names of box styles.
 * The first test also calls Init on the table and installs it as the application locale through a
 * scope object.
 */
#include "model/fields/BoxStyles.h"
#include "model/fields/FieldIds.h"
#include "model/fields/FieldStyles.h"
#include "model/fields/FieldTable.h"
#include "model/fields/TaskKind.h"
#include "model/format/DateTimeTemplates.h"
#include "model/project/ProjectLocale.h"
#include "platform/InstalledService.h"
#include "platform/LocaleInfo.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <utility>
#include <vector>

namespace {

namespace K = FieldKind;

TEST(FieldCatalogue, IsTheApplicationLocale)
{
    CFixedLocaleInfo british = CFixedLocaleInfo::BritishEnglish();
    // With British English fixed as the locale, the result does not depend on the machine's
    // settings. Both unit systems are then expected under this one locale, so it is the flag given
    // to Init that decides between them.
    CScopedLocaleInfo scope(british);
    CProjectLocale& table = GetFieldTable();
    // Locals are destroyed in reverse order, so this scope ends before the British locale and its
    // own scope do.
    const CServiceScope installed(SetApplicationLocale, &table); // as the program installs it
    table.Init(0, true);
    // Compares addresses, so an equal copy of the table would not pass: changes made through table
    // must be visible to code that asks for ApplicationLocale().
    EXPECT_EQ(&ApplicationLocale(), &table);
    EXPECT_EQ(table.MeasurementSystem(), UnitSystem::Metric);
    // A second Init on the same object has to replace the first choice, not keep it.
    table.Init(0, false);
    EXPECT_EQ(table.MeasurementSystem(), UnitSystem::UnitedStates);
    // The constructor's flag selects metric units by itself, with no call to Init.
    EXPECT_EQ(CProjectLocale(true).MeasurementSystem(), UnitSystem::Metric);
}

TEST(FieldCatalogue, SampleOfEveryKind)
{
    // A slot counts within its kind, so Work and Cost can both have slot 0. It also counts within
    // one record: the project's Start and the task's Constraint Date are both dates in slot 0.
    // Several rows hold the highest slot of their kind, such as Status at 40 and Deadline at 47,
    // which catches a shift anywhere before them.
    const struct
    {
        int id;
        const char* name;
        int kind, slot;
    } cases[] = {
        {FieldId::Work, "Work", K::Work, 0},
        {FieldId::RegularWork, "Regular Work", K::Work, 8},
        {FieldId::Cost, "Cost", K::Cost, 0},
        {FieldId::Cost10, "Cost10", K::Cost, 23},
        {FieldId::Name, "Name", K::Text, 0},
        {FieldId::Status, "Status", K::Text, 40},
        {FieldId::Notes, "Notes", K::None, 0},
        {FieldId::ConstraintType, "Constraint Type", K::List, 0},
        {FieldId::CostRateTable, "Cost Rate Table", K::List, 5},
        {FieldId::ConstraintDate, "Constraint Date", K::Date, 0},
        {FieldId::Deadline, "Deadline", K::Date, 47},
        {FieldId::Critical, "Critical", K::Flag, 0},
        {FieldId::Flag20, "Flag20", K::Flag, 38},
        {FieldId::Delay, "Delay", K::Duration, 0},
        {FieldId::AssignmentDelay, "Assignment Delay", K::Duration, 20},
        {FieldId::Id, "ID", K::Integer, 0},
        {FieldId::PercentComplete, "% Complete", K::Percent, 0},
        {FieldId::CvPercent, "CV%", K::Percent, 5},
        {FieldId::Predecessors, "Predecessors", K::Links, 0},
        {FieldId::VokSuccessors, "VOK Successors", K::Links, 5},
        {FieldId::ResourceGroup, "Resource Group", K::Resource, 2},
        {FieldId::Number1, "Number1", K::Number, 0},
        {FieldId::Number20, "Number20", K::Number, 19},
        {FieldRange::PageConnector, " (Page Connector)", K::Integer, 4},
        {FieldRange::Blank, " (Blank)", K::Blank, 0},
        {FieldId::PageNumber, " (Page Number)", K::PageNumber, 0},
        {FieldId::DatasourceFileName, " (Datasource Filename)", K::FileName, 1},
        {FieldId::LegendFields, " (Legend: Fields)", K::List, 8},
        {FieldId::ProjectCalendar, "Calendar", K::List, 9},
        {FieldId::ProjectStart, "Start", K::Date, 0},
        {FieldId::ProjectCost, "Cost", K::Cost, 0},
        {FieldId::TaskResourceInfo, "TaskResourceInfo", K::Text, 0},
    };
    const CProjectLocale& table = GetFieldTable();
    for (const auto& c : cases) {
        EXPECT_EQ(table.GetFieldNameRef(c.id), QString::fromLatin1(c.name)) << c.id;
        EXPECT_EQ(table.GetFieldType(c.id), c.kind) << c.id;
        EXPECT_EQ(table.GetFieldSlot(c.id), c.slot) << c.id;
        // The flags pack the kind into the low four bits and the slot above them; << binds tighter
        // than |, so only the slot is shifted. Deadline's slot 47 adds 47 * 16 = 752 to the Date
        // kind. The two parts stay apart only while a kind is below 16.
        EXPECT_EQ(table.GetFieldFlags(c.id), unsigned(c.kind | c.slot << 4)) << c.id;
    }
}

TEST(FieldCatalogue, UnknownIdsAreFieldsOfNoKind)
{
    const CProjectLocale& table = GetFieldTable();
    // Ids on both sides of the catalogue are tried, so a lookup has to check the lower bound as
    // well as the upper one before it reads an entry.
    for (int id : {-1, -1000, 270, 511, 1000}) {
        EXPECT_EQ(table.GetFieldType(id), K::None) << id;
        EXPECT_EQ(table.GetFieldSlot(id), 0) << id;
        EXPECT_TRUE(table.GetFieldNameRef(id).isEmpty()) << id;
        EXPECT_TRUE(table.GetFieldName(id).isEmpty()) << id;
        EXPECT_FALSE(table.IsEditableField(id)) << id;
        EXPECT_FALSE(table.IsSimpleWritableField(id)) << id;
        EXPECT_FALSE(table.IsSummableField(id)) << id;
        // An unknown id counts as read-only even for an ordinary, unlinked task, so an edit aimed
        // at no field is turned down by the same rule as one aimed at a calculated field.
        EXPECT_TRUE(table.IsFieldReadOnly(id, TaskKind::Ordinary, false)) << id;
    }
}

// Every stored kind's slots are used once each and fit the task record.
TEST(FieldCatalogue, TaskFieldSlotsAreDistinctAndDense)
{
    // Number of slots each stored kind must have. A count is one more than the highest slot, so
    // Text's 41 goes with Status in slot 40. Adding a stored task field means raising the count of
    // its kind here. Kinds left out of the map, such as Links and Resource, are not checked.
    const std::map<int, int> slotCounts = {
        {K::Text, 41},   {K::Flag, 39},   {K::Date, 48}, {K::Duration, 21}, {K::Cost, 24},
        {K::Integer, 4}, {K::Number, 20}, {K::List, 6},  {K::Percent, 6},   {K::Work, 9}};
    std::map<int, std::set<int>> used;
    const CProjectLocale& table = GetFieldTable();
    // Stops at the last task field because project fields number their slots afresh: ProjectStart
    // has Date slot 0, as ConstraintDate does, and would be reported as a reuse.
    for (int id = 0; id <= FieldRange::LastTask; ++id) {
        const int kind = table.GetFieldType(id);
        if (slotCounts.count(kind)) {
            // insert() returns false in second when the slot is already in the set, which means
            // that two ids share one place in the record.
            EXPECT_TRUE(used[kind].insert(table.GetFieldSlot(id)).second) << "slot reused by " << id;
        }
    }
    for (const auto& [kind, count] : slotCounts) {
        EXPECT_EQ(int(used[kind].size()), count) << "kind " << kind;
        // Together with the size check this proves there are no gaps: 41 different slots from 0 up
        // whose largest is 40 can only be 0 to 40.
        EXPECT_EQ(*used[kind].rbegin(), count - 1) << "kind " << kind;
    }
}

TEST(FieldCatalogue, NamesWrittenToFilesReadBackToTheSameId)
{
    const CProjectLocale& table = GetFieldTable();
    // Since each id must come back from its own name, this also proves that no two ids are written
    // under the same name; the lookup could return only one of them.
    for (int id = 0; id < FieldRange::Count; ++id)
        EXPECT_EQ(table.FindFieldByName(table.GetFieldName(id)), id) << id;

    // A project field is written with a "p" before its title, because the title alone can match a
    // task field: both Start fields have the title "Start". The prefix goes before the title as it
    // stands, leading space included, hence "p (Page Number)". Blank is written without it.
    EXPECT_EQ(table.GetFieldName(FieldId::ProjectStart), QStringLiteral("pStart"));
    EXPECT_EQ(table.GetFieldName(FieldId::Start), QStringLiteral("Start"));
    EXPECT_EQ(table.GetFieldName(FieldId::PageNumber), QStringLiteral("p (Page Number)"));
    EXPECT_EQ(table.GetFieldName(FieldRange::Blank), QStringLiteral(" (Blank)"));
    EXPECT_EQ(table.GetFieldName(FieldId::TaskResourceInfo), QStringLiteral("pTaskResourceInfo"));
}

// Code names each field by a constant; a constant off by one silently reads
// and writes another field (a text field standing on a date field), so every
// constant is held to the name the catalogue gives its id.
TEST(FieldCatalogue, EveryNamedFieldIdIsTheCataloguesFieldOfThatName)
{
    // Some titles occur twice, once for a task field and once for a project field, as "Start",
    // "Name" and "Cost" do. For such a pair this table cannot tell whether the two constants have
    // been swapped; the file names with their "p" prefix can. A new constant needs a row here to
    // be covered.
    const struct
    {
        int id;
        const char* name;
    } cases[] = {
        {FieldId::Work, "Work"},
        {FieldId::ActualWork, "Actual Work"},
        {FieldId::RemainingWork, "Remaining Work"},
        {FieldId::Cost, "Cost"},
        {FieldId::BaselineCost, "Baseline Cost"},
        {FieldId::ActualCost, "Actual Cost"},
        {FieldId::FixedCost, "Fixed Cost"},
        {FieldId::RemainingCost, "Remaining Cost"},
        {FieldId::Name, "Name"},
        {FieldId::Notes, "Notes"},
        {FieldId::Vok, "VOK"},
        {FieldId::ConstraintType, "Constraint Type"},
        {FieldId::ConstraintDate, "Constraint Date"},
        {FieldId::Critical, "Critical"},
        {FieldId::Delay, "Delay"},
        {FieldId::FreeSlack, "Free Slack"},
        {FieldId::TotalSlack, "Total Slack"},
        {FieldId::Id, "ID"},
        {FieldId::Milestone, "Milestone"},
        {FieldId::Priority, "Priority"},
        {FieldId::Subproject, "Subproject"},
        {FieldId::ActualDuration, "Actual Duration"},
        {FieldId::Duration, "Duration"},
        {FieldId::RemainingDuration, "Remaining Duration"},
        {FieldId::PercentComplete, "% Complete"},
        {FieldId::PercentWorkComplete, "% Work Complete"},
        {FieldId::Start, "Start"},
        {FieldId::Finish, "Finish"},
        {FieldId::EarlyStart, "Early Start"},
        {FieldId::EarlyFinish, "Early Finish"},
        {FieldId::LateStart, "Late Start"},
        {FieldId::LateFinish, "Late Finish"},
        {FieldId::ActualStart, "Actual Start"},
        {FieldId::ActualFinish, "Actual Finish"},
        {FieldId::StartVariance, "Start Variance"},
        {FieldId::Predecessors, "Predecessors"},
        {FieldId::Successors, "Successors"},
        {FieldId::ResourceNames, "Resource Names"},
        {FieldId::ResourceInitials, "Resource Initials"},
        {FieldId::Text1, "Text1"},
        {FieldId::Finish1, "Finish1"},
        {FieldId::Text2, "Text2"},
        {FieldId::Marked, "Marked"},
        {FieldId::Flag1, "Flag1"},
        {FieldId::Flag2, "Flag2"},
        {FieldId::Flag3, "Flag3"},
        {FieldId::Flag10, "Flag10"},
        {FieldId::Project, "Project"},
        {FieldId::OutlineLevel, "Outline Level"},
        {FieldId::UniqueId, "Unique ID"},
        {FieldId::Number1, "Number1"},
        {FieldId::Summary, "Summary"},
        {FieldId::Created, "Created"},
        {FieldId::UniqueIdPredecessors, "Unique ID Predecessors"},
        {FieldId::UniqueIdSuccessors, "Unique ID Successors"},
        {FieldId::Objects, "Objects"},
        {FieldId::Resume, "Resume"},
        {FieldId::Stop, "Stop"},
        {FieldId::ResumeNoEarlierThan, "Resume No Earlier Than"},
        {FieldId::OutlineNumber, "Outline Number"},
        {FieldId::Duration1, "Duration1"},
        {FieldId::Duration2, "Duration2"},
        {FieldId::Cost1, "Cost1"},
        {FieldId::Contact, "Contact"},
        {FieldId::ResourceGroup, "Resource Group"},
        {FieldId::EffortDriven, "Effort Driven"},
        {FieldId::RegularWork, "Regular Work"},
        {FieldId::FixedCostAccrual, "Fixed Cost Accrual"},
        {FieldId::Hyperlink, "Hyperlink"},
        {FieldId::HyperlinkAddress, "Hyperlink Address"},
        {FieldId::HyperlinkSubAddress, "Hyperlink SubAddress"},
        {FieldId::HyperlinkHref, "Hyperlink Href"},
        {FieldId::ExternalTask, "External Task"},
        {FieldId::Cost10, "Cost10"},
        {FieldId::Date1, "Date1"},
        {FieldId::Date10, "Date10"},
        {FieldId::Flag11, "Flag11"},
        {FieldId::Flag12, "Flag12"},
        {FieldId::Flag20, "Flag20"},
        {FieldId::Number20, "Number20"},
        {FieldId::Text30, "Text30"},
        {FieldId::AssignmentDelay, "Assignment Delay"},
        {FieldId::CostRateTable, "Cost Rate Table"},
        {FieldId::PreleveledStart, "Preleveled Start"},
        {FieldId::PreleveledFinish, "Preleveled Finish"},
        {FieldId::VokPredecessors, "VOK Predecessors"},
        {FieldId::VokSuccessors, "VOK Successors"},
        {FieldId::Deadline, "Deadline"},
        {FieldId::Status, "Status"},
        {FieldId::PhysicalPercentComplete, "Physical % Complete"},
        {FieldId::CvPercent, "CV%"},
        {FieldId::PageNumber, " (Page Number)"},
        {FieldId::FileName, " (Filename)"},
        {FieldId::DatasourceFileName, " (Datasource Filename)"},
        {FieldId::Chart, " (Chart)"},
        {FieldId::LegendBorders, " (Legend: Borders)"},
        {FieldId::LegendFields, " (Legend: Fields)"},
        {FieldId::ProjectName, "Name"},
        {FieldId::ProjectCompany, "Company"},
        {FieldId::ProjectManager, "Manager"},
        {FieldId::ProjectCalendar, "Calendar"},
        {FieldId::ProjectCurrentDate, "Current Date"},
        {FieldId::ProjectStart, "Start"},
        {FieldId::ProjectFinish, "Finish"},
        {FieldId::ProjectBaselineStart, "Baseline Start"},
        {FieldId::ProjectBaselineFinish, "Baseline Finish"},
        {FieldId::ProjectActualStart, "Actual Start"},
        {FieldId::ProjectActualFinish, "Actual Finish"},
        {FieldId::ProjectSubject, "Subject"},
        {FieldId::ProjectAuthor, "Author"},
        {FieldId::ProjectKeywords, "Keywords"},
        {FieldId::ProjectPercentComplete, "% Complete"},
        {FieldId::ProjectPercentWorkComplete, "% Work Complete"},
        {FieldId::ProjectWork, "Work"},
        {FieldId::ProjectBaselineWork, "Baseline Work"},
        {FieldId::ProjectActualWork, "Actual Work"},
        {FieldId::ProjectDuration, "Duration"},
        {FieldId::ProjectBaselineDuration, "Baseline Duration"},
        {FieldId::ProjectStartVariance, "Start Variance"},
        {FieldId::ProjectFinishVariance, "Finish Variance"},
        {FieldId::ProjectCost, "Cost"},
        {FieldId::ProjectBaselineCost, "Baseline Cost"},
        {FieldId::ProjectActualCost, "Actual Cost"},
        {FieldId::ProjectTitle, "Title"},
        {FieldId::ProjectComments, "Comments"},
    };
    // The id is printed on failure because a repeated title would not show which row is wrong.
    for (const auto& c : cases)
        EXPECT_EQ(FieldNameOf(c.id), QString::fromLatin1(c.name)) << c.id;
}

// Sets the two lookups side by side. The lookup by file name matches case exactly, knows the "p"
// prefix and answers Blank for a name it cannot find. The lookup by title ignores case, knows
// nothing of the prefix and answers -1 instead.
TEST(FieldCatalogue, LookupsByName)
{
    const struct
    {
        const char* text;
        // Because Blank is also the answer for an unknown file name, a caller cannot tell "
        // (Blank)" from "Bogus" by the result. With titles it can: the first gives Blank and the
        // second -1. "Company" gives -1 as a title because only a project field has it, and
        // "Start" gives the task's field, not the project's.
        int byXmlName, byTitle;
    } cases[] = {
        {"pStart", FieldId::ProjectStart, -1},
        {"Start", FieldId::Start, FieldId::Start},
        {"start", FieldRange::Blank, FieldId::Start},
        {"START", FieldRange::Blank, FieldId::Start},
        {"pName", FieldId::ProjectName, -1},
        {"Name", FieldId::Name, FieldId::Name},
        {"Company", FieldRange::Blank, -1},
        {"pCompany", FieldId::ProjectCompany, -1},
        {" (Blank)", FieldRange::Blank, FieldRange::Blank},
        {" (blank)", FieldRange::Blank, FieldRange::Blank},
        {"p (Blank)", FieldRange::Blank, -1},
        {"pstart", FieldRange::Blank, -1},
        {"", FieldRange::Blank, -1},
        {"p", FieldRange::Blank, -1},
        {"Bogus", FieldRange::Blank, -1},
        {"% complete", FieldRange::Blank, FieldId::PercentComplete},
    };
    const CProjectLocale& table = GetFieldTable();
    for (const auto& c : cases) {
        EXPECT_EQ(table.FindFieldByName(QString::fromLatin1(c.text)), c.byXmlName) << c.text;
        EXPECT_EQ(table.FindFieldNameIndex(QString::fromLatin1(c.text)), c.byTitle) << c.text;
    }
}

// Whether a field is read-only depends on three things together: the field, the kind of task and
// whether the project is linked. Duration shows the effect of the task kind, being read-only on a
// summary and open on an ordinary task.
TEST(FieldCatalogue, EditRule)
{
    const struct
    {
        const char* why;
        int id;
        TaskKind taskKind;
        // A link does not simply lock fields or open them. In a linked project LevelingCanSplit is
        // open on a summary and read-only on an ordinary task, while LevelAssignments is the other
        // way round, so neither rule can be derived from the other. Critical and EarlyFinish are
        // read-only with and without a link.
        bool linked, readOnly;
    } cases[] = {
        {"duration of a summary is rolled up", FieldId::Duration, TaskKind::Summary, false, true},
        {"duration of a task", FieldId::Duration, TaskKind::Ordinary, false, false},
        {"calculated field", FieldId::Critical, TaskKind::Ordinary, false, true},
        {"calculated field, linked", FieldId::EarlyFinish, TaskKind::Summary, true, true},
        {"resource names of another task kind", FieldId::ResourceNames, TaskKind::Other, true, true},
        {"resource names of a linked task", FieldId::ResourceNames, TaskKind::Ordinary, true, false},
        {"work of a linked summary", FieldId::Work, TaskKind::Summary, true, true},
        {"work of a linked task", FieldId::Work, TaskKind::Ordinary, true, false},
        {"leveling can split, linked task", FieldId::LevelingCanSplit, TaskKind::Ordinary, true, true},
        {"leveling can split, linked summary", FieldId::LevelingCanSplit, TaskKind::Summary, true, false},
        {"level assignments, linked summary", FieldId::LevelAssignments, TaskKind::Summary, true, true},
        {"level assignments, linked task", FieldId::LevelAssignments, TaskKind::Ordinary, true, false},
        {"name of a summary", FieldId::Name, TaskKind::Summary, false, false},
        {"constraint of a summary", FieldId::ConstraintType, TaskKind::Summary, false, true},
        {"project start", FieldId::ProjectStart, TaskKind::Ordinary, false, false},
    };
    const CProjectLocale& table = GetFieldTable();
    // The reason is printed instead of the id, since several rows test the same field.
    for (const auto& c : cases)
        EXPECT_EQ(table.IsFieldReadOnly(c.id, c.taskKind, c.linked), c.readOnly) << c.why;
}

// The five sets are independent, and membership of one says nothing about another. BaselineWork is
// simple to write but not editable, Name is editable but not simple to write, and Notes is in none
// of them.
TEST(FieldCatalogue, FieldSets)
{
    const struct
    {
        int id;
        // The flags in each row follow this order, which is also the order of the checks in the
        // loop below. Being all bool, two swapped values would still compile.
        bool editable, listMember, calculated, summable, simpleWritable;
    } cases[] = {
        {FieldId::Work, true, true, false, false, false}, // rolled up, written by its own rule
        {FieldId::BaselineWork, false, false, false, true, true},
        {FieldId::Cost, true, true, false, false, true},
        {FieldId::BaselineCost, false, false, false, true, true},
        {FieldId::Name, true, false, false, false, false},
        {FieldId::Notes, false, false, false, false, false}, // not stored
        {FieldId::Vok, true, false, false, false, true},
        {FieldId::Critical, false, false, true, false, false},
        {FieldId::Predecessors, false, true, false, false, false}, // links
        {FieldId::Text1, false, false, false, false, true},
        {FieldId::Number1, false, false, false, true, true},
        {FieldId::Type, false, true, false, false, false},
        {FieldId::Flag20, true, false, false, false, true},
        {FieldId::PreleveledFinish, false, true, false, true, false}, // read-only when linked
        {FieldRange::Blank, false, false, true, false, false},
        {FieldId::ProjectCost, false, false, false, false, true},
    };
    const CProjectLocale& table = GetFieldTable();
    // The checks use EXPECT and not ASSERT, so one run reports each wrong flag of each field.
    for (const auto& c : cases) {
        EXPECT_EQ(table.IsEditableField(c.id), c.editable) << c.id;
        EXPECT_EQ(table.IsFieldListMember(c.id), c.listMember) << c.id;
        EXPECT_EQ(table.IsCalculatedField(c.id), c.calculated) << c.id;
        EXPECT_EQ(table.IsSummableField(c.id), c.summable) << c.id;
        EXPECT_EQ(table.IsSimpleWritableField(c.id), c.simpleWritable) << c.id;
    }
}

TEST(FieldCatalogue, SteppableKinds)
{
    // Kinds missing from this set, such as Text, Date and Links, must answer false.
    const std::set<int> steppable = {K::Flag,   K::Duration, K::Cost,    K::Integer,
                                     K::Number, K::List,     K::Percent, K::Work};
    // Runs one step past each end of 0 to 15, the values that fit into the four bits a kind has in
    // the field flags, so that kinds out of range are shown to be not steppable.
    for (int kind = -1; kind <= 16; ++kind)
        EXPECT_EQ(CProjectLocale::IsSteppableType(kind), steppable.count(kind) == 1) << kind;
}

// Stands for the views' field set.
struct RecordingFieldSet
{
    // The struct has no base class, so FillAllFieldsSet finds RemoveAll and AddField by name and
    // parameters alone; renaming them here breaks the build.
    void RemoveAll() { entries.clear(); }
    int AddField(int field, int format, const QString& title, bool flag)
    {
        // A filled set must leave the title empty and the flag off for each field; checking it
        // here covers all the calls without storing the two values.
        EXPECT_TRUE(title.isEmpty());
        EXPECT_FALSE(flag);
        entries.emplace_back(field, format);
        // Returns the index of the entry just added, 0 for the first one.
        return int(entries.size()) - 1;
    }
    std::vector<std::pair<int, int>> entries;
};

TEST(FieldCatalogue, AllFieldsSet)
{
    RecordingFieldSet set;
    // Leaves an entry in the set beforehand. It must be gone afterwards, which shows that filling
    // clears the set first; the last loop looks for 999 again.
    set.entries.emplace_back(999, 0);
    GetFieldTable().FillAllFieldsSet(set);
    // A map keeps only the first pair for a key, so it would be smaller than the list if a field
    // had been added twice.
    std::map<int, int> formats(set.entries.begin(), set.entries.end());
    EXPECT_EQ(formats.size(), set.entries.size()) << "each field once";
    // The list, not the map, is asked here, because the map is sorted by id and would hide the
    // order in which fields were added.
    EXPECT_EQ(set.entries.front().first, 0);
    // at() throws when the field is missing, so these lines check that the field was added as well
    // as its format.
    EXPECT_EQ(formats.at(FieldId::Start), DateTimeCodes::FileDateTime);
    EXPECT_EQ(formats.at(FieldId::Vok), FieldStyle::PlainOrEmpty); // the VOK code as stored
    EXPECT_EQ(formats.at(FieldId::Name), FieldStyle::Plain);
    EXPECT_EQ(formats.at(FieldId::CvPercent), FieldStyle::Plain);
    // Fields the filled set must leave out: the identifying numbers, links of several forms,
    // Notes, Fixed and the two special ids at the end. The 999 is the entry put in before the
    // fill.
    for (int left : {FieldId::Notes, FieldId::Id, FieldId::Fixed, FieldId::Successors, FieldId::UniqueId,
                     FieldId::UniqueIdPredecessors, FieldId::UniqueIdSuccessors, FieldId::OutlineNumber,
                     FieldId::VokPredecessors, FieldId::VokSuccessors, FieldRange::PageConnector,
                     FieldRange::Blank, 999})
        EXPECT_EQ(formats.count(left), 0u) << left;
}

TEST(FieldCatalogue, BoxStyleNames)
{
    const CProjectLocale& table = GetFieldTable();
    EXPECT_EQ(table.GetBoxStyleName(BoxStyle::CriticalTask), QStringLiteral("Critical Task"));
    EXPECT_EQ(table.GetBoxStyleName(BoxStyle::FirstFlag), QStringLiteral("Flag1"));
    // Uses a plain number to pin the far end of the flag styles that FirstFlag begins. A style
    // inserted before it would shift the name and fail here.
    EXPECT_EQ(table.GetBoxStyleName(28), QStringLiteral("Flag20"));
    EXPECT_EQ(table.GetBoxStyleName(BoxStyle::InProgressSummary), QStringLiteral("In Progress Summary"));
    EXPECT_EQ(table.GetBoxStyleName(BoxStyle::CompletedSummary), QStringLiteral("Completed Summary"));
    // kCount is one past the last style, so this and -1 are the nearest ids outside the list. Both
    // must give an empty name instead of reading beyond the table.
    EXPECT_TRUE(table.GetBoxStyleName(BoxStyle::kCount).isEmpty());
    EXPECT_TRUE(table.GetBoxStyleName(-1).isEmpty());
}

} // namespace
