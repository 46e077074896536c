/*
 * Turns text typed for a task's field into a stored value. SetFieldFromText picks a setter by the
 * field's kind; the setter reads the text with the project's formats, refuses what it cannot take,
 * and lets StoreIfChanged write only when the value differs and apply is set. After a write,
 * FieldStored queues the value for a linked plan, rolls it up through the summaries and mirrors
 * the top row into the project's own fields. TakeStoredPlanFields hands that queue over.
 */
#include "model/project/ProjectData.h"

#include "model/fields/FieldIds.h"
#include "model/fields/FieldKind.h"
#include "model/fields/FieldStyles.h"
#include "model/fields/FieldTable.h"
#include "model/format/NumberFormat.h"
#include "model/format/TextUtil.h"
#include "model/project/PlanFieldTransfer.h"
#include "model/project/ProjectLocale.h"

#include <QChar>

#include <algorithm>
#include <climits>
#include <cmath>
#include <utility>

namespace {

// The result of a setter for a valid value (stored with apply when it differs).
template <class Value, class Store>
FieldEditResult StoreIfChanged(const Value& present, const Value& typed, bool apply, Store store)
{
    // Compared before apply is looked at, so a trial call and a real one give the same answer.
    if (present == typed)
        return FieldEditResult::Equal;
    if (apply)
        store();
    // Without apply this means the value is valid and would change the task, though nothing was
    // written.
    return FieldEditResult::Stored;
}

} // namespace

FieldEditResult CProjectData::SetFieldFromText(int row, int field, const QString& text, bool apply)
{
    // The range test comes first, so the field table is asked only about task fields. The setters
    // check the row again for themselves.
    if (!GetTask(row) || field < FieldRange::FirstTask || field > FieldRange::LastTask)
        return FieldEditResult::Refused;
    switch (GetFieldTable().GetFieldType(field)) {
    case FieldKind::Text:
        return SetTextFieldFromText(row, field, text, apply);
    case FieldKind::Flag:
        return SetFlagFieldFromText(row, field, text, apply);
    case FieldKind::Date:
        return SetDateFieldFromText(row, field, text, apply);
    case FieldKind::Duration:
        return SetDurationFieldFromText(row, field, text, apply);
    case FieldKind::Cost:
        return SetCurrencyFieldFromText(row, field, text, apply);
    case FieldKind::Integer:
        return SetIntegerFieldFromText(row, field, text, apply);
    case FieldKind::Number:
        return SetNumberFieldFromText(row, field, text, apply);
    case FieldKind::List:
        return SetListFieldFromText(row, field, text, apply);
    case FieldKind::Percent:
        return SetPercentFieldFromText(row, field, text, apply);
    case FieldKind::Work:
        return SetWorkFieldFromText(row, field, text, apply);
    case FieldKind::Resource:
        return SetResourceFieldFromText(row, field, text, apply);
    case FieldKind::Links:
        return SetDependencyFieldFromText(row, field, text, apply);
    default:
        return FieldEditResult::Refused; // nothing of the task to store
    }
}

std::vector<CProjectData::SStoredPlanField> CProjectData::TakeStoredPlanFields()
{
    // The exchange leaves the queue empty, so each stored value is handed over once.
    return std::exchange(m_storedForPlan, {});
}

void CProjectData::NoteValueWrittenToPlan(PlanVersion version, int field)
{
    // What Microsoft Project works out from the value (rolls up, schedules)
    // comes back with the next fetch. A value it takes as it is needs no
    // fetch of its own, but the values of an earlier write of the same edit
    // (a paste, a roll-up, several fields of Task Information) or of an
    // edit not yet fetched again are no fresher for it: their mark stays.
    if (m_alwaysRefetch || CanTransferField(version, field))
        m_settingsChanged = m_outOfDate = true;
}

// FieldStored asks this to leave such a field's summaries to the plan. It is false for an unlinked
// chart, which therefore does its own rolling up.
bool CProjectData::IsRolledUpByPlan(int field) const
{
    return IsLinked() && CanTransferField(GetLinkVersion(), field);
}

