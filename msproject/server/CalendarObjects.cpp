#include "msproject/server/CalendarObjects.h"

#include "msproject/fields/MemberIds.h"
#include "msproject/server/MemberTable.h"
#include "msproject/server/Plan.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <iterator>

namespace {

constexpr int kShiftCount = 3;
// The working flag's place among a day object's members, before its shifts.
constexpr int kWorkingFlag = 0;

// The newer id of a legacy member among the members an object answers; -1
// for none of them.
DispId NewerMember(DispId legacy, std::initializer_list<SMemberPair> members)
{
    for (const SMemberPair& pair : members) {
        if (pair.legacy == legacy)
            return pair.newer;
    }
    return -1;
}

const std::pair<const char*, const char*> kStandardShifts[] = {{"08:00:00", "12:00:00"},
                                                               {"13:00:00", "17:00:00"}};

// The plan's own calendar: the one the project names, else the first base
// calendar; made as the standard calendar when the plan has none.
CPlanElement& PlanCalendar(CPlan& plan)
{
    CPlanElement& calendars = plan.Root().EnsureChild(u"Calendars");
    const QString uid = plan.ProjectText(u"CalendarUID");
    for (CPlanElement* calendar : calendars.ChildrenNamed(u"Calendar")) {
        if (!uid.isEmpty() && calendar->ChildText(u"UID") == uid)
            return *calendar;
    }
    for (CPlanElement* calendar : calendars.ChildrenNamed(u"Calendar")) {
        if (PlanText::ParseFlag(calendar->ChildText(u"IsBaseCalendar")))
            return *calendar;
    }
    CPlanElement& calendar = calendars.AppendChild(QStringLiteral("Calendar"));
    calendar.AppendChild(QStringLiteral("UID")).SetText(uid.isEmpty() ? QStringLiteral("1") : uid);
    calendar.AppendChild(QStringLiteral("Name")).SetText(QStringLiteral("Standard"));
    calendar.AppendChild(QStringLiteral("IsBaseCalendar")).SetText(QStringLiteral("1"));
    return calendar;
}

void SetStandardTimes(CPlanElement& day, bool working)
{
    day.SetChildText(u"DayWorking", working ? QStringLiteral("1") : QStringLiteral("0"));
    if (const CPlanElement* times = day.Child(u"WorkingTimes"))
        day.RemoveChild(times);
    if (!working)
        return;
    CPlanElement& times = day.AppendChild(QStringLiteral("WorkingTimes"));
    for (const auto& [from, to] : kStandardShifts) {
        CPlanElement& time = times.AppendChild(QStringLiteral("WorkingTime"));
        time.AppendChild(QStringLiteral("FromTime")).SetText(QString::fromLatin1(from));
        time.AppendChild(QStringLiteral("ToTime")).SetText(QString::fromLatin1(to));
    }
}

CPlanElement* FindWeekDay(CPlanElement& calendar, int dayType)
{
    CPlanElement& weekDays = calendar.EnsureChild(u"WeekDays");
    for (CPlanElement* day : weekDays.ChildrenNamed(u"WeekDay")) {
        if (PlanText::ParseInt(day->ChildText(u"DayType"), -1) == dayType)
            return day;
    }
    return nullptr;
}

CPlanElement& EnsureWeekDay(CPlanElement& calendar, int dayType)
{
    if (CPlanElement* day = FindWeekDay(calendar, dayType))
        return *day;
    CPlanElement& day = calendar.EnsureChild(u"WeekDays").AppendChild(QStringLiteral("WeekDay"));
    day.AppendChild(QStringLiteral("DayType")).SetText(QString::number(dayType));
    SetStandardTimes(day, dayType != 1 && dayType != 7);
    return day;
}

// Whether an exception's period holds a date.
bool PeriodHolds(const CPlanElement& exception, const COleDateTime& day)
{
    const CPlanElement* period = exception.Child(u"TimePeriod");
    if (!period)
        return false;
    const COleDateTime from = PlanText::ParseDate(period->ChildText(u"FromDate"));
    const COleDateTime to = PlanText::ParseDate(period->ChildText(u"ToDate"));
    return from.IsValid() && to.IsValid() && !(AddDays(day, 1) <= from) && !(to < day);
}

// The exception of a date: a weekday of type 0 whose period holds it, or
// an entry of the calendar's list of exceptions (the schema's newer form,
// whose entries carry the same working flag and times).
CPlanElement* FindException(CPlanElement& calendar, const COleDateTime& date)
{
    CPlanElement& weekDays = calendar.EnsureChild(u"WeekDays");
    const COleDateTime day(date.GetYear(), date.GetMonth(), date.GetDay());
    for (CPlanElement* entry : weekDays.ChildrenNamed(u"WeekDay")) {
        if (PlanText::ParseInt(entry->ChildText(u"DayType"), -1) == 0 && PeriodHolds(*entry, day))
            return entry;
    }
    if (CPlanElement* exceptions = calendar.Child(u"Exceptions")) {
        for (CPlanElement* entry : exceptions->ChildrenNamed(u"Exception")) {
            if (PeriodHolds(*entry, day))
                return entry;
        }
    }
    return nullptr;
}

COleDateTime TimeOf(const QString& text)
{
    if (text.startsWith(QLatin1String("24:00")))
        return COleDateTime(1.0);
    return PlanText::ParseDate(QStringLiteral("1899-12-30T") + text);
}

QString TimeText(const COleDateTime& time)
{
    COleDateTime::Parts p;
    if (!time.GetParts(p))
        return {};
    // The end of a day is the next midnight.
    if (time.m_dt >= 1.0 && p.hour == 0 && p.minute == 0)
        return QStringLiteral("24:00:00");
    return QString::asprintf("%02d:%02d:%02d", p.hour, p.minute, p.second);
}

// Where a day object's values live: a weekday (1 Sunday to 7 Saturday) or
// the exception of one date, made from the date's weekday when first written.
struct SDayRef
{
    std::shared_ptr<CPlan> plan;
    int dayType = 0;
    COleDateTime date;

