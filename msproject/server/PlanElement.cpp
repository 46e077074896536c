/*
 * Holds a plan file as a tree of named elements, each with text, attributes and children it owns,
 * and turns XML bytes into that tree and back. Reading lets a handler hang each new element under
 * the innermost open one; writing walks the tree recursively. Children added by name are placed by
 * their rank in the schema's order for the parent, which small hash tables answer. Changes to the
 * tree's structure also move one counter shared by the whole process, so that indexes built from
 * elements can tell that they are out of date.
 */
#include "msproject/server/PlanElement.h"

#include "model/xml/XmlHandler.h"
#include "model/xml/XmlReader.h"
#include "model/xml/XmlWriter.h"

#include <QBuffer>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <span>
#include <vector>

namespace {

// One counter serves the elements of every tree in the process. An edit in one plan therefore
// makes the indexes of another look old as well, which costs a rebuild but no wrong answer.
std::atomic<std::uint64_t> g_generation{0};

} // namespace

std::uint64_t CPlanElement::Generation()
{
    // Relaxed order is enough to compare this number with one read earlier. It does not make
    // another thread's edits of the tree visible, so threads that share a tree need a lock of
    // their own.
    return g_generation.load(std::memory_order_relaxed);
}

void CPlanElement::Changed()
{
    g_generation.fetch_add(1, std::memory_order_relaxed);
}

// The first match in file order wins when a name occurs more than once. The method is const, yet
// the child it answers can be changed: constness stops at the pointer. The pointer stays good
// while siblings come and go, because the list holds pointers to the elements and not the elements
// themselves.
CPlanElement* CPlanElement::Child(QStringView name) const
{
    for (const auto& child : m_children) {
        if (child->m_name == name)
            return child.get();
    }
    return nullptr;
}

// The answer is a list of its own, in file order. A caller may thus remove children from this
// element while it walks the result, as the code that drops an assignment's time-phased data does;
// walking the element's own list that way would invalidate the loop.
std::vector<CPlanElement*> CPlanElement::ChildrenNamed(QStringView name) const
{
    std::vector<CPlanElement*> result;
    for (const auto& child : m_children) {
        if (child->m_name == name)
            result.push_back(child.get());
    }
    return result;
}

