#pragma once

#include "model/project/ProjectSummary.h"
#include "model/project/ResourceTable.h"
#include "model/project/TaskFieldValues.h"
#include "model/project/TaskKey.h"
#include "model/project/TaskLink.h"

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

class CProjectData;
class CProjectDocument;

// What an edit of task fields can change besides the fields' texts: the
// tasks' stored values, the links (a Predecessors or Successors edit, in
// their order) and the resources (a typed name adds one). Kept before the
// edit is first done and given back whole on Undo, so that Undo restores
// the stored values themselves and never types a shown text back, which
// holds less (a date's century, a number's decimals, a duration's minutes,
// a code the task only shows, the project's title for the top task).
class CKeptTaskValues
{
public:
    // Keeps the tasks' values, the links and the resources the first time;
    // later calls (a Redo) keep nothing new, nor a call without tasks.
    void KeepBefore(const CProjectData& project, const std::vector<CTaskKey>& keys);
    // Whether the values before the first Do are kept.
    bool IsKept() const { return m_kept; }
    // After the first Do: links and resources the edit left alone are let go.
    void DropUnchanged(const CProjectData& project);
    // Gives back what was kept, schedules and tells the views; false when
    // nothing was kept.
    bool Restore(CProjectDocument& document) const;
    // Gives back the values alone, as kept: no roll-up, schedule or view
    // hears of it (for changes tried on the project and taken back).
    void RestoreValues(CProjectData& project) const;

private:
    bool m_kept = false;
    CTaskKey m_current; // the project's current task; none when it had none
    std::vector<std::pair<CTaskKey, CTaskFieldValues>> m_tasks;
    std::optional<std::vector<CTaskLink>> m_links;
    // The links' revision when they were kept: the same revision after the
    // edit holds the same links, with no need to compare them one by one.
    std::uint64_t m_linksRevision = 0;
    std::optional<CResourceTable> m_resources;
    // The top task keeps part of its values in the project's summary (its
    // name is the project's title).
    std::optional<CProjectSummary> m_summary;
};
