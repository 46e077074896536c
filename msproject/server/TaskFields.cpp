#include "msproject/server/TaskFields.h"

#include "model/schedule/ScheduleNode.h"

#include "model/fields/FieldIds.h"
#include "model/format/EnumWords.h"
#include "model/format/NumberFormat.h"
#include "model/format/PackedDuration.h"
#include "msproject/server/Plan.h"

#include <cmath>

namespace {

constexpr DispId kTaskBase = 0x0B400000;
constexpr int kEnglish = 9; // primary language id

using K = PlanFieldKind;
namespace F = FieldId;

const SPlanTaskField kFields[] = {
    {F::Work, "Work", K::Work, true},
    {F::ActualWork, "ActualWork", K::Work, false},
    {F::RemainingWork, "RemainingWork", K::Work, false},
    {F::Cost, "Cost", K::Cost, true},
    {F::BaselineCost, "BaselineCost", K::Cost, false},
    {F::ActualCost, "ActualCost", K::Cost, false},
    {F::FixedCost, "FixedCost", K::Cost, true},
    {F::RemainingCost, "RemainingCost", K::Cost, false},
    {F::Name, "Name", K::Text, true},
    {F::Notes, "Notes", K::Text, true},
    {F::ConstraintType, "ConstraintType", K::Integer, true},
    {F::ConstraintDate, "ConstraintDate", K::Date, true},
    {F::Critical, "Critical", K::Flag, false},
    {F::FreeSlack, "FreeSlack", K::Slack, false},
    {F::TotalSlack, "TotalSlack", K::Slack, false},
    {F::Id, "ID", K::Integer, false},
    {F::Milestone, "Milestone", K::Flag, true},
    {F::Priority, "Priority", K::Integer, true},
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
    {F::Predecessors, nullptr, K::Text, false},
    {F::Successors, nullptr, K::Text, false},
    {F::ResourceNames, nullptr, K::Text, false},
    {F::OutlineLevel, "OutlineLevel", K::Integer, false},
    {F::UniqueId, "UID", K::Integer, false},
    {F::Summary, "Summary", K::Flag, false},
    {F::UniqueIdPredecessors, nullptr, K::Text, false},
    {F::UniqueIdSuccessors, nullptr, K::Text, false},
    {F::OutlineNumber, "OutlineNumber", K::Text, false},
    {F::Contact, "Contact", K::Text, true},
    {F::Deadline, "Deadline", K::Date, true},
};

// Link texts have members of their own rather than the base plus field.
DispId MemberOf(int field)
{
    switch (field) {
    case F::Predecessors:
        return 0x0B400186;
    case F::Successors:
        return 0x0B400187;
    case F::ResourceNames:
        return 0x0B40018A;
    case F::Deadline:
        return 0x0B4001B5;
    default:
        return kTaskBase + field;
    }
}

CNumberFormat PlanNumberFormat(const CPlan& plan)
{
    CNumberFormat format;
    format.SetHoursPerDay(plan.MinutesPerDay() / 60.0);
    return format;
}

int UnitOf(const CPlanElement& task, PlanFieldKind kind)
{
    if (kind == K::Work)
        return DurationUnit::Hours;
    return PlanText::UnitOfFormatCode(PlanText::ParseInt(task.ChildText(u"DurationFormat"), 7));
}

QString DurationText(const CPlan& plan, const CPlanElement& task, const SPlanTaskField& field)
{
    const QString raw = task.ChildText(QString::fromLatin1(field.element));
    double minutes = 0;
    if (field.kind == K::Slack) {
        minutes = PlanText::ParseInt(raw) / 10.0;
    } else if (!PlanText::ParseDuration(raw, minutes)) {
        minutes = 0;
    }
    const int unit = field.kind == K::Slack ? DurationUnit::Days : UnitOf(task, field.kind);
    return PlanNumberFormat(plan).FormatDuration(static_cast<int>(std::lround(minutes)), unit, false, 0);
}

QString DerivedText(const CPlan& plan, const CPlanElement& task, int field)
{
    switch (field) {
    case F::Predecessors:
        return plan.PredecessorText(task, false);
    case F::Successors:
        return plan.SuccessorText(task, false);
    case F::UniqueIdPredecessors:
        return plan.PredecessorText(task, true);
    case F::UniqueIdSuccessors:
        return plan.SuccessorText(task, true);
    case F::ResourceNames:
        return plan.ResourceNames(task);
    default:
        return {};
    }
}

} // namespace

const SPlanTaskField* TaskFieldOfMember(DispId member)
{
    for (const SPlanTaskField& field : kFields) {
        if (MemberOf(field.field) == member)
            return &field;
    }
    return nullptr;
}

DispId TaskFieldMember(int field)
{
    return MemberOf(field);
}

CVariant GetTaskField(const CPlan& plan, const CPlanElement& task, const SPlanTaskField& field)
{
    if (!field.element)
        return CVariant::FromText(DerivedText(plan, task, field.field));
    const QString raw = task.ChildText(QString::fromLatin1(field.element));
    switch (field.kind) {
    case K::Text:
        return CVariant::FromText(raw);
    case K::Integer:
        return CVariant::FromI4(PlanText::ParseInt(raw));
    case K::Flag:
        return CVariant::FromBool(PlanText::ParseFlag(raw));
    case K::Date: {
        const COleDateTime date = PlanText::ParseDate(raw);
        return date.IsValid() ? CVariant::FromDate(date) : CVariant::FromText(QStringLiteral("NA"));
    }
    case K::Duration:
    case K::Work:
    case K::Slack:
        return CVariant::FromText(DurationText(plan, task, field));
    case K::Cost:
        return CVariant::FromCurrency(PlanText::ParseCost(raw));
    }
    return {};
}