    CPlanElement* Read() const
    {
        CPlanElement& calendar = PlanCalendar(*plan);
        if (dayType > 0)
            return &EnsureWeekDay(calendar, dayType);
        if (CPlanElement* exception = FindException(calendar, date))
            return exception;
        return &EnsureWeekDay(calendar, date.GetDayOfWeek());
    }

    CPlanElement& Write() const
    {
        CPlanElement& calendar = PlanCalendar(*plan);
        if (dayType > 0)
            return EnsureWeekDay(calendar, dayType);
        if (CPlanElement* exception = FindException(calendar, date))
            return *exception;
        const std::unique_ptr<CPlanElement> copy = EnsureWeekDay(calendar, date.GetDayOfWeek()).Clone();
        CPlanElement& exception = calendar.EnsureChild(u"WeekDays").AppendChild(QStringLiteral("WeekDay"));
        exception.AppendChild(QStringLiteral("DayType")).SetText(QStringLiteral("0"));
        exception.AppendChild(QStringLiteral("DayWorking")).SetText(copy->ChildText(u"DayWorking"));
        const COleDateTime day(date.GetYear(), date.GetMonth(), date.GetDay());
        CPlanElement& period = exception.AppendChild(QStringLiteral("TimePeriod"));
        period.AppendChild(QStringLiteral("FromDate")).SetText(PlanText::FormatDate(day));
        period.AppendChild(QStringLiteral("ToDate"))
            .SetText(PlanText::FormatDate(AddDays(day, 1.0 - 1.0 / 1440)));
        if (const CPlanElement* times = copy->Child(u"WorkingTimes")) {
            CPlanElement& target = exception.AppendChild(QStringLiteral("WorkingTimes"));
            for (const auto& time : times->Children()) {
                CPlanElement& t = target.AppendChild(time->Name());
                t.AppendChild(QStringLiteral("FromTime")).SetText(time->ChildText(u"FromTime"));
                t.AppendChild(QStringLiteral("ToTime")).SetText(time->ChildText(u"ToTime"));
            }
        }
        return exception;
    }
};

class CShiftObject : public IDispatchObject
{
public:
    CShiftObject(SDayRef day, int shift, bool legacy)
        : m_day(std::move(day)), m_shift(shift), m_legacy(legacy)
    {
    }

