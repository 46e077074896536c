/*
 * Answers automation calls on a plan's calendars by reading and editing the plan's element tree. A
 * caller starts from a calendar object or the collection of base calendars and goes down to a
 * weekday or a dated period, then to its working flag and its shifts. These objects share the plan
 * and remember only which calendar and day they stand for, so the elements are looked up anew on
 * each call. Reads go through SDayRef::Read, which may answer with an element of the base
 * calendar. Changes go through SDayRef::Write, which first gives the calendar an entry of its own,
 * and then mark the plan dirty. Objects made for the legacy numbering translate a member id to its
 * newer one before they act on it.
 */
#include "msproject/server/CalendarObjects.h"

#include "msproject/fields/MemberIds.h"
#include "msproject/server/MemberTable.h"
#include "msproject/server/Plan.h"
#include "msproject/server/PlanCalendars.h"
#include "msproject/server/PlanExceptions.h"

#include <QDate>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <iterator>
#include <optional>
#include <utility>
#include <vector>

namespace {

// Shifts are numbered from 1 to this count, and a shift's number is also its index in
// DayMember::Newer, since index 0 is the working flag.
constexpr int kShiftCount = 3;
// The working flag's place among a day object's members, before its shifts.
constexpr int kWorkingFlag = 0;

// The newer id of a legacy member among the members an object answers; -1
// for none of them.
DispId NewerMember(DispId legacy, std::initializer_list<SMemberPair> members)
{
    // A linear search is enough for the two or three pairs a caller passes. A newer id handed in
    // here is not recognised unless it equals a legacy one, so a legacy object does not answer to
    // the newer numbering.
    for (const SMemberPair& pair : members) {
        if (pair.legacy == legacy)
            return pair.newer;
    }
    // CCalendarObject tests for this negative value before it looks in its member table.
    return -1;
}

// From and to times of a standard working day: four hours before and four after a one-hour break,
// eight in all.
const std::pair<const char*, const char*> kStandardShifts[] = {{"08:00:00", "12:00:00"},
                                                               {"13:00:00", "17:00:00"}};

// The plan's own calendar: the one the project names, else the first base
// calendar; made as the standard calendar when the plan has none.
CPlanElement& PlanCalendar(CPlan& plan)
{
    // An existing calendar is returned as it is; only a plan without one is changed below.
    if (CPlanElement* own = PlanProjectCalendar(plan))
        return *own;
    // The new calendar takes the unique id the project already names, so that the reference
    // resolves from then on; a project that names none gets a calendar with id 1.
    const QString uid = plan.ProjectText(u"CalendarUID");
    // No weekdays are added here. They are made one at a time when SDayRef::WeekDay or
    // EnsureWeekDay first needs them.
    CPlanElement& calendar = plan.Root().EnsureChild(u"Calendars").AppendChild(QStringLiteral("Calendar"));
    calendar.AppendChild(QStringLiteral("UID")).SetText(uid.isEmpty() ? QStringLiteral("1") : uid);
    calendar.AppendChild(QStringLiteral("Name")).SetText(QStringLiteral("Standard"));
    calendar.AppendChild(QStringLiteral("IsBaseCalendar")).SetText(QStringLiteral("1"));
    return calendar;
}

// Sets a day to the standard week's flag and times, replacing whatever times it had. A day that is
// not working ends up without a WorkingTimes element, the same form CDayObject leaves when its
// flag is set to false.
void SetStandardTimes(CPlanElement& day, bool working)
{
    day.SetChildText(u"DayWorking", working ? QStringLiteral("1") : QStringLiteral("0"));
    // The old times go first, because the new element is appended and the day would otherwise hold
    // two lists.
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

// Finds the calendar's own entry for a weekday without looking at a base calendar; null when the
// calendar has no weekday list or no such entry. With duplicates the first one counts, unlike
// exceptions, where the last does.
CPlanElement* FindWeekDay(const CPlanElement& calendar, int dayType)
{
    const CPlanElement* weekDays = calendar.Child(u"WeekDays");
    if (!weekDays)
        return nullptr;
    for (CPlanElement* day : weekDays->ChildrenNamed(u"WeekDay")) {
        // A missing or unreadable type becomes -1, not 0, because 0 marks a dated exception in the
        // same list.
        if (PlanText::ParseInt(day->ChildText(u"DayType"), -1) == dayType)
            return day;
    }
    return nullptr;
}

// Returns the calendar's own weekday, adding it when absent. An existing entry keeps its times, so
// the standard ones apply only to a new entry.
CPlanElement& EnsureWeekDay(CPlanElement& calendar, int dayType)
{
    if (CPlanElement* day = FindWeekDay(calendar, dayType))
        return *day;
    CPlanElement& day = calendar.EnsureChild(u"WeekDays").AppendChild(QStringLiteral("WeekDay"));
    day.AppendChild(QStringLiteral("DayType")).SetText(QString::number(dayType));
    // Types 1 and 7, Sunday and Saturday, start as days off; 2 to 6 get the two standard shifts.
    SetStandardTimes(day, dayType != 1 && dayType != 7);
    return day;
}

// Drops the time of day, so that 5 March 14:30 is looked up as the whole of 5 March.
QDate DayOf(const COleDateTime& date)
{
    return QDate(date.GetYear(), date.GetMonth(), date.GetDay());
}

// The exception of a date: the last entry that covers it, of the weekdays
// of type 0 and then of the calendar's list of exceptions (the schema's
// newer form, whose entries carry the same working flag and times), as the
// plan's calculation applies them.
CPlanElement* FindException(const CPlanElement& calendar, const COleDateTime& date, int weekStartDay)
{
    // Neither loop stops at a match, so a later entry replaces an earlier one. If a type 0 weekday
    // entry covers 1 to 5 March and an entry under Exceptions covers 3 March, the second is the
    // answer for 3 March and the first for the other four days.
    const QDate day = DayOf(date);
    CPlanElement* found = nullptr;
    if (const CPlanElement* weekDays = calendar.Child(u"WeekDays")) {
        for (CPlanElement* entry : weekDays->ChildrenNamed(u"WeekDay")) {
            if (PlanText::ParseInt(entry->ChildText(u"DayType"), -1) == 0 &&
                PlanExceptions::Covers(*entry, weekStartDay, day))
                found = entry;
        }
    }
    if (const CPlanElement* exceptions = calendar.Child(u"Exceptions")) {
        for (CPlanElement* entry : exceptions->ChildrenNamed(u"Exception")) {
            if (PlanExceptions::Covers(*entry, weekStartDay, day))
                found = entry;
        }
    }
    return found;
}

// Makes the exception cover exactly one day, overwriting a period it already has.
void SetDayPeriod(CPlanElement& exception, QDate day)
{
    const COleDateTime first(day.year(), day.month(), day.day());
    CPlanElement& period = exception.EnsureChild(u"TimePeriod");
    period.SetChildText(u"FromDate", PlanText::FormatDate(first));
    // A day has 1440 minutes, so the period ends at 23:59 of the same day and does not touch the
    // next one.
    period.SetChildText(u"ToDate", PlanText::FormatDate(AddDays(first, 1.0 - 1.0 / 1440)));
}

// A recurring exception of which one day changes becomes one exception per
// day it recurs on, with its name and times, so that the other days stay
// as they were.
void SplitRecurrence(CPlanElement& exceptions, const CPlanElement& recurring, int weekStartDay)
{
    // The position is worked out before anything is inserted, while the recurring entry's index is
    // still the one to insert at.
    const auto& children = exceptions.Children();
    size_t at = static_cast<size_t>(
        std::find_if(children.begin(), children.end(), [&](const auto& c) { return c.get() == &recurring; }) -
        children.begin());
    // Each insertion pushes the recurring entry one place back, so the single days end up in date
    // order where it stood. Their place matters because FindException lets the last covering entry
    // win: appended at the end, they would override exceptions that used to override them.
    PlanExceptions::ForEachDay(recurring, weekStartDay, [&](QDate day) {
        CPlanElement& single = exceptions.InsertChild(at++, QStringLiteral("Exception"));
        SetDayPeriod(single, day);
        // Only what the recurring entry has is copied, so an absent name or flag does not turn
        // into an empty element.
        for (const char16_t* name : {u"Name", u"DayWorking"}) {
            if (recurring.HasChild(name))
                single.SetChildText(name, recurring.ChildText(name));
        }
        // Every day gets its own clone of the times, so that a later change to one day's shifts
        // leaves the others alone.
        if (const CPlanElement* times = recurring.Child(u"WorkingTimes"))
            single.InsertChild(single.Children().size(), times->Clone());
        return true;
    });
    // Removed last, because its days, name and times are read throughout the walk. The reference
    // the caller passed is dead after this.
    exceptions.RemoveChild(&recurring);
}

// Turns a time of the plan into a fraction of a day: 12:00:00 becomes 0.5. The text 24:00 is
// caught first, since it means the end of the day, 1.0, and not an hour of the clock.
COleDateTime TimeOf(const QString& text)
{
    if (text.startsWith(QLatin1String("24:00")))
        return COleDateTime(1.0);
    // 30 December 1899 is day zero of automation dates, so the parsed value is the time of day
    // alone.
    return PlanText::ParseDate(QStringLiteral("1899-12-30T") + text);
}

// The reverse of TimeOf: 0.5 gives 12:00:00, 0.0 gives 00:00:00 and 1.0 gives 24:00:00. A value
// that cannot be split into its parts gives an empty text.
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
// the exception of one date, made from the date's weekday when first written,
// in the project's calendar or the calendar of a unique id. A derived
// calendar reads what it does not change from its base calendar: its own
// exceptions, the base's, its own weekdays, the base's.
struct SDayRef
{
    // Shared, so the plan outlives the objects that refer to it. No element pointer is kept beside
    // it, because a write through another object may remove or replace elements between two calls.
    std::shared_ptr<CPlan> plan;
    // Above 0 it names a weekday and the date is not used; 0 means the day is the one given by
    // date.
    int dayType = 0;
    COleDateTime date;
    QString calendarUid; // empty: the project's calendar

    // A unique id that leads to no calendar falls back to the plan's own calendar, which is made
    // if need be, so there is always a calendar to return.
    CPlanElement& Calendar() const
    {
        CPlanElement* own = PlanCalendarOfUid(*plan, calendarUid);
        return own ? *own : PlanCalendar(*plan);
    }

    // The weekday as it reads: the calendar's own, else its base's, else
    // made as the standard week's in the calendar.
    CPlanElement& WeekDay(CPlanElement& calendar, int type) const
    {
        // The order keeps inheritance intact: the standard day is added only when neither calendar
        // has one, since an entry in the derived calendar would hide the base's from then on.
        if (CPlanElement* day = FindWeekDay(calendar, type))
            return *day;
        if (const CPlanElement* base = PlanBaseCalendar(*plan, calendar))
            if (CPlanElement* day = FindWeekDay(*base, type))
                return *day;
        return EnsureWeekDay(calendar, type);
    }

    // Finds the element the day's values come from; never null. It may belong to the base
    // calendar, so callers must not change it and must go through Write instead.
    CPlanElement* Read() const
    {
        CPlanElement& calendar = Calendar();
        // A weekday object shows the plain week and pays no attention to exceptions, which belong
        // to dates.
        if (dayType > 0)
            return &WeekDay(calendar, dayType);
        if (CPlanElement* exception = FindException(calendar, date, plan->WeekStartDay()))
            return exception;
        // Tried before the calendar's own weekday, so a holiday in the base calendar also applies
        // to a derived calendar that redefines that weekday.
        if (const CPlanElement* base = PlanBaseCalendar(*plan, calendar))
            if (CPlanElement* exception = FindException(*base, date, plan->WeekStartDay()))
                return exception;
        // The day of the week counts from 1 for Sunday, the same as DayType: 5 March 2024, a
        // Tuesday, gives 3.
        return &WeekDay(calendar, date.GetDayOfWeek());
    }

    // Returns an element of this calendar that can be changed without touching the base calendar
    // or other days, creating it if needed. It may alter the plan even if the caller then changes
    // nothing, so the callers that put a value compare it with Read first. Marking the plan dirty
    // is left to the caller.
    CPlanElement& Write() const
    {
        CPlanElement& calendar = Calendar();
        if (dayType > 0) {
            // A derived calendar's weekday becomes its own, from the base's.
            if (FindWeekDay(calendar, dayType) == nullptr)
                if (const CPlanElement* base = PlanBaseCalendar(*plan, calendar))
                    if (const CPlanElement* day = FindWeekDay(*base, dayType)) {
                        // The whole entry is cloned, so the day keeps the base's flag and times
                        // until the caller changes them. EnsureWeekDay below then finds this copy
                        // and does not make a standard day.
                        CPlanElement& weekDays = calendar.EnsureChild(u"WeekDays");
                        weekDays.InsertChild(weekDays.Children().size(), day->Clone());
                    }
            return EnsureWeekDay(calendar, dayType);
        }
        const int weekStartDay = plan->WeekStartDay();
        // Only the calendar's own exceptions are searched. One that comes from the base calendar
        // is not found here and is copied further down, which leaves the base as it is.
        CPlanElement* exception = FindException(calendar, date, weekStartDay);
        if (exception && PlanExceptions::Recurs(*exception)) {
            SplitRecurrence(*calendar.Child(u"Exceptions"), *exception, weekStartDay);
            // The split removed the entry the pointer referred to, so it has to be looked up
            // again; it is now the entry for this one day.
            exception = FindException(calendar, date, weekStartDay);
        }
        if (exception)
            return *exception;
        // What the date reads as now is copied before the new exception exists. Once the new entry
        // has its period, Read would return that entry, still without a flag or times, instead of
        // the day it is to start from.
        const std::unique_ptr<CPlanElement> copy = Read()->Clone();
        // A plan that lists its exceptions in the newer form gets the new
        // one there too.
        CPlanElement* newer = calendar.Child(u"Exceptions");
        // Appended at the end of its list, so it takes precedence over the list's earlier entries.
        CPlanElement& created =
            newer ? newer->AppendChild(QStringLiteral("Exception"))
                  : calendar.EnsureChild(u"WeekDays").AppendChild(QStringLiteral("WeekDay"));
        // Type 0 is what tells a dated exception from a weekday in the WeekDays list; entries
        // under Exceptions need no such mark.
        if (!newer)
            created.SetChildText(u"DayType", QStringLiteral("0"));
        SetDayPeriod(created, DayOf(date));
        // Only the flag and the times are taken over. The source may be a weekday or a base
        // calendar's exception, whose type, name and period must not come along.
        created.SetChildText(u"DayWorking", copy->ChildText(u"DayWorking"));
        if (const CPlanElement* times = copy->Child(u"WorkingTimes"))
            created.InsertChild(created.Children().size(), times->Clone());
        return created;
    }
};

// One shift of a day, from its start to its finish, with a reset that removes it. The shift is
// known by its number only, so the object can stand for a shift the day does not have yet.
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
            // A shift that was found proves the day has a WorkingTimes element. The shifts after
            // the removed one move up: with 8 to 12 and 13 to 17, resetting shift 1 leaves 13 to
            // 17 as shift 1.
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
            // A time that is not valid is answered as an empty text and not as a failure.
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
        // A finish of 1.0 is written as 24:00:00 and a start of 1.0 as 00:00:00. With a date in
        // front, 45000.5 gives 12:00:00 for either.
        const QString text = TimeText(COleDateTime(
            fraction == 0 && value.m_dt >= 1 && member == ShiftMember::Finish.newer ? 1.0 : fraction));
        // Leaves before Write when the time is already there, so that setting the same value
        // neither creates an exception nor splits a recurring one. The comparison is of texts, in
        // the form TimeText produces.
        if (const CPlanElement* current = Shift(*m_day.Read(), false);
            current && current->ChildText(element) == text)
            return {};
        // With create set, the list is filled up to this shift, so the result is not null.
        Shift(m_day.Write(), true)->SetChildText(element, text);
        m_day.plan->SetDirty();
        return {};
    }

private:
    // Looks up the shift by its place among the day's WorkingTime entries, counted from 1. Without
    // create it changes nothing and answers null for a shift the day lacks.
    CPlanElement* Shift(CPlanElement& day, bool create) const
    {
        CPlanElement* times = create ? &day.EnsureChild(u"WorkingTimes") : day.Child(u"WorkingTimes");
        if (!times)
            return nullptr;
        std::vector<CPlanElement*> list = times->ChildrenNamed(u"WorkingTime");
        // Missing entries are added empty up to the wanted one: writing shift 3 of a day with one
        // shift adds two, and the second stays without times.
        while (create && static_cast<int>(list.size()) < m_shift)
            list.push_back(&times->AppendChild(QStringLiteral("WorkingTime")));
        return m_shift <= static_cast<int>(list.size()) ? list[static_cast<size_t>(m_shift - 1)] : nullptr;
    }

