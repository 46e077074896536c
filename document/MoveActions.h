#pragma once

#include "document/KeptTaskValues.h"
#include "document/LinkedConsequences.h"
#include "document/TaskActions.h"
#include "document/TaskFieldChange.h"
#include "document/ViewActions.h"
#include "model/project/TaskKey.h"

#include <QString>

#include <functional>
#include <vector>

class CNetworkViewStyle;
class CProjectData;
class CProjectDocument;

// Boxes of a network chart dragged to other cells, as one step on the
// view's layout grid: the boxes' positions become locked, the rows and
// columns the drop opened are inserted, each box takes its new cell, and
// the fields the move changes (a box dropped into the group "North" under
// field grouping takes "North" into the grouping field, one dropped into
// the milestones group a duration of 0) take their new texts through the
// document. Taken back, the opened lines close, the boxes return to their
// old cells, the lock is as it was and the fields get their old texts.
class CNetworkBoxMove
{
public:
    struct SBox
    {
        CTaskKey key;
        SNetworkCell before;
        SNetworkCell after;
    };

    CNetworkBoxMove(std::vector<SBox> boxes, SGridLines rows, SGridLines columns, bool savedLock,
                    std::vector<STaskFieldChange> fields)
        : m_boxes(std::move(boxes)), m_rows(rows), m_columns(columns), m_savedLock(savedLock),
          m_fields(std::move(fields))
    {
    }

    // Moves the boxes (done) or puts them back. keyOf gives the key whose
    // box and fields a moved key's stand for (a copied task's new key);
    // copies is the keys whose boxes go away when the move is taken back.
    // withFields clear: the fields are left as they are (their stored
    // values were given back already).
    void Apply(CProjectDocument& document, CNetworkViewStyle& style, bool done,
               const std::function<CTaskKey(CTaskKey)>& keyOf, const std::vector<CTaskKey>& copies = {},
               bool withFields = true) const;
    // Before the first Do: what taking the fields back needs to give the
    // tasks exactly what they held (in a linked chart, the plan too).
    void KeepBefore(const CProjectData& project);
    // On Undo in a chart not linked: the tasks' stored values given back
    // whole; false when nothing was kept (then Apply types the old texts).
    bool RestoreKept(CProjectDocument& document) const;
    // After the first Do: what the move left alone is let go.
    void DropUnchanged(const CProjectData& project) { m_fieldsBefore.DropUnchanged(project); }
    // Whether one of the fields changed needs a new schedule.
    bool MovesSchedule() const;
    std::vector<CTaskKey> Keys() const;
    const std::vector<STaskFieldChange>& Fields() const { return m_fields; }

private:
    std::vector<SBox> m_boxes;
    SGridLines m_rows;
    SGridLines m_columns;
    bool m_savedLock;
    std::vector<STaskFieldChange> m_fields;
    CLinkedChangesUndo m_linked;
    // The stored values of the tasks whose fields the move changes, which
    // Undo gives back (a date's time and century, not the box's text).
    CKeptTaskValues m_fieldsBefore;
};

// "Move Task" / "Move Tasks": boxes of a network chart moved to other
// cells of one group and time band, the tasks' order unchanged. The views
// lay the boxes out in their cells (Hint::NetworkLayout); when a field the
// move changed needs a new schedule, the schedule is calculated and the
// views show the new values (Hint::Reformat).
class CMoveTasksAction : public CNetworkGridAction
{
public:
    CMoveTasksAction(QString viewName, std::vector<CTaskKey> keys, int group, int band,
                     std::vector<CLayoutTasksAction::SCell> newCells, std::vector<SNetworkCell> oldCells,
                     SGridLines rows, SGridLines columns, bool savedLock,
                     std::vector<STaskFieldChange> fields);
    void Do(CProjectDocument& document) override { Perform(document, true); }
    void Undo(CProjectDocument& document) override { Perform(document, false); }
    QString GetDescription() const override;

private:
    void Perform(CProjectDocument& document, bool done);

    std::vector<CTaskKey> m_keys;
    CNetworkBoxMove m_move;
};

// Boxes of a network chart dragged with their tasks: the tasks move (or,
// copied, come again) in the outline as "Move Tasks" and "Copy Tasks" move
// them, and their boxes take the cells of the drop as CMoveTasksAction
// places them; a copied task's new box takes the cell, its original stays.
class CMoveNetworkItemsAction : public CCopyTasksAction
{
public:
    CMoveNetworkItemsAction(QString viewName, std::vector<CTaskKey> keys, CTaskKey target,
                            InsertRelation placement, bool copy, std::vector<CNetworkBoxMove::SBox> boxes,
                            SGridLines rows, SGridLines columns, bool savedLock,
                            std::vector<STaskFieldChange> fields)
        : CCopyTasksAction(keys, target, placement, copy), m_viewName(std::move(viewName)),
          m_keys(std::move(keys)), m_copy(copy),
          m_move(std::move(boxes), rows, columns, savedLock, std::move(fields))
    {
    }

protected:
    void SecondClassStep(CProjectDocument& document, bool done) override;

private:
    QString m_viewName;
    std::vector<CTaskKey> m_keys;
    bool m_copy;
    CNetworkBoxMove m_move;
    std::vector<CTaskKey> m_copies; // the copies' keys, from the last Do
};
