/*
 * Takes a snapshot of task values, links and resources before an edit and puts it back on undo.
 * KeepBefore must run before the edit and DropUnchanged after it, so that only links and resources
 * that really differ stay in memory. RestoreValues writes the data alone; Restore wraps it with
 * the view hints, roll-ups and scheduling. Restoring leaves the snapshot intact, so it can be
 * repeated.
 */
#include "document/KeptTaskValues.h"

#include "document/ProjectDocument.h"
#include "document/ViewUpdateHint.h"
#include "model/project/LinkTable.h"
#include "model/project/ProjectData.h"

#include <algorithm>

void CKeptTaskValues::KeepBefore(const CProjectData& project, const std::vector<CTaskKey>& keys)
{
    if (m_kept || keys.empty())
        return;
    m_kept = true;
    m_current = project.GetTaskUID(project.GetCurrentRow());
    for (const CTaskKey key : keys)
        if (const CTaskFieldValues* record = project.FindTaskByUID(key))
            m_tasks.emplace_back(key, *record);
    m_links = project.Links().Links();
    m_linksRevision = project.Links().Revision();
    m_resources = project.Resources();
    // Key 0 is the top task, whose values partly live in the project summary; the summary is
    // copied only when that task is edited.
    if (std::find(keys.begin(), keys.end(), CTaskKey(0)) != keys.end())
        m_summary = project.Summary();
}

void CKeptTaskValues::DropUnchanged(const CProjectData& project)
{
    // The cheap revision test comes first. If the revision moved but the list ends up equal, the
    // copy is dropped as well.
    if (m_links && (m_linksRevision == project.Links().Revision() || *m_links == project.Links().Links()))
        m_links.reset();
    if (m_resources && m_resources->Resources() == project.Resources().Resources())
        m_resources.reset();
}

void CKeptTaskValues::RestoreValues(CProjectData& project) const
{
    // Tasks are found again by key, not by row, and one that no longer exists is skipped.
    for (const auto& [key, values] : m_tasks)
        if (CTaskFieldValues* record = project.FindTaskByUID(key))
            *record = values;
    // The same revision holds the same links.
    if (m_links && project.Links().Revision() != m_linksRevision) {
        // The whole list is rebuilt in its kept order, as removing or adding single links could
        // leave them in another order.
        project.RemoveAllLinks();
        for (const CTaskLink& link : *m_links)
            project.AddLink(link.predecessor, link.successor, link.type, link.lag);
    }
    if (m_resources)
        project.Resources() = *m_resources;
    if (m_summary)
        project.Summary() = *m_summary;
}

bool CKeptTaskValues::Restore(CProjectDocument& document) const
{
    if (!m_kept)
        return false;
    CProjectData& project = document.GetProject();
    // Views must hear of the change while the old values are still in place.
    document.UpdateAllViews(nullptr, Hint::BeforeChange);
    RestoreValues(project);
    // The task current before the edit is so again (the edited one when
    // none was).
    if (!project.SetCurrentRow(project.FindTaskIndex(m_current)) && !m_tasks.empty())
        project.SetCurrentRow(project.FindTaskIndex(m_tasks.front().first));
    // Roll-ups and schedule follow the restored values, and the views are told last so that they
    // show the recalculated dates.
    project.RecalculateRollups();
    std::vector<int> rows;
    for (const auto& kept : m_tasks)
        rows.push_back(project.FindTaskIndex(kept.first));
    document.RecalculateSchedule(rows);
    CViewUpdateHint record(Hint::Reformat);
    for (const auto& kept : m_tasks)
        record.m_keys.push_back(kept.first);
    document.UpdateAllViews(nullptr, Hint::Reformat, &record);
    document.ShowRefreshStatus();
    return true;
}