    SDayRef m_day;
    int m_shift;
    bool m_legacy;
};

// A weekday or the day of one date: its working flag and its shifts. Which of the two it is lies
// in the SDayRef alone and matters here only for the legacy numbering.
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
            // The shift's number doubles as the index of its member id, so the order of
            // DayMember::Newer must stay flag first, then shifts 1 to 3.
            if (member != DayMember::Newer[shift])
                continue;
            if (kind != InvokeKind::PropertyGet)
                return SDispResult::Fail(DispStatus::WrongKind);
            // The shift object gets its own copy of the day reference and stays usable after this
            // day object is released.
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
        // Writing what the day has already changes nothing (and splits no
        // recurring exception).
        const CPlanElement& current = *m_day.Read();
        // A day off that still lists times does not count as unchanged, so writing false to it
        // clears them. A working day counts as unchanged whether or not it has times.
        if (PlanText::ParseFlag(current.ChildText(u"DayWorking")) == working &&
            (working || !current.HasChild(u"WorkingTimes")))
            return {};
        CPlanElement& day = m_day.Write();
        // Turning a day on adds no shifts; the caller sets them through the shift objects.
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
        // The legacy tables and DayMember::Newer run in the same order, so the position found in
        // one is the index into the other.
        return it == std::end(legacy) ? -1 : DayMember::Newer[it - std::begin(legacy)];
    }

    SDayRef m_day;
    bool m_legacy;
};

