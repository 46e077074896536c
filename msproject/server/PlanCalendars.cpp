/*
 * Finds calendars among the Calendar elements of the plan's tree and adds new base calendars to
 * it. The look-ups walk the tree afresh on each call and answer pointers to elements the tree
 * owns, or null. The ones that follow an id (a derived calendar's base, the project's own) go
 * through PlanCalendarOfUid, and adding asks PlanCalendarNamed first so that a name is not given
 * twice.
 */
#include "msproject/server/PlanCalendars.h"

#include "msproject/server/Plan.h"

#include <algorithm>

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
    // A calendar that names itself as its base counts as having none, so a caller that steps from
    // calendar to base does not stay on the same one for ever.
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

CPlanElement* PlanCalendarNamed(const CPlan& plan, const QString& name)
{
    const CPlanElement* calendars = plan.Root().Child(u"Calendars");
    if (!calendars)
        return nullptr;
    CPlanElement* derived = nullptr;
    for (CPlanElement* calendar : calendars->ChildrenNamed(u"Calendar")) {
        if (calendar->ChildText(u"Name") != name)
            continue;
        if (PlanText::ParseFlag(calendar->ChildText(u"IsBaseCalendar")))
            return calendar;
        // The search goes on after a derived match, because a base calendar of the same name
        // further down still wins over it.
        if (!derived)
            derived = calendar;
    }
    return derived;
}

CPlanElement* AddPlanBaseCalendar(CPlan& plan, const QString& name)
{
    if (name.trimmed().isEmpty() || PlanCalendarNamed(plan, name))
        return nullptr;
    CPlanElement& calendars = plan.Root().EnsureChild(u"Calendars");
    // One above the highest id in use, so gaps are not filled: ids 1, 3 and 7 give 8. The first
    // calendar of a plan gets 1.
    int uid = 0;
    for (const CPlanElement* calendar : calendars.ChildrenNamed(u"Calendar"))
        uid = std::max(uid, PlanText::ParseInt(calendar->ChildText(u"UID"), 0));
    // AppendChild does not sort, so the three values are added in the order the schema gives a
    // calendar's children.
    CPlanElement& calendar = calendars.AppendChild(QStringLiteral("Calendar"));
    calendar.AppendChild(QStringLiteral("UID")).SetText(QString::number(uid + 1));
    calendar.AppendChild(QStringLiteral("Name")).SetText(name);
    calendar.AppendChild(QStringLiteral("IsBaseCalendar")).SetText(QStringLiteral("1"));
    plan.SetDirty();
    return &calendar;
}
