/*
 * Works out which other task fields have to change when one field is edited, and hands them back
 * as pairs of field id and text in two parallel lists. TestFieldEdit first has the new text judged
 * and goes on only if it is a real change; RunOnTask finds the task by key and skips that test.
 * Both end in CalcTaskFields, which picks the rules by field. The rules do not write to the task:
 * they compare the typed value with the values stored before the edit and add their pairs through
 * CFieldEditPairs. Empty lists mean that no rule had anything to add.
 */
#include "model/project/ProjectData.h"

#include "model/fields/FieldIds.h"
#include "model/fields/FieldTable.h"
#include "model/format/DateTimeTemplates.h"
#include "model/format/EnumWords.h"
#include "model/format/MulDiv.h"
#include "model/format/PackedDuration.h"
#include "model/project/ProjectLocale.h"
#include "model/schedule/ScheduleNode.h"

#include <cmath>

namespace {

// A whole percentage of x in y: 100 once x reaches y (y at least 1, or any
// y with fullWhenEmpty), 0 when either is below 1.
int PercentOf(int x, int y, bool fullWhenEmpty)
{
    // 240 of 960 gives 25. With both at 0 the result is 100 with fullWhenEmpty and 0 without it.
    if (x >= y && (y >= 1 || fullWhenEmpty))
        return 100;
    return x >= 1 && y >= 1 ? MulDiv(x, 100, y) : 0;
}

// An amount in minutes with the estimated flag and unit of like.
int WithUnitOf(int amount, int like)
{
    const CPackedDuration form = CPackedDuration::FromPacked(like);
    // The amount is not converted: 480 minutes with the unit of a value in hours are still 480
    // minutes.
    return CPackedDuration(amount, form.Unit(), form.IsEstimated()).Packed();
}

// The last member tells the work set from the duration set: it picks the getter in
// CalcProgressFields and keeps work edits from moving the actual dates.
constexpr CProjectData::SProgressFields kDurationProgress{
    FieldId::Duration, FieldId::ActualDuration, FieldId::RemainingDuration, FieldId::PercentComplete, false};
constexpr CProjectData::SProgressFields kWorkProgress{
    FieldId::Work, FieldId::ActualWork, FieldId::RemainingWork, FieldId::PercentWorkComplete, true};

int Amount(int packed)
{
    // Packed values also hold the unit and the estimated flag, so they are reduced to minutes
    // before they are compared or subtracted.
    return CPackedDuration::FromPacked(packed).Amount();
}

} // namespace

// The pairs of one edit. The values worked out are written with as many
// decimals as they need to read back whole (500 minutes of 8-hour days are
// "1.042d", not the "1.04d" shown, which reads back as 499): the task gets
// them as worked out, not as shown.
class CFieldEditPairs
{
public:
    // Writes straight into the caller's lists, which have to outlive this object; pairs already in
    // them are kept.
    CFieldEditPairs(const CProjectData& project, std::vector<int>& fields, QStringList& texts)
        : m_project(project), m_fields(fields), m_texts(texts)
    {
    }
    void Add(int field, const QString& text)
    {
        // Both lists grow together: entry n of one belongs to entry n of the other.
        m_fields.push_back(field);
        m_texts.push_back(text);
    }
    void Duration(int field, int packed)
    {
        Add(field, m_project.GetNumberFormat().FormatPackedDurationExact(packed));
    }
    void Percent(int field, int percent) { Add(field, CNumberFormat::FormatPercentInt(percent)); }
    void Date(int field, const COleDateTime& date)
    {
        // An invalid date becomes an empty text, which is how the rules clear a date field.
        Add(field, date.IsValid()
                       ? m_project.GetDateTimeFormat().FormatDateTime(date, DateTimeCodes::FileDateTime)
                       : QString());
    }
    void Money(int field, const COleCurrency& value)
    {
        Add(field, m_project.GetCurrencyFormat().FormatMoneyExact(value));
    }
    void ConstraintType(int type)
    {
        Add(FieldId::ConstraintType,
            GetFieldTable().GetEnumText(m_project.GetLanguage(), FieldEntryOf(FieldId::ConstraintType).slot,
                                        type, EnumStyle::Plain));
    }

private:
    const CProjectData& m_project;
    std::vector<int>& m_fields;
    QStringList& m_texts;
};

