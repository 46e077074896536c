#include "model/project/ProjectData.h"

#include "model/fields/FieldIds.h"
#include "model/project/MSProjectLink.h"

#include <QSet>

#include <optional>

namespace {

// Fields a hidden link end takes from the plan anyway (its name, outline
// number and code) or that never change for a task (its ID and key).
bool IsReadWithLinkEnd(int field)
{
    return field == FieldId::Name || field == FieldId::Id || field == FieldId::UniqueId ||
           field == FieldId::OutlineNumber || field == FieldId::Vok;
}

} // namespace

const CProjectData::SExternalTask* CProjectData::CExternalTasks::Find(CTaskKey key) const
{
    const auto it = m_index.constFind(key);
    return it == m_index.constEnd() ? nullptr : &m_entries[*it];
}

CProjectData::SExternalTask& CProjectData::CExternalTasks::Insert(CTaskKey key)
{
    if (const auto it = m_index.constFind(key); it != m_index.constEnd())
        return m_entries[*it];
    m_index.insert(key, m_entries.size());
    SExternalTask& entry = m_entries.emplace_back();
    entry.key = key;
    return entry;
}

void CProjectData::CExternalTasks::clear()
{
    m_entries.clear();
    m_index.clear();
}

void CProjectData::FetchExternalLinkTasks(int field)
{
    // -2 marks a cache that holds nothing yet, which any request fills.
    if (!IsLinked() || (field == m_planLink.linkEndState && field != -2))
        return;
    const int fetchedField = field < 0 ? -1 : field;
    // Both ends of every link, each once, in link order.
    std::vector<CTaskKey> outside;   // no record: described by the cache
    std::vector<CTaskKey> refreshed; // hidden records: read again
    QSet<CTaskKey> seen;
    for (int i = 0; i < m_links.Count(); ++i) {
        const CTaskLink& link = m_links.At(i);
        for (const CTaskKey key : {link.predecessor, link.successor}) {
            if (seen.contains(key) || (IsInChart(key) && !HiddenKeys().Contains(key)))
                continue;
            seen.insert(key);
            (FindTaskByUID(key) == nullptr ? outside : refreshed).push_back(key);
        }
    }
    if (outside.empty() && refreshed.empty()) {
        m_externalTasks.clear();
        m_planLink.linkEndState = fetchedField;
        return;
    }

    const std::unique_ptr<CMSProjectLink::CPlan> plan =
        MSProjectLink().OpenProjectInApplication(m_linkPath, m_serverText, nullptr);
    if (!plan)
        return; // the model stays as it was: a later request tries again
    plan->BeginWork(QStringLiteral("Fetching task data"));

    // From the last gathered to the first; ends the plan lost are dropped.
    std::vector<std::optional<SExternalTask>> read(outside.size());
    for (size_t n = outside.size(); n-- > 0;) {
        CMSProjectLink::CPlan::SLinkEnd end;
        if (!plan->ReadLinkEnd(outside[n], field, end))
            continue;
        read[n] = SExternalTask{outside[n],
                                end.id,
                                end.vokCode.isEmpty() ? end.outlineNumber : end.vokCode,
                                end.critical,
                                field >= 0 ? end.fieldText : QString(),
                                end.name};
    }
    m_externalTasks.clear();
    for (const std::optional<SExternalTask>& entry : read)
        if (entry)
            m_externalTasks.Insert(entry->key) = *entry;

    for (const CTaskKey key : refreshed) {
        CTaskFieldValues* record = FindTaskByUID(key);
        CMSProjectLink::CPlan::SLinkEnd end;
        if (record == nullptr || !plan->ReadLinkEnd(key, -1, end))
            continue;
        record->SetText(FieldId::Name, end.name);
        record->SetFlag(FieldId::Critical, end.critical);
        record->SetText(FieldId::OutlineNumber, end.outlineNumber);
        if (end.vokCode != end.outlineNumber)
            record->SetText(FieldId::Vok, end.vokCode);
        if (field >= 0 && !IsReadWithLinkEnd(field))
            plan->ReadTaskFields(key, *this, *record, {field});
    }
    m_planLink.linkEndState = fetchedField;
}

void CProjectData::RefetchExternalLinkTasks()
{
    if (m_planLink.wholePlan || !m_planLink.dependencyFields)
        return;
    const int field = m_planLink.linkEndState;
    m_planLink.linkEndState = -2;
    FetchExternalLinkTasks(field);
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
