#pragma once

#include "platform/automation/Dispatch.h"

#include <QString>
#include <QStringList>

class CPlan;
class CPlanElement;

// The task fields the server answers, by the link's field number: the
// plan element that holds each and the kind its value travels as.
enum class PlanFieldKind { Text, Integer, Flag, Date, Duration, Work, Cost, Number };

// Where a field's value lives in a plan.
enum class PlanFieldStore {
    Element,  // a child element of the task
    Baseline, // a child element of the task's baseline (the one numbered 0)
    Derived,  // computed from the plan (link texts, resource names, variances)
    Custom,   // a custom field: an extended attribute of the task
    NotKept,  // plan files do not hold it: it reads as its empty value
};

struct SPlanTaskField
{
    int field;           // the program's field number
    const char* element; // the holder's child element, for Element and Baseline
    PlanFieldKind kind;
    bool writable;
    PlanFieldStore store = PlanFieldStore::Element;
    // A duration or work value is an ISO text ("PT16H0M0S") when 0, else a
    // count of this fraction of a minute: 10 for slack and leveling delay
    // (tenths), 1000 for variances (thousandths).
    int perMinute = 0;
    // The element that holds a duration's format code; none: the holder's
    // "DurationFormat", or days for a count.
    const char* formatElement = nullptr;
};

// The field of a task member id (the member ids of Microsoft Project 2007,
// which are also the plan's field ids); null for members that are no field.
const SPlanTaskField* TaskFieldOfMember(DispId member);
DispId TaskFieldMember(int field);

// A field's value as the server answers it: texts, numbers, Booleans,
// dates (the text "NA" when the task has none), durations and work as text
// in the plan's form ("5d", "16h"), money as currency.
CVariant GetTaskField(const CPlan& plan, const CPlanElement& task, const SPlanTaskField& field);
// A duration or work field's value in minutes; 0 when the task has none.
double GetTaskFieldMinutes(const CPlan& plan, const CPlanElement& task, const SPlanTaskField& field);
// The field's value as one text (the field-text method).
QString GetTaskFieldText(const CPlan& plan, const CPlanElement& task, const SPlanTaskField& field);
// Mends what no task can hold, as a plan is read: a duration or work that
// does not read (or is too long to keep) or is negative, a date that is no
// date. A negative amount is read as none; a task's own duration that does
// not read becomes one working day, as a new task's is, and no milestone;
// any other such value is left empty. One note for each, by task and value
// ("Task "Pour" (unique id 4): the Duration "banana" cannot be read; the
// task takes one working day."), in the order of the tasks and their values.
QStringList MendTaskValues(CPlan& plan);
// Stores a value given in any kind that converts; the plan recalculates.
SDispResult PutTaskField(CPlan& plan, CPlanElement& task, const SPlanTaskField& field, const CVariant& value);