// Must run after the value is in the task, because the roll-up and the mirroring read the model
// and not the text. The edited row is queued first, then its summaries from the bottom up.
void CProjectData::FieldStored(int row, int field, const QString& text)
{
    // A stored value of a task of a linked plan is kept for the plan.
    const auto keepForPlan = [this, field](int stored, const QString& storedText) {
        // Queued by task key rather than by row. A row whose key is 0 is left out, and so is every
        // edit made while m_modelOnlyEdit is set.
        const CTaskKey key = GetTaskUID(stored);
        if (IsLinked() && key != CTaskKey(0) && !m_modelOnlyEdit)
            m_storedForPlan.push_back({key, field, storedText});
    };
    // The edited row goes to the queue with the text as typed, while the summaries further down
    // are queued with their value formatted in the plain style.
    keepForPlan(row, text);
    // The change travels up the outline, summary by summary, unless a full
    // recalculation runs anyway or Microsoft Project rolls the field up.
    if (!m_rollingUp && GetFieldRollup(field) != RollupMode::None && !IsRolledUpByPlan(field)) {
        // A linked plan gets each summary's new value too: it does not roll
        // up this field itself, and the next fetch would lose it.
        const bool toPlan = IsLinked() && !m_modelOnlyEdit;
        // Goes from the nearest summary outwards, since each one may depend on the one just
        // updated below it. For a task in row 5 under row 3 under row 0, row 3 is rolled up first,
        // then row 0, and a negative parent index ends the walk.
        for (int parent = FindParentIndex(row); parent >= 0; parent = FindParentIndex(parent)) {
            bool changed = false;
            // The change is asked for only when the plan is to get the values. Otherwise the walk
            // has no early end and goes on to the outermost summary.
            RollUpRow(parent, field, toPlan ? &changed : nullptr);
            if (parent == 0)
                MirrorTopTaskField(field);
            if (!toPlan)
                continue;
            if (!changed)
                break; // the summaries above keep their values as well
            keepForPlan(parent, FormatTaskFieldAt(parent, field, FieldStyle::Plain));
        }
    }
    // Covers an edit of the top row itself, which has no summary above it for the loop to reach.
    // It runs even when the roll-up was skipped.
    if (row == 0)
        MirrorTopTaskField(field);
}

// Copies one field of row 0 into m_summary. Without a row 0 nothing happens, and a field that is
// neither the name nor in the table below leaves m_summary as it was.
void CProjectData::MirrorTopTaskField(int field)
{
    const CTaskFieldValues* top = GetTask(0);
    if (top == nullptr)
        return;
    // The project summary row's name is the project's.
    if (field == FieldId::Name) {
        // A copy, so cutting it to the plan's length leaves the task's own name whole.
        QString name = top->GetText(field);
        if (IsLinked())
            name.truncate(kPlanTextLength); // the project's name as the plan has it
        m_summary.SetText(FieldId::ProjectName, name);
        m_summary.SetText(FieldId::ProjectTitle, name);
        return;
    }
    // A linked chart's totals, dates and progress are the plan's project's
    // too; an unlinked chart's come from its own schedule calculation.
    if (!IsLinked())
        return;
    // Each pair gives the task field first and the project field that receives it second.
    static constexpr std::pair<int, int> kMirrored[] = {
        {FieldId::Cost, FieldId::ProjectCost},
        {FieldId::BaselineCost, FieldId::ProjectBaselineCost},
        {FieldId::ActualCost, FieldId::ProjectActualCost},
        {FieldId::ActualStart, FieldId::ProjectActualStart},
        {FieldId::ActualFinish, FieldId::ProjectActualFinish},
        {FieldId::BaselineStart, FieldId::ProjectBaselineStart},
        {FieldId::BaselineFinish, FieldId::ProjectBaselineFinish},
        {FieldId::Work, FieldId::ProjectWork},
        {FieldId::BaselineWork, FieldId::ProjectBaselineWork},
        {FieldId::ActualWork, FieldId::ProjectActualWork},
        {FieldId::BaselineDuration, FieldId::ProjectBaselineDuration},
        {FieldId::ActualDuration, FieldId::ProjectBaselineDuration + 1},
        {FieldId::Duration, FieldId::ProjectDuration},
        {FieldId::StartVariance, FieldId::ProjectStartVariance},
        {FieldId::FinishVariance, FieldId::ProjectFinishVariance},
        {FieldId::PercentComplete, FieldId::ProjectPercentComplete},
        {FieldId::PercentWorkComplete, FieldId::ProjectPercentWorkComplete},
    };
    for (const auto& [taskField, projectField] : kMirrored) {
        if (taskField != field)
            continue;
        // The kind of the task field decides which getter and setter move the value. A pair added
        // to the table with a kind not handled here would be skipped silently.
        switch (FieldEntryOf(field).kind) {
        case FieldKind::Cost:
            m_summary.SetCost(projectField, top->GetCostRef(field));
            break;
        case FieldKind::Date:
            m_summary.SetDate(projectField, top->GetDateRef(field));
            break;
        case FieldKind::Duration:
            m_summary.SetDuration(projectField, static_cast<int>(top->GetDuration(field)));
            break;
        // Work is read with its own getter but is stored in the summary through SetDuration, as
        // durations are.
        case FieldKind::Work:
            m_summary.SetDuration(projectField, static_cast<int>(top->GetWork(field)));
            break;
        case FieldKind::Percent:
            m_summary.SetPercent(projectField, top->GetPercent(field));
            break;
        default:
            break;
        }
    }
}

