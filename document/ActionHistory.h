#pragma once

#include "document/Action.h"

#include <QString>

#include <memory>
#include <vector>

class CProjectDocument;

// The undo history of one document: its actions in the order they were made
// and how many of them, from the first, are done. Those after the done ones
// are the redo tail: after two Undos of "Insert Task", "Delete Task", Redo
// performs "Insert Task" again; a new action instead drops both undone ones.
//
// While the user types into the main frame's entry field, Undo goes to the
// field and Redo is not offered (the field has one level of its own).
class CActionHistory
{
public:
    explicit CActionHistory(CProjectDocument& document);
    ~CActionHistory();
    CActionHistory(const CActionHistory&) = delete;
    CActionHistory& operator=(const CActionHistory&) = delete;

    // Takes the action, drops the redo tail, performs the action and marks
    // the document modified; an action that refused (CAction::WasRefused)
    // is dropped again and nothing is marked: false.
    bool AddAction(std::unique_ptr<CAction> action);
    void Undo();
    void Redo();
    bool CanUndo() const;
    bool CanRedo() const;
    // "Undo Insert Task", "Undo Typing" or "Can't Undo".
    void GetUndoText(QString& text) const;
    // "Redo Insert Task" or "Can't Redo".
    void GetRedoText(QString& text) const;
    // Discards and deletes every action.
    void Clear();

    int GetCount() const { return static_cast<int>(m_actions.size()); }
    int GetDoneCount() const { return m_doneCount; }

private:
    static bool IsEntryFieldTyping();
    void DropLast();

    std::vector<std::unique_ptr<CAction>> m_actions; // owned; [0, m_doneCount) are done
    int m_doneCount = 0;
    CProjectDocument* m_document; // not owned: the document that owns this history
};
