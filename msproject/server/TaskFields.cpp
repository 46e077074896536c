/*
 * Reads and writes single task fields, converting between the text a plan's elements hold and the
 * typed values callers exchange. One list of field descriptions drives both directions, giving
 * each field's element, kind, place of storage and whether it may be written. A read fetches the
 * raw text and parses it by kind, or works the value out from further reads. A write converts the
 * value to text before it touches the task, stores it, brings milestone, effort and constraint
 * into line, and then recalculates; link and resource-name texts branch off earlier. A separate
 * pass mends amounts and dates that no task can hold.
 */
#include "msproject/server/TaskFields.h"

#include "model/fields/FieldIds.h"
#include "model/fields/FieldKind.h"
#include "model/fields/FieldTable.h"
#include "model/format/EnumWords.h"
#include "model/format/NumberFormat.h"
#include "model/format/PackedDuration.h"
#include "model/project/LinkType.h"
#include "model/project/PlanVersion.h"
#include "model/schedule/ScheduleNode.h"
#include "msproject/fields/TaskFieldDispids.h"
#include "msproject/server/Plan.h"
#include "msproject/server/PlanEffort.h"
#include "platform/LocaleInfo.h"

#include <QHash>
#include <QLocale>

#include <cmath>
#include <vector>

namespace {

// The members the server answers are those of Microsoft Project 2007.
constexpr PlanVersion kMemberVersion = PlanVersion::Project2007;

using K = PlanFieldKind;
using Store = PlanFieldStore;
namespace F = FieldId;

// Each row gives the field, its element, kind, whether it may be written, its store, the file's
// units per minute and the element of its format code. Baseline rows repeat names such as "Cost"
// because they are looked up inside the Baseline element. With 10 units a minute a FreeSlack of
// "4800" is 480 minutes; with 1000 a StartVariance of "480000" is the same 480. Derived rows have
// no element, and those marked writable are handled in PutTaskField before its general path.
const SPlanTaskField kFields[] = {
    {F::Work, "Work", K::Work, true},
    {F::ActualWork, "ActualWork", K::Work, false},
    {F::RemainingWork, "RemainingWork", K::Work, false},
    {F::Cost, "Cost", K::Cost, true},
    {F::BaselineCost, "Cost", K::Cost, false, Store::Baseline},
    {F::BaselineWork, "Work", K::Work, false, Store::Baseline},
    {F::BaselineDuration, "Duration", K::Duration, false, Store::Baseline},
    {F::BaselineStart, "Start", K::Date, false, Store::Baseline},
    {F::BaselineFinish, "Finish", K::Date, false, Store::Baseline},
    {F::StartVariance, "StartVariance", K::Duration, false, Store::Element, 1000},
    {F::FinishVariance, "FinishVariance", K::Duration, false, Store::Element, 1000},
    {F::WorkVariance, "WorkVariance", K::Work, false, Store::Element, 1000},
    {F::CostVariance, nullptr, K::Cost, false, Store::Derived},
    {F::DurationVariance, nullptr, K::Duration, false, Store::Derived},
    {F::Bcwp, "BCWP", K::Cost, false},
    {F::Bcws, "BCWS", K::Cost, false},
    {F::Sv, nullptr, K::Cost, false, Store::Derived},
    {F::SvPercent, nullptr, K::Integer, false, Store::Derived},
    {F::CvPercent, nullptr, K::Integer, false, Store::Derived},
    {F::Delay, "LevelingDelay", K::Duration, true, Store::Element, 10, "LevelingDelayFormat"},
    {F::ActualCost, "ActualCost", K::Cost, false},
    {F::FixedCost, "FixedCost", K::Cost, true},
    {F::RemainingCost, "RemainingCost", K::Cost, false},
    {F::Name, "Name", K::Text, true},
    {F::Notes, "Notes", K::Text, true},
    {F::ConstraintType, "ConstraintType", K::Integer, true},
    {F::ConstraintDate, "ConstraintDate", K::Date, true},
    {F::Critical, "Critical", K::Flag, false},
    {F::FreeSlack, "FreeSlack", K::Duration, false, Store::Element, 10},
    {F::TotalSlack, "TotalSlack", K::Duration, false, Store::Element, 10},
    {F::Id, "ID", K::Integer, false},
    {F::Milestone, "Milestone", K::Flag, true},
    {F::Priority, "Priority", K::Integer, true},
    {F::Subproject, "SubprojectName", K::Text, true}, // the file of an inserted project
    {F::ActualDuration, "ActualDuration", K::Duration, false},
    {F::Duration, "Duration", K::Duration, true},
    {F::RemainingDuration, "RemainingDuration", K::Duration, false},
    {F::PercentComplete, "PercentComplete", K::Integer, true},
    {F::PercentWorkComplete, "PercentWorkComplete", K::Integer, true},
    {F::Start, "Start", K::Date, true},
    {F::Finish, "Finish", K::Date, true},
    {F::EarlyStart, "EarlyStart", K::Date, false},
    {F::EarlyFinish, "EarlyFinish", K::Date, false},
    {F::LateStart, "LateStart", K::Date, false},
    {F::LateFinish, "LateFinish", K::Date, false},
    {F::ActualStart, "ActualStart", K::Date, false},
    {F::ActualFinish, "ActualFinish", K::Date, false},
    {F::Predecessors, nullptr, K::Text, true, Store::Derived},
    {F::Successors, nullptr, K::Text, true, Store::Derived},
    {F::ResourceNames, nullptr, K::Text, true, Store::Derived},
    {F::OutlineLevel, "OutlineLevel", K::Integer, false},
    {F::UniqueId, "UID", K::Integer, false},
    {F::Summary, "Summary", K::Flag, false},
    {F::UniqueIdPredecessors, nullptr, K::Text, true, Store::Derived},
    {F::UniqueIdSuccessors, nullptr, K::Text, true, Store::Derived},
    {F::OutlineNumber, "OutlineNumber", K::Text, false},
    {F::Contact, "Contact", K::Text, true},
    {F::Vok, "WBS", K::Text, true}, // the program's outline code is the plan's work-breakdown code
    {F::Deadline, "Deadline", K::Date, true},
    {F::Resume, "Resume", K::Date, false},
    {F::Stop, "Stop", K::Date, false},
    {F::Created, "CreateDate", K::Date, false},
    {F::HideBar, "HideBar", K::Flag, true},
    {F::Rollup, "Rollup", K::Flag, true},
    {F::Cv, "CV", K::Cost, false},
    {F::Acwp, "ACWP", K::Cost, false},
    {F::Type, "Type", K::Integer, true},
    {F::Recurring, "Recurring", K::Flag, false},
    {F::EffortDriven, "EffortDriven", K::Flag, true},
    {F::OvertimeWork, "OvertimeWork", K::Work, true},
    {F::ActualOvertimeWork, "ActualOvertimeWork", K::Work, false},
    {F::RemainingOvertimeWork, "RemainingOvertimeWork", K::Work, false},
    {F::RegularWork, "RegularWork", K::Work, false},
    {F::OvertimeCost, "OvertimeCost", K::Cost, false},
    {F::ActualOvertimeCost, "ActualOvertimeCost", K::Cost, false},
    {F::RemainingOvertimeCost, "RemainingOvertimeCost", K::Cost, false},
    {F::FixedCostAccrual, "FixedCostAccrual", K::Integer, true},
    {F::Hyperlink, "Hyperlink", K::Text, true},
    {F::HyperlinkAddress, "HyperlinkAddress", K::Text, true},
    {F::HyperlinkSubAddress, "HyperlinkSubAddress", K::Text, true},
    {F::Overallocated, "OverAllocated", K::Flag, false},
    {F::ExternalTask, "ExternalTask", K::Flag, false},
    {F::SubprojectReadOnly, "IsSubprojectReadOnly", K::Flag, true},
    {F::LevelingCanSplit, "LevelingCanSplit", K::Flag, true},
    {F::LevelAssignments, "LevelAssignments", K::Flag, true},
    {F::PreleveledStart, "PreLeveledStart", K::Date, false},
    {F::PreleveledFinish, "PreLeveledFinish", K::Date, false},
    {F::PhysicalPercentComplete, "PhysicalPercentComplete", K::Integer, true},
};

// A result of 0 means the field has no member; SFieldIndex leaves such catalogue fields out.
DispId MemberOf(int field)
{
    return GetTaskFieldDispid(kMemberVersion, field);
}

// Gives a kind to fields without a row in kFields. Lists and percentages are kept as whole
// numbers, so they share the integer kind; a kind with no case here reads as text.
PlanFieldKind KindOfCatalogue(int field)
{
    switch (FieldEntryOf(field).kind) {
    case FieldKind::Flag:
        return K::Flag;
    case FieldKind::Date:
        return K::Date;
    case FieldKind::Duration:
        return K::Duration;
    case FieldKind::Work:
        return K::Work;
    case FieldKind::Cost:
        return K::Cost;
    case FieldKind::Number:
        return K::Number;
    case FieldKind::Integer:
    case FieldKind::List:
    case FieldKind::Percent:
        return K::Integer;
    default:
        return K::Text;
    }
}

// Every task field that has a member: those a plan keeps in elements of
// its own, the custom fields (extended attributes) and the rest, which plan
// files do not hold and which read as their empty values.
struct SFieldIndex
{
    std::vector<SPlanTaskField> fields;
    // Holds positions in fields, which TaskFieldOfMember turns into pointers. Those pointers stay
    // good only because fields is not changed after construction.
    QHash<DispId, size_t> byMember;