namespace {

// The children of a task and of a link in the order the public plan schema
// sets them: other programs read plan files by that order, so a value the
// server adds goes where the schema wants it.
const char* const kTaskSchemaOrder[] = {"UID",
                                        "ID",
                                        "Name",
                                        "Type",
                                        "IsNull",
                                        "CreateDate",
                                        "Contact",
                                        "WBS",
                                        "WBSLevel",
                                        "OutlineNumber",
                                        "OutlineLevel",
                                        "Priority",
                                        "Start",
                                        "Finish",
                                        "Duration",
                                        "DurationFormat",
                                        "Work",
                                        "Stop",
                                        "Resume",
                                        "ResumeValid",
                                        "EffortDriven",
                                        "Recurring",
                                        "OverAllocated",
                                        "Estimated",
                                        "Milestone",
                                        "Summary",
                                        "Critical",
                                        "IsSubproject",
                                        "IsSubprojectReadOnly",
                                        "SubprojectName",
                                        "ExternalTask",
                                        "ExternalTaskProject",
                                        "EarlyStart",
                                        "EarlyFinish",
                                        "LateStart",
                                        "LateFinish",
                                        "StartVariance",
                                        "FinishVariance",
                                        "WorkVariance",
                                        "FreeSlack",
                                        "TotalSlack",
                                        "FixedCost",
                                        "FixedCostAccrual",
                                        "PercentComplete",
                                        "PercentWorkComplete",
                                        "Cost",
                                        "OvertimeCost",
                                        "OvertimeWork",
                                        "ActualStart",
                                        "ActualFinish",
                                        "ActualDuration",
                                        "ActualCost",
                                        "ActualOvertimeCost",
                                        "ActualWork",
                                        "ActualOvertimeWork",
                                        "RegularWork",
                                        "RemainingDuration",
                                        "RemainingCost",
                                        "RemainingWork",
                                        "RemainingOvertimeCost",
                                        "RemainingOvertimeWork",
                                        "ACWP",
                                        "CV",
                                        "ConstraintType",
                                        "CalendarUID",
                                        "ConstraintDate",
                                        "Deadline",
                                        "LevelAssignments",
                                        "LevelingCanSplit",
                                        "LevelingDelay",
                                        "LevelingDelayFormat",
                                        "PreLeveledStart",
                                        "PreLeveledFinish",
                                        "Hyperlink",
                                        "HyperlinkAddress",
                                        "HyperlinkSubAddress",
                                        "IgnoreResourceCalendar",
                                        "Notes",
                                        "HideBar",
                                        "Rollup",
                                        "BCWS",
                                        "BCWP",
                                        "PhysicalPercentComplete",
                                        "EarnedValueMethod",
                                        "PredecessorLink",
                                        "ActualWorkProtected",
                                        "ActualOvertimeWorkProtected",
                                        "ExtendedAttribute",
                                        "Baseline",
                                        "OutlineCode",
                                        "IsPublished",
                                        "StatusManager",
                                        "CommitmentStart",
                                        "CommitmentFinish",
                                        "CommitmentType",
                                        "TimephasedData"};
const char* const kLinkSchemaOrder[] = {"PredecessorUID",   "Type",    "CrossProject",
                                        "CrossProjectName", "LinkLag", "LagFormat"};
// The long lists (Calendars, Tasks, Resources, Assignments) stand at the end, so a project value
// added to a plan that has them already goes in front of them and not behind.
const char* const kProjectSchemaOrder[] = {"SaveVersion",
                                           "UID",
                                           "Name",
                                           "Title",
                                           "Subject",
                                           "Category",
                                           "Company",
                                           "Manager",
                                           "Author",
                                           "CreationDate",
                                           "Revision",
                                           "LastSaved",
                                           "ScheduleFromStart",
                                           "StartDate",
                                           "FinishDate",
                                           "FYStartDate",
                                           "CriticalSlackLimit",
                                           "CurrencyDigits",
                                           "CurrencySymbol",
                                           "CurrencyCode",
                                           "CurrencySymbolPosition",
                                           "CalendarUID",
                                           "DefaultStartTime",
                                           "DefaultFinishTime",
                                           "MinutesPerDay",
                                           "MinutesPerWeek",
                                           "DaysPerMonth",
                                           "DefaultTaskType",
                                           "DefaultFixedCostAccrual",
                                           "DefaultStandardRate",
                                           "DefaultOvertimeRate",
                                           "DurationFormat",
                                           "WorkFormat",
                                           "EditableActualCosts",
                                           "HonorConstraints",
                                           "EarnedValueMethod",
                                           "InsertedProjectsLikeSummary",
                                           "MultipleCriticalPaths",
                                           "NewTasksEffortDriven",
                                           "NewTasksEstimated",
                                           "SplitsInProgressTasks",
                                           "SpreadActualCost",
                                           "SpreadPercentComplete",
                                           "TaskUpdatesResource",
                                           "FiscalYearStart",
                                           "WeekStartDay",
                                           "MoveCompletedEndsBack",
                                           "MoveRemainingStartsBack",
                                           "MoveRemainingStartsForward",
                                           "MoveCompletedEndsForward",
                                           "BaselineForEarnedValue",
                                           "AutoAddNewResourcesAndTasks",
                                           "StatusDate",
                                           "CurrentDate",
                                           "MicrosoftProjectServerURL",
                                           "Autolink",
                                           "NewTaskStartDate",
                                           "DefaultTaskEVMethod",
                                           "ProjectExternallyEdited",
                                           "ExtendedCreationDate",
                                           "ActualsInSync",
                                           "RemoveFileProperties",
                                           "AdminProject",
                                           "OutlineCodes",
                                           "WBSMasks",
                                           "ExtendedAttributes",
                                           "Calendars",
                                           "Tasks",
                                           "Resources",
                                           "Assignments"};
// A field's definition and a task's value share the element name; each
// uses a part of this order.
const char* const kAttributeSchemaOrder[] = {"UID",   "FieldID",      "FieldName",      "CFType",
                                             "Guid",  "ElemType",     "MaxMultiValues", "UserDef",
                                             "Alias", "SecondaryPID", "AutoRollDown",   "DefaultGuid",
                                             "Value", "ValueID",      "ValueGUID",      "DurationFormat"};

// Many names occur in a task too but rank differently: Work is at place 25 here and at 16 in a
// task, counted from 0. That is why a rank is asked for with the parent's name.
const char* const kResourceSchemaOrder[] = {"UID",
                                            "ID",
                                            "Name",
                                            "Type",
                                            "IsNull",
                                            "Initials",
                                            "Phonetics",
                                            "NTAccount",
                                            "MaterialLabel",
                                            "Code",
                                            "Group",
                                            "WorkGroup",
                                            "EmailAddress",
                                            "Hyperlink",
                                            "HyperlinkAddress",
                                            "HyperlinkSubAddress",
                                            "MaxUnits",
                                            "PeakUnits",
                                            "OverAllocated",
                                            "AvailableFrom",
                                            "AvailableTo",
                                            "Start",
                                            "Finish",
                                            "CanLevel",
                                            "AccrueAt",
                                            "Work",
                                            "RegularWork",
                                            "OvertimeWork",
                                            "ActualWork",
                                            "RemainingWork",
                                            "ActualOvertimeWork",
                                            "RemainingOvertimeWork",
                                            "PercentWorkComplete",
                                            "StandardRate",
                                            "StandardRateFormat",
                                            "Cost",
                                            "OvertimeRate",
                                            "OvertimeRateFormat",
                                            "OvertimeCost",
                                            "CostPerUse",
                                            "ActualCost",
                                            "ActualOvertimeCost",
                                            "RemainingCost",
                                            "RemainingOvertimeCost",
                                            "WorkVariance",
                                            "CostVariance",
                                            "SV",
                                            "CV",
                                            "ACWP",
                                            "CalendarUID",
                                            "Notes",
                                            "BCWS",
                                            "BCWP",
                                            "IsGeneric",
                                            "IsInactive",
                                            "IsEnterprise",
                                            "BookingType",
                                            "ActualWorkProtected",
                                            "ActualOvertimeWorkProtected",
                                            "ActiveDirectoryGUID",
                                            "CreationDate",
                                            "ExtendedAttribute",
                                            "Baseline",
                                            "OutlineCode",
                                            "IsCostResource",
                                            "AssnOwner",
                                            "AssnOwnerGuid",
                                            "IsBudget",
                                            "AvailabilityPeriods",
                                            "Rates",
                                            "TimephasedData"};
// After the three ids this order is largely alphabetical, so Finish comes well before Start, the
// reverse of a task. It must not be rearranged to look like the task's order.
const char* const kAssignmentSchemaOrder[] = {"UID",
                                              "TaskUID",
                                              "ResourceUID",
                                              "PercentWorkComplete",
                                              "ActualCost",
                                              "ActualFinish",
                                              "ActualOvertimeCost",
                                              "ActualOvertimeWork",
                                              "ActualStart",
                                              "ActualWork",
                                              "ACWP",
                                              "Confirmed",
                                              "Cost",
                                              "CostRateTable",
                                              "CostVariance",
                                              "CV",
                                              "Delay",
                                              "Finish",
                                              "FinishVariance",
                                              "Hyperlink",
                                              "HyperlinkAddress",
                                              "HyperlinkSubAddress",
                                              "WorkVariance",
                                              "HasFixedRateUnits",
                                              "FixedMaterial",
                                              "LevelingDelay",
                                              "LevelingDelayFormat",
                                              "LinkedFields",
                                              "Milestone",
                                              "Notes",
                                              "Overallocated",
                                              "OvertimeCost",
                                              "OvertimeWork",
                                              "PeakUnits",
                                              "RegularWork",
                                              "RemainingCost",
                                              "RemainingOvertimeCost",
                                              "RemainingOvertimeWork",
                                              "RemainingWork",
                                              "ResponsePending",
                                              "Start",
                                              "Stop",
                                              "Resume",
                                              "StartVariance",
                                              "Summary",
                                              "SV",
                                              "Units",
                                              "UpdateNeeded",
                                              "VAC",
                                              "Work",
                                              "WorkContour",
                                              "BCWS",
                                              "BCWP",
                                              "BookingType",
                                              "ActualWorkProtected",
                                              "ActualOvertimeWorkProtected",
                                              "CreationDate",
                                              "AssnOwner",
                                              "AssnOwnerGuid",
                                              "BudgetCost",
                                              "BudgetWork",
                                              "ExtendedAttribute",
                                              "Baseline",
                                              "TimephasedData"};
// The parents that hold lists, such as WeekDays and Exceptions, have a place here as children but
// no order of their own, so what they contain keeps its sequence.
const char* const kCalendarSchemaOrder[] = {"UID",      "Name",       "IsBaseCalendar", "BaseCalendarUID",
                                            "WeekDays", "Exceptions", "WorkWeeks"};
const char* const kWeekDaySchemaOrder[] = {"DayType", "DayWorking", "TimePeriod", "WorkingTimes"};
const char* const kExceptionSchemaOrder[] = {
    "EnteredByOccurrences", "TimePeriod", "Occurrences",   "Name",  "Type",     "Period",
    "DaysOfWeek",           "MonthItem",  "MonthPosition", "Month", "MonthDay", "DayWorking",
    "WorkingTimes"};
const char* const kTimePeriodSchemaOrder[] = {"FromDate", "ToDate"};
// Sorting by this order and the one above puts the start of a span before its end, whichever way
// round the file gave them.
const char* const kWorkingTimeSchemaOrder[] = {"FromTime", "ToTime"};

// The schema's orders by the name of the parent element.
const std::pair<const char*, std::span<const char* const>> kSchemaOrders[] = {
    {"Project", kProjectSchemaOrder},         {"Task", kTaskSchemaOrder},
    {"PredecessorLink", kLinkSchemaOrder},    {"ExtendedAttribute", kAttributeSchemaOrder},
    {"Resource", kResourceSchemaOrder},       {"Assignment", kAssignmentSchemaOrder},
    {"Calendar", kCalendarSchemaOrder},       {"WeekDay", kWeekDaySchemaOrder},
    {"Exception", kExceptionSchemaOrder},     {"TimePeriod", kTimePeriodSchemaOrder},
    {"WorkingTime", kWorkingTimeSchemaOrder},
};

} // namespace

