#pragma once

#include "document/Action.h"
#include "model/calendar/Calendar.h"

// "Calendar": the project's working-time calendar after and before the
// calendar dialog. Either way the project is scheduled again, so making
// Saturday a working day pulls the tasks that ran over weekends earlier,
// and Undo puts them back. A linked chart gives the calendar to its plan
// either way.
class CCalendarAction : public CAction
{
public:
    CCalendarAction(const CCalendar& after, const CCalendar& before) : m_after(after), m_before(before) {}
    void Do(CProjectDocument& document) override { Apply(document, m_after); }
    void Undo(CProjectDocument& document) override { Apply(document, m_before); }
    QString GetDescription() const override { return QStringLiteral("Calendar"); }

private:
    static void Apply(CProjectDocument& document, const CCalendar& calendar);

    CCalendar m_after;
    CCalendar m_before;
};
