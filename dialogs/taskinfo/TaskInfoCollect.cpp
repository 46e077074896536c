/*
 * Turns what the user edited in the sheet into a list of field changes, each with a new and an old
 * text. `CollectChanges` compares the edited values with the initial ones step by step, and
 * `RecordCalculated` adds the other fields a change brings along. Where trying is allowed,
 * recorded changes are stored in the project on the way, so that later steps calculate from
 * earlier ones, and `TakeBackTried` restores the values at the end. The order of the steps
 * therefore matters.
 */
#include "dialogs/taskinfo/TaskInfoSheet.h"

#include "model/calendar/Calendar.h"
#include "model/exchange/MpxValueTexts.h"
#include "model/fields/FieldStyles.h"
#include "model/fields/TaskKind.h"
#include "model/format/PackedDuration.h"
#include "model/project/ProjectData.h"
#include "model/project/ProjectLocale.h"
#include "model/schedule/ScheduleNode.h"

#include <algorithm>
#include <cmath>

// What the sheet's OK changes, in the order the task takes it: texts,
// progress, cost, duration, work, the constraint, flags, the hyperlink and
// finally the fields of the custom list that no page edits.

namespace {

// The status is compared first and the value only for valid dates, so two null dates are the same,
// while a null and a valid date differ.
bool SameDateValue(const COleDateTime& a, const COleDateTime& b)
{
    return a.GetStatus() == b.GetStatus() && (!a.IsValid() || a == b);
}

bool SameMoney(const COleCurrency& a, const COleCurrency& b)
{
    return a.GetStatus() == b.GetStatus() && a == b;
}

bool IsRecorded(const SFieldChangeRecord& record, int field)
{
    return std::find(record.fields.begin(), record.fields.end(), field) != record.fields.end();
}

// Gives a zero that keeps the unit and the estimated mark: 3 estimated days become 0 estimated
// days. Packed durations are compared as whole integers here, so a zero in another unit could
// count as a change.
int ZeroLike(int packed)
{
    const CPackedDuration d = CPackedDuration::FromPacked(packed);
    return CPackedDuration(0, d.Unit(), d.IsEstimated()).Packed();
}

bool IsStartConstraint(int type)
{
    using namespace ConstraintType;
    return type == MustStartOn || type == StartNoEarlierThan || type == StartNoLaterThan;
}

bool IsFinishConstraint(int type)
{
    using namespace ConstraintType;
    return type == MustFinishOn || type == FinishNoEarlierThan || type == FinishNoLaterThan;
}

} // namespace

// Records a change together with the fields the project calculates from it. `oldText` is used only
// when nothing is calculated; otherwise old texts come from `CurrentText`. With
// `emptyOldForOthers` they come from the initial values instead, for the constraint's type and
// date, the start and the finish, and stay empty for other fields.
void CTaskInfoSheet::RecordCalculated(SFieldChangeRecord& record, int field, const QString& newText,
                                      const QString& oldText, bool emptyOldForOthers)
{
    std::vector<int> fields;
    QStringList texts;
    // Earlier changes go into the task first, so that the calculation below starts from them.
    TryRecorded(record);
    // A new task has no values yet to derive others from.
    if (!IsNewTask())
        m_project->CalcTaskFields(m_row, field, newText, fields, texts);
    if (fields.empty()) {
        record.Add(field, newText, oldText);
        return;
    }
    const STaskInfoValues& v = m_initial;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        // The field the user changed is recorded even if its value is equal; only derived fields
        // can be dropped.
        const int f = fields[i];
        // A derived field that keeps its value is no change (an earlier
        // step may already have set it).
        if (f != field && m_trying &&
            m_project->SetFieldFromText(m_row, f, texts[static_cast<qsizetype>(i)], false) ==
                FieldEditResult::Equal)
            continue;
        QString old;
        if (!emptyOldForOthers)
            old = CurrentText(f);
        else if (f == FieldId::ConstraintType)
            old = FormatConstraintType(v.constraintType);
        else if (f == FieldId::ConstraintDate)
            old = FormatDate(v.constraintDate);
        else if (f == FieldId::Start)
            old = FormatDate(v.start);
        else if (f == FieldId::Finish)
            old = FormatDate(v.finish);
        record.Add(f, texts[static_cast<qsizetype>(i)], old);
    }
}