QString GetTaskFieldText(const CPlan& plan, const CPlanElement& task, const SPlanTaskField& field)
{
    if (field.field == F::ConstraintType)
        return EnumWord(kEnglish, EnumList::ConstraintType,
                        PlanText::ParseInt(task.ChildText(u"ConstraintType")), 0);
    const CVariant value = GetTaskField(plan, task, field);
    switch (value.Type()) {
    case VariantType::Bool:
        return value.Bool() ? QStringLiteral("Yes") : QStringLiteral("No");
    case VariantType::Currency:
        return QString::number(value.Currency().ToDouble(), 'f', 2);
    default: {
        CVariant text;
        return ChangeVariantType(value, VariantType::Text, text).Ok() ? text.Text() : QString();
    }
    }
}

SDispResult PutTaskField(CPlan& plan, CPlanElement& task, const SPlanTaskField& field, const CVariant& value)
{
    if (!field.writable || !field.element)
        return SDispResult::Error(QStringLiteral("The field cannot be changed: the plan calculates it."));
    const CVariant args[] = {value};
    const CDispArgs in(args);
    const QString element = QLatin1String(field.element);
    QString text;
    switch (field.kind) {
    case K::Text:
        if (const SDispResult r = in.GetText(0, text); !r.Ok())
            return r;
        break;
    case K::Integer: {
        qint32 number = 0;
        if (field.field == F::ConstraintType && value.Type() == VariantType::Text) {
            // The constraint's name, as a user types it, or its number.
            int type = -1;
            if (ParseEnumWord(kEnglish, EnumList::ConstraintType, value.Text(), type)) {
                text = QString::number(type);
                break;
            }
        }
        if (const SDispResult r = in.GetInt(0, number); !r.Ok())
            return r;
        if (field.field == F::ConstraintType && (number < 0 || number > 7))
            return SDispResult::Fail(DispStatus::Overflow);
        if ((field.field == F::PercentComplete || field.field == F::PercentWorkComplete) &&
            (number < 0 || number > 100))
            return SDispResult::Fail(DispStatus::Overflow);
        text = QString::number(number);
        break;
    }
    case K::Flag: {
        bool flag = false;
        if (const SDispResult r = in.GetBool(0, flag); !r.Ok())
            return r;
        text = flag ? QStringLiteral("1") : QStringLiteral("0");
        break;
    }
    case K::Date: {
        if (value.Type() == VariantType::Text &&
            value.Text().trimmed().compare(QLatin1String("NA"), Qt::CaseInsensitive) == 0)
            break; // no date
        COleDateTime date;
        if (const SDispResult r = in.GetDate(0, date); !r.Ok())
            return r;
        text = PlanText::FormatDate(date);
        break;
    }
    case K::Duration:
    case K::Work:
    case K::Slack: {
        int unit = UnitOf(task, field.kind);
        double minutes = 0;
        if (value.Type() == VariantType::Text) {
            int packed = CPackedDuration(0, unit).Packed();
            if (!PlanNumberFormat(plan).ParseDuration(value.Text(), packed, true, false, true))
                return SDispResult::Error(QStringLiteral("\"%1\" is not a duration.").arg(value.Text()));
            minutes = CPackedDuration::FromPacked(packed).Amount();
            unit = CPackedDuration::FromPacked(packed).Unit();
        } else if (const SDispResult r = in.GetDouble(0, minutes); !r.Ok()) {
            return r;
        }
        if (minutes < 0 || minutes > CPackedDuration::kMaxAmount)
            return SDispResult::Fail(DispStatus::Overflow);
        text = PlanText::FormatDuration(minutes);
        if (field.kind == K::Duration && unit >= 0 && unit < DurationUnit::Count &&
            unit != DurationUnit::Percent) {
            task.SetChildText(u"DurationFormat", QString::number(PlanText::FormatCodeOfUnit(unit)));
        }
        break;
    }
    case K::Cost: {
        COleCurrency money;
        if (const SDispResult r = in.GetCurrency(0, money); !r.Ok())
            return r;
        text = PlanText::FormatCost(money);
        break;
    }
    }
    task.SetChildText(element, text);
    // A date typed into a task's start or finish holds it there through the
    // next calculation, as a constraint does in a planning program.
    if ((field.field == F::Start || field.field == F::Finish) && !text.isEmpty() &&
        !PlanText::ParseFlag(task.ChildText(u"Summary"))) {
        const QString fromStart = plan.ProjectText(u"ScheduleFromStart");
        const bool forward = fromStart.isEmpty() || PlanText::ParseFlag(fromStart);
        const int type =
            field.field == F::Start
                ? (forward ? ConstraintType::StartNoEarlierThan : ConstraintType::StartNoLaterThan)
                : (forward ? ConstraintType::FinishNoEarlierThan : ConstraintType::FinishNoLaterThan);
        task.SetChildText(u"ConstraintType", QString::number(type));
        task.SetChildText(u"ConstraintDate", text);
    }
    plan.SetDirty();
    plan.Recalculate();
    return {};
}