    // The rows of kFields go in first and the catalogue then fills the gaps, so a hand-written row
    // wins over the generic description of the same field. Field numbers in kFields must lie
    // between 0 and LastTask, because they index listed directly.
    SFieldIndex()
    {
        std::vector<bool> listed(FieldRange::LastTask + 1, false);
        for (const SPlanTaskField& field : kFields) {
            fields.push_back(field);
            listed[static_cast<size_t>(field.field)] = true;
        }
        for (int f = 0; f <= FieldRange::LastTask; ++f) {
            if (listed[static_cast<size_t>(f)] || MemberOf(f) == 0)
                continue;
            // Custom fields can be written, since a task can hold an extended attribute for them.
            // The remaining fields can be asked for but not changed.
            const bool custom = IsCustomTaskField(kMemberVersion, f);
            fields.push_back({f, nullptr, KindOfCatalogue(f), custom,
                              custom ? PlanFieldStore::Custom : PlanFieldStore::NotKept});
        }
        for (size_t i = 0; i < fields.size(); ++i)
            byMember.insert(MemberOf(fields[i].field), i);
    }
};

const SFieldIndex& FieldIndex()
{
    // Built at the first call and constant from then on, so that pointers into it last as long as
    // the program runs.
    static const SFieldIndex index;
    return index;
}

CNumberFormat PlanNumberFormat(const CPlan& plan)
{
    CNumberFormat format;
    // The plan's own day length decides how minutes become days: 480 minutes a day give 8 hours,
    // and 960 minutes are then two days. Dividing by 60.0 keeps a part hour, so 450 minutes give
    // 7.5.
    format.SetHoursPerDay(plan.MinutesPerDay() / 60.0);
    return format;
}

// A custom field's value on a task: the extended attribute of its field id.
CPlanElement* CustomValue(const CPlanElement& task, int field)
{
    // Extended attributes are keyed by the number of the field's member, not by the program's
    // field number. EnsureCustomDefinition and SetRawText write the same key, so the three must
    // change together. The first attribute that matches is taken, and null means that the task has
    // no value.
    const QString id = QString::number(MemberOf(field));
    for (CPlanElement* attribute : task.ChildrenNamed(u"ExtendedAttribute")) {
        if (attribute->ChildText(u"FieldID").trimmed() == id)
            return attribute;
    }
    return nullptr;
}

// The task's baseline: the one numbered 0 (a plan that numbers none has
// only that one).
const CPlanElement* BaselineOf(const CPlanElement& task)
{
    for (const CPlanElement* baseline : task.ChildrenNamed(u"Baseline")) {
        if (PlanText::ParseInt(baseline->ChildText(u"Number"), 0) == 0)
            return baseline;
    }
    return nullptr;
}

// The element whose children hold the field's value and its format.
const CPlanElement* Holder(const CPlanElement& task, const SPlanTaskField& field)
{
    switch (field.store) {
    case PlanFieldStore::Element:
        return &task;
    case PlanFieldStore::Baseline:
        return BaselineOf(task);
    case PlanFieldStore::Custom:
        return CustomValue(task, field.field);
    // Derived and unkept fields have no element. Null also comes back for a task without the
    // baseline or the custom value asked for, so callers must test the result.
    default:
        return nullptr;
    }
}

// The value's text as the plan file holds it; empty when it holds none.
QString RawText(const CPlanElement& task, const SPlanTaskField& field)
{
    const CPlanElement* holder = Holder(task, field);
    if (!holder)
        return {};
    // Custom rows carry no element name; their text sits in the attribute's "Value" child.
    return holder->ChildText(field.store == PlanFieldStore::Custom ? QStringLiteral("Value")
                                                                   : QString::fromLatin1(field.element));
}

// The format code of a duration value; its plain unit as the plan's
// "DurationFormat" codes give it (7 days, 8 elapsed days, 39 estimated days).
int FormatCodeOf(const CPlanElement& task, const SPlanTaskField& field)
{
    // ActualDuration, Duration and RemainingDuration name no format element, so they share the
    // task's one "DurationFormat". A baseline or custom duration finds that element in its own
    // holder, and the leveling delay has a separate one. Without a holder the code is 7, days.
    const CPlanElement* holder = Holder(task, field);
    const QString element =
        field.formatElement ? QString::fromLatin1(field.formatElement) : QStringLiteral("DurationFormat");
    return PlanText::ParseInt(holder ? holder->ChildText(element) : QString(), 7);
}

int UnitOf(const CPlanElement& task, const SPlanTaskField& field)
{
    if (field.kind == K::Work)
        return DurationUnit::Hours;
    // Slack and variances have no format code of their own, so they are shown in days rather than
    // in the unit of the task's duration. The leveling delay is scaled too, but its format element
    // takes it past this test.
    if (field.perMinute > 0 && !field.formatElement)
        return DurationUnit::Days;
    return PlanText::UnitOfFormatCode(FormatCodeOf(task, field));
}

// Whether a duration is an estimate, shown with the estimated mark ("5d?"):
// the task's own mark for its duration, or an estimated format code.
bool IsEstimated(const CPlanElement& task, const SPlanTaskField& field)
{
    // Work and scaled values such as slack carry no estimated mark, even on a task whose duration
    // is an estimate.
    if (field.kind != K::Duration || field.perMinute > 0)
        return false;
    // The "Estimated" element speaks for the task's duration alone; other durations go by their
    // format code.
    if (field.field == F::Duration && PlanText::ParseFlag(task.ChildText(u"Estimated")))
        return true;
    return PlanText::IsEstimatedFormatCode(FormatCodeOf(task, field));
}

double MinutesOfText(const QString& raw, const SPlanTaskField& field)
{
    // Two notations meet here: a scaled count, where "4800" at 10 a minute gives 480, and a
    // duration text, which PlanText reads. Text that does not read counts as 0 minutes, so a
    // caller cannot tell it from a real zero.
    if (field.perMinute > 0)
        return QLocale::c().toDouble(raw.trimmed()) / field.perMinute;
    double minutes = 0;
    return PlanText::ParseDuration(raw, minutes) ? minutes : 0;
}

// The plan's definition of a custom field, made when a task first gets a
// value of it, so that other programs know the field by name.
void EnsureCustomDefinition(CPlan& plan, int field)
{
    // A definition already in the plan is left as it stands, whatever name it gives the field.
    const QString id = QString::number(MemberOf(field));
    CPlanElement& definitions = plan.Root().EnsureChild(u"ExtendedAttributes");
    for (const CPlanElement* definition : definitions.ChildrenNamed(u"ExtendedAttribute")) {
        if (definition->ChildText(u"FieldID").trimmed() == id)
            return;
    }
    CPlanElement& definition = definitions.InsertChildInOrder(QStringLiteral("ExtendedAttribute"));
    definition.SetChildText(u"FieldID", id);
    definition.SetChildText(u"FieldName", FieldNameOf(field));
}

// A duration's form as typed: its unit (-1 for values of other kinds) and
// whether it is an estimate.
struct SDurationForm
{
    // FieldValueText sets a unit for durations and work only; -1 tells SetRawText that there is no
    // format to write.
    int unit = -1;
    bool estimated = false;
};

// Stores a value's text where the field lives; an empty text removes a
// custom value. A duration keeps the unit it was given in, and the task's
// duration its estimated mark.
void SetRawText(CPlan& plan, CPlanElement& task, const SPlanTaskField& field, const QString& text,
                const SDurationForm& form)
{
    // Work also arrives with a unit but has no format element, so only durations pass. A
    // percentage is no unit for a stored duration.
    const bool keepsUnit = field.kind == K::Duration && form.unit >= 0 && form.unit < DurationUnit::Count &&
                           form.unit != DurationUnit::Percent;
    // The estimated mark is added on top of the unit's code: days are 7, and estimated days 39.
    const int code = PlanText::FormatCodeOfUnit(form.unit) + (form.estimated ? PlanText::kEstimatedCode : 0);
    CPlanElement* holder = &task;
    if (field.store == PlanFieldStore::Custom) {
        holder = CustomValue(task, field.field);
        if (text.isEmpty()) {
            // Clearing a value the task never had changes nothing, and the plan's definition of
            // the field stays, since other tasks may use it.
            if (holder)
                task.RemoveChild(holder);
            return;
        }
        // The first value of a field on this task: the definition goes into the plan, then the
        // attribute gets its FieldID. CustomValue finds the attribute by that id, so without it
        // the next write would add a second one.
        if (!holder) {
            EnsureCustomDefinition(plan, field.field);
            holder = &task.InsertChildInOrder(QStringLiteral("ExtendedAttribute"));
            holder->SetChildText(u"FieldID", QString::number(MemberOf(field.field)));
        }
        holder->SetChildText(u"Value", text);
    } else {
        // Writes to the task itself, which suits fields stored as its direct children.
        // PutTaskField turns away derived, unkept and read-only fields, and no baseline row is
        // writable, so none of those arrive here. A baseline row made writable would need its own
        // branch, or it would overwrite the task's current value.
        task.SetChildText(QString::fromLatin1(field.element), text);
    }
    if (!keepsUnit)
        return;
    holder->SetChildText(field.formatElement ? QString::fromLatin1(field.formatElement)
                                             : QStringLiteral("DurationFormat"),
                         QString::number(code));
    // A firm duration writes "0" only where the element already exists, which clears an old mark
    // without adding the element to tasks that never had one.
    if (field.field == F::Duration && (form.estimated || task.HasChild(u"Estimated")))
        task.SetChildText(u"Estimated", form.estimated ? QStringLiteral("1") : QStringLiteral("0"));
}

QString DurationText(const CPlan& plan, const CPlanElement& task, const SPlanTaskField& field, double minutes)
{
    // Rounds to whole minutes, halves away from zero. The unit and the mark come from the field
    // passed in, which need not be the one the minutes were read from; the duration variance makes
    // use of that.
    return PlanNumberFormat(plan).FormatDuration(static_cast<int>(std::lround(minutes)), UnitOf(task, field),
                                                 IsEstimated(task, field), DurationStyle::Letters);
}

const SPlanTaskField& FieldOfNumber(int field)
{
    // The lookup's result is dereferenced at once, so the field must be one the index holds.
    return *TaskFieldOfMember(MemberOf(field));
}

double Minutes(const CPlanElement& task, int field)
{
    return MinutesOfText(RawText(task, FieldOfNumber(field)), FieldOfNumber(field));
}

COleCurrency Money(const CPlanElement& task, int field)
{
    return PlanText::ParseCost(RawText(task, FieldOfNumber(field)));
}

// A whole percentage of part in whole; 0 when there is no whole.
qint32 PercentOf(const COleCurrency& part, const COleCurrency& whole)
{
    // The test for 0 avoids a division by zero. The sign is kept and halves round away from zero:
    // -10 in 80 is -12.5 and gives -13.
    return whole.m_cur == 0 ? 0
                            : static_cast<qint32>(std::lround(100.0 * part.ToDouble() / whole.ToDouble()));
}

// The values the plan works out from others: link texts, resource names,
// variances against the baseline and earned value.
CVariant DerivedValue(const CPlan& plan, const CPlanElement& task, const SPlanTaskField& field)
{
    // Each derived row of kFields needs a case here; a field without one reads as an empty
    // variant.
    switch (field.field) {
    case F::Predecessors:
        return CVariant::FromText(plan.PredecessorText(task, false));
    case F::Successors:
        return CVariant::FromText(plan.SuccessorText(task, false));
    case F::UniqueIdPredecessors:
        return CVariant::FromText(plan.PredecessorText(task, true));
    case F::UniqueIdSuccessors:
        return CVariant::FromText(plan.SuccessorText(task, true));
    case F::ResourceNames:
        return CVariant::FromText(plan.ResourceNames(task));
    case F::CostVariance:
        return CVariant::FromCurrency(Money(task, F::Cost) - Money(task, F::BaselineCost));
    case F::DurationVariance:
        // The variance has no format of its own, so it borrows the unit and estimated mark of the
        // task's duration. With a duration of 2400 minutes and a baseline of 1920 the variance is
        // 480 minutes, one day in an 8-hour plan.
        return CVariant::FromText(
            DurationText(plan, task, FieldOfNumber(F::Duration),
                         Minutes(task, F::Duration) - Minutes(task, F::BaselineDuration)));
    case F::Sv:
        return CVariant::FromCurrency(Money(task, F::Bcwp) - Money(task, F::Bcws));
    case F::SvPercent:
        // The schedule percentage is measured against Bcws, the cost percentage below against
        // Bcwp. With Bcwp 80, Bcws 100 and Acwp 90 they come to -20 and -13.
        return CVariant::FromI4(PercentOf(Money(task, F::Bcwp) - Money(task, F::Bcws), Money(task, F::Bcws)));
    case F::CvPercent:
        return CVariant::FromI4(PercentOf(Money(task, F::Bcwp) - Money(task, F::Acwp), Money(task, F::Bcwp)));
    default:
        return {};
    }
}

// A link is stored on the successor and names its predecessor by unique id, whichever end the user
// typed it at.
void AddPredecessorLink(CPlanElement& successor, const QString& predecessorUid, int type, int packedLag)
{
    CPlanElement& element = successor.InsertChildInOrder(QStringLiteral("PredecessorLink"));
    element.SetChildText(u"PredecessorUID", predecessorUid);
    element.SetChildText(u"Type", QString::number(type));
    // The amount is in minutes, or in percent for a percentage lag. One day of 480 minutes is
    // written as "4800" with format 7, and 50 percent as "500" with format 19.
    const CPackedDuration lag = CPackedDuration::FromPacked(packedLag);
    // Lags travel in tenths of a minute (of a percent for percentages).
    element.SetChildText(u"LinkLag", QString::number(static_cast<long long>(lag.Amount()) * 10));
    element.SetChildText(
        u"LagFormat",
        QString::number(lag.Unit() == DurationUnit::Percent ? 19 : PlanText::FormatCodeOfUnit(lag.Unit())));
}

// Replaces a task's links into it by a predecessor text ("2FS+1d,3"), or
// with successors its links out of it by a successor text, read by ID or by
// unique id. Nothing changes when an entry does not read, names no task of
// the plan, names the task itself or another plan's task.
SDispResult SetLinksFromText(CPlan& plan, CPlanElement& task, const QString& text, bool byUniqueId,
                             bool successors)
{
    const CNumberFormat format = PlanNumberFormat(plan);
    struct SLink
    {
        CPlanElement* other;
        int type;
        int lag; // packed
    };
    // All entries are read and checked into this list before any old link goes, which is why a bad
    // entry late in the text leaves the task's links as they were.
    std::vector<SLink> links;
    for (const QString& entry : text.split(QLatin1Char(','))) {
        // Empty entries are passed over, so a trailing comma does no harm and an empty text
        // removes the links without adding new ones.
        if (entry.trimmed().isEmpty())
            continue;
        QString path;
        int number = 0;
        int type = LinkType::FinishToStart;
        int lag = 0;
        if (!format.ParsePredecessorText(entry.trimmed(), path, number, type, lag))
            return SDispResult::Error((successors ? QStringLiteral("\"%1\" is not a successor.")
                                                  : QStringLiteral("\"%1\" is not a predecessor."))
                                          .arg(entry.trimmed()));
        if (!path.isEmpty())
            return SDispResult::Error(
                QStringLiteral("\"%1\": links to tasks of other plans are not kept.").arg(entry.trimmed()));
        CPlanElement* other = byUniqueId ? plan.TaskByUniqueId(number) : plan.TaskById(number);
        // The task with unique id 0 is treated as absent, so no link can be made to it, even when
        // it is found by its ID.
        if (!other || other->ChildText(u"UID") == u"0")
            return SDispResult::Error(QStringLiteral("The plan has no task %1.").arg(number));
        if (other == &task)
            return SDispResult::Error(successors ? QStringLiteral("A task cannot be its own successor.")
                                                 : QStringLiteral("A task cannot be its own predecessor."));
        links.push_back({other, type, lag});
    }
    const QString uid = task.ChildText(u"UID");
    if (successors) {
        // Links out of this task sit on the tasks that follow it, so every task of the plan is
        // searched for links naming this one.
        for (CPlanElement* successor : plan.Tasks())
            for (const CPlanElement* old : successor->ChildrenNamed(u"PredecessorLink"))
                if (old->ChildText(u"PredecessorUID") == uid)
                    successor->RemoveChild(old);
        // The direction turns round here: task 5 typed as a successor of the task with unique id 3
        // gets a PredecessorLink naming 3, and the edited task itself gains no element.
        for (const SLink& link : links)
            AddPredecessorLink(*link.other, uid, link.type, link.lag);
    } else {
        for (const CPlanElement* old : task.ChildrenNamed(u"PredecessorLink"))
            task.RemoveChild(old);
        for (const SLink& link : links)
            AddPredecessorLink(task, link.other->ChildText(u"UID"), link.type, link.lag);
    }
    // PutTaskField returns straight after a link change, so marking the plan and recalculating
    // must happen here.
    plan.SetDirty();
    plan.Recalculate();
    return {};
}

} // namespace