COleDateTime CProjectData::GetDefaultTimeForConstraint(int type) const
{
    // The two free types have no date of their own, so they count as the type that
    // CalcConstraintFields gives them once a date is typed.
    if (type == ConstraintType::AsSoonAsPossible || type == ConstraintType::AsLateAsPossible)
        type = m_settings.ScheduleFromStart() ? ConstraintType::StartNoEarlierThan
                                              : ConstraintType::FinishNoLaterThan;
    const bool start = type == ConstraintType::AsSoonAsPossible || type == ConstraintType::MustStartOn ||
                       type == ConstraintType::StartNoEarlierThan || type == ConstraintType::StartNoLaterThan;
    return start ? m_settings.DefaultStartTime() : m_settings.DefaultFinishTime();
}

CProjectData::EFieldEdit CProjectData::TestFieldEdit(int row, int field, const QString& text,
                                                     std::vector<int>& fields, QStringList& texts)
{
    // Cleared first, so that a refused or unchanged edit leaves both lists empty.
    fields.clear();
    texts.clear();
    switch (SetFieldFromText(row, field, text, false)) {
    case FieldEditResult::Refused:
        return EFieldEdit::Rejected;
    case FieldEditResult::Equal:
        return EFieldEdit::Unchanged;
    case FieldEditResult::Stored:
        break;
    }
    // Only a real change has consequences.
    CalcTaskFields(row, field, text, fields, texts);
    // With Several the lists stand for the whole edit, and the edited field itself may be absent
    // from them: a typed start, for example, comes back as a constraint date and type.
    return fields.empty() ? EFieldEdit::Single : EFieldEdit::Several;
}

int CProjectData::RunOnTask(CTaskKey key, int field, const QString& text, std::vector<int>& fields,
                            QStringList& texts)
{
    const int row = FindTaskIndex(key);
    // -1 tells a missing task from one without consequences, which gives 0. The lists are not
    // cleared here, so the count covers this edit alone only if they come in empty.
    if (row < 0)
        return -1;
    CalcTaskFields(row, field, text, fields, texts);
    return static_cast<int>(fields.size());
}

void CProjectData::CalcTaskFields(int row, int field, const QString& text, std::vector<int>& fields,
                                  QStringList& texts)
{
    const CTaskFieldValues* task = GetTask(row);
    if (!task || IsLinked())
        return; // a linked plan works its consequences out itself
    CFieldEditPairs pairs(*this, fields, texts);
    switch (field) {
    case FieldId::PercentComplete:
    case FieldId::ActualDuration:
    case FieldId::RemainingDuration:
    case FieldId::Duration:
        CalcProgressFields(row, kDurationProgress, field, text, pairs);
        if (field == FieldId::Duration)
            CalcMilestoneField(row, text, pairs);
        return;
    case FieldId::PercentWorkComplete:
    case FieldId::ActualWork:
    case FieldId::RemainingWork:
    case FieldId::Work:
        CalcProgressFields(row, kWorkProgress, field, text, pairs);
        return;
    case FieldId::ActualFinish:
    case FieldId::ActualStart:
        CalcActualDateFields(row, field, text, pairs);
        return;
    case FieldId::Cost:
    case FieldId::FixedCost:
    case FieldId::ActualCost:
    case FieldId::RemainingCost:
        CalcCostFields(row, field, text, pairs);
        return;
    case FieldId::Start:
    case FieldId::Finish:
    case FieldId::ConstraintType:
    case FieldId::ConstraintDate:
        CalcConstraintFields(row, field, text, pairs);
        return;
    case FieldId::Predecessors:
    case FieldId::UniqueIdPredecessors: {
        const int type = task->GetListValue(FieldId::ConstraintType);
        // A first predecessor releases a task from its date constraint. A task that is already
        // free, or already has a predecessor, needs no more than the edit itself.
        if (type == ConstraintType::AsSoonAsPossible || type == ConstraintType::AsLateAsPossible ||
            HasPredecessorInChart(row))
            return;
        pairs.Add(field, text);
        pairs.Add(FieldId::ConstraintDate, QString());
        pairs.ConstraintType(m_settings.ScheduleFromStart() ? ConstraintType::AsSoonAsPossible
                                                            : ConstraintType::AsLateAsPossible);
        return;
    }
    case FieldId::Hyperlink:
    case FieldId::HyperlinkAddress:
    case FieldId::HyperlinkSubAddress:
    case FieldId::HyperlinkHref:
        CalcHyperlinkFields(row, field, text, pairs);
        return;
    default:
        return;
    }
}