    SDispResult Invoke(DispId member, InvokeKind kind, std::span<const CVariant> args,
                       CVariant& result) override
    {
        const CDispArgs in(args);
        if (m_legacy)
            member = NewerMember(member, {ShiftMember::Start, ShiftMember::Finish, ShiftMember::Reset});
        if (member == ShiftMember::Reset.newer) {
            if (kind != InvokeKind::Method)
                return SDispResult::Fail(DispStatus::WrongKind);
            CPlanElement& day = m_day.Write();
            if (CPlanElement* time = Shift(day, false))
                day.Child(u"WorkingTimes")->RemoveChild(time);
            m_day.plan->SetDirty();
            return {};
        }
        if (member != ShiftMember::Start.newer && member != ShiftMember::Finish.newer)
            return SDispResult::Fail(DispStatus::UnknownMember);
        const QString element =
            member == ShiftMember::Start.newer ? QStringLiteral("FromTime") : QStringLiteral("ToTime");
        if (kind == InvokeKind::PropertyGet) {
            const CPlanElement* time = Shift(*m_day.Read(), false);
            const COleDateTime value = time ? TimeOf(time->ChildText(element)) : COleDateTime();
            result = value.IsValid() ? CVariant::FromDate(value) : CVariant::FromText(QString());
            return {};
        }
        if (kind != InvokeKind::PropertyPut)
            return SDispResult::Fail(DispStatus::WrongKind);
        if (const SDispResult r = in.Require(1, 1); !r.Ok())
            return r;
        COleDateTime value;
        if (const SDispResult r = in.GetDate(0, value); !r.Ok())
            return r;
        // Only the time of day counts; a whole day is the day's end.
        const double fraction = value.m_dt - std::floor(value.m_dt);
        CPlanElement* time = Shift(m_day.Write(), true);
        time->SetChildText(
            element,
            TimeText(COleDateTime(
                fraction == 0 && value.m_dt >= 1 && member == ShiftMember::Finish.newer ? 1.0 : fraction)));
        m_day.plan->SetDirty();
        return {};
    }

private:
    CPlanElement* Shift(CPlanElement& day, bool create) const
    {
        CPlanElement* times = create ? &day.EnsureChild(u"WorkingTimes") : day.Child(u"WorkingTimes");
        if (!times)
            return nullptr;
        std::vector<CPlanElement*> list = times->ChildrenNamed(u"WorkingTime");
        while (create && static_cast<int>(list.size()) < m_shift)
            list.push_back(&times->AppendChild(QStringLiteral("WorkingTime")));
        return m_shift <= static_cast<int>(list.size()) ? list[static_cast<size_t>(m_shift - 1)] : nullptr;
    }

    SDayRef m_day;
    int m_shift;
    bool m_legacy;
};

class CDayObject : public IDispatchObject
{
public:
    CDayObject(SDayRef day, bool legacy) : m_day(std::move(day)), m_legacy(legacy) {}

    SDispResult Invoke(DispId member, InvokeKind kind, std::span<const CVariant> args,
                       CVariant& result) override
    {
        const CDispArgs in(args);
        if (m_legacy)
            member = NewerMember(member);
        for (int shift = 1; shift <= kShiftCount; ++shift) {
            if (member != DayMember::Newer[shift])
                continue;
            if (kind != InvokeKind::PropertyGet)
                return SDispResult::Fail(DispStatus::WrongKind);
            result = CVariant::FromDispatch(std::make_shared<CShiftObject>(m_day, shift, m_legacy));
            return {};
        }
        if (member != DayMember::Newer[kWorkingFlag])
            return SDispResult::Fail(DispStatus::UnknownMember);
        if (kind == InvokeKind::PropertyGet) {
            result = CVariant::FromBool(PlanText::ParseFlag(m_day.Read()->ChildText(u"DayWorking")));
            return {};
        }
        if (kind != InvokeKind::PropertyPut)
            return SDispResult::Fail(DispStatus::WrongKind);
        if (const SDispResult r = in.Require(1, 1); !r.Ok())
            return r;
        bool working = false;
        if (const SDispResult r = in.GetBool(0, working); !r.Ok())
            return r;
        CPlanElement& day = m_day.Write();
        day.SetChildText(u"DayWorking", working ? QStringLiteral("1") : QStringLiteral("0"));
        if (!working) {
            if (const CPlanElement* times = day.Child(u"WorkingTimes"))
                day.RemoveChild(times);
        }
        m_day.plan->SetDirty();
        return {};
    }

private:
    // Microsoft Project 4 numbers a weekday's members and a period's apart.
    DispId NewerMember(DispId member) const
    {
        const auto& legacy = m_day.dayType > 0 ? DayMember::LegacyWeekday : DayMember::LegacyPeriod;
        const auto it = std::find(std::begin(legacy), std::end(legacy), member);
        return it == std::end(legacy) ? -1 : DayMember::Newer[it - std::begin(legacy)];
    }

