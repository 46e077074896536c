#pragma once

#include "model/fields/FieldIds.h"
#include "model/project/PlanVersion.h"

#include <QtGlobal>

// The automation member of a task field of the program's field catalogue
// in a version of Microsoft Project; 0 when the version has no member for
// the field. From Microsoft Project 98 on the member is also the field's id
// in plan files (the FieldID of a custom field's extended attribute).
qint32 GetTaskFieldDispid(PlanVersion version, int field);
// Microsoft Project 4 and 4.1 know the task fields up to the resource group.
constexpr int kLastLegacyTaskField = FieldId::ResourceGroup;
// The field of a member id of Microsoft Project 4 and 4.1 (before 98); -1
// when the member is no field.
int TaskFieldOfLegacyMember(qint32 member);

// True for the custom fields (Text1-30, Start1-10, Finish1-10, Number1-20,
// Flag1-20, Date1-10, Duration1-10, Cost1-10) from Microsoft Project 98 on.
bool IsCustomTaskField(PlanVersion version, int field);