void CProjectData::CalcProgressFields(int row, const SProgressFields& ids, int field, const QString& text,
                                      CFieldEditPairs& pairs) const
{
    const CTaskFieldValues* task = GetTask(row);
    const CCalendar& calendar = GetTaskCalendar(row);
    const auto stored = [&](int id) {
        return static_cast<int>(ids.work ? task->GetWork(id) : task->GetDuration(id));
    };
    const int total = stored(ids.total);
    const int actual = stored(ids.actual);
    const int percent = task->GetPercent(ids.percent);
    const COleDateTime start = task->GetDateRef(FieldId::Start);
    // Durations also move the actual dates; a finish that the edit moves
    // is worked out from the start.
    const auto dates = [&](int p, int newTotal) {
        if (ids.work)
            return;
        // Any progress counts as begun at the scheduled start, and 0 clears both dates. The finish
        // is set from 100 on: at 99 it is still written as empty.
        pairs.Date(FieldId::ActualStart, p > 0 ? start : COleDateTime());
        COleDateTime actualFinish;
        if (p >= 100) {
            actualFinish = task->GetDateRef(FieldId::Finish);
            if (newTotal != total) {
                actualFinish = calendar.AddDuration(start, newTotal);
                calendar.SnapBackToWorkingFinish(actualFinish, newTotal);
            }
        }
        pairs.Date(FieldId::ActualFinish, actualFinish);
    };
    if (field == ids.percent) {
        int p = 0;
        if (!m_numberFormat.ParsePercentInt(text, p, 100, false))
            return;
        // 0 and 100 are set directly, without MulDiv. With a total of 960 minutes, 25 percent
        // gives 240 actual. The remaining 720 is worked out as the difference, so that the two add
        // up to the total whatever the rounding.
        const int newActual = p <= 0 ? 0 : p >= 100 ? Amount(total) : MulDiv(Amount(total), p, 100);
        pairs.Add(field, text);
        dates(p, total);
        pairs.Duration(ids.actual, WithUnitOf(newActual, total));
        pairs.Duration(ids.remaining, WithUnitOf(Amount(total) - newActual, total));
        return;
    }
    // Goes into the parser holding the default unit and comes out as the parsed value.
    int typed = ids.work ? m_settings.DefaultWorkUnit() : m_settings.DefaultDurationUnit();
    if (!m_numberFormat.ParseDuration(text, typed, true, false, true))
        return;
    pairs.Add(field, text);
    if (field == ids.actual) {
        // The total follows the actual value when that exceeds it or when the task was complete.
        // With a total of 960 at 100 percent, 480 typed gives a total of 480, still 100 percent,
        // and nothing remaining. With 960 at 0 percent, 240 typed gives 25 percent and 720
        // remaining.
        const bool raise = Amount(typed) > Amount(total) || percent >= 100;
        const int newTotal = raise ? typed : total;
        if (raise)
            pairs.Add(ids.total, text);
        const int p = PercentOf(Amount(typed), Amount(newTotal), true);
        pairs.Percent(ids.percent, p);
        dates(p, newTotal);
        pairs.Duration(ids.remaining, WithUnitOf(Amount(newTotal) - Amount(typed), newTotal));
    } else if (field == ids.remaining) {
        // The actual value is kept and the total gives way: 240 done and 240 typed make a total of
        // 480 at 50 percent. Typing 0 makes the total equal to the actual value, and the task is
        // complete.
        const int newTotal = CNumberFormat::AddPackedDurations(actual, typed);
        const int p = PercentOf(Amount(actual), Amount(newTotal), true);
        pairs.Duration(ids.total, newTotal);
        pairs.Percent(ids.percent, p);
        dates(p, total);
    } else { // the total
        // The actual value is cut to a smaller total, and a complete task follows its total up or
        // down. From total 960 and actual 720, 480 typed gives actual 480, 100 percent and nothing
        // remaining; 1440 typed keeps 720 and gives 50 percent.
        const bool lower = Amount(actual) > Amount(typed) || percent >= 100;
        const int newActual = lower ? typed : actual;
        if (lower)
            pairs.Add(ids.actual, text);
        // fullWhenEmpty is off, so a total of 0 gives 0 percent, unlike in the two cases above.
        const int p = PercentOf(Amount(newActual), Amount(typed), false);
        pairs.Percent(ids.percent, p);
        dates(p, total);
        pairs.Duration(ids.remaining, WithUnitOf(Amount(typed) - Amount(newActual), typed));
    }
}