// The seven weekdays of a calendar. The count is fixed and does not depend on which days the plan
// lists, since a missing day is supplied when it is read.
class CWeekDaysObject : public IDispatchObject
{
public:
    CWeekDaysObject(std::shared_ptr<CPlan> plan, bool legacy, QString calendarUid)
        : m_plan(std::move(plan)), m_legacy(legacy), m_calendarUid(std::move(calendarUid))
    {
    }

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
        // The date stays empty, as a day type above 0 makes SDayRef ignore it.
        result = CVariant::FromDispatch(
            std::make_shared<CDayObject>(SDayRef{m_plan, day, {}, m_calendarUid}, m_legacy));
        return {};
    }

private:
    std::shared_ptr<CPlan> m_plan;
    bool m_legacy;
    QString m_calendarUid;
};

// What a collection answers before it looks up an item: Count, and for
// Item the call's kind and its one argument checked. None when the caller
// is to answer Item.
std::optional<SDispResult> AnswerCountOrCheckItem(DispId member, InvokeKind kind, const CDispArgs& in,
                                                  qint32 count, CVariant& result)
{
    if (member == CollectionMember::Count && kind == InvokeKind::PropertyGet) {
        result = CVariant::FromI4(count);
        // A success wrapped in the optional means the call is finished, whereas the empty optional
        // at the end means it passed the checks and the item is still to be found.
        return SDispResult();
    }
    if (member != CollectionMember::Item)
        return SDispResult::Fail(DispStatus::UnknownMember);
    // Item is accepted as a method call too, because an automation client may call a collection's
    // item either way.
    if (kind != InvokeKind::PropertyGet && kind != InvokeKind::Method)
        return SDispResult::Fail(DispStatus::WrongKind);
    if (const SDispResult r = in.Require(1, 1); !r.Ok())
        return r;
    return std::nullopt;
}

