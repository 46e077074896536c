/*
 * Keeps what is known of link ends that lie outside the chart and answers questions about them by
 * task key. SetExternalTasks replaces the whole cache; the getters only look it up, and
 * GetLinkEndInfo prefers the chart's own task when the key is in it.
 */
#include "model/project/ProjectData.h"

#include "model/fields/FieldIds.h"

const CProjectData::SExternalTask* CProjectData::CExternalTasks::Find(CTaskKey key) const
{
    const auto it = m_index.constFind(key);
    return it == m_index.constEnd() ? nullptr : &m_entries[*it];
}

CProjectData::SExternalTask& CProjectData::CExternalTasks::Insert(CTaskKey key)
{
    if (const auto it = m_index.constFind(key); it != m_index.constEnd())
        return m_entries[*it];
    // The index holds positions, not pointers, so it stays right as the list grows. The size
    // before the append is the new entry's position.
    m_index.insert(key, m_entries.size());
    SExternalTask& entry = m_entries.emplace_back();
    entry.key = key;
    return entry;
}

void CProjectData::SetExternalTasks(const std::vector<SExternalTask>& ends)
{
    // Of two ends with the same key, the later overwrites the earlier in its place.
    m_externalTasks.clear();
    for (const SExternalTask& end : ends)
        m_externalTasks.Insert(end.key) = end;
}

void CProjectData::CExternalTasks::clear()
{
    m_entries.clear();
    m_index.clear();
}

bool CProjectData::GetLinkEndInfo(CTaskKey key, int field, bool& critical, QString& text) const
{
    if (IsInChart(key)) {
        const CTaskFieldValues* record = FindTaskByUID(key);
        critical = record->GetFlag(FieldId::Critical);
        text = field >= 0 ? FormatTaskField(record, field, 0) : QString();
        return true;
    }
    const SExternalTask* cached = IsLinked() && !m_externalTaskFlag ? m_externalTasks.Find(key) : nullptr;
    if (cached == nullptr)
        return false;
    critical = cached->critical;
    // The cache holds the text of one field, so another field gives empty text while the call
    // still succeeds.
    text = field == m_planLink.linkEndState ? cached->fieldText : QString();
    return true;
}

int CProjectData::GetExternalTaskID(CTaskKey key) const
{
    const SExternalTask* cached = m_externalTasks.Find(key);
    return cached != nullptr ? cached->id : -1;
}

QString CProjectData::GetExternalTaskVOKCode(CTaskKey key) const
{
    const SExternalTask* cached = m_externalTasks.Find(key);
    return cached != nullptr ? cached->vokText : QString();
}

QString CProjectData::GetExternalTaskName(CTaskKey key) const
{
    const SExternalTask* cached = m_externalTasks.Find(key);
    return cached != nullptr ? cached->name : QString();
}