const SPlanTaskField* TaskFieldOfMember(DispId member)
{
    // The pointer leads into the shared index: the caller does not own it and may keep it. A
    // member that stands for no task field gives null.
    const SFieldIndex& index = FieldIndex();
    const auto it = index.byMember.constFind(member);
    return it == index.byMember.constEnd() ? nullptr : &index.fields[*it];
}

DispId TaskFieldMember(int field)
{
    return MemberOf(field);
}

CVariant GetTaskField(const CPlan& plan, const CPlanElement& task, const SPlanTaskField& field)
{
    // Has to come before the raw text is read, because derived fields have no holder and would
    // come out empty.
    if (field.store == PlanFieldStore::Derived)
        return DerivedValue(plan, task, field);
    // Fields that plan files do not keep, a missing baseline and an unset custom value all give an
    // empty text here, which the parsers below then turn into a value of the field's kind.
    const QString raw = RawText(task, field);
    switch (field.kind) {
    case K::Text:
        return CVariant::FromText(raw);
    case K::Integer:
        return CVariant::FromI4(PlanText::ParseInt(raw));
    case K::Flag:
        return CVariant::FromBool(PlanText::ParseFlag(raw));
    case K::Date: {
        const COleDateTime date = PlanText::ParseDate(raw);
        // A missing or unreadable date comes back as the text "NA", so callers must look at the
        // variant's type before they take it for a date. FieldValueText accepts the same "NA" on
        // the way in.
        return date.IsValid() ? CVariant::FromDate(date) : CVariant::FromText(QStringLiteral("NA"));
    }
    case K::Duration:
    case K::Work:
        // Durations and work come back as text with their unit; GetTaskFieldMinutes gives the
        // number.
        return CVariant::FromText(DurationText(plan, task, field, MinutesOfText(raw, field)));
    case K::Cost:
        return CVariant::FromCurrency(PlanText::ParseCost(raw));
    case K::Number:
        return CVariant::FromDouble(QLocale::c().toDouble(raw.trimmed()));
    }
    return {};
}