FieldEditResult CProjectData::SetTextFieldFromText(int row, int field, const QString& text, bool apply)
{
    CTaskFieldValues* task = GetTask(row);
    if (!task)
        return FieldEditResult::Refused;
    // Compared with the text the field shows, not with the raw stored text. There is nothing to
    // parse, so any text is accepted, an empty one included, and it is stored untrimmed.
    return StoreIfChanged(FormatTaskFieldAt(row, field, 0), text, apply, [&] {
        task->SetText(field, text);
        FieldStored(row, field, text);
    });
}

FieldEditResult CProjectData::SetFlagFieldFromText(int row, int field, const QString& text, bool apply)
{
    CTaskFieldValues* task = GetTask(row);
    bool value = false;
    if (!task || !m_numberFormat.ParseYesNo(text, value))
        return FieldEditResult::Refused;
    return StoreIfChanged(task->GetFlag(field), value, apply, [&] {
        task->SetFlag(field, value);
        FieldStored(row, field, text);
    });
}

bool CProjectData::ParseFieldDate(int field, const QString& text, COleDateTime& date) const
{
    const QString trimmed = text.trimmed();
    // Trimming serves this test only; the parser below gets the text as typed. If the missing-date
    // text were "NA", then "na" with a blank after it would clear the date as well.
    if (trimmed.isEmpty() || trimmed.compare(m_dateFormat.m_missingDateText, Qt::CaseInsensitive) == 0) {
        date = COleDateTime::Null(); // a cleared date, or the text a missing one shows
        return true;
    }
    // A successful parse is not enough: the date must also be valid, or the caller refuses the
    // text. The field's default time goes to the parser along with the text.
    return m_dateFormat.ParseDateTime(text, date, GetDefaultTimeForField(field)) && date.IsValid();
}

FieldEditResult CProjectData::SetDateFieldFromText(int row, int field, const QString& text, bool apply)
{
    CTaskFieldValues* task = GetTask(row);
    COleDateTime date;
    if (!task || !ParseFieldDate(field, text, date))
        return FieldEditResult::Refused;
    return StoreIfChanged(task->GetDateRef(field), date, apply, [&] {
        task->SetDate(field, date);
        FieldStored(row, field, text);
    });
}

FieldEditResult CProjectData::SetDurationFieldFromText(int row, int field, const QString& text, bool apply)
{
    CTaskFieldValues* task = GetTask(row);
    // Goes into the parser holding the project's default duration unit and comes out holding the
    // parsed value, so it must be set before the call.
    int packed = m_settings.DefaultDurationUnit();
    if (!task || !m_numberFormat.ParseDuration(text, packed, true, field != FieldId::Duration, true))
        return FieldEditResult::Refused;
    // StoreIfChanged takes both values as one type, so the parsed int is cast to the unsigned type
    // the getter returns.
    const auto value = static_cast<std::uint32_t>(packed);
    return StoreIfChanged(task->GetDuration(field), value, apply, [&] {
        task->SetDuration(field, value);
        FieldStored(row, field, text);
    });
}

FieldEditResult CProjectData::SetCurrencyFieldFromText(int row, int field, const QString& text, bool apply)
{
    CTaskFieldValues* task = GetTask(row);
    COleCurrency value;
    // An amount that parses but is not valid is refused too, before it can be compared or stored.
    if (!task || !m_currencyFormat.ParseMoney(text, value) || !value.IsValid())
        return FieldEditResult::Refused;
    return StoreIfChanged(task->GetCostRef(field), value, apply, [&] {
        task->SetCost(field, value);
        FieldStored(row, field, text);
    });
}