namespace {

// One parent's order as a small hash table of its names: a plan's
// calculation ranks every child of every task it writes to.
class CRankedNames
{
public:
    CRankedNames(const char* parent, std::span<const char* const> order) : m_parent(parent)
    {
        // The size is a power of two, which lets a mask stand in for the remainder, and at least
        // twice the number of names. The 6 names of a link fit the smallest table of 16; the 16
        // names of an extended attribute need 32.
        size_t size = 16;
        while (size < order.size() * 2)
            size *= 2;
        // The table must have its full size before the first call of Home, which masks by that
        // size. Growing it later would leave the names already placed in slots where a search no
        // longer looks.
        m_slots.resize(size);
        for (size_t i = 0; i < order.size(); ++i) {
            const QString name = QString::fromLatin1(order[i]);
            // Two names can share a home slot. The later one moves on slot by slot, wrapping from
            // the last to the first, until it meets an empty slot or its own name.
            size_t at = Home(name);
            while (m_slots[at].rank >= 0 && m_slots[at].name != name)
                at = (at + 1) & (m_slots.size() - 1);
            // A name the order gives twice ranks by its first place.
            if (m_slots[at].rank < 0)
                m_slots[at] = {name, static_cast<int>(i)};
        }
    }

    // The view points at a string literal of the table of orders, which lasts as long as the
    // program, so no copy is needed.
    QLatin1StringView Parent() const { return m_parent; }