double GetTaskFieldMinutes(const CPlan& plan, const CPlanElement& task, const SPlanTaskField& field)
{
    // The duration variance has no stored text, so it is worked out again here, without the
    // rounding that its text form goes through.
    if (field.store == PlanFieldStore::Derived && field.field == F::DurationVariance)
        return Minutes(task, F::Duration) - Minutes(task, F::BaselineDuration);
    (void)plan;
    return MinutesOfText(RawText(task, field), field);
}

QString GetTaskFieldText(const CPlan& plan, const CPlanElement& task, const SPlanTaskField& field)
{
    // A constraint type reads as its English word, not as its number; IntegerFieldText takes words
    // from the same list.
    if (field.field == F::ConstraintType)
        return EnumWord(Lang::English, EnumList::ConstraintType,
                        PlanText::ParseInt(task.ChildText(u"ConstraintType")), EnumStyle::Plain);
    const CVariant value = GetTaskField(plan, task, field);
    switch (value.Type()) {
    case VariantType::Bool:
        return value.Bool() ? QStringLiteral("Yes") : QStringLiteral("No");
    case VariantType::Currency:
        // Two decimals and a point whatever the user's locale, with no currency sign or grouping:
        // 1234.5 gives "1234.50".
        return QString::number(value.Currency().ToDouble(), 'f', 2);
    default: {
        CVariant text;
        // A value that will not convert gives an empty text, the same as an empty value does.
        return ChangeVariantType(value, VariantType::Text, text).Ok() ? text.Text() : QString();
    }
    }
}