// A dated exception as a calendar lists it: the first and the last day it
// covers (a recurring one only the days it recurs on between them).
class CExceptionObject : public IDispatchObject
{
public:
    CExceptionObject(QDate first, QDate last) : m_first(first), m_last(last) {}

    SDispResult Invoke(DispId member, InvokeKind kind, std::span<const CVariant>, CVariant& result) override
    {
        if (member != ExceptionMember::Start && member != ExceptionMember::Finish)
            return SDispResult::Fail(DispStatus::UnknownMember);
        if (kind != InvokeKind::PropertyGet)
            return SDispResult::Fail(DispStatus::WrongKind);
        const QDate day = member == ExceptionMember::Start ? m_first : m_last;
        // Both ends are given as midnight at the start of the day, so the finish names the last
        // day covered and not the moment it ends.
        result = CVariant::FromDate(COleDateTime(day.year(), day.month(), day.day()));
        return {};
    }

private:
    QDate m_first, m_last;
};

// The dated exceptions of a calendar, in the calendar's order, each once.
class CExceptionsObject : public IDispatchObject
{
public:
    // The spans are a snapshot from when the collection was asked for. Exceptions added or removed
    // later do not show until it is fetched again.
    explicit CExceptionsObject(std::vector<std::pair<QDate, QDate>> spans) : m_spans(std::move(spans)) {}

