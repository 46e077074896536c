#include "msproject/server/PlanCalendars.h"

#include "msproject/server/Plan.h"

CPlanElement* PlanCalendarOfUid(const CPlan& plan, const QString& uid)
{
    const QString wanted = uid.trimmed();
    const CPlanElement* calendars = plan.Root().Child(u"Calendars");
    if (!calendars || wanted.isEmpty())
        return nullptr;
    for (CPlanElement* calendar : calendars->ChildrenNamed(u"Calendar")) {
        if (calendar->ChildText(u"UID").trimmed() == wanted)
            return calendar;
    }
    return nullptr;
}

CPlanElement* PlanBaseCalendar(const CPlan& plan, const CPlanElement& calendar)
{
    if (PlanText::ParseFlag(calendar.ChildText(u"IsBaseCalendar")))
        return nullptr;
    CPlanElement* base = PlanCalendarOfUid(plan, calendar.ChildText(u"BaseCalendarUID"));
    return base == &calendar ? nullptr : base;
}

CPlanElement* PlanProjectCalendar(const CPlan& plan)
{
    if (CPlanElement* own = PlanCalendarOfUid(plan, plan.ProjectText(u"CalendarUID")))
        return own;
    const CPlanElement* calendars = plan.Root().Child(u"Calendars");
    if (!calendars)
        return nullptr;
    for (CPlanElement* calendar : calendars->ChildrenNamed(u"Calendar")) {
        if (PlanText::ParseFlag(calendar->ChildText(u"IsBaseCalendar")))
            return calendar;
    }
    return nullptr;
}