namespace {

// An integer field's value as the plan keeps it. Fields with a value list
// take the value's name, as a user types it or a text import gives it, or
// its number; a percentage may come as a user types it.
SDispResult IntegerFieldText(const SPlanTaskField& field, const CVariant& value, const CDispArgs& in,
                             QString& text)
{
    const int list = field.field == F::ConstraintType     ? EnumList::ConstraintType
                     : field.field == F::Priority         ? EnumList::Priority
                     : field.field == F::Type             ? EnumList::TaskType
                     : field.field == F::FixedCostAccrual ? EnumList::FixedCostAccrual
                                                          : -1;
    // Text that is no word of the list is not refused yet; it goes on to be read as a number, so
    // "4" works for a constraint type as well as its name.
    if (list >= 0 && value.Type() == VariantType::Text) {
        int type = -1;
        if (ParseEnumWord(Lang::English, list, value.Text(), type)) {
            // Plans count the accrual kinds from 1, the words from 0, and
            // keep a priority as its number (500 for "Medium").
            text = list == EnumList::Priority ? EnumWord(Lang::English, list, type, EnumStyle::Short)
                   : list == EnumList::FixedCostAccrual ? QString::number(type + 1)
                                                        : QString::number(type);
            return {};
        }
    }
    qint32 number = 0;
    if (value.Type() == VariantType::Text && value.Text().trimmed().endsWith(QLatin1Char('%'))) {
        bool ok = false;
        // Only whole percentages pass: "50 %" gives 50, while "12.5%" is a type mismatch.
        number = value.Text().trimmed().chopped(1).trimmed().toInt(&ok);
        if (!ok)
            return SDispResult::Fail(DispStatus::TypeMismatch);
    } else if (const SDispResult r = in.GetInt(0, number); !r.Ok()) {
        return r;
    }
    // Only numbers get this far, since a recognised word has already returned. The eight
    // constraint kinds are numbered 0 to 7.
    if (field.field == F::ConstraintType && (number < 0 || number > 7))
        return SDispResult::Fail(DispStatus::Overflow);
    if ((field.field == F::PercentComplete || field.field == F::PercentWorkComplete) &&
        (number < 0 || number > 100))
        return SDispResult::Fail(DispStatus::Overflow);
    text = QString::number(number);
    return {};
}

// A value of the field as the plan's text: a date of "NA" is no date (an
// empty text); durations and work take their unit (unit; -1 for the other
// kinds).
SDispResult FieldValueText(const CPlan& plan, const CPlanElement& task, const SPlanTaskField& field,
                           const CVariant& value, QString& text, SDurationForm& form)
{
    // The value is wrapped as a call with a single argument, so the getters of CDispArgs do the
    // conversion and supply the failure result.
    const CVariant args[] = {value};
    const CDispArgs in(args);
    switch (field.kind) {
    case K::Text:
        return in.GetText(0, text);
    case K::Integer:
        return IntegerFieldText(field, value, in, text);
    case K::Flag: {
        bool flag = false;
        if (const SDispResult r = in.GetBool(0, flag); !r.Ok())
            return r;
        text = flag ? QStringLiteral("1") : QStringLiteral("0");
        return {};
    }
    case K::Date: {
        // Returns with text untouched, so callers must pass it in empty. The stored date is then
        // cleared, and ConstrainTypedDate takes the empty text as nothing to hold.
        if (value.Type() == VariantType::Text &&
            value.Text().trimmed().compare(QLatin1String("NA"), Qt::CaseInsensitive) == 0)
            return {};
        COleDateTime date;
        if (const SDispResult r = in.GetDate(0, date); !r.Ok())
            return r;
        text = PlanText::FormatDate(date);
        return {};
    }
    case K::Duration:
    case K::Work: {
        // The field's present unit is the starting point, and a typed text may replace it. "3d"
        // with an 8-hour day gives 1440 minutes in days. A value that is not text counts as plain
        // minutes: it keeps the present unit and is no estimate, so writing a number to an
        // estimated duration clears its mark.
        form.unit = UnitOf(task, field);
        double minutes = 0;
        if (value.Type() == VariantType::Text) {
            int packed = CPackedDuration(0, form.unit).Packed();
            if (!PlanNumberFormat(plan).ParseDuration(value.Text(), packed, true, false, true))
                return SDispResult::Error(QStringLiteral("\"%1\" is not a duration.").arg(value.Text()));
            const CPackedDuration duration = CPackedDuration::FromPacked(packed);
            minutes = duration.Amount();
            form.unit = duration.Unit();
            form.estimated = duration.IsEstimated();
        } else if (const SDispResult r = in.GetDouble(0, minutes); !r.Ok()) {
            return r;
        }
        // Both ends are checked after conversion, so typed texts and plain numbers meet the same
        // limits.
        if (minutes < 0 || minutes > CPackedDuration::kMaxAmount)
            return SDispResult::Fail(DispStatus::Overflow);
        // The reverse of MinutesOfText. The leveling delay, at 10 a minute, stores 480 minutes as
        // "4800"; the other writable durations and work use the duration text.
        text = field.perMinute > 0 ? QString::number(std::llround(minutes * field.perMinute))
                                   : PlanText::FormatDuration(minutes);
        return {};
    }
    case K::Number: {
        double number = 0;
        if (const SDispResult r = in.GetDouble(0, number); !r.Ok())
            return r;
        // Written in the C locale because GetTaskField reads it back that way; a decimal comma
        // from the user's locale would not survive the trip.
        text = QLocale::c().toString(number, 'g', 15);
        return {};
    }
    case K::Cost: {
        COleCurrency money;
        if (const SDispResult r = in.GetCurrency(0, money); !r.Ok())
            return r;
        text = PlanText::FormatCost(money);
        return {};
    }
    }
    return {};
}

// A task's duration of nothing makes it a milestone and a duration makes
// it a task again, as in a planning program.
void FollowMilestone(CPlanElement& task, const SPlanTaskField& field, const QString& text)
{
    // Compares the new text with the duration still on the task, so it must run before SetRawText
    // overwrites it. Summary tasks are left out.
    if (field.field != F::Duration || PlanText::ParseFlag(task.ChildText(u"Summary")))
        return;
    double before = 0;
    PlanText::ParseDuration(task.ChildText(u"Duration"), before);
    double after = 0;
    PlanText::ParseDuration(text, after);
    const bool milestone = PlanText::ParseFlag(task.ChildText(u"Milestone"));
    // Only a step to or from zero changes the mark. Going from 480 minutes to 0 sets it and from 0
    // to 480 clears it, while 480 to 960 keeps a milestone mark that was set by hand.
    if (after == 0 && before != 0 && !milestone)
        task.SetChildText(u"Milestone", QStringLiteral("1"));
    else if (after != 0 && before == 0 && milestone)
        task.SetChildText(u"Milestone", QStringLiteral("0"));
}

// A date typed into a task's start or finish holds it there through the
// next calculation, as a constraint does in a planning program.
void ConstrainTypedDate(const CPlan& plan, CPlanElement& task, const SPlanTaskField& field,
                        const QString& text)
{
    // Clearing a date leaves the present constraint alone, and summary tasks get none.
    if ((field.field != F::Start && field.field != F::Finish) || text.isEmpty() ||
        PlanText::ParseFlag(task.ChildText(u"Summary")))
        return;
    // A plan that does not state its direction counts as scheduled from its start.
    const QString fromStart = plan.ProjectText(u"ScheduleFromStart");
    const bool forward = fromStart.isEmpty() || PlanText::ParseFlag(fromStart);
    // The constraint follows the plan's direction: a typed start becomes StartNoEarlierThan when
    // scheduling from the start, and StartNoLaterThan when scheduling from the finish.
    const int type =
        field.field == F::Start
            ? (forward ? ConstraintType::StartNoEarlierThan : ConstraintType::StartNoLaterThan)
            : (forward ? ConstraintType::FinishNoEarlierThan : ConstraintType::FinishNoLaterThan);
    // Replaces whatever constraint the task had. The type and its date are written together, so
    // that the date does not end up under another type.
    task.SetChildText(u"ConstraintType", QString::number(type));
    task.SetChildText(u"ConstraintDate", text);
}

} // namespace