    SDispResult Invoke(DispId member, InvokeKind kind, std::span<const CVariant> args,
                       CVariant& result) override
    {
        const CDispArgs in(args);
        if (const auto answered =
                AnswerCountOrCheckItem(member, kind, in, static_cast<qint32>(m_spans.size()), result))
            return *answered;
        qint32 position = 0;
        if (const SDispResult r = in.GetInt(0, position); !r.Ok())
            return r;
        if (position < 1 || position > static_cast<qint32>(m_spans.size()))
            return SDispResult{DispStatus::BadIndex,
                               QStringLiteral("There is no exception %1.").arg(position)};
        const auto& [first, last] = m_spans[static_cast<size_t>(position - 1)];
        result = CVariant::FromDispatch(std::make_shared<CExceptionObject>(first, last));
        return {};
    }

private:
    std::vector<std::pair<QDate, QDate>> m_spans;
};

// The first and last day of each dated exception of a calendar: the
// weekday entries of type 0, then the list of exceptions. Exceptions that
// cover no day are left out.
void AddExceptionSpans(const CPlanElement& calendar, int weekStartDay,
                       std::vector<std::pair<QDate, QDate>>& spans)
{
    std::vector<const CPlanElement*> entries;
    if (const CPlanElement* weekDays = calendar.Child(u"WeekDays")) {
        for (const CPlanElement* entry : weekDays->ChildrenNamed(u"WeekDay")) {
            // Ordinary weekdays share this list, so only entries of type 0 are taken.
            if (PlanText::ParseInt(entry->ChildText(u"DayType"), -1) == 0)
                entries.push_back(entry);
        }
    }
    if (const CPlanElement* exceptions = calendar.Child(u"Exceptions")) {
        for (const CPlanElement* entry : exceptions->ChildrenNamed(u"Exception"))
            entries.push_back(entry);
    }
    for (const CPlanElement* entry : entries) {
        QDate first, last;
        // The first day visited is kept and the last is overwritten on each visit. An exception on
        // Mondays from 4 to 18 March 2024 visits the 4th, 11th and 18th and gives the one span
        // from the 4th to the 18th.
        PlanExceptions::ForEachDay(*entry, weekStartDay, [&](QDate day) {
            if (!first.isValid())
                first = day;
            last = day;
            return true;
        });
        if (first.isValid())
            spans.emplace_back(first, last);
    }
}

