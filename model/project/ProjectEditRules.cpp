#include "model/project/ProjectData.h"

#include "model/fields/FieldIds.h"
#include "model/fields/FieldTable.h"
#include "model/format/DateTimeTemplates.h"
#include "model/format/MulDiv.h"
#include "model/format/PackedDuration.h"
#include "model/project/ProjectLocale.h"

#include <cmath>

namespace {

constexpr int kAsSoonAsPossible = 0, kAsLateAsPossible = 1, kMustStartOn = 2, kMustFinishOn = 3,
              kStartNoEarlier = 4, kStartNoLater = 5, kFinishNoEarlier = 6, kFinishNoLater = 7;

// A whole percentage of x in y: 100 once x reaches y (y at least 1, or any
// y with fullWhenEmpty), 0 when either is below 1.
int PercentOf(int x, int y, bool fullWhenEmpty)
{
    if (x >= y && (y >= 1 || fullWhenEmpty))
        return 100;
    return x >= 1 && y >= 1 ? MulDiv(x, 100, y) : 0;
}

// An amount in minutes with the estimated flag and unit of like.
int WithUnitOf(int amount, int like)
{
    const CPackedDuration form = CPackedDuration::FromPacked(like);
    return CPackedDuration(amount, form.Unit(), form.IsEstimated()).Packed();
}

int Amount(int packed)
{
    return CPackedDuration::FromPacked(packed).Amount();
}

} // namespace

// The pairs of one edit, with the display forms of the values they carry.
class CFieldEditPairs
{
public:
    CFieldEditPairs(const CProjectData& project, std::vector<int>& fields, QStringList& texts)
        : m_project(project), m_fields(fields), m_texts(texts)
    {
    }
    void Add(int field, const QString& text)
    {
        m_fields.push_back(field);
        m_texts.push_back(text);
    }
    void Duration(int field, int packed)
    {
        Add(field, m_project.GetNumberFormat().FormatPackedDurationEx(packed, 0));
    }
    void Percent(int field, int percent) { Add(field, CNumberFormat::FormatPercentInt(percent)); }
    void Date(int field, const COleDateTime& date)
    {
        Add(field, date.IsValid()
                       ? m_project.GetDateTimeFormat().FormatDateTime(date, DateTimeCodes::FileDateTime)
                       : QString());
    }
    void Money(int field, const COleCurrency& value)
    {
        Add(field, m_project.GetCurrencyFormat().FormatMoney(value));
    }
    void ConstraintType(int type)
    {
        Add(FieldId::ConstraintType,
            GetFieldTable().GetEnumText(m_project.GetLanguage(), FieldEntryOf(FieldId::ConstraintType).slot,
                                        type, 0));
    }

private:
    const CProjectData& m_project;
    std::vector<int>& m_fields;
    QStringList& m_texts;
};

COleDateTime CProjectData::GetDefaultTimeForConstraint(int type) const
{
    if (type == kAsSoonAsPossible || type == kAsLateAsPossible)
        type = m_settings.ScheduleFromStart() ? kStartNoEarlier : kFinishNoLater;
    const bool start =
        type == kAsSoonAsPossible || type == kMustStartOn || type == kStartNoEarlier || type == kStartNoLater;
    return start ? m_settings.DefaultStartTime() : m_settings.DefaultFinishTime();
}

int CProjectData::RunOnTask(CTaskKey key, int field, const QString& text, std::vector<int>& fields,
                            QStringList& texts)
{
    const int row = FindTaskIndex(key);
    if (row < 0)
        return -1;
    const int previous = m_currentTask;
    SetCurrentTask(row);
    CalcTaskFields(field, text, fields, texts);
    if (previous >= 0)
        SetCurrentTask(previous);
    else
        m_currentTask = previous;
    return static_cast<int>(fields.size());
}

