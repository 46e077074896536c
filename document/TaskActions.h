#pragma once

#include "document/Action.h"
#include "document/KeptTaskValues.h"
#include "document/LinkedConsequences.h"
#include "document/TaskPasteKind.h"
#include "document/TaskRemoval.h"
#include "model/project/KeyList.h"
#include "model/project/ProjectData.h"
#include "model/project/ProjectSummary.h"
#include "model/project/TaskFieldValues.h"
#include "model/project/TaskKey.h"
#include "styles/SnapshotKey.h"

#include <QString>
#include <QStringList>

#include <algorithm>
#include <utility>
#include <vector>

class CProjectDocument;

// The actions that change the project's tasks. Tasks are held by key, never
// by row: rows move while the actions are undone and redone, keys stay. A
// task whose key is no longer found is passed over.

// Base of the actions that change the order of the tasks: each Do keeps the
// display order (rows, IDs, levels and the current task) and the selection
// as they were, each Undo puts them back, so undoing a move or a delete
// needs no reverse operation of its own.
class CTaskOrderAction : public CAction
{
protected:
    // Hint::BeforeChange, then the order and the selection are noted.
    void SaveOrder(CProjectDocument& document);
    // Hint::BeforeChange, then the order and the selection as noted, and
    // the values of the tasks that the change made summaries.
    void RestoreOrder(CProjectDocument& document);
    // After the model changed: the tasks that became summaries have their
    // own values replaced by their children's; the values they had are kept
    // for Undo.
    void KeepNewSummaries(CProjectDocument& document);

private:
    STaskOrder m_order;
    // Until KeepNewSummaries: every task that is no summary; then only
    // those that became one.
    std::vector<std::pair<CTaskKey, CTaskFieldValues>> m_leaves;
    CTaskKey m_anchor;
    CTaskKey m_focus;
    CKeyList m_selected;
    CKeyList m_marked;
};

// "Insert Task": new tasks beside the task that was current, the first
// placed by a relation (InsertRelation.h) with a finish-to-start link from a
// predecessor key (0: none), each further one after the one before: one
// step however many. Redo gives the tasks the same keys again.
class CInsertTaskSimpleAction : public CAction
{
public:
    CInsertTaskSimpleAction(CTaskKey currentKey, InsertRelation relation, CTaskKey predecessor, int count = 1)
        : m_newKeys(static_cast<size_t>(std::max(count, 1)), CTaskKey(0)), m_currentKey(currentKey),
          m_relation(relation), m_predecessor(predecessor)
    {
    }
    void Do(CProjectDocument& document) override;
    void Undo(CProjectDocument& document) override;
    QString GetDescription() const override { return QStringLiteral("Insert Task"); }
    // The first new task's key (0 until done).
    CTaskKey GetNewKey() const { return m_newKeys.front(); }

protected:
    // What a derived insert does besides the task (the network chart's box
    // cell), after the task was inserted (done) or deleted again (undone).
    virtual void PlaceNewTask(CProjectDocument& /*document*/, bool /*done*/) {}

    std::vector<int> m_fields;
    QStringList m_texts;

private:
    std::vector<CTaskKey> m_newKeys; // 0 until done
    CTaskFieldValues m_parentValues; // the task's values before a child was put under it
    CProjectSummary m_summary;       // the project's before: a chart's first task moves its finish
    CKeyList m_selected;             // the selection before: a first child takes its parent out
    CKeyList m_marked;
    CTaskKey m_currentKey;
    InsertRelation m_relation;
    CTaskKey m_predecessor;
};

// "Edit Task Field": a new task made by typing into an empty row. The typed
// text takes the consequences and the refusals an edit of a task has (a
// Start gives a constraint, "% Complete" the actual and remaining
// durations); a text that is no value of its field makes no task. Several
// fields (the Task Information of a new task) are set as they come.
class CEditTaskFieldAction : public CInsertTaskSimpleAction
{
public:
    CEditTaskFieldAction(CTaskKey currentKey, InsertRelation relation, CTaskKey predecessor,
                         std::vector<int> fields, QStringList texts);
    QString GetDescription() const override { return QStringLiteral("Edit Task Field"); }
    void Do(CProjectDocument& document) override;
    bool WasRefused() const override { return m_refused; }

protected:
    void PlaceNewTask(CProjectDocument& document, bool done) override;

private:
    int m_typedField = -1; // -1: several fields
    QString m_typedText;
    bool m_refused = false;
};

// "Edit Task Field": one field of one task from a text; Undo gives back the
// stored values the edit changed (linked, where the plan takes texts only,
// the old text, and the values the plan worked out from the edit).
class CSetTaskFieldAction : public CAction
{
public:
    CSetTaskFieldAction(CTaskKey key, int field, QString newText, QString oldText)
        : m_key(key), m_field(field), m_newText(std::move(newText)), m_oldText(std::move(oldText))
    {
    }
    void Do(CProjectDocument& document) override;
    void Undo(CProjectDocument& document) override;
    QString GetDescription() const override { return QStringLiteral("Edit Task Field"); }

private:
    CTaskKey m_key;
    int m_field;
    QString m_newText;
    QString m_oldText;
    CKeptTaskValues m_before;
    CLinkedConsequences m_consequences;
};