// The calendar as a client sees it, the entry point to its weekdays, periods and exceptions. Calls
// are answered from the kMembers table, which is keyed by the newer ids.
class CCalendarObject : public IDispatchObject
{
public:
    CCalendarObject(std::shared_ptr<CPlan> plan, bool legacy, QString calendarUid)
        : m_plan(std::move(plan)), m_legacy(legacy), m_calendarUid(std::move(calendarUid))
    {
    }

    SDispResult Invoke(DispId member, InvokeKind kind, std::span<const CVariant> args,
                       CVariant& result) override
    {
        const CDispArgs in(args);
        if (m_legacy) {
            // Microsoft Project 4 takes the period's date only as text.
            if (member == CalendarMember::Period.legacy && !args.empty() &&
                args[0].Type() != VariantType::Text)
                return SDispResult::Fail(DispStatus::TypeMismatch);
            // Only these three members have a legacy id here, so a legacy calendar answers a
            // request for its exceptions as an unknown member.
            member = NewerMember(member,
                                 {CalendarMember::Reset, CalendarMember::Weekdays, CalendarMember::Period});
            if (member < 0)
                return SDispResult::Fail(DispStatus::UnknownMember);
        }
        return AnswerMember<CCalendarObject>(kMembers, *this, member, kind, in, result)
            .value_or(SDispResult::Fail(DispStatus::UnknownMember));
    }

private:
    // The table is a static member so that its lambdas can reach the private fields. The size here
    // and at the definition must match the number of entries.
    static const SMemberEntry<CCalendarObject> kMembers[4];

