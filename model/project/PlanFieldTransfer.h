#pragma once

#include "model/project/PlanVersion.h"

// Whether Microsoft Project of a version takes the field one value at a time
// and works out what follows from it (rolls it up, reschedules): "VOK" and
// "Deadline" from 2000 on, "Physical % Complete" from 2002 on, otherwise the
// field catalogue's list of fields the link exchanges.
bool CanTransferField(PlanVersion version, int field);
