/*
 * Answers for three fields by comparing versions, so None and Unanswered give false, and for the
 * rest from the field table, whatever the version.
 */
#include "model/project/PlanFieldTransfer.h"

#include "model/fields/FieldIds.h"
#include "model/project/ProjectLocale.h"

bool CanTransferField(PlanVersion version, int field)
{
    if (field == FieldId::Vok || field == FieldId::Deadline)
        return version >= PlanVersion::Project2000;
    if (field == FieldId::PhysicalPercentComplete)
        return version >= PlanVersion::Project2002;
    return GetFieldTable().IsFieldListMember(field);
}
