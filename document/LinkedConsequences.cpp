#include "document/LinkedConsequences.h"

#include "document/LinkedEdits.h"
#include "document/ProjectDocument.h"
#include "model/exchange/MpxValueTexts.h"
#include "model/fields/FieldIds.h"
#include "model/fields/FieldKind.h"
#include "model/fields/FieldStyles.h"
#include "model/project/ProjectData.h"
#include "model/project/ProjectLocale.h"

#include <algorithm>
#include <initializer_list>

namespace {

// The fields a plan sets when another is typed, which typing the other's
// old value back does not undo: a typed date constrains the task, a
// constraint takes a date, a predecessor lets a constrained task go, a
// duration of nothing makes a milestone.
struct SPlanConsequence
{
    int edited;
    std::initializer_list<int> set;
};

constexpr std::initializer_list<int> kConstraint = {FieldId::ConstraintType, FieldId::ConstraintDate};

const SPlanConsequence kPlanConsequences[] = {
    {FieldId::Start, kConstraint},
    {FieldId::Finish, kConstraint},
    {FieldId::ConstraintType, kConstraint},
    {FieldId::ConstraintDate, kConstraint},
    {FieldId::Predecessors, kConstraint},
    {FieldId::UniqueIdPredecessors, kConstraint},
    {FieldId::Duration, {FieldId::Milestone}},
};

} // namespace

QString ExactFieldText(const CProjectData& project, const CMpxValueTexts& exact, int row, int field)
{
    return FieldKind::ShowsLessThanStored(GetFieldTable().GetFieldType(field))
               ? exact.TaskField(row, field, FieldStyle::Plain)
               : project.FormatTaskFieldAt(row, field, FieldStyle::Plain);
}

QString ExactOldText(const CProjectData& project, const CMpxValueTexts& exact, int row, int field,
                     const QString& shown)
{
    if (!project.GetTask(row) || !FieldKind::ShowsLessThanStored(GetFieldTable().GetFieldType(field)))
        return shown;
    return exact.TaskField(row, field, FieldStyle::Plain);
}

void CLinkedConsequences::KeepBefore(const CProjectData& project, CTaskKey key,
                                     const std::vector<int>& edited)
{
    m_key = key;
    m_fields.clear();
    m_texts.clear();
    const int row = project.FindTaskIndex(key);
    if (!project.GetTask(row))
        return;
    const CMpxValueTexts exact(project);
    for (const SPlanConsequence& consequence : kPlanConsequences) {
        if (std::find(edited.begin(), edited.end(), consequence.edited) == edited.end())
            continue;
        for (const int field : consequence.set) {
            if (std::find(m_fields.begin(), m_fields.end(), field) != m_fields.end())
                continue;
            m_fields.push_back(field);
            m_texts << ExactFieldText(project, exact, row, field);
        }
    }
}

void CLinkedConsequences::Restore(CProjectDocument& document) const
{
    if (m_fields.empty())
        return;
    // The chart has them already, unless it fetched the task since the
    // edit; the plan gets them whatever the chart holds, and schedules the
    // task again: the chart takes the project's new dates.
    document.ApplyTaskInfoChange(m_key, m_fields, m_texts);
    CProjectData& project = document.GetProject();
    if (LinkedEdits().SetPlanTaskFields(project, m_key, m_fields, m_texts))
        document.FetchAfterLinkedEdit(project.GetTaskCount());
}

void CLinkedChangesUndo::KeepBefore(const CProjectData& project, std::vector<STaskFieldChange>& changes)
{
    if (m_kept || !project.IsLinked())
        return;
    m_kept = true;
    const CMpxValueTexts exact(project);
    std::vector<CTaskKey> keys;
    for (STaskFieldChange& change : changes) {
        const int row = project.FindTaskIndex(change.key);
        change.before = ExactOldText(project, exact, row, change.field, change.before);
        if (std::find(keys.begin(), keys.end(), change.key) == keys.end())
            keys.push_back(change.key);
    }
    for (const CTaskKey key : keys) {
        std::vector<int> fields;
        for (const STaskFieldChange& change : changes)
            if (change.key == key)
                fields.push_back(change.field);
        m_consequences.emplace_back().KeepBefore(project, key, fields);
    }
}

void CLinkedChangesUndo::Restore(CProjectDocument& document) const
{
    for (const CLinkedConsequences& consequences : m_consequences)
        consequences.Restore(document);
}