    int Rank(QStringView name) const
    {
        // Takes the same steps from the home slot as the constructor did. A name that was placed
        // is met before an empty slot, so an empty slot proves that the order lacks the name. This
        // holds because names are not taken out of the table once it is built.
        for (size_t at = Home(name);; at = (at + 1) & (m_slots.size() - 1)) {
            const SSlot& slot = m_slots[at];
            if (slot.rank < 0)
                return -1;
            if (slot.name == name)
                return slot.rank;
        }
    }

private:
    struct SSlot
    {
        QString name;
        // A negative rank marks an empty slot, since the names' ranks count from 0. The slots made
        // by the resize in the constructor start out empty for that reason.
        int rank = -1;
    };

    // FNV-1a over the name's units: the names are short, and Qt's seeded
    // hash costs more than the search it saves.
    size_t Home(QStringView name) const
    {
        // The product is meant to wrap at 32 bits, which unsigned arithmetic defines. Whole UTF-16
        // units go in, so a name gives the same slot whether it comes as a string or as a view
        // into a longer text.
        std::uint32_t hash = 2166136261u;
        for (const QChar c : name)
            hash = (hash ^ c.unicode()) * 16777619u;
        // Keeps the low bits only: in a table of 16 slots the last four, which gives 0 to 15. This
        // equals the remainder only while the size is a power of two.
        return hash & (m_slots.size() - 1);
    }