namespace {

// The task elements that hold durations, work and dates, by name.
const QHash<QString, const SPlanTaskField*>& AmountAndDateElements()
{
    static const QHash<QString, const SPlanTaskField*> elements = [] {
        QHash<QString, const SPlanTaskField*> byName;
        for (const SPlanTaskField& field : kFields) {
            const bool held = field.kind == K::Duration || field.kind == K::Work || field.kind == K::Date;
            // Scaled fields are left out because their plain counts are not duration texts.
            // Baseline rows are left out because they share names such as "Start" with the task's
            // own elements, and a later insert under the same name would replace the earlier one.
            if (held && field.store == Store::Element && field.perMinute == 0)
                byName.insert(QString::fromLatin1(field.element), &field);
        }
        return byName;
    }();
    return elements;
}

// What becomes of a value no task can hold (text: its trimmed text): the
// outcome said of it, empty for a value that can stay.
QString MendValue(CPlan& plan, CPlanElement& task, const SPlanTaskField& field, CPlanElement& value,
                  const QString& text)
{
    // An empty element is not an error and stays as it is.
    if (text.isEmpty())
        return {};
    if (field.kind == K::Date) {
        if (PlanText::ParseDate(text).IsValid())
            return {};
        // The element leaves the task here, so value must not be used after this; the caller works
        // from the text it copied beforehand.
        task.RemoveChild(&value);
        return QStringLiteral("cannot be read; it is left empty");
    }
    double minutes = 0;
    // The limit applies to the size without its sign, so a huge negative amount is handled as
    // unreadable, and only one within range is set to zero.
    if (PlanText::ParseDuration(text, minutes) && std::fabs(minutes) <= CPackedDuration::kMaxAmount) {
        if (minutes >= 0)
            return {};
        // Nothing lasts less than nothing.
        value.SetText(PlanText::FormatDuration(0));
        return QStringLiteral("is negative; it is read as %1").arg(DurationText(plan, task, field, 0));
    }
    // The task's own duration is replaced rather than removed: in a plan of 480 minutes a day it
    // becomes 480 minutes. Other unreadable amounts are dropped.
    if (field.field == F::Duration) {
        value.SetText(PlanText::FormatDuration(plan.MinutesPerDay()));
        return QStringLiteral("cannot be read; the task takes one working day");
    }
    task.RemoveChild(&value);
    return QStringLiteral("cannot be read; it is left empty");
}

} // namespace

