/*
 * Reads single field values of a task by row, sets the current row and picks the default time of
 * day for a date field. The value getters share one path: GetTask looks the row up, the task's
 * record supplies the value, and a row without a task gives a neutral result instead of an error.
 * A caller therefore can't tell a missing row from a stored zero or empty value by the result
 * alone.
 */
#include "model/project/ProjectData.h"

#include "model/fields/FieldIds.h"

#include <algorithm>
#include <iterator>

namespace {

// Date fields that name the end of something: they take the default finish
// time when typed without one.
constexpr int kFinishDateFields[] = {
    FieldId::Finish,         FieldId::EarlyFinish, FieldId::LateFinish, FieldId::ActualFinish,
    FieldId::BaselineFinish, FieldId::Finish1,     FieldId::Finish2,    FieldId::Finish3,
    FieldId::Finish4,        FieldId::Finish5,     FieldId::Finish6,    FieldId::Finish7,
    FieldId::Finish8,        FieldId::Finish9,     FieldId::Finish10,   FieldId::Deadline};

} // namespace

bool CProjectData::SetCurrentRow(int row)
{
    // A row without a task leaves the previous current row as it was.
    if (!GetTask(row))
        return false;
    m_currentRow = row;
    return true;
}

int CProjectData::GetPercent(int row, int field) const
{
    const CTaskFieldValues* task = GetTask(row);
    return task ? task->GetPercent(field) : 0;
}

bool CProjectData::GetFlag(int row, int field) const
{
    // Whether a task is a summary is asked of the project by row, not read from the flags in the
    // task's record.
    if (field == FieldId::Summary)
        return IsSummaryTask(row);
    const CTaskFieldValues* task = GetTask(row);
    return task && task->GetFlag(field);
}

int CProjectData::GetDuration(int row, int field) const
{
    const CTaskFieldValues* task = GetTask(row);
    // The result is a packed duration, amount and unit in one integer, so it can't be added or
    // compared as a plain number. Without a task the default unit setting stands in, which is
    // itself in packed form.
    return task ? static_cast<int>(task->GetDuration(field)) : m_settings.DefaultDurationUnit();
}

int CProjectData::GetWork(int row, int field) const
{
    const CTaskFieldValues* task = GetTask(row);
    return task ? static_cast<int>(task->GetWork(field)) : m_settings.DefaultWorkUnit();
}

COleCurrency CProjectData::GetCost(int row, int field) const
{
    const CTaskFieldValues* task = GetTask(row);
    return task ? task->GetCostRef(field) : COleCurrency();
}

COleDateTime CProjectData::GetDate(int row, int field) const
{
    const CTaskFieldValues* task = GetTask(row);
    return task ? task->GetDateRef(field) : COleDateTime::Null();
}

double CProjectData::GetNumber(int row, int field) const
{
    const CTaskFieldValues* task = GetTask(row);
    return task ? task->GetNumber(field) : 0.0;
}

int CProjectData::GetInt(int row, int field) const
{
    const CTaskFieldValues* task = GetTask(row);
    return task ? task->GetInt(field) : 0;
}

int CProjectData::GetListValue(int row, int field) const
{
    const CTaskFieldValues* task = GetTask(row);
    return task ? task->GetListValue(field) : 0;
}

COleDateTime CProjectData::GetDefaultTimeForField(int field) const
{
    // Any field outside the list gets the start time, even one that is no date: Deadline gives the
    // default finish time, Start the default start time. A new date field that marks an end has to
    // be added to the list.
    const bool finish = std::find(std::begin(kFinishDateFields), std::end(kFinishDateFields), field) !=
                        std::end(kFinishDateFields);
    return finish ? m_settings.DefaultFinishTime() : m_settings.DefaultStartTime();
}
