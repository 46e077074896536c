#pragma once

#include "document/LinkedEdits.h"

// The Microsoft Project link's coordinator of a linked chart's edits: the
// plan first, then the chart, over the project model's own edits (which
// never reach a plan themselves). The program installs one at start
// (MSProjectLinkedEdits); tests install their own.
class CLinkedPlanCoordinator : public CLinkedEdits
{
public:
    bool ReachPlan(const CProjectData& project, CReadContext& report) override;
    void DeleteTask(CProjectData& project, int row, bool withSubtree) override;
    bool IndentTasks(CProjectData& project, const std::vector<CTaskKey>& keys, bool indent) override;
    int SetResource(CProjectData& project, int id, int uid, const QString& name, const QString& initials,
                    const QString& group) override;
    void DeleteResources(CProjectData& project, const std::vector<int>& uids) override;
    bool WriteProjectValues(const CProjectData& project, const QString& planPath) override;
};
