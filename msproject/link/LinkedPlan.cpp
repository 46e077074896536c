#include "msproject/link/LinkedPlan.h"

#include "msproject/link/MSProjectObject.h"

DispatchPtr CLinkedPlan::TaskOfKey(CTaskKey key)
{
    if (!m_project.IsAttached())
        return nullptr;
    CMSProjectObject tasks(m_project.GetTasks(), m_project.VersionIndex());
    return tasks.IsAttached() ? tasks.InvokeItem(static_cast<int>(key.Value())) : nullptr;
}

bool CLinkedPlan::GetProjectTaskLinkTexts(CTaskKey key, QString& predecessors, QString& successors)
{
    CMSProjectObject task(TaskOfKey(key), m_project.VersionIndex());
    if (!task.IsAttached())
        return false;
    predecessors = task.GetUniqueIdPredecessors();
    successors = task.GetUniqueIdSuccessors();
    return true;
}

bool CLinkedPlan::SetTaskFieldByKey(CTaskKey key, int field, const QString& text)
{
    CMSProjectObject task(TaskOfKey(key), m_project.VersionIndex());
    return task.IsAttached() && task.SetFieldValue(field, CVariant::FromText(text));
}

QString CLinkedPlan::GetTaskFieldTextByKey(CTaskKey key, int field)
{
    CMSProjectObject task(TaskOfKey(key), m_project.VersionIndex());
    return task.IsAttached() ? task.GetFieldText(field) : QString();
}