// "Task Information": several fields of one task from texts (an edit with
// consequences, or the task information sheet); Undo as "Edit Task Field".
class CTaskInfoAction : public CAction
{
public:
    CTaskInfoAction(CTaskKey key, std::vector<int> fields, QStringList newTexts, QStringList oldTexts)
        : m_key(key), m_fields(std::move(fields)), m_newTexts(std::move(newTexts)),
          m_oldTexts(std::move(oldTexts))
    {
    }
    void Do(CProjectDocument& document) override;
    void Undo(CProjectDocument& document) override;
    QString GetDescription() const override { return QStringLiteral("Task Information"); }

private:
    CTaskKey m_key;
    std::vector<int> m_fields;
    QStringList m_newTexts;
    QStringList m_oldTexts;
    CKeptTaskValues m_before;
    CLinkedConsequences m_consequences;
};

// Deleting, cutting or moving away tasks, each with its subtree or with its children raised. The box formats
// of the removed tasks go into a snapshot of every view under the action's key, so that Undo gives them back.
class CCutTasksAction : public CTaskOrderAction
{
public:
    CCutTasksAction(std::vector<CTaskKey> keys, bool withSubtree, TaskRemoval kind)
        : m_keys(std::move(keys)), m_withSubtree(withSubtree), m_kind(kind)
    {
    }
    void Do(CProjectDocument& document) override;
    void Undo(CProjectDocument& document) override;
    QString GetDescription() const override;
    void Discard(CProjectDocument& document) override;

private:
    std::vector<CTaskKey> m_keys;
    bool m_withSubtree;
    TaskRemoval m_kind;
    CSnapshotKey m_snapshot = CSnapshotKey::Allocate();
};

// Moving or copying tasks with their subtrees to a target task: the first
// by the placement (a relation of "Insert Task"), each further one after
// the one before. Copies get fresh keys; the views' box formats follow the
// tasks.
class CCopyTasksAction : public CTaskOrderAction
{
public:
    CCopyTasksAction(std::vector<CTaskKey> keys, CTaskKey target, InsertRelation placement, bool copy)
        : m_keys(std::move(keys)), m_target(target), m_placement(placement), m_copy(copy)
    {
    }
    void Do(CProjectDocument& document) override;
    void Undo(CProjectDocument& document) override;
    QString GetDescription() const override;
    const std::vector<CTaskKey>& GetNewKeys() const { return m_newKeys; }

protected:
    // What a derived move does besides the tasks (the network chart's box
    // cells), after the tasks moved (done) or were put back (undone).
    virtual void SecondClassStep(CProjectDocument& /*document*/, bool /*done*/) {}

private:
    std::vector<CTaskKey> m_keys;
    std::vector<CTaskKey> m_newKeys;     // the first row of each result, once done
    std::vector<CTaskKey> m_changedKeys; // every copied task's new key
    CTaskKey m_target;
    InsertRelation m_placement;
    bool m_copy;
    std::uint32_t m_nextIdBefore = 0;
};

// Pasting tasks from tab-separated text relative to a target task (the
// placements of the model's paste); the kind says whether it is a paste or
// the drop of a move or of a copy. The box formats the views preserved at the
// copy are given to the new tasks.
class CPasteTasksAction : public CTaskOrderAction
{
public:
    CPasteTasksAction(CProjectDocument& document, QString text, CTaskKey target, InsertRelation placement,
                      bool fileSettings, TaskPasteKind kind);
    void Do(CProjectDocument& document) override;
    void Undo(CProjectDocument& document) override;
    QString GetDescription() const override;
    void Discard(CProjectDocument& document) override;
    // The keys the last Do gave the new tasks: from the first new key up
    // to, not including, the next free key.
    CTaskKey GetFirstNewKey() const { return m_firstNewKey; }
    std::uint32_t GetNextFreeId() const { return m_nextFreeId; }

private:
    QString m_text;
    CTaskKey m_target;
    InsertRelation m_placement;
    bool m_fileSettings;
    TaskPasteKind m_kind;
    CTaskKey m_firstNewKey = CTaskKey::None();
    std::uint32_t m_nextFreeId = 0;
    CSnapshotKey m_snapshot = CSnapshotKey::Allocate();
    // The resources before: Undo takes away those the pasted tasks added.
    CResourceTable m_resourcesBefore;
};

// "Renumber Tasks": the children of every summary ordered by start.
class CRenumberTasksAction : public CTaskOrderAction
{
public:
    void Do(CProjectDocument& document) override;
    void Undo(CProjectDocument& document) override;
    QString GetDescription() const override { return QStringLiteral("Renumber Tasks"); }
};

// Shifting task IDs from a first ID on by a count (positive: room for
// inserted tasks, negative: closing the gap of deleted ones).
class CInsertDeleteTaskAction : public CAction
{
public:
    CInsertDeleteTaskAction(int firstId, int count) : m_firstId(firstId), m_count(count) {}
    void Do(CProjectDocument& document) override { Shift(document, m_count); }
    void Undo(CProjectDocument& document) override { Shift(document, -m_count); }
    QString GetDescription() const override
    {
        return m_count < 1 ? QStringLiteral("Delete Task") : QStringLiteral("Insert Task");
    }

private:
    void Shift(CProjectDocument& document, int count);

    int m_firstId;
    int m_count;
};

// Indenting or outdenting tasks with their subtrees.
class CIndentTasksAction : public CTaskOrderAction
{
public:
    CIndentTasksAction(std::vector<CTaskKey> keys, bool indent) : m_keys(std::move(keys)), m_indent(indent) {}
    void Do(CProjectDocument& document) override;
    void Undo(CProjectDocument& document) override;
    QString GetDescription() const override;

private:
    std::vector<CTaskKey> m_keys;
    bool m_indent;
};