    SDayRef m_day;
    bool m_legacy;
};

class CWeekDaysObject : public IDispatchObject
{
public:
    CWeekDaysObject(std::shared_ptr<CPlan> plan, bool legacy) : m_plan(std::move(plan)), m_legacy(legacy) {}

    SDispResult Invoke(DispId member, InvokeKind kind, std::span<const CVariant> args,
                       CVariant& result) override
    {
        const CDispArgs in(args);
        if (member == CollectionMember::Count && kind == InvokeKind::PropertyGet) {
            result = CVariant::FromI2(7);
            return {};
        }
        if (member != CollectionMember::Item)
            return SDispResult::Fail(DispStatus::UnknownMember);
        if (kind != InvokeKind::PropertyGet)
            return SDispResult::Fail(DispStatus::WrongKind);
        if (const SDispResult r = in.Require(1, 1); !r.Ok())
            return r;
        qint32 day = 0;
        if (const SDispResult r = in.GetInt(0, day); !r.Ok())
            return r;
        if (day < 1 || day > 7)
            return SDispResult{DispStatus::BadIndex, QStringLiteral("There is no weekday %1.").arg(day)};
        result = CVariant::FromDispatch(std::make_shared<CDayObject>(SDayRef{m_plan, day, {}}, m_legacy));
        return {};
    }

private:
    std::shared_ptr<CPlan> m_plan;
    bool m_legacy;
};

class CCalendarObject : public IDispatchObject
{
public:
    CCalendarObject(std::shared_ptr<CPlan> plan, bool legacy) : m_plan(std::move(plan)), m_legacy(legacy) {}

    SDispResult Invoke(DispId member, InvokeKind kind, std::span<const CVariant> args,
                       CVariant& result) override
    {
        const CDispArgs in(args);
        if (m_legacy) {
            // Microsoft Project 4 takes the period's date only as text.
            if (member == CalendarMember::Period.legacy && !args.empty() &&
                args[0].Type() != VariantType::Text)
                return SDispResult::Fail(DispStatus::TypeMismatch);
            member = NewerMember(member,
                                 {CalendarMember::Reset, CalendarMember::Weekdays, CalendarMember::Period});
            if (member < 0)
                return SDispResult::Fail(DispStatus::UnknownMember);
        }
        return AnswerMember<CCalendarObject>(kMembers, *this, member, kind, in, result)
            .value_or(SDispResult::Fail(DispStatus::UnknownMember));
    }

private:
    static const SMemberEntry<CCalendarObject> kMembers[3];

    std::shared_ptr<CPlan> m_plan;
    bool m_legacy;
};

const SMemberEntry<CCalendarObject> CCalendarObject::kMembers[3] = {
    // Back to the standard week without exceptions.
    {CalendarMember::Reset.newer, MemberCalls::Method,
     [](CCalendarObject& c, InvokeKind, const CDispArgs&, CVariant&) {
         CPlanElement& calendar = PlanCalendar(*c.m_plan);
         for (const char16_t* list : {u"WeekDays", u"Exceptions"}) {
             if (const CPlanElement* days = calendar.Child(list))
                 calendar.RemoveChild(days);
         }
         for (int day = 1; day <= 7; ++day)
             EnsureWeekDay(calendar, day);
         c.m_plan->SetDirty();
         return SDispResult();
     }},
    {CalendarMember::Weekdays.newer, MemberCalls::Get,
     [](CCalendarObject& c, InvokeKind, const CDispArgs&, CVariant& result) {
         result = CVariant::FromDispatch(std::make_shared<CWeekDaysObject>(c.m_plan, c.m_legacy));
         return SDispResult();
     }},
    {CalendarMember::Period.newer, MemberCalls::GetOrMethod,
     [](CCalendarObject& c, InvokeKind, const CDispArgs& in, CVariant& result) {
         if (const SDispResult r = in.Require(1, 2); !r.Ok())
             return r;
         COleDateTime date;
         if (const SDispResult r = in.GetDate(0, date); !r.Ok())
             return r;
         if (!date.IsValid())
             return SDispResult::Fail(DispStatus::TypeMismatch);
         result =
             CVariant::FromDispatch(std::make_shared<CDayObject>(SDayRef{c.m_plan, 0, date}, c.m_legacy));
         return SDispResult();
     }},
};

} // namespace

DispatchPtr MakeCalendarObject(std::shared_ptr<CPlan> plan, bool legacy)
{
    return std::make_shared<CCalendarObject>(std::move(plan), legacy);
}