void CProjectData::CalcMilestoneField(int row, const QString& text, CFieldEditPairs& pairs) const
{
    // A task of no duration is a milestone and one that gets a duration no
    // longer is; one duration to another leaves the flag as it is.
    const CTaskFieldValues* task = GetTask(row);
    int typed = m_settings.DefaultDurationUnit();
    if (!m_numberFormat.ParseDuration(text, typed, true, false, true))
        return;
    // The stored duration is still the old one, so the change can be seen here. From 480 to 0 the
    // flag is set and from 0 to 480 it is cleared, with a pair added just when the flag is not
    // already right.
    const bool had = Amount(static_cast<int>(task->GetDuration(FieldId::Duration))) != 0;
    const bool has = Amount(typed) != 0;
    const bool milestone = task->GetFlag(FieldId::Milestone);
    if (had && !has && !milestone)
        pairs.Add(FieldId::Milestone, m_numberFormat.FormatYesNo(true, YesNoStyle::Capitalised));
    else if (!had && has && milestone)
        pairs.Add(FieldId::Milestone, m_numberFormat.FormatYesNo(false, YesNoStyle::Capitalised));
}

void CProjectData::CalcActualDateFields(int row, int field, const QString& text, CFieldEditPairs& pairs) const
{
    const CTaskFieldValues* task = GetTask(row);
    const CCalendar& calendar = GetTaskCalendar(row);
    const int D = static_cast<int>(task->GetDuration(FieldId::Duration));
    const int percent = task->GetPercent(FieldId::PercentComplete);
    const bool empty = text.trimmed().isEmpty();
    COleDateTime date;
    if (!empty && !(m_dateFormat.ParseDateTime(text, date, GetDefaultTimeForField(field)) && date.IsValid()))
        return;
    if (field == FieldId::ActualFinish) {
        if (empty) {
            pairs.Add(field, QString());
            // Without an actual finish the task goes to 99 percent: a duration of 1000 minutes
            // becomes 990 actual and 10 remaining. At 99 already, the other fields are left alone.
            if (percent != 99) {
                const int actual = MulDiv(Amount(D), 99, 100);
                pairs.Percent(FieldId::PercentComplete, 99);
                pairs.Duration(FieldId::ActualDuration, WithUnitOf(actual, D));
                pairs.Duration(FieldId::RemainingDuration, WithUnitOf(Amount(D) - actual, D));
            }
            return;
        }
        pairs.Add(field, text);
        if (percent != 100)
            pairs.Percent(FieldId::PercentComplete, 100);
        COleDateTime actualStart = task->GetDateRef(FieldId::ActualStart);
        if (!actualStart.IsValid())
            actualStart = task->GetDateRef(FieldId::Start);
        // Stays 0 when no start is known or the start is not before the finish; the start is then
        // pulled to the finish. Otherwise the time between them in the task's calendar becomes
        // both the duration and the actual duration, with nothing remaining.
        int duration = WithUnitOf(0, D);
        if (!actualStart.IsValid() || actualStart >= date)
            actualStart = date;
        else
            duration = calendar.GetDuration(actualStart, date, DurationUnit::Days);
        pairs.Date(FieldId::ActualStart, actualStart);
        pairs.Duration(FieldId::Duration, duration);
        pairs.Duration(FieldId::ActualDuration, duration);
        pairs.Duration(FieldId::RemainingDuration, WithUnitOf(0, D));
        return;
    }
    // Without an actual start nothing is done yet: the finish and the progress go as well, and the
    // whole duration remains.
    if (empty) {
        pairs.Add(FieldId::ActualStart, QString());
        pairs.Add(FieldId::ActualFinish, QString());
        if (percent != 0)
            pairs.Percent(FieldId::PercentComplete, 0);
        pairs.Duration(FieldId::ActualDuration, WithUnitOf(0, D));
        pairs.Duration(FieldId::RemainingDuration, D);
        return;
    }
    if (!task->GetDateRef(FieldId::ActualFinish).IsValid())
        return; // the actual start is set alone
    // A finished task keeps its actual duration, so a new actual start moves the actual finish
    // with it.
    const int A = static_cast<int>(task->GetDuration(FieldId::ActualDuration));
    COleDateTime actualFinish = calendar.AddDuration(date, A);
    calendar.SnapBackToWorkingFinish(actualFinish, A);
    pairs.Add(field, text);
    pairs.Date(FieldId::ActualFinish, actualFinish);
}