// `m_tried` is the index of the first entry not yet stored, so repeated calls store each entry
// once. With three entries tried and two added since, the next call stores entries 3 and 4.
void CTaskInfoSheet::TryRecorded(const SFieldChangeRecord& record)
{
    if (!m_trying)
        return;
    for (; m_tried < record.fields.size(); ++m_tried) {
        const int field = record.fields[m_tried];
        const QString& text = record.newTexts[static_cast<qsizetype>(m_tried)];
        // Assignments have a setter of their own; the other fields are set from their text.
        if (field == FieldId::TaskResourceInfo)
            m_project->SetTaskAssignments(m_row, text);
        else
            m_project->SetFieldFromText(m_row, field, text, true);
    }
}

void CTaskInfoSheet::TakeBackTried()
{
    if (!m_trying)
        return;
    // The values themselves come back: typing the old texts back would
    // round what they show less of.
    m_beforeTrying.RestoreValues(*m_project);
    m_tried = 0;
    m_trying = false;
}

// Handles the actual start and finish as a pair when the custom list shows both. With only one of
// them listed, or for a new task, it returns at once and leaves them to the custom loop of
// `CollectChanges`.
void CTaskInfoSheet::CollectActualDates(SFieldChangeRecord& record, STaskInfoValues& edited)
{
    int startIndex = -1, finishIndex = -1;
    // If a date is listed twice, its first row counts.
    for (int i = 0; i < GetCustomCount(); ++i) {
        if (GetCustomField(i) == FieldId::ActualStart && startIndex < 0)
            startIndex = i;
        if (GetCustomField(i) == FieldId::ActualFinish && finishIndex < 0)
            finishIndex = i;
    }
    if (startIndex < 0 || finishIndex < 0 || IsNewTask())
        return;
    // The two tests must see the task with the earlier changes in it.
    TryRecorded(record);
    const QString startText = m_customTexts[startIndex];
    const QString finishText = m_customTexts[finishIndex];
    const FieldEditResult startTest =
        m_project->SetFieldFromText(m_row, FieldId::ActualStart, startText, false);
    const FieldEditResult finishTest =
        m_project->SetFieldFromText(m_row, FieldId::ActualFinish, finishText, false);
    // Both must be valid, and at least one of them a change.
    if (startTest == FieldEditResult::Refused || finishTest == FieldEditResult::Refused ||
        (startTest != FieldEditResult::Stored && finishTest != FieldEditResult::Stored))
        return;
    COleDateTime actualStart, actualFinish;
    if (!ParseDate(FieldId::ActualStart, startText, actualStart) ||
        !ParseDate(FieldId::ActualFinish, finishText, actualFinish))
        return;
    const int d = edited.duration;
    const int zero = ZeroLike(d);
    // Entries added in this method are not tried until its end, so the old texts and the
    // comparisons below read the task as it stood before the new dates.
    const QString oldStart =
        m_project->FormatTaskFieldAt(m_row, FieldId::ActualStart, FieldStyle::PlainOrEmpty);
    const QString oldFinish =
        m_project->FormatTaskFieldAt(m_row, FieldId::ActualFinish, FieldStyle::PlainOrEmpty);
    const QString oldPercent = CNumberFormat::FormatPercentInt(m_initial.percent);
    // Starts from a task with nothing done: no actual duration, and the whole duration remaining.
    int newActual = zero, newRemaining = d;
    int percent = -1; // the percentage the dates stand for; -1 none
    if (actualStart.IsNull() && actualFinish.IsNull()) {
        record.Add(FieldId::ActualStart, QString(), oldStart);
        record.Add(FieldId::ActualFinish, QString(), oldFinish);
        percent = 0;
    } else if (actualStart.IsNull()) {
        // A finish alone means the task is complete: the sheet's start becomes the actual start,
        // and the whole duration counts as done.
        newActual = d;
        newRemaining = zero;
        record.Add(FieldId::ActualStart, ExactDate(edited.start), oldStart);
        record.Add(FieldId::ActualFinish, finishText, oldFinish);
        percent = 100;
    } else if (actualFinish.IsNull()) {
        record.Add(FieldId::ActualStart, startText, oldStart);
        record.Add(FieldId::ActualFinish, QString(), oldFinish);
        // A percentage typed on the General page says how far the task is.
        if (edited.percent == m_initial.percent)
            percent = 0;
    } else {
        int duration = zero;
        QString recordedStart = startText;
        // Equal dates land here too. A start of 10 May with a finish of 8 May is recorded as 8 May
        // for both, with a duration of zero.
        if (!(actualStart < actualFinish)) {
            // A finish before the start: the task started and finished
            // then, and the pair recorded says so.
            recordedStart = finishText;
        } else {
            // The working time between the dates is measured in the task's own unit, then packed
            // again with its estimated mark, which the calendar's result need not carry.
            const CPackedDuration unit = CPackedDuration::FromPacked(d);
            const int working = m_project->GetCalendar().GetDuration(actualStart, actualFinish, unit.Unit());
            duration = CPackedDuration(CPackedDuration::FromPacked(working).Amount(), unit.Unit(),
                                       unit.IsEstimated())
                           .Packed();
        }
        if (duration != m_initial.duration) {
            record.Add(FieldId::Duration, ExactDuration(duration), FormatDuration(m_initial.duration));
            // The initial value moves along with the edited one, so that `CollectChanges` does not
            // see a difference and record the duration again.
            m_initial.duration = duration;
            edited.duration = duration;
        }
        newActual = duration;
        newRemaining = ZeroLike(duration);
        record.Add(FieldId::ActualStart, recordedStart, oldStart);
        record.Add(FieldId::ActualFinish, finishText, oldFinish);
        percent = 100;
    }
    if (percent >= 0 && m_initial.percent != percent)
        record.Add(FieldId::PercentComplete, CNumberFormat::FormatPercentInt(percent), oldPercent);
    // The dates outrank a percentage typed on the General page: setting it back keeps the later
    // comparison from recording it. With `percent` at -1 the typed one stays and is recorded
    // there.
    if (percent >= 0)
        edited.percent = m_initial.percent;
    if (newActual != m_project->GetDuration(m_row, FieldId::ActualDuration))
        record.Add(FieldId::ActualDuration, ExactDuration(newActual), CurrentText(FieldId::ActualDuration));
    if (newRemaining != m_project->GetDuration(m_row, FieldId::RemainingDuration))
        record.Add(FieldId::RemainingDuration, ExactDuration(newRemaining),
                   CurrentText(FieldId::RemainingDuration));
    // The list no longer holds changes of its own for the two dates.
    TryRecorded(record);
    // The rows take the texts the task now holds, so the custom loop finds nothing to store for
    // them. In a linked project nothing was tried, and the rows go back to the dates the task
    // still has.
    const CMpxValueTexts exact(*m_project);
    for (int i = 0; i < GetCustomCount(); ++i)
        if (GetCustomField(i) == FieldId::ActualStart || GetCustomField(i) == FieldId::ActualFinish)
            m_customTexts[i] = exact.TaskField(m_row, GetCustomField(i), FieldStyle::Plain);
}

