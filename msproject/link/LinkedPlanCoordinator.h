/*
 * Declares the linked-chart edits as overrides of CLinkedEdits, so that calling code can work
 * through that base without knowing about Microsoft Project. Each method is given the project it
 * works on, and the class has no fields of its own, so one object can serve several charts in
 * turn.
 */
#pragma once

#include "document/LinkedEdits.h"

// The Microsoft Project link's coordinator of a linked chart's edits: the
// plan first, then the chart, over the project model's own edits (which
// never reach a plan themselves). The program installs one at start
// (MSProjectLinkedEdits); tests install their own.
class CLinkedPlanCoordinator : public CLinkedEdits
{
public:
    // The report is a reference here, so a caller must have one; the methods that take a pointer
    // pass it on as it comes.
    bool ReachPlan(const CProjectData& project, CReadContext& report) override;
    CTaskKey InsertTask(CProjectData& project, int row, InsertRelation relation, CTaskKey predecessor,
                        const std::vector<int>& fields, const QStringList& texts) override;
    int PasteTasks(CProjectData& project, const QString& text, InsertRelation relation, int row,
                   bool fileSettings) override;
    void DeleteTask(CProjectData& project, int row, bool withSubtree) override;
    bool IndentTasks(CProjectData& project, const std::vector<CTaskKey>& keys, bool indent) override;
    CTaskKey MoveSubtree(CProjectData& project, int row, int target, InsertRelation relation, bool copy,
                         std::vector<CTaskKey>& oldKeys, std::vector<CTaskKey>& newKeys) override;
    int CutOrCopySubtree(CProjectData& project, int row, bool copy, std::vector<CTaskKey>& keys,
                         std::vector<int>& positions) override;
    CTaskKey PasteCutTasks(CProjectData& project, InsertRelation relation, int row,
                           const std::vector<CTaskKey>& keys) override;
    bool RefreshChart(CProjectData& project, bool keepMarks, CReadContext* report) override;
    bool RefetchChildren(CProjectData& project, int row, CReadContext* report) override;
    void FetchLinkEnds(CProjectData& project, int field) override;
    FieldEditResult SetField(CProjectData& project, int row, int field, const QString& text,
                             CReadContext* report) override;
    // Gives 0 when there is nothing to store and -1 when the resource is unchanged; otherwise the
    // answer is that of the model's StoreResource.
    int SetResource(CProjectData& project, int id, int uid, const QString& name, const QString& initials,
                    const QString& group) override;
    void DeleteResources(CProjectData& project, const std::vector<int>& uids) override;
    // The project is const because values go one way here, from the model into the plan at
    // planPath.
    bool WriteProjectValues(const CProjectData& project, const QString& planPath) override;
    bool SendPendingPlanFields(CProjectData& project) override;
    // The lists are read in pairs, so a field without a text at the same position is not set.
    bool SetPlanTaskFields(CProjectData& project, CTaskKey key, const std::vector<int>& fields,
                           const QStringList& texts) override;
};
