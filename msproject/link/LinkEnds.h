#pragma once

#include "msproject/link/MSProjectLink.h"

class CProjectData;

// The ends of a linked chart's links that the chart hides or does not hold,
// described from its plan under the wait cursor and the status "Fetching
// task data". Ends without a record are cached in the chart (Critical, the
// field's text unless field < 0, ID, code or outline number, name), the last
// gathered first; a key the plan does not know leaves the cache. Hidden
// ends that have a record take the plan's name, Critical, outline number, a
// code that differs from it and the field. A request for the field the
// cache holds already does nothing (PlanLink()'s linkEndState is that
// field; -2 makes the next request fetch). Nothing changes when the plan
// cannot be reached.
void FetchLinkEnds(CProjectData& project, int field);
// The same again for the field last asked for, even when the cache holds it
// (after a fetch changed the links); only a chart that holds part of its
// plan and shows dependency fields describes such ends.
void RefetchLinkEnds(CProjectData& project);
// The same from a plan the caller holds open (a fetch that just read it).
void RefetchLinkEnds(CProjectData& project, CMSProjectLink::CPlan& plan);
