#include "document/CalendarAction.h"

#include "document/ProjectDocument.h"
#include "document/ViewUpdateHint.h"

void CCalendarAction::Apply(CProjectDocument& document, const CCalendar& calendar)
{
    document.GetProject().GetCalendar() = calendar;
    // A linked chart's plan schedules: it takes the calendar and the chart
    // its dates.
    if (document.IsLinked())
        document.WriteCalendarToPlan();
    else
        document.RecalculateSchedule();
    CViewUpdateHint record(Hint::Reformat);
    document.UpdateAllViews(nullptr, Hint::Reformat, &record);
}