void CProjectData::CalcTaskFields(int field, const QString& text, std::vector<int>& fields,
                                  QStringList& texts)
{
    const CTaskFieldValues* task = GetCurrentTask();
    if (!task || IsLinked())
        return; // a linked plan works its consequences out itself
    CFieldEditPairs pairs(*this, fields, texts);
    const int D = static_cast<int>(task->GetDuration(FieldId::Duration));
    const int A = static_cast<int>(task->GetDuration(FieldId::ActualDuration));
    const int W = static_cast<int>(task->GetWork(FieldId::Work));
    const int AW = static_cast<int>(task->GetWork(FieldId::ActualWork));
    const int percent = task->GetPercent(FieldId::PercentComplete);
    const int workPercent = task->GetPercent(FieldId::PercentWorkComplete);
    const COleDateTime start = task->GetDateRef(FieldId::Start);
    const COleDateTime finish = task->GetDateRef(FieldId::Finish);
    const int durationUnit = m_settings.DefaultDurationUnit();
    const int workUnit = m_settings.DefaultWorkUnit();
    const auto parseDuration = [&](int unit, bool& ok) {
        int packed = unit;
        ok = m_numberFormat.ParseDuration(text, packed, true, false, true);
        return packed;
    };
    const auto parsePercent = [&](bool& ok) {
        int value = 0;
        ok = m_numberFormat.ParsePercentInt(text, value, 100, false);
        return value;
    };
    const auto progressDates = [&](int p) {
        pairs.Date(FieldId::ActualStart, p > 0 ? start : COleDateTime());
        pairs.Date(FieldId::ActualFinish, p >= 100 ? finish : COleDateTime());
    };
    bool ok = false;
    switch (field) {
    case FieldId::PercentComplete: {
        const int p = parsePercent(ok);
        if (!ok)
            return;
        const int actual = p <= 0 ? 0 : p >= 100 ? Amount(D) : MulDiv(Amount(D), p, 100);
        pairs.Add(field, text);
        progressDates(p);
        pairs.Duration(FieldId::ActualDuration, WithUnitOf(actual, D));
        pairs.Duration(FieldId::RemainingDuration, WithUnitOf(Amount(D) - actual, D));
        return;
    }
    case FieldId::ActualDuration: {
        const int a = parseDuration(durationUnit, ok);
        if (!ok)
            return;
        const bool raise = Amount(a) > Amount(D) || percent >= 100;
        const int newD = raise ? a : D;
        pairs.Add(field, text);
        if (raise)
            pairs.Add(FieldId::Duration, text);
        const int p = PercentOf(Amount(a), Amount(newD), true);
        pairs.Percent(FieldId::PercentComplete, p);
        pairs.Date(FieldId::ActualStart, p > 0 ? start : COleDateTime());
        COleDateTime actualFinish;
        if (p >= 100) {
            actualFinish = finish;
            if (newD != D) {
                actualFinish = m_calendar.AddDuration(start, newD);
                m_calendar.SnapBackToWorkingFinish(actualFinish, newD);
            }
        }
        pairs.Date(FieldId::ActualFinish, actualFinish);
        pairs.Duration(FieldId::RemainingDuration, WithUnitOf(Amount(newD) - Amount(a), newD));
        return;
    }
    case FieldId::RemainingDuration: {
        const int r = parseDuration(durationUnit, ok);
        if (!ok)
            return;
        const int newD = CNumberFormat::AddPackedDurations(A, r);
        const int p = PercentOf(Amount(A), Amount(newD), true);
        pairs.Add(field, text);
        pairs.Duration(FieldId::Duration, newD);
        pairs.Percent(FieldId::PercentComplete, p);
        progressDates(p);
        return;
    }
    case FieldId::Duration: {
        const int d = parseDuration(durationUnit, ok);
        if (!ok)
            return;
        const bool lower = Amount(A) > Amount(d) || percent >= 100;
        const int newA = lower ? d : A;
        pairs.Add(field, text);
        if (lower)
            pairs.Add(FieldId::ActualDuration, text);
        const int p = PercentOf(Amount(newA), Amount(d), false);
        pairs.Percent(FieldId::PercentComplete, p);
        progressDates(p);
        pairs.Duration(FieldId::RemainingDuration, WithUnitOf(Amount(d) - Amount(newA), d));
        return;
    }
    case FieldId::ActualFinish:
    case FieldId::ActualStart:
        CalcActualDateFields(field, text, pairs);
        return;
    case FieldId::PercentWorkComplete: {
        const int p = parsePercent(ok);
        if (!ok)
            return;
        const int actual = p <= 0 ? 0 : p >= 100 ? Amount(W) : MulDiv(Amount(W), p, 100);
        pairs.Add(field, text);
        pairs.Duration(FieldId::ActualWork, WithUnitOf(actual, W));
        pairs.Duration(FieldId::RemainingWork, WithUnitOf(Amount(W) - actual, W));
        return;
    }
    case FieldId::ActualWork: {
        const int a = parseDuration(workUnit, ok);
        if (!ok)
            return;
        const bool raise = Amount(a) > Amount(W) || workPercent >= 100;
        const int newW = raise ? a : W;
        pairs.Add(field, text);
        if (raise)
            pairs.Add(FieldId::Work, text);
        pairs.Percent(FieldId::PercentWorkComplete, PercentOf(Amount(a), Amount(newW), true));
        pairs.Duration(FieldId::RemainingWork, WithUnitOf(Amount(newW) - Amount(a), newW));
        return;
    }
    case FieldId::RemainingWork: {
        const int r = parseDuration(workUnit, ok);
        if (!ok)
            return;
        const int newW = CNumberFormat::AddPackedDurations(AW, r);
        pairs.Add(field, text);
        pairs.Duration(FieldId::Work, newW);
        pairs.Percent(FieldId::PercentWorkComplete, PercentOf(Amount(AW), Amount(newW), true));
        return;
    }
    case FieldId::Work: {
        const int w = parseDuration(workUnit, ok);
        if (!ok)
            return;
        const bool lower = Amount(AW) > Amount(w) || workPercent >= 100;
        const int newAW = lower ? w : AW;
        pairs.Add(field, text);
        if (lower)
            pairs.Add(FieldId::ActualWork, text);
        pairs.Percent(FieldId::PercentWorkComplete, PercentOf(Amount(newAW), Amount(w), false));
        pairs.Duration(FieldId::RemainingWork, WithUnitOf(Amount(w) - Amount(newAW), w));
        return;
    }
    case FieldId::Cost:
    case FieldId::FixedCost:
    case FieldId::ActualCost:
    case FieldId::RemainingCost:
        CalcCostFields(field, text, pairs);
        return;
    case FieldId::Start:
    case FieldId::Finish:
    case FieldId::ConstraintType:
    case FieldId::ConstraintDate:
        CalcConstraintFields(field, text, pairs);
        return;
    case FieldId::Predecessors:
    case FieldId::UniqueIdPredecessors: {
        const int type = task->GetListValue(FieldId::ConstraintType);
        if (type == kAsSoonAsPossible || type == kAsLateAsPossible || HasPredecessorInChart())
            return;
        pairs.Add(field, text);
        pairs.Add(FieldId::ConstraintDate, QString());
        pairs.ConstraintType(m_settings.ScheduleFromStart() ? kAsSoonAsPossible : kAsLateAsPossible);
        return;
    }
    case FieldId::Hyperlink:
    case FieldId::HyperlinkAddress:
    case FieldId::HyperlinkSubAddress:
    case FieldId::HyperlinkHref:
        CalcHyperlinkFields(field, text, pairs);
        return;
    default:
        return;
    }
}