void CProjectData::CalcCostFields(int row, int field, const QString& text, CFieldEditPairs& pairs) const
{
    const CTaskFieldValues* task = GetTask(row);
    COleCurrency value;
    if (!m_currencyFormat.ParseMoney(text, value) || !value.IsValid())
        return;
    const COleCurrency actual = task->GetCostRef(FieldId::ActualCost);
    const COleCurrency fixed = task->GetCostRef(FieldId::FixedCost);
    const COleCurrency storedRemaining = task->GetCostRef(FieldId::RemainingCost);
    const bool costProgress = m_settings.CalculateCostProgress();
    const auto remainingIfChanged = [&](const COleCurrency& remaining) {
        if (!(remaining == storedRemaining))
            pairs.Money(FieldId::RemainingCost, remaining);
    };
    // An edit of Cost is stored as fixed cost; Cost itself gets no pair. With 500 typed and 200
    // actual, 300 remains, unless cost progress is calculated, which leaves the remaining cost
    // alone here.
    if (field == FieldId::Cost || field == FieldId::FixedCost) {
        pairs.Add(FieldId::FixedCost, text);
        if (!costProgress)
            remainingIfChanged(value - actual);
        return;
    }
    if (costProgress)
        return; // actual and remaining costs follow the progress then
    pairs.Add(field, text);
    if (field == FieldId::ActualCost) {
        // An actual cost above the fixed cost raises it: with 100 fixed, 150 typed gives 150 fixed
        // and 0 remaining, while 40 typed leaves 100 fixed and 60 remaining.
        if (fixed.m_cur < value.m_cur) {
            pairs.Add(FieldId::FixedCost, text);
            remainingIfChanged(COleCurrency());
        } else {
            remainingIfChanged(fixed - value);
        }
        return;
    }
    // The fixed cost gives way to the other two: 200 actual and 300 typed as remaining make 500.
    const COleCurrency total = actual + value;
    if (!(total == fixed))
        pairs.Money(FieldId::FixedCost, total);
}

void CProjectData::CalcConstraintFields(int row, int field, const QString& text, CFieldEditPairs& pairs) const
{
    const CTaskFieldValues* task = GetTask(row);
    const CCalendar& calendar = GetTaskCalendar(row);
    const bool fromStart = m_settings.ScheduleFromStart();
    const int type = task->GetListValue(FieldId::ConstraintType);
    if (field == FieldId::Start || field == FieldId::Finish) {
        const bool isStart = field == FieldId::Start;
        // A typed start or finish is turned into a constraint. When scheduling from the start it
        // is a lower limit on the date, when scheduling from the finish an upper one.
        const int newType =
            isStart ? (fromStart ? ConstraintType::StartNoEarlierThan : ConstraintType::StartNoLaterThan)
                    : (fromStart ? ConstraintType::FinishNoEarlierThan : ConstraintType::FinishNoLaterThan);
        COleDateTime date;
        const bool valid =
            m_dateFormat.ParseDateTime(text, date, GetDefaultTimeForField(field)) && date.IsValid();
        // True when the present constraint holds the opposite end. Both ends are then known, so
        // the duration is changed to fit between them, and the constraint moves to the typed end.
        const bool otherEnd =
            isStart ? (type == ConstraintType::MustFinishOn || type == ConstraintType::FinishNoEarlierThan ||
                       type == ConstraintType::FinishNoLaterThan)
                    : (type == ConstraintType::MustStartOn || type == ConstraintType::StartNoEarlierThan ||
                       type == ConstraintType::StartNoLaterThan);
        if (valid && otherEnd) {
            const int D = static_cast<int>(task->GetDuration(FieldId::Duration));
            const COleDateTime first = isStart ? date : task->GetDateRef(FieldId::Start);
            const COleDateTime second = isStart ? task->GetDateRef(FieldId::Finish) : date;
            const CPackedDuration form = CPackedDuration::FromPacked(D);
            int minutes = 0;
            // Elapsed units count the clock, 1440 minutes a day, so ends 1.5 days apart give 2160
            // minutes; the rounding takes up inexact fractions of a day. Other units count the
            // calendar's time.
            if (DurationUnit::IsElapsed(form.Unit()))
                minutes =
                    static_cast<int>(std::lround((second.ToLinearDays() - first.ToLinearDays()) * 1440.0));
            else
                minutes = Amount(calendar.GetDuration(first, second, DurationUnit::Days));
            pairs.Duration(FieldId::Duration, WithUnitOf(minutes, D));
        }
        pairs.Date(FieldId::ConstraintDate, valid ? date : COleDateTime());
        pairs.ConstraintType(newType);
        return;
    }
    if (field == FieldId::ConstraintType) {
        int newType = 0;
        if (!GetFieldTable().ParseEnumText(GetLanguage(), FieldEntryOf(field).slot, text, newType))
            return;
        COleDateTime date;
        // The two free types take no date, so their date pair is empty and clears the old one. The
        // other types keep the stored date or, if there is none, take over the start or finish
        // that they constrain.
        if (newType != ConstraintType::AsSoonAsPossible && newType != ConstraintType::AsLateAsPossible) {
            date = task->GetDateRef(FieldId::ConstraintDate);
            if (!date.IsValid()) {
                const bool startType = newType == ConstraintType::MustStartOn ||
                                       newType == ConstraintType::StartNoEarlierThan ||
                                       newType == ConstraintType::StartNoLaterThan;
                date = task->GetDateRef(startType ? FieldId::Start : FieldId::Finish);
            }
        }
        pairs.Date(FieldId::ConstraintDate, date);
        pairs.Add(FieldId::ConstraintType, text);
        return;
    }
    // The constraint date.
    if (text.trimmed().isEmpty()) {
        pairs.Add(FieldId::ConstraintDate, QString());
        pairs.ConstraintType(fromStart ? ConstraintType::AsSoonAsPossible : ConstraintType::AsLateAsPossible);
        return;
    }
    // Settled before the date is parsed, since the type decides the default time passed to the
    // parser. A free type becomes a limiting one; the others stay.
    int newType = type;
    if (newType == ConstraintType::AsSoonAsPossible || newType == ConstraintType::AsLateAsPossible)
        newType = fromStart ? ConstraintType::StartNoEarlierThan : ConstraintType::FinishNoLaterThan;
    COleDateTime date;
    const bool valid =
        m_dateFormat.ParseDateTime(text, date, GetDefaultTimeForConstraint(newType)) && date.IsValid();
    pairs.Date(FieldId::ConstraintDate, valid ? date : COleDateTime());
    pairs.ConstraintType(newType);
}