FieldEditResult CProjectData::SetIntegerFieldFromText(int row, int field, const QString& text, bool apply)
{
    CTaskFieldValues* task = GetTask(row);
    int value = 0;
    // The outline's own numbers change only through the outline operations.
    if (!task || field == FieldId::Id || field == FieldId::OutlineLevel || field == FieldId::UniqueId ||
        !ParseLeadingInteger(text, value))
        return FieldEditResult::Refused;
    return StoreIfChanged(task->GetInt(field), value, apply, [&] {
        task->SetInt(field, value);
        FieldStored(row, field, text);
    });
}

FieldEditResult CProjectData::SetNumberFieldFromText(int row, int field, const QString& text, bool apply)
{
    CTaskFieldValues* task = GetTask(row);
    qsizetype end = 0;
    const double value = m_numberFormat.ParseDouble(text, &end);
    // The end position must be past the start, which shows that a number was read, and only blanks
    // may follow it. With "12" and a blank, end is 2 and the rest is blank, so 12 is taken; "12x"
    // leaves "x" and is refused. Infinity and NaN are kept out, and a NaN would never compare
    // equal to itself.
    if (!task || end <= 0 || !IsBlankTail(QStringView(text).mid(end)) || !std::isfinite(value))
        return FieldEditResult::Refused;
    return StoreIfChanged(task->GetNumber(field), value, apply, [&] {
        task->SetNumber(field, value);
        FieldStored(row, field, text);
    });
}

FieldEditResult CProjectData::SetListFieldFromText(int row, int field, const QString& text, bool apply)
{
    CTaskFieldValues* task = GetTask(row);
    int value = 0;
    // The field's slot tells the parser which list to search, and the entries are matched in the
    // project's language. Text that matches none is refused, so a list field cannot take free
    // text.
    if (!task || !GetFieldTable().ParseEnumText(GetLanguage(), FieldEntryOf(field).slot, text, value))
        return FieldEditResult::Refused;
    return StoreIfChanged(task->GetListValue(field), value, apply, [&] {
        task->SetListValue(field, value);
        FieldStored(row, field, text);
    });
}

FieldEditResult CProjectData::SetPercentFieldFromText(int row, int field, const QString& text, bool apply)
{
    CTaskFieldValues* task = GetTask(row);
    int value = 0;
    // Both ends of the range are allowed: 0 and 100 are stored, while -1 and 101 are refused
    // rather than clamped.
    if (!task || !m_numberFormat.ParsePercentInt(text, value, 100, false) || value < 0 || value > 100)
        return FieldEditResult::Refused;
    return StoreIfChanged(task->GetPercent(field), value, apply, [&] {
        task->SetPercent(field, value);
        FieldStored(row, field, text);
    });
}

FieldEditResult CProjectData::SetWorkFieldFromText(int row, int field, const QString& text, bool apply)
{
    CTaskFieldValues* task = GetTask(row);
    // As with durations, the default unit goes in and the parsed value comes out, but here the
    // unit is the one for work.
    int packed = m_settings.DefaultWorkUnit();
    if (!task || !m_numberFormat.ParseDuration(text, packed, false, false, false))
        return FieldEditResult::Refused;
    const auto value = static_cast<std::uint32_t>(packed);
    return StoreIfChanged(task->GetWork(field), value, apply, [&] {
        task->SetWork(field, value);
        FieldStored(row, field, text);
    });
}

FieldEditResult CProjectData::SetResourceFieldFromText(int row, int field, const QString& text, bool apply)
{
    if (!GetTask(row) || field == FieldId::ResourceGroup)
        return FieldEditResult::Refused;
    // The resource fields edited here are views of one assignment text, so the present value is
    // the row's assignments whichever field was typed into.
    const QString present = GetTaskAssignments(row);
    QString stored;
    // Initials are converted to the stored form with the present assignments at hand; the other
    // resource fields go through the general assignment parser.
    const bool converted =
        field == FieldId::ResourceInitials
            ? m_resources.ConvertAssignmentText(text, stored, present, m_listSeparator, false)
            : m_resources.FormatResourceAssignments(text, stored, m_numberFormat, m_listSeparator, false);
    if (!converted)
        return FieldEditResult::Refused;
    // Both sides are in the stored form, so text typed differently that converts to the same
    // assignments counts as equal. The plan's queue still gets the text as typed, under the field
    // it was typed into.
    return StoreIfChanged(present, stored, apply, [&] {
        SetTaskAssignments(row, stored);
        FieldStored(row, field, text);
    });
}
