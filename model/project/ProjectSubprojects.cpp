/*
 * Keeps the list of subproject records and ties tasks to them by task key. A build empties the
 * list, puts the linked plan first if there is one, and may then gather further records from the
 * tasks' Subproject and Project texts. A record's outline offset is what
 * ApplySubprojectOutlineOffsets adds to its tasks' levels and LowerSubprojectOutlineOffsets takes
 * off again, so the offsets must stay unchanged between the two calls.
 */
#include "model/project/ProjectData.h"

#include "model/fields/FieldIds.h"
#include "model/project/LinkPath.h"

#include <algorithm>

namespace {

template <class Records, class Test> int FindRecord(const Records& records, Test test)
{
    const auto it = std::find_if(records.begin(), records.end(), test);
    return it == records.end() ? -1 : static_cast<int>(it - records.begin());
}

} // namespace

const CSubproject* CProjectData::GetSubproject(int index) const
{
    // An index of -1 gives null, so the result of a Find call can be passed in untested.
    return index >= 0 && index < GetSubprojectCount() ? &m_subprojects[static_cast<size_t>(index)] : nullptr;
}

int CProjectData::AddSubproject(const QString& path, const QString& name, std::uint32_t keyBase,
                                int outlineOffset)
{
    m_subprojects.emplace_back(path, name, keyBase, outlineOffset);
    return GetSubprojectCount() - 1;
}

int CProjectData::FindSubprojectByPath(const QString& path) const
{
    return FindRecord(m_subprojects, [&](const CSubproject& record) {
        return record.Path().compare(path, Qt::CaseInsensitive) == 0;
    });
}

int CProjectData::FindSubprojectByName(const QString& name) const
{
    return FindRecord(m_subprojects, [&](const CSubproject& record) {
        return record.Name().compare(name, Qt::CaseInsensitive) == 0;
    });
}

int CProjectData::FindSubprojectOfKey(CTaskKey key) const
{
    if (key.IsNone())
        return -1;
    return FindRecord(m_subprojects, [&](const CSubproject& record) { return record.HoldsKey(key); });
}

QString CProjectData::GetTaskProjectName(int i) const
{
    const CSubproject* record = GetSubproject(FindSubprojectOfKey(GetTaskUID(i)));
    return record ? record->Name() : QString();
}

int CProjectData::GetSubprojectOutlineOffset(CTaskKey key) const
{
    const CSubproject* record = GetSubproject(FindSubprojectOfKey(key));
    return record ? record->OutlineOffset() : 0;
}

void CProjectData::ApplySubprojectOutlineOffsets(bool apply)
{
    // With apply false no level is touched: the stored offsets become 0, and a later raising or
    // lowering of levels then changes nothing.
    if (!apply) {
        for (CSubproject& record : m_subprojects)
            record.SetOutlineOffset(0);
        return;
    }
    for (int i = 0; i < GetTaskCount(); ++i)
        if (const int offset = GetSubprojectOutlineOffset(GetTaskUID(i)))
            SetOutlineLevel(i, GetOutlineLevel(i) + offset);
}

bool CProjectData::BuildSubprojects(bool fromTexts)
{
    if (!fromTexts) {
        RemoveAllSubprojects();
        if (IsLinked())
            AddSubproject(m_linkPath, ProjectTitleOfPath(m_linkPath), 0, 0);
        return false;
    }
    return RebuildSubprojectsFromTasks();
}

bool CProjectData::RebuildSubprojectsFromTasks()
{
    RemoveAllSubprojects();
    if (IsLinked())
        AddSubproject(m_linkPath, ProjectTitleOfPath(m_linkPath), 0, 0);
    bool externalMet = false;
    for (int i = 0; i < GetTaskCount(); ++i) {
        const CTaskFieldValues& task = *GetTask(i);
        const CTaskKey key = GetTaskUID(i);
        // An external task adds no record, even if its texts name a project.
        if (task.GetFlag(FieldId::ExternalTask)) {
            externalMet = true;
            continue;
        }
        const QString subproject = task.GetText(FieldId::Subproject);
        // A new record's offset is the level of the inserting task plus the offset of the record
        // that holds this task: level 2 inside a subproject with offset 1 gives 3.
        if (!subproject.isEmpty() && FindSubprojectByPath(subproject) < 0) {
            const QString title = ProjectTitleOfPath(subproject);
            // A Project text met earlier may have made a record of this title, with the name
            // standing in for the path. That record gets the path here, so no second one is added.
            const int named = FindSubprojectByName(title);
            if (named >= 0)
                m_subprojects[static_cast<size_t>(named)].SetPath(subproject);
            else
                AddSubproject(subproject, title, 0, GetOutlineLevel(i) + GetSubprojectOutlineOffset(key));
        }
        const QString project = task.GetText(FieldId::Project);
        if (!project.isEmpty()) {
            // Every row that names the project sets the key base again, so the last such row
            // decides it.
            const int named = FindSubprojectByName(project);
            if (named >= 0)
                m_subprojects[static_cast<size_t>(named)].SetKeyBase(key.KeyBase());
            else
                AddSubproject(project, project, key.KeyBase(), 0);
        }
    }
    return externalMet;
}

void CProjectData::LowerSubprojectOutlineOffsets()
{
    for (int i = GetTaskCount() - 1; i >= 0; --i)
        if (const int offset = GetSubprojectOutlineOffset(GetTaskUID(i)))
            SetOutlineLevel(i, GetOutlineLevel(i) - offset);
}