    std::shared_ptr<CPlan> m_plan;
    bool m_legacy;
    QString m_calendarUid; // empty: the project's calendar
};

const SMemberEntry<CCalendarObject> CCalendarObject::kMembers[4] = {
    // Back to the standard week without exceptions.
    {CalendarMember::Reset.newer, MemberCalls::Method,
     [](CCalendarObject& c, InvokeKind, const CDispArgs&, CVariant&) {
         // The reference serves only to find the calendar; its day type and date play no part.
         CPlanElement& calendar = SDayRef{c.m_plan, 0, {}, c.m_calendarUid}.Calendar();
         // Dated exceptions can sit in either list, so both are dropped whole.
         for (const char16_t* list : {u"WeekDays", u"Exceptions"}) {
             if (const CPlanElement* days = calendar.Child(list))
                 calendar.RemoveChild(days);
         }
         // All seven days are written out, because a derived calendar would otherwise read the
         // missing ones from its base calendar and not from the standard week.
         for (int day = 1; day <= 7; ++day)
             EnsureWeekDay(calendar, day);
         c.m_plan->SetDirty();
         return SDispResult();
     }},
    {CalendarMember::Weekdays.newer, MemberCalls::Get,
     [](CCalendarObject& c, InvokeKind, const CDispArgs&, CVariant& result) {
         result =
             CVariant::FromDispatch(std::make_shared<CWeekDaysObject>(c.m_plan, c.m_legacy, c.m_calendarUid));
         return SDispResult();
     }},
    {CalendarMember::Period.newer, MemberCalls::GetOrMethod,
     [](CCalendarObject& c, InvokeKind, const CDispArgs& in, CVariant& result) {
         if (const SDispResult r = in.Require(1, 2); !r.Ok())
             return r;
         COleDateTime date;
         if (const SDispResult r = in.GetDate(0, date); !r.Ok())
             return r;
         // Refused here, because the day object later takes the date apart to find its exception
         // and its weekday.
         if (!date.IsValid())
             return SDispResult::Fail(DispStatus::TypeMismatch);
         // Asking for a period changes nothing in the plan; an exception is made only when a value
         // of the day is written.
         result = CVariant::FromDispatch(
             std::make_shared<CDayObject>(SDayRef{c.m_plan, 0, date, c.m_calendarUid}, c.m_legacy));
         return SDispResult();
     }},
    // The calendar's dated exceptions, a derived calendar's own first.
    {CalendarMember::Exceptions, MemberCalls::Get,
     [](CCalendarObject& c, InvokeKind, const CDispArgs&, CVariant& result) {
         const CPlanElement& calendar = SDayRef{c.m_plan, 0, {}, c.m_calendarUid}.Calendar();
         std::vector<std::pair<QDate, QDate>> spans;
         AddExceptionSpans(calendar, c.m_plan->WeekStartDay(), spans);
         if (const CPlanElement* base = PlanBaseCalendar(*c.m_plan, calendar))
             AddExceptionSpans(*base, c.m_plan->WeekStartDay(), spans);
         result = CVariant::FromDispatch(std::make_shared<CExceptionsObject>(std::move(spans)));
         return SDispResult();
     }},
};