bool CProjectData::HasPredecessorInChart() const
{
    for (int index : m_links.IndicesToSuccessor(GetTaskUID(m_currentTask)))
        if (IsInChart(m_links.At(index).predecessor))
            return true;
    return false;
}

void CProjectData::CalcActualDateFields(int field, const QString& text, CFieldEditPairs& pairs) const
{
    const CTaskFieldValues* task = GetCurrentTask();
    const int D = static_cast<int>(task->GetDuration(FieldId::Duration));
    const int percent = task->GetPercent(FieldId::PercentComplete);
    const bool empty = text.trimmed().isEmpty();
    COleDateTime date;
    if (!empty && !(m_dateFormat.ParseDateTime(text, date, GetDefaultTimeForField(field)) && date.IsValid()))
        return;
    if (field == FieldId::ActualFinish) {
        if (empty) {
            pairs.Add(field, QString());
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
        int duration = WithUnitOf(0, D);
        if (!actualStart.IsValid() || actualStart >= date)
            actualStart = date;
        else
            duration = m_calendar.GetDuration(actualStart, date, DurationUnit::Days);
        pairs.Date(FieldId::ActualStart, actualStart);
        pairs.Duration(FieldId::Duration, duration);
        pairs.Duration(FieldId::ActualDuration, duration);
        pairs.Duration(FieldId::RemainingDuration, WithUnitOf(0, D));
        return;
    }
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
    const int A = static_cast<int>(task->GetDuration(FieldId::ActualDuration));
    COleDateTime actualFinish = m_calendar.AddDuration(date, A);
    m_calendar.SnapBackToWorkingFinish(actualFinish, A);
    pairs.Add(field, text);
    pairs.Date(FieldId::ActualFinish, actualFinish);
}

void CProjectData::CalcCostFields(int field, const QString& text, CFieldEditPairs& pairs) const
{
    const CTaskFieldValues* task = GetCurrentTask();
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
        if (fixed.m_cur < value.m_cur) {
            pairs.Add(FieldId::FixedCost, text);
            remainingIfChanged(COleCurrency());
        } else {
            remainingIfChanged(fixed - value);
        }
        return;
    }
    const COleCurrency total = actual + value;
    if (!(total == fixed))
        pairs.Money(FieldId::FixedCost, total);
}

