#pragma once

#include "msproject/link/MSProjectDriver.h"
#include "platform/Currency.h"
#include "platform/OleDateTime.h"

#include <QString>
#include <QStringList>

class CResourceTable;

// The driver of one Microsoft Project object other than the application: a
// collection, a task, a resource, a calendar, a weekday, a period or a
// shift. Each operation is one call (or a short fixed sequence) with the
// member id that fits the version: before Microsoft Project 98 the legacy
// ids, from 98 on the newer ones. Operations the link may try on objects that need not
// answer are guarded (they answer their default); the others record their
// failure (Failed). The object is let go when the driver goes.
class CMSProjectObject : public CMSProjectDriver
{
public:
    CMSProjectObject() = default;
    CMSProjectObject(DispatchPtr object, PlanVersion version) : CMSProjectDriver(std::move(object), version)
    {
    }
    void Release() { m_object.reset(); }

    // Collections.
    int Count();
    // Positions 1 to Count().
    DispatchPtr Item(int position);
    // The task (or resource) of a number the caller gives; none on failure.
    DispatchPtr InvokeItem(int number);
    // A new resource named name with the ID number.
    DispatchPtr AddResourceObject(const QString& name, int number);

    // Tasks.
    int GetPropByIndex(); // the unique id (guarded)
    int GetTaskId();
    int GetOutlineLevel();
    bool Indent();
    bool Outdent();
    // Deepens or raises the task one level at a time until it stands at
    // target; a refused step ends the run.
    void SetOutlineLevel(int target);
    bool DeleteTask();
    bool OutlineShowTask();
    DispatchPtr GetOutlineChildren();
    bool IsExternalTask();
    QString GetUniqueIdPredecessors();
    QString GetUniqueIdSuccessors();
    QString GetConstraintTypeText();
    int GetSyncNumber();

    // Task fields by field number (all guarded). A field the version has no
    // member for is never called. Setting answers whether Microsoft Project
    // took the value.
    bool SetFieldValue(int field, const CVariant& value);
    QString GetFieldText(int field);
    // The field's text as Microsoft Project shows it.
    QString GetFieldDisplayText(int field);
    qint32 GetFieldInt(int field);
    bool GetFieldFlag(int field);
    double GetFieldNumber(int field);
    COleCurrency GetFieldCurrency(int field);
    COleDateTime GetFieldDate(int field);

    // Resources.
    int GetResourceUniqueId();
    QString GetResourceName();
    QString GetResourceInitials();
    QString GetResourceGroup();
    bool SetResourceName(const QString& value);
    bool SetResourceInitials(const QString& value);
    bool SetResourceGroup(const QString& value);
    bool DeleteResource();

    // Calendars: the reset, the weekdays 1 (Sunday) to 7 and the period
    // that holds a date.
    bool ResetCalendar();
    DispatchPtr GetWeekday(int day);
    DispatchPtr GetPeriod(const COleDateTime& date);
    // Day objects (weekdays and periods): the working flag and shifts 1-3.
    bool GetWorking(bool isWeekday);
    bool SetWorking(bool working, bool isWeekday);
    DispatchPtr GetShift(int shift, bool isWeekday);
    // Shift objects.
    bool ResetShift();
    CVariant GetShiftStart();
    CVariant GetShiftFinish();
    bool SetShiftStart(const COleDateTime& time);
    bool SetShiftFinish(const COleDateTime& time);
};

// Writes a day object: its working flag and, when times hold count
// entries (pairs of start and finish), its shifts; shifts without a pair
// are only reset.
void WriteDay(CMSProjectObject& day, bool working, const COleDateTime* times, int count, bool isWeekday);
// Reads a day object's working flag and, when working, its shifts' times
// as texts into texts (entries 0-5, as many as it holds).
void ReadDay(CMSProjectObject& day, bool& working, QStringList& texts, bool isWeekday);

// Resources of a plan's resource collection.
void ReadResources(CMSProjectObject& collection, CResourceTable& table);
// The new resource's unique id; 0 when none was made.
int AddResource(CMSProjectObject& collection, int id, const QString& name, const QString& initials,
                const QString& group);
// Empty texts are left as they are. False when there is no such resource.
bool UpdateResource(CMSProjectObject& collection, int number, const QString& name, const QString& initials,
                    const QString& group);
void DeleteResource(CMSProjectObject& collection, int number);
bool WriteResources(CMSProjectObject& collection, const CResourceTable& table);