// The plan's base calendars: their count, and one by its name (any calendar
// of the plan that carries it, a base calendar first) or by its position
// among the base calendars from 1.
class CBaseCalendarsObject : public IDispatchObject
{
public:
    explicit CBaseCalendarsObject(std::shared_ptr<CPlan> plan) : m_plan(std::move(plan)) {}

    SDispResult Invoke(DispId member, InvokeKind kind, std::span<const CVariant> args,
                       CVariant& result) override
    {
        const CDispArgs in(args);
        // The count is that of the base calendars alone, while the lookup by name below may find
        // others too. The check also guarantees exactly one argument, which the access to args[0]
        // relies on.
        if (const auto answered =
                AnswerCountOrCheckItem(member, kind, in, static_cast<qint32>(BaseCalendars().size()), result))
            return *answered;
        const CPlanElement* found = nullptr;
        // The argument's type decides: the text "2" is looked up as a name, the number 2 as a
        // position.
        if (args[0].Type() == VariantType::Text) {
            QString name;
            if (const SDispResult r = in.GetText(0, name); !r.Ok())
                return r;
            found = PlanCalendarNamed(*m_plan, name);
            if (!found)
                return SDispResult{DispStatus::BadIndex,
                                   QStringLiteral("The plan has no calendar \"%1\".").arg(name)};
        } else {
            qint32 position = 0;
            if (const SDispResult r = in.GetInt(0, position); !r.Ok())
                return r;
            const std::vector<CPlanElement*> list = BaseCalendars();
            if (position < 1 || position > static_cast<qint32>(list.size()))
                return SDispResult{DispStatus::BadIndex,
                                   QStringLiteral("There is no calendar %1.").arg(position)};
            found = list[static_cast<size_t>(position - 1)];
        }
        // The calendar is handed on by its unique id and not by its element, so the new object
        // finds it again on each call. These objects use the newer numbering.
        result =
            CVariant::FromDispatch(MakeCalendarObject(m_plan, false, found->ChildText(u"UID").trimmed()));
        return {};
    }

private:
    std::vector<CPlanElement*> Calendars() const
    {
        const CPlanElement* calendars = m_plan->Root().Child(u"Calendars");
        return calendars ? calendars->ChildrenNamed(u"Calendar") : std::vector<CPlanElement*>();
    }
    // Keeps the plan's order, on which the positions depend. The list is built anew on each call,
    // so a position can mean another calendar after the plan changes.
    std::vector<CPlanElement*> BaseCalendars() const
    {
        std::vector<CPlanElement*> list = Calendars();
        std::erase_if(list, [](const CPlanElement* c) {
            return !PlanText::ParseFlag(c->ChildText(u"IsBaseCalendar"));
        });
        return list;
    }
    std::shared_ptr<CPlan> m_plan;
};

} // namespace

// An empty unique id stands for the project's own calendar. The legacy flag passes on to the
// weekday, day and shift objects reached from this one.
DispatchPtr MakeCalendarObject(std::shared_ptr<CPlan> plan, bool legacy, const QString& calendarUid)
{
    return std::make_shared<CCalendarObject>(std::move(plan), legacy, calendarUid);
}

// Takes no legacy flag, since the collection and the calendars it hands out use the newer ids.
DispatchPtr MakeBaseCalendarCollection(std::shared_ptr<CPlan> plan)
{
    return std::make_shared<CBaseCalendarsObject>(std::move(plan));
}
