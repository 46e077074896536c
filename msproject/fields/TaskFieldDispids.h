#pragma once

#include <QtGlobal>

// The automation member of a task field of the program's field catalogue
// at a Microsoft Project version index (Microsoft Project 98 is index 3);
// 0 when the version has no member for the field. From index 3 on the
// member is also the field's id in plan files (the FieldID of a custom
// field's extended attribute).
qint32 GetTaskFieldDispid(int versionIndex, int field);
// The field of a member id of Microsoft Project 4 and 4.1 (before 98); -1
// when the member is no field.
int TaskFieldOfLegacyMember(qint32 member);

// True for the custom fields (Text1-30, Start1-10, Finish1-10, Number1-20,
// Flag1-20, Date1-10, Duration1-10, Cost1-10) from version index 3 on.
bool IsCustomTaskField(int versionIndex, int field);