    QLatin1StringView m_parent;
    std::vector<SSlot> m_slots; // at least half empty, so every probe ends
};

const std::vector<CRankedNames>& RankedSchemaOrders()
{
    // The tables are made at the first call and then kept. The language runs the initialiser of a
    // local static once, even when several threads arrive together, and afterwards the tables are
    // only read.
    static const std::vector<CRankedNames> orders = [] {
        std::vector<CRankedNames> all;
        for (const auto& [name, order] : kSchemaOrders)
            all.emplace_back(name, order);
        return all;
    }();
    return orders;
}

} // namespace

// Answers -1 in two cases: the parent has no order, or its order lacks the child. Name in a Task
// ranks 2. Task in Tasks ranks -1, since Tasks has no order, and so the tasks keep their sequence,
// from which the plan takes their IDs.
int PlanSchemaRank(QStringView parent, QStringView child)
{
    for (const CRankedNames& order : RankedSchemaOrders()) {
        if (parent == order.Parent())
            return order.Rank(child);
    }
    return -1;
}

// Sorts the children the schema knows among the places such children hold now; the others do not
// move. A link that holds Type, an unknown Extra and PredecessorUID has ranks 1, -1 and 0. Places
// 0 and 2 are dealt out again, and the result is PredecessorUID, Extra, Type.
void CPlanElement::SortBySchema()
{
    Changed();
    std::vector<size_t> slots;
    std::vector<std::pair<int, std::unique_ptr<CPlanElement>>> known; // by rank
    for (size_t i = 0; i < m_children.size(); ++i) {
        if (const int rank = PlanSchemaRank(m_name, m_children[i]->m_name); rank >= 0) {
            slots.push_back(i);
            // The move leaves a null pointer in the list until the loop below fills the place
            // again. Both lists grow together, so there is one child for each emptied place; code
            // put in between must not read the children.
            known.emplace_back(rank, std::move(m_children[i]));
        }
    }
    // The sort has to be stable. Children that share a name, such as several PredecessorLink
    // elements of a task, have equal ranks and must keep the sequence of the file.
    std::stable_sort(known.begin(), known.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (size_t i = 0; i < slots.size(); ++i)
        m_children[slots[i]] = std::move(known[i].second);
    // Goes down into children without a rank as well, and through parents that have no order:
    // Tasks itself is not rearranged, but each Task in it is.
    for (const auto& child : m_children)
        child->SortBySchema();
}

// A child that exists is answered as it is, and the change counter then stays put, so asking again
// does not make indexes look old. A new child starts without text, at its schema place, and the
// caller fills it.
CPlanElement& CPlanElement::EnsureChild(QStringView name)
{
    if (CPlanElement* child = Child(name))
        return *child;
    return InsertChildInOrder(name.toString());
}

CPlanElement& CPlanElement::InsertChildInOrder(const QString& name)
{
    // Before the first child the schema puts after it; children it does not
    // know keep their places.
    if (const int rank = PlanSchemaRank(m_name, name); rank >= 0) {
        // The first child of a higher rank decides, so the result is in order only if the children
        // were before. With UID, Name and Start (0, 2 and 12) present, ID (1) goes in front of
        // Name. An equal rank does not stop the search, so a second PredecessorLink lands behind
        // the first. Unknown children rank -1 and are passed over.
        for (size_t i = 0; i < m_children.size(); ++i) {
            if (PlanSchemaRank(m_name, m_children[i]->m_name) > rank)
                return InsertChild(i, name);
        }
    }
    // Reached when this parent has no order, when its order lacks the name, or when no child
    // present belongs after the new one.
    return AppendChild(name);
}

// Adds at the end without asking the schema. This suits the reader, which must keep the sequence
// of the file, and callers that add values in schema order themselves. The reference outlives
// later additions, because a growing list moves its pointers and not the elements.
CPlanElement& CPlanElement::AppendChild(const QString& name)
{
    Changed();
    m_children.push_back(std::make_unique<CPlanElement>(name));
    return *m_children.back();
}

CPlanElement& CPlanElement::InsertChild(size_t position, const QString& name)
{
    return InsertChild(position, std::make_unique<CPlanElement>(name));
}

// Takes over the child with all that is below it. The child must not be null, since the result is
// reached through it.
CPlanElement& CPlanElement::InsertChild(size_t position, std::unique_ptr<CPlanElement> child)
{
    Changed();
    // A position past the end means the end. Without this limit the iterator below would point
    // outside the list, which is undefined.
    position = std::min(position, m_children.size());
    auto it = m_children.insert(m_children.begin() + static_cast<std::ptrdiff_t>(position), std::move(child));
    return **it;
}

// Finds the child by its address, not by name or content, and only among the direct children; a
// deeper element gives false. On success the child and everything under it are destroyed, so
// pointers to them must not be used afterwards.
bool CPlanElement::RemoveChild(const CPlanElement* child)
{
    const auto it = std::find_if(m_children.begin(), m_children.end(),
                                 [child](const auto& c) { return c.get() == child; });
    if (it == m_children.end())
        return false;
    // Raised only once the child is found: a call that removes nothing leaves the indexes valid.
    Changed();
    m_children.erase(it);
    return true;
}

// Copies the whole subtree into an element that belongs to no parent yet. The copy does not call
// Changed, because it is not part of a plan until InsertChild places it, and that call does. A UID
// is copied like other text, so a caller that puts the copy into the same plan has to give it a
// new one.
std::unique_ptr<CPlanElement> CPlanElement::Clone() const
{
    auto copy = std::make_unique<CPlanElement>(m_name);
    copy->m_text = m_text;
    copy->m_attributes = m_attributes;
    for (const auto& child : m_children)
        copy->m_children.push_back(child->Clone());
    return copy;
}

// A missing child and a child without text both give an empty string. A caller that must tell them
// apart, for example to write only values a task holds, has to ask for the child itself.
QString CPlanElement::ChildText(QStringView name) const
{
    const CPlanElement* child = Child(name);
    return child ? child->m_text : QString();
}

namespace {

// Plans nest a few levels (Project, Tasks, Task, PredecessorLink, ...); a
// file nested far deeper is not a plan and must not exhaust the stack of
// the recursive writer.
constexpr int kMaxPlanDepth = 64;

// Builds the tree while the reader reports starts, text and ends of elements. The element on top
// of the stack is the innermost one still open; a start adds a child to it and an end closes it.
// The root belongs to the caller and must outlive the handler.
class CPlanTreeHandler : public CXmlHandler
{
public:
    explicit CPlanTreeHandler(CPlanElement& root) : m_root(&root) {}

    void OnStartElement(CXmlReader& reader, QStringView name) override
    {
        CPlanElement* element = nullptr;
        if (m_stack.empty()) {
            // A plan whose elements carry a prefix ("<p:Project
            // xmlns:p=...>") is read by its elements' own names.
            if (const qsizetype colon = name.indexOf(QLatin1Char(':')); colon > 0)
                m_prefix = name.left(colon + 1).toString();
            // The document's outermost element fills the caller's root instead of becoming its
            // child. The prefix has to be set before this line, as LocalName uses it: "p:Project"
            // gives the prefix "p:" and the name "Project".
            m_root->SetName(LocalName(name));
            element = m_root;
        } else {
            // The new child goes at the end, so the tree repeats the sequence of the file even
            // where that differs from the schema's.
            element = &m_stack.back()->AppendChild(LocalName(name));
        }
        QString attributeName;
        for (int i = 0; i < reader.GetAttributeCount(); ++i) {
            // Attribute names are kept as the reader gives them, with a prefix if there is one;
            // only element names lose it.
            if (std::optional<QString> value = reader.GetAttributeAt(i, attributeName))
                element->Attributes().emplace_back(attributeName, *value);
        }
        // Must come after the loop above, since it looks for the namespace declaration among the
        // attributes just stored.
        if (element == m_root && !m_prefix.isEmpty())
            DeclareDefaultNamespace(*element);
        m_stack.push_back(element);
        // Drops the line break and indent read since the parent's start tag. Otherwise they would
        // stand in front of this element's own text, and a name would begin with blanks.
        m_text.clear();
    }

    // Adds to what is there, so a text that arrives in several pieces comes out whole.
    void OnCharacterData(CXmlReader&, QStringView text) override { m_text += text; }

    void OnEndElement(CXmlReader&, QStringView) override
    {
        // Taking the last entry of an empty stack would be undefined, so an end without an open
        // element is passed over.
        if (m_stack.empty())
            return;
        CPlanElement* element = m_stack.back();
        // Text between child elements only lays out the file.
        if (element->Children().empty())
            element->SetText(m_text);
        m_text.clear();
        m_stack.pop_back();
    }

private:
    QString LocalName(QStringView name) const
    {
        // Only the root's own prefix is cut off. With "p:" from the root, "p:Task" becomes "Task",
        // while "q:Task" keeps its full name and so is not taken for a task.
        return !m_prefix.isEmpty() && name.startsWith(m_prefix) ? name.mid(m_prefix.size()).toString()
                                                                : name.toString();
    }

    // The prefix's namespace becomes the default one, which the names
    // without the prefix are then in, as they are written.
    void DeclareDefaultNamespace(CPlanElement& root) const
    {
        auto& attributes = root.Attributes();
        // Leaves out the colon at the end of the prefix: "p:" gives "xmlns:p", the attribute that
        // declares it.
        const QString declaration = QStringLiteral("xmlns:") + m_prefix.chopped(1);
        const auto prefixed = std::find_if(attributes.begin(), attributes.end(),
                                           [&](const auto& a) { return a.first == declaration; });
        const bool hasDefault = std::any_of(attributes.begin(), attributes.end(),
                                            [](const auto& a) { return a.first == u"xmlns"; });
        // Without a declaration there is nothing to turn into the default. Where a default exists
        // already, a second xmlns attribute on the same element would make the written file
        // malformed XML.
        if (prefixed == attributes.end() || hasDefault)
            return;
        // Only the attribute's name changes; its value and its place among the attributes stay.
        // Written back, the names without prefix belong to the same namespace as they did with it.
        prefixed->first = QStringLiteral("xmlns");
    }

    CPlanElement* m_root;
    std::vector<CPlanElement*> m_stack;
    QString m_text;
    QString m_prefix; // "p:" when the root element is "p:Project"
};

// Writes an element with everything below it, calling itself for the children. An element that has
// children is written without its own text, which matches the reader: it stores text only for
// elements without children.
void WriteElement(CXmlWriter& writer, const CPlanElement& element)
{
    writer.StartElement(element.Name());
    for (const auto& [name, value] : element.Attributes())
        writer.WriteAttribute(name, value);
    if (element.Children().empty()) {
        if (element.Text().isEmpty()) {
            // An element with neither children nor text is closed within its start tag, so no end
            // tag follows. It stays in the file, because an empty element and a missing one are
            // different things in the tree.
            writer.CloseStartTag(true);
            return;
        }
        writer.CloseStartTag(false);
        writer.WriteEscaped(element.Text());
        // The end tag has to follow the text directly. A line break and indent before it would be
        // read back as part of the value, and a plan saved without edits would no longer hold what
        // was read. Indenting is switched on again for the elements that follow.
        writer.SetIndent(false);
        writer.EndElement(element.Name());
        writer.SetIndent(true);
        return;
    }
    writer.CloseStartTag(false);
    for (const auto& child : element.Children())
        WriteElement(writer, *child);
    writer.EndElement(element.Name());
}

} // namespace

// Fills root in place, so it should be fresh: children and attributes are added to what it holds.
// When parsing fails, root may keep the part read up to that point, and the caller should not use
// it as a plan.
bool ReadPlanElements(QByteArrayView bytes, CPlanElement& root, CReadContext& context)
{
    CXmlReader reader;
    // Has to be set before parsing starts. The limit also bounds how deep Clone and SortBySchema
    // call themselves on a tree that was read.
    reader.SetMaxDepth(kMaxPlanDepth);
    CPlanTreeHandler handler(root);
    const bool parsed = reader.Parse(bytes, handler, context.SourceName());
    // The reader gathers messages in a context of its own. They are passed on whether or not
    // parsing succeeded, so warnings about a file that could be read reach the caller too. What is
    // not an error is passed on as a warning.
    for (const CReadContext::Message& message : reader.Context().Messages()) {
        if (message.severity == CReadContext::Severity::Error)
            context.AddError(message.line, message.column, message.text);
        else
            context.AddWarning(message.line, message.column, message.text);
    }
    return parsed;
}

QByteArray WritePlanElements(const CPlanElement& root)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        // The writer has a block of its own so that it is flushed and gone before the bytes are
        // returned. Both the buffer and the array it fills are declared outside and outlive it.
        CXmlWriter writer(&buffer);
        writer.SetIndent(true);
        writer.WriteDeclaration();
        WriteElement(writer, root);
        // Ends the file with a line break after the root's end tag. It has to come before the
        // flush to be part of the result.
        writer.NewLine();
        writer.Flush();
    }
    return bytes;
}
