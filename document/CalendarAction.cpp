#include "document/CalendarAction.h"

#include "document/ProjectDocument.h"
#include "document/ViewUpdateHint.h"

void CCalendarAction::Apply(CProjectDocument& document, const CCalendar& calendar)
{
    const CCalendar previous = document.GetProject().GetCalendar();
    document.GetProject().GetCalendar() = calendar;
    // A linked chart's plan schedules: it takes what changed and the chart
    // its dates.
    if (document.IsLinked())
        document.WriteCalendarToPlan(previous);
    else
        document.RecalculateSchedule();
    CViewUpdateHint record(Hint::Reformat);
    document.UpdateAllViews(nullptr, Hint::Reformat, &record);
}
