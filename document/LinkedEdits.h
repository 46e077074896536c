#pragma once

#include "model/project/FieldEditResult.h"
#include "model/project/InsertRelation.h"
#include "model/project/TaskKey.h"

#include <QString>
#include <QStringList>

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
    // Inserts a task relative to row (CProjectData::InsertTask) in the plan
    // that holds the place, with its predecessor (0 for none) and field
    // texts, then in the chart under the plan's key; in the chart alone
    // when the plan cannot be reached. The new task becomes current; its
    // key, none for a row outside the rows.
    virtual CTaskKey InsertTask(CProjectData& project, int row, InsertRelation relation, CTaskKey predecessor,
                                const std::vector<int>& fields, const QStringList& texts) = 0;
    // Pastes tab-separated task rows (CProjectData::PasteTasks) into the
    // plan that holds the place; the chart takes them from the plan. The
    // plan's key of the first pasted task, or -1.
    virtual int PasteTasks(CProjectData& project, const QString& text, InsertRelation relation, int row,
                           bool fileSettings) = 0;
    // Deletes row's task (never the top task), with its subtree or with its
    // children raised a level, in the plan and then in the chart.
    virtual void DeleteTask(CProjectData& project, int row, bool withSubtree) = 0;
    // Indents (one level deeper) or outdents the tasks with their subtrees
    // (CProjectData::IndentTasks), in the plan first; true when a level
    // changed in the chart.
    virtual bool IndentTasks(CProjectData& project, const std::vector<CTaskKey>& keys, bool indent) = 0;
    // Moves row's subtree, or copies it under fresh keys, relative to the
    // target row (CProjectData::MoveOrCopySubtree) in the plan and then in
    // the chart, under the keys the plan gave the tasks (oldKeys and
    // newKeys pairwise). The block's first key; none, with chart and plan
    // unchanged, when the plan cannot be reached or refuses the place.
    virtual CTaskKey MoveSubtree(CProjectData& project, int row, int target, InsertRelation relation,
                                 bool copy, std::vector<CTaskKey>& oldKeys,
                                 std::vector<CTaskKey>& newKeys) = 0;
    // Cuts or copies row's subtree to the plan's clipboard (its keys and
    // their positions relative to the row come back); a cut then removes it
    // from the chart. -1, with nothing removed and no keys, when the plan
    // did not take the rows.
    virtual int CutOrCopySubtree(CProjectData& project, int row, bool copy, std::vector<CTaskKey>& keys,
                                 std::vector<int>& positions) = 0;
    // Pastes the rows cut or copied to the plan's clipboard (keys) relative
    // to row; the chart takes them from the plan. The pasted task's key, 0
    // when none.
    virtual CTaskKey PasteCutTasks(CProjectData& project, InsertRelation relation, int row,
                                   const std::vector<CTaskKey>& keys) = 0;

    // --- Fetching --------------------------------------------------------------
    // Fetches the plan's whole task list again unless the chart holds all
    // of it; with keepMarks the tasks read before stay unmarked and the
    // others end marked for their values. True when it fetched; status
    // texts and notices go into report when given.
    virtual bool RefreshChart(CProjectData& project, bool keepMarks, CReadContext* report) = 0;
    // Reads row's children from the plan (the marked ones of a chart that
    // holds the whole plan); true when it fetched.
    virtual bool RefetchChildren(CProjectData& project, int row, CReadContext* report) = 0;
    // Describes the ends of links that the chart hides or does not hold
    // from the plan, with the field's text (none for field < 0), unless the
    // chart knows them for that field already.
    virtual void FetchLinkEnds(CProjectData& project, int field) = 0;

    // --- Values ----------------------------------------------------------------
    // A typed text for a field of row's task (CProjectData::SetFieldFromText):
    // the chart stores and rolls up the value, then the plan gets what the
    // edit stored (the value and each summary's new value the plan does not
    // roll up itself); a value the plan cannot get now waits for it. A
    // dependency text goes to the plan alone (the chart shows the links
    // after the next fetch; a text the plan refuses is written back), with
    // why the plan could not be reached in report when given. Stored when
    // stored or taken, Equal when equal to the present value, else Refused.
    virtual FieldEditResult SetField(CProjectData& project, int row, int field, const QString& text,
                                     CReadContext* report) = 0;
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
    // Sends the values edits stored while the plan was out of reach; false
    // when it still cannot be reached (they stay pending).
    virtual bool SendPendingPlanFields(CProjectData& project) = 0;
    // Types the texts into the fields of the plan's task whatever the chart
    // holds (what the plan set from an edit, given back on its Undo); the
    // chart is then out of date. False when the plan cannot be reached.
    virtual bool SetPlanTaskFields(CProjectData& project, CTaskKey key, const std::vector<int>& fields,
                                   const QStringList& texts) = 0;
};

// The coordinator in force; never null.
CLinkedEdits& LinkedEdits();
// Installs a coordinator (not owned), or the stand-in with nullptr; answers
// the one it replaced.
[[nodiscard]] CLinkedEdits* SetLinkedEdits(CLinkedEdits* edits);