QStringList MendTaskValues(CPlan& plan)
{
    const QHash<QString, const SPlanTaskField*>& elements = AmountAndDateElements();
    QStringList notes;
    for (CPlanElement* task : plan.Tasks()) {
        // The elements are gathered first because MendValue may remove some of them, which would
        // upset a loop running over the task's children.
        std::vector<std::pair<CPlanElement*, const SPlanTaskField*>> values;
        for (const auto& child : task->Children()) {
            if (const SPlanTaskField* field = elements.value(child->Name(), nullptr))
                values.emplace_back(child.get(), field);
        }
        for (const auto& [value, field] : values) {
            // Copied before mending, since the note quotes the old value after its element has
            // been changed or removed.
            const QString text = value->Text().trimmed();
            const QString outcome = MendValue(plan, *task, *field, *value, text);
            if (!outcome.isEmpty())
                notes << QStringLiteral("Task \"%1\" (unique id %2): the %3 \"%4\" %5.")
                             .arg(task->ChildText(u"Name"), task->ChildText(u"UID").trimmed(),
                                  FieldNameOf(field->field), text, outcome);
        }
    }
    // One note for each value changed, and an empty list when there was nothing to mend. The pass
    // itself calls neither SetDirty nor Recalculate.
    return notes;
}

SDispResult PutTaskField(CPlan& plan, CPlanElement& task, const SPlanTaskField& field, const CVariant& value)
{
    if (field.store == PlanFieldStore::NotKept)
        return SDispResult::Error(QStringLiteral("The field cannot be changed: plan files do not keep it."));
    // Link texts and resource names are stored as derived, so they must be caught before the test
    // below that refuses derived fields. Each goes its own way and returns without the steps at
    // the end.
    if (field.field == F::Predecessors || field.field == F::UniqueIdPredecessors ||
        field.field == F::Successors || field.field == F::UniqueIdSuccessors) {
        CVariant text;
        if (const SDispResult r = ChangeVariantType(value, VariantType::Text, text); !r.Ok())
            return r;
        return SetLinksFromText(plan, task, text.Text(),
                                field.field == F::UniqueIdPredecessors ||
                                    field.field == F::UniqueIdSuccessors,
                                field.field == F::Successors || field.field == F::UniqueIdSuccessors);
    }
    if (field.field == F::ResourceNames) {
        CVariant text;
        if (const SDispResult r = ChangeVariantType(value, VariantType::Text, text); !r.Ok())
            return r;
        QString error;
        return plan.SetResourceNames(task, text.Text(), error) ? SDispResult() : SDispResult::Error(error);
    }
    if (!field.writable || field.store == PlanFieldStore::Derived)
        return SDispResult::Error(QStringLiteral("The field cannot be changed: the plan calculates it."));
    QString text;
    SDurationForm form;
    // Nothing on the task has changed up to here, so a value that fails to convert leaves it as it
    // was.
    if (const SDispResult r = FieldValueText(plan, task, field, value, text, form); !r.Ok())
        return r;
    // Comes before the store, because it needs the old duration to see a step to or from zero.
    FollowMilestone(task, field, text);
    SetRawText(plan, task, field, text, form);
    // Comes after the store: these calls get only the plan and the task, so the new amount reaches
    // them through the stored element.
    if (field.field == F::Duration)
        PlanEffort::FollowDuration(plan, task);
    else if (field.field == F::Work)
        PlanEffort::FollowWork(plan, task);
    // What remains follows at once, with calculation on demand too.
    if (!PlanText::ParseFlag(task.ChildText(u"Summary")))
        PlanEffort::WriteProgress(task, PlanEffort::ProgressOf(task));
    // The constraint has to be in place before Recalculate, or the calculation could move the date
    // just typed.
    ConstrainTypedDate(plan, task, field, text);
    plan.SetDirty();
    plan.Recalculate();
    return {};
}