void CProjectData::CalcConstraintFields(int field, const QString& text, CFieldEditPairs& pairs) const
{
    const CTaskFieldValues* task = GetCurrentTask();
    const bool fromStart = m_settings.ScheduleFromStart();
    const int type = task->GetListValue(FieldId::ConstraintType);
    if (field == FieldId::Start || field == FieldId::Finish) {
        const bool isStart = field == FieldId::Start;
        const int newType = isStart ? (fromStart ? kStartNoEarlier : kStartNoLater)
                                    : (fromStart ? kFinishNoEarlier : kFinishNoLater);
        COleDateTime date;
        const bool valid =
            m_dateFormat.ParseDateTime(text, date, GetDefaultTimeForField(field)) && date.IsValid();
        const bool otherEnd =
            isStart ? (type == kMustFinishOn || type == kFinishNoEarlier || type == kFinishNoLater)
                    : (type == kMustStartOn || type == kStartNoEarlier || type == kStartNoLater);
        if (valid && otherEnd) {
            const int D = static_cast<int>(task->GetDuration(FieldId::Duration));
            const COleDateTime first = isStart ? date : task->GetDateRef(FieldId::Start);
            const COleDateTime second = isStart ? task->GetDateRef(FieldId::Finish) : date;
            const CPackedDuration form = CPackedDuration::FromPacked(D);
            int minutes = 0;
            if (DurationUnit::IsElapsed(form.Unit()))
                minutes =
                    static_cast<int>(std::lround((second.ToLinearDays() - first.ToLinearDays()) * 1440.0));
            else
                minutes = Amount(m_calendar.GetDuration(first, second, DurationUnit::Days));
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
        if (newType != kAsSoonAsPossible && newType != kAsLateAsPossible) {
            date = task->GetDateRef(FieldId::ConstraintDate);
            if (!date.IsValid()) {
                const bool startType =
                    newType == kMustStartOn || newType == kStartNoEarlier || newType == kStartNoLater;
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
        pairs.ConstraintType(fromStart ? kAsSoonAsPossible : kAsLateAsPossible);
        return;
    }
    int newType = type;
    if (newType == kAsSoonAsPossible || newType == kAsLateAsPossible)
        newType = fromStart ? kStartNoEarlier : kFinishNoLater;
    COleDateTime date;
    const bool valid =
        m_dateFormat.ParseDateTime(text, date, GetDefaultTimeForConstraint(newType)) && date.IsValid();
    pairs.Date(FieldId::ConstraintDate, valid ? date : COleDateTime());
    pairs.ConstraintType(newType);
}

void CProjectData::CalcHyperlinkFields(int field, const QString& text, CFieldEditPairs& pairs) const
{
    const CTaskFieldValues* task = GetCurrentTask();
    const QString storedName = task->GetText(FieldId::Hyperlink);
    const QString storedAddress = task->GetText(FieldId::HyperlinkAddress);
    const QString storedSub = task->GetText(FieldId::HyperlinkSubAddress);
    const QString storedHref = task->GetText(FieldId::HyperlinkHref);
    QString name = storedName, address = storedAddress, sub = storedSub, href = storedHref;
    const auto split = [&](const QString& whole) {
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
    if (name.isEmpty())
        name = href;
    if (name != storedName)
        pairs.Add(FieldId::Hyperlink, name);
    if (address != storedAddress)
        pairs.Add(FieldId::HyperlinkAddress, address);
    if (sub != storedSub)
        pairs.Add(FieldId::HyperlinkSubAddress, sub);
    if (href != storedHref)
        pairs.Add(FieldId::HyperlinkHref, href);
}
