#pragma once

#include "model/project/TaskKey.h"

#include <QString>

#include <vector>

class CProjectData;
class CReadContext;

// What a document asks of the Microsoft Project link to change a chart linked
// to a plan: the plan changes first and the chart follows, or, where the plan
// cannot be reached, the chart changes alone and notes what the plan has
// still to get. The link installs its coordinator at start; until it does,
// the stand-in reaches no plan, says so where it is asked to, and changes
// nothing. Rows are display indices; every call is for a linked chart.
class CLinkedEdits
{
public:
    virtual ~CLinkedEdits() = default;

    // Connects to the chart's plan; false, with the reason as a notice in
    // report, when it cannot be reached.
    virtual bool ReachPlan(const CProjectData& project, CReadContext& report) = 0;

    // --- The outline ---------------------------------------------------------
    // Deletes row's task (never the top task), with its subtree or with its
    // children raised a level, in the plan and then in the chart.
    virtual void DeleteTask(CProjectData& project, int row, bool withSubtree) = 0;
    // Indents (one level deeper) or outdents the tasks with their subtrees
    // (CProjectData::IndentTasks), in the plan first; true when a level
    // changed in the chart.
    virtual bool IndentTasks(CProjectData& project, const std::vector<CTaskKey>& keys, bool indent) = 0;

    // --- Values ----------------------------------------------------------------
    // A resource added or changed (CProjectData::SetResource), in the plan
    // first: a new one takes the plan's unique id, a change sends only the
    // texts that changed. Deleted resources go from the plan, and the chart
    // takes that with its next fetch; from the chart itself when the plan
    // cannot be reached.
    virtual int SetResource(CProjectData& project, int id, int uid, const QString& name,
                            const QString& initials, const QString& group) = 0;
    virtual void DeleteResources(CProjectData& project, const std::vector<int>& uids) = 0;
    // Writes the project's own values into the plan at planPath (summary
    // texts, conversion factors, default times, currency, critical-path
    // settings, project start or finish) under the wait cursor; false,
    // nothing written, when it could not be reached.
    virtual bool WriteProjectValues(const CProjectData& project, const QString& planPath) = 0;
};

// The coordinator in force; never null.
CLinkedEdits& LinkedEdits();
// Installs a coordinator (not owned), or the stand-in with nullptr; answers
// the one it replaced.
[[nodiscard]] CLinkedEdits* SetLinkedEdits(CLinkedEdits* edits);