void CProjectData::CalcHyperlinkFields(int row, int field, const QString& text, CFieldEditPairs& pairs) const
{
    const CTaskFieldValues* task = GetTask(row);
    const QString storedName = task->GetText(FieldId::Hyperlink);
    const QString storedAddress = task->GetText(FieldId::HyperlinkAddress);
    const QString storedSub = task->GetText(FieldId::HyperlinkSubAddress);
    const QString storedHref = task->GetText(FieldId::HyperlinkHref);
    QString name = storedName, address = storedAddress, sub = storedSub, href = storedHref;
    const auto split = [&](const QString& whole) {
        // Cuts at the first "#": "a#b#c" gives the address "a" and the sub-address "b#c". Without
        // one the whole text is the address and the sub-address is emptied.
        const qsizetype hash = whole.indexOf(QLatin1Char('#'));
        address = hash < 0 ? whole : whole.left(hash);
        sub = hash < 0 ? QString() : whole.mid(hash + 1);
        href = whole;
    };
    const auto rebuild = [&] { href = sub.isEmpty() ? address : address + QLatin1Char('#') + sub; };
    switch (field) {
    case FieldId::HyperlinkHref:
        split(text);
        break;
    case FieldId::HyperlinkAddress:
        address = text;
        rebuild();
        break;
    case FieldId::HyperlinkSubAddress:
        sub = text;
        rebuild();
        break;
    default: // the name
        // An empty name removes the whole link. With a link present the text just renames it; with
        // none, the text serves as name and address at once.
        if (text.isEmpty()) {
            name.clear();
            address.clear();
            sub.clear();
            href.clear();
        } else if (!storedHref.isEmpty()) {
            name = text;
        } else {
            name = text;
            split(text);
        }
        break;
    }
    // Runs after the switch, so that a link entered by its address gets that address as its name.
    // After a removal href is empty too, and the name stays empty.
    if (name.isEmpty())
        name = href;
    // Each part gets a pair only if it differs from the stored one, so an edit that changes
    // nothing leaves the lists empty.
    if (name != storedName)
        pairs.Add(FieldId::Hyperlink, name);
    if (address != storedAddress)
        pairs.Add(FieldId::HyperlinkAddress, address);
    if (sub != storedSub)
        pairs.Add(FieldId::HyperlinkSubAddress, sub);
    if (href != storedHref)
        pairs.Add(FieldId::HyperlinkHref, href);
}