// Records through one branch at most: a changed type comes before a changed date, then a moved
// start, then a moved finish. When both ends moved, the finish is not recorded here, as
// `CollectChanges` has already turned the pair into a duration.
void CTaskInfoSheet::CollectConstraint(SFieldChangeRecord& record, STaskInfoValues& edited)
{
    const STaskInfoValues& initial = m_initial;
    const bool startChanged = !SameDateValue(edited.start, initial.start);
    const bool finishChanged = !SameDateValue(edited.finish, initial.finish);
    const bool typeChanged = edited.constraintType != initial.constraintType;
    // A new constraint without a date of its own takes the moved start or finish.
    if (typeChanged && SameDateValue(edited.constraintDate, initial.constraintDate)) {
        // For example, choosing StartNoEarlierThan and moving the start to 12 June, with the
        // constraint date left alone, makes 12 June the constraint date.
        if (IsStartConstraint(edited.constraintType) && startChanged)
            edited.constraintDate = edited.start;
        else if (IsFinishConstraint(edited.constraintType) && finishChanged)
            edited.constraintDate = edited.finish;
    }
    const bool dateChanged = !SameDateValue(edited.constraintDate, initial.constraintDate);
    // The comparison relies on the numeric order of the types: those above AsLateAsPossible are
    // the ones recorded with a date. Both values are known here, so they are added as they stand,
    // without calculating others.
    if (typeChanged && edited.constraintType > ConstraintType::AsLateAsPossible && dateChanged &&
        edited.constraintDate.IsValid()) {
        record.Add(FieldId::ConstraintDate, ExactDate(edited.constraintDate),
                   FormatDate(initial.constraintDate));
        record.Add(FieldId::ConstraintType, FormatConstraintType(edited.constraintType),
                   FormatConstraintType(initial.constraintType));
    } else if (typeChanged) {
        RecordCalculated(record, FieldId::ConstraintType, FormatConstraintType(edited.constraintType),
                         FormatConstraintType(initial.constraintType), true);
    } else if (dateChanged) {
        RecordCalculated(record, FieldId::ConstraintDate, ExactDate(edited.constraintDate),
                         FormatDate(initial.constraintDate), true);
    } else if (startChanged) {
        RecordCalculated(record, FieldId::Start, ExactDate(edited.start), FormatDate(initial.start), true);
    } else if (finishChanged) {
        RecordCalculated(record, FieldId::Finish, ExactDate(edited.finish), FormatDate(initial.finish), true);
    }
}

