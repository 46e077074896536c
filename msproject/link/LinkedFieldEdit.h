#pragma once

#include "model/project/FieldEditResult.h"
#include "msproject/link/MSProjectLink.h"

class CProjectData;
class CReadContext;
class QString;

// A typed text for a field of a linked chart's task (CLinkedEdits::SetField).
// A value is stored in the chart and rolled up there; then the plan, opened
// once for the edit, gets what the edit stored, in the order stored: the
// field, and the new value of each summary above that the plan does not
// roll up itself. A value the plan cannot get now waits for it
// (PendingPlanFields).
// A dependency text of a task of the plan goes to the plan alone, which
// owns the links (they come back with the next fetch): a text the plan
// refuses is written back as it was, and why the plan could not be reached
// goes into report when given. The setter's answer: Stored when stored or
// taken, Equal when equal to the present value, else Refused.
FieldEditResult SetLinkedField(CProjectData& project, int row, int field, const QString& text,
                               CReadContext* report);

// Writes a value the chart stored for row's task into the plan, in the form
// the plan reads: a text cut to the plan's length; a date, a number, money,
// a duration or work as stored, in a text that reads back to exactly it
// (its century, every decimal, a duration's unit and every minute: a bare
// number means the chart's default unit, which the plan does not know);
// assignments as the plan's version reads them; anything else as typed.
// The chart notes whether it is out of date.
void SendFieldToPlan(CProjectData& project, CMSProjectLink::CPlan& plan, int row, int field,
                     const QString& text);
