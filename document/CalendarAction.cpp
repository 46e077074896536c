#include "document/CalendarAction.h"

#include "document/ProjectDocument.h"
#include "document/ViewUpdateHint.h"

void CCalendarAction::Apply(CProjectDocument& document, const CCalendar& calendar)
{
    document.GetProject().GetCalendar() = calendar;
    document.RecalculateSchedule();
    CViewUpdateHint record(Hint::Reformat);
    document.UpdateAllViews(nullptr, Hint::Reformat, &record);
}