// Needs `m_row` to be the task's present row. `record` may already hold entries, and the new ones
// are added behind them. The project's task values are changed on the way and restored before the
// method returns.
void CTaskInfoSheet::CollectChanges(CProjectData& project, std::vector<int>& customFields,
                                    SFieldChangeRecord& record)
{
    m_project = &project;
    // A linked task's edits would reach its plan: it is never tried.
    m_trying = !IsNewTask() && !project.IsLinked() && project.GetTask(m_row);
    // Entries that were in the record before this call are not tried.
    m_tried = record.fields.size();
    if (m_trying) {
        // What trying the changes may touch: the task, the summaries its
        // values roll up into, the links and the resources.
        std::vector<CTaskKey> keys;
        // Climbs from the task to its topmost summary; a negative parent index ends the walk. A
        // task in row 7 under row 4 keeps the values of both, and of any summaries above them.
        for (int row = m_row; row >= 0; row = project.FindParentIndex(row))
            keys.push_back(project.GetTaskUID(row));
        m_beforeTrying = CKeptTaskValues();
        m_beforeTrying.KeepBefore(project, keys);
    }
    // A custom entry the user left as the task shows it is no change; it
    // takes the task's exact value (a date's century, every decimal), so
    // that nothing below reads the rounded text back.
    std::vector<bool> untouched(std::size_t(GetCustomCount()), false);
    // Must run before the first change is tried, because `CurrentText` has to show the task as the
    // user saw it.
    if (!IsNewTask() && project.GetTask(m_row)) {
        const CMpxValueTexts exact(project);
        for (int i = 0; i < GetCustomCount(); ++i) {
            const int field = GetCustomField(i);
            if (GetFieldTable().IsEditableField(field) || m_customTexts[i] != CurrentText(field))
                continue;
            untouched[std::size_t(i)] = true;
            m_customTexts[i] = exact.TaskField(m_row, field, FieldStyle::Plain);
        }
    }
    // Trying can set assignments, so the project's mark for changed assignments is kept here and
    // put back at the end.
    const bool assignmentsChanged = project.IsAssignmentsChanged();
    STaskInfoValues edited = m_general.Values();
    edited.flags = m_flags.Flags();
    // A reference and not a copy: `CollectActualDates` may change `m_initial.duration`, and the
    // duration comparison below must see that.
    const STaskInfoValues& initial = m_initial;

    if (edited.name != initial.name)
        record.Add(FieldId::Name, edited.name, initial.name);
    if (edited.vok != initial.vok) {
        // Typing the automatic outline number asks for the automatic code.
        const QString automatic = IsNewTask() ? QString() : project.FormatOutlineNumber(m_row);
        // With an automatic number of 1.2, typing 1.2 records an empty text.
        record.Add(FieldId::Vok, edited.vok == automatic ? QString() : edited.vok, initial.vok);
    }
    if (edited.resources != initial.resources)
        record.Add(FieldId::TaskResourceInfo, edited.resources, initial.resources);

    // Comes before the percentage and the duration, since the dates can decide both.
    CollectActualDates(record, edited);

    if (edited.percent != initial.percent && !IsRecorded(record, FieldId::PercentComplete))
        RecordCalculated(record, FieldId::PercentComplete, CNumberFormat::FormatPercentInt(edited.percent),
                         CNumberFormat::FormatPercentInt(initial.percent));
    if (!SameMoney(edited.cost, initial.cost))
        RecordCalculated(record, FieldId::Cost, ExactMoney(edited.cost),
                         project.GetCurrencyFormat().FormatMoney(initial.cost));

    // Both ends moved: the duration is the time between them.
    if (!SameDateValue(edited.start, initial.start) && !SameDateValue(edited.finish, initial.finish) &&
        edited.start.IsValid() && edited.finish.IsValid()) {
        const CPackedDuration d = CPackedDuration::FromPacked(edited.duration);
        int amount = 0;
        // Units from ElapsedMinutes up count clock time, 1440 minutes a day, so 1.5 days give
        // 2160. The small addition keeps a product just under a whole minute from being cut to the
        // minute before. Other units count the calendar's working time.
        if (d.Unit() >= DurationUnit::ElapsedMinutes)
            amount = static_cast<int>(
                std::trunc(DaysBetween(edited.start, edited.finish) * 1440 + 5.787037037037037e-6));
        else
            amount = CPackedDuration::FromPacked(
                         project.GetCalendar().GetDuration(edited.start, edited.finish, d.Unit()))
                         .Amount();
        // Replaces the duration shown on the page, but keeps its unit and estimated mark.
        edited.duration = CPackedDuration(amount, d.Unit(), d.IsEstimated()).Packed();
    }
    const bool durationChanged = edited.duration != initial.duration;
    const bool durationZeroChanged = CPackedDuration::FromPacked(edited.duration).HasAmount() !=
                                     CPackedDuration::FromPacked(initial.duration).HasAmount();
    // Duration goes before work, and work before the constraint: each `RecordCalculated` call
    // first tries what is recorded, so the later values are calculated from the earlier ones.
    if (durationChanged)
        RecordCalculated(record, FieldId::Duration, ExactDuration(edited.duration),
                         FormatDuration(initial.duration));
    if (edited.work != initial.work)
        RecordCalculated(record, FieldId::Work, ExactDuration(edited.work), FormatDuration(initial.work));

    CollectConstraint(record, edited);

    const CNumberFormat& format = project.GetNumberFormat();
    for (int i = 0; i < STaskInfoValues::kFlagCount; ++i) {
        const auto n = static_cast<std::size_t>(i);
        // Flags and links are added directly, without looking for fields that follow from them.
        if (edited.flags[n] != initial.flags[n])
            record.Add(TaskInfoFlagField(i), format.FormatYesNo(edited.flags[n], YesNoStyle::Digits),
                       format.FormatYesNo(initial.flags[n], YesNoStyle::Digits));
    }

    // The typed texts are trimmed, so spaces added around an address are no change. `initialText`
    // refers into `m_initial` and copies nothing.
    const struct
    {
        int field;
        QString text;
        const QString& initialText;
    } links[] = {
        {FieldId::Hyperlink, m_hyperlink.Text().trimmed(), initial.hyperlink},
        {FieldId::HyperlinkHref, m_hyperlink.Href().trimmed(), initial.href},
        {FieldId::HyperlinkAddress, m_hyperlink.Address().trimmed(), initial.address},
        {FieldId::HyperlinkSubAddress, m_hyperlink.SubAddress().trimmed(), initial.subAddress},
    };
    for (const auto& link : links)
        if (link.text != link.initialText)
            record.Add(link.field, link.text, link.initialText);

    customFields = m_customFields;
    // The custom rows are tested against the task with all the page changes in it.
    TryRecorded(record);
    std::vector<int> listed;
    for (int i = 0; i < GetCustomCount(); ++i) {
        const int field = GetCustomField(i);
        const QString& text = m_customTexts[i];
        // A field shown in two rows is one change.
        if (std::find(listed.begin(), listed.end(), field) != listed.end())
            continue;
        // Listed before the tests below, so the first row of a field decides even when it is
        // skipped.
        listed.push_back(field);
        if (untouched[std::size_t(i)])
            continue;
        if (GetFieldTable().IsEditableField(field) ||
            project.IsFieldReadOnly(m_row, field, TaskKindOf(m_summary)))
            continue;
        // A new task has no stored value to test against, so a text counts if it can be
        // normalised. The text goes in as typed, not in its normalised form, and an empty one adds
        // nothing.
        if (IsNewTask()) {
            QString normalised;
            if (field != FieldId::Id && !text.isEmpty() && NormaliseCustomText(field, text, normalised))
                record.Add(field, text, QString());
            continue;
        }
        // Passing false only asks what storing would do; a refused or equal text is dropped.
        if (project.SetFieldFromText(m_row, field, text, false) != FieldEditResult::Stored)
            continue;
        // When the duration goes to or from zero, as from 0 to 3 days, that change outranks the
        // milestone row, which then adds nothing.
        if (field == FieldId::Milestone && durationChanged && durationZeroChanged)
            continue;
        RecordCalculated(record, field, text, CurrentText(field));
        // Tried at once, so that the next row is tested with this change in place.
        TryRecorded(record);
    }
    // Values come back before the mark does, so that nothing done while trying or restoring can
    // leave the mark altered.
    TakeBackTried();
    project.SetAssignmentsChanged(assignmentsChanged);
}
