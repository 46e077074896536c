// The model's side of reading tasks from outside (text files, plans): the
// fields a header row names, and where a task read in order goes.
#include "model/project/ProjectData.h"

#include "model/fields/FieldIds.h"
#include "model/project/ProjectLocale.h"

std::vector<int> CProjectData::ParseFieldIdLine(const QStringList& titles)
{
    std::vector<int> fields;
    fields.reserve(static_cast<size_t>(titles.size()));
    for (const QString& title : titles) {
        const int field = GetFieldTable().FindFieldNameIndex(title.trimmed());
        // An unrecognised title still takes a place, so that each position in the result matches
        // its column.
        fields.push_back(field < 0 ? FieldId::Unknown : field);
    }
    return fields;
}

int CProjectData::AddTaskFromLine(std::unique_ptr<CTaskFieldValues> record, std::uint32_t subprojectKeyBase)
{
    CTaskKey key(static_cast<std::uint32_t>(record->GetInt(FieldId::UniqueId)));
    // A key without a project part gets the given base, and the record is updated to hold the same
    // key.
    if (key.ProjectPart() == 0) {
        key = CTaskKey::FromParts(subprojectKeyBase, key.Id());
        record->SetInt(FieldId::UniqueId, static_cast<int>(key.Value()));
    }
    const int id = record->GetInt(FieldId::Id);
    int row = GetTaskCount() - 1;
    // Walks up to the last row that sorts before the task by project part, then id. With ids 1, 2,
    // 5 in one project, id 3 goes after 2; an equal id ends up below the new task. If no row sorts
    // before it, it becomes row 0.
    for (; row >= 0; --row) {
        const CTaskKey other = GetTaskUID(row);
        if (other.ProjectPart() < key.ProjectPart() ||
            (other.ProjectPart() == key.ProjectPart() && GetTaskID(row) < id))
            break;
    }
    NoteTaskKey(key);
    return m_outline.Insert(row + 1, std::move(record));
}

int CProjectData::AppendTask(std::unique_ptr<CTaskFieldValues> record)
{
    // The key is read before the move, which leaves the pointer empty.
    NoteTaskKey(CTaskKey(static_cast<std::uint32_t>(record->GetInt(FieldId::UniqueId))));
    return m_outline.Append(std::move(record));
}
