#pragma once

#include <QString>

class CProjectDocument;

// One undoable edit of a document: it holds what it needs to make the edit
// and to take it back ("Insert Task" keeps the new task's key and where it
// went), and owns all of it. The history performs it with Do, takes it back
// with Undo and performs it again with Do on Redo.
class CAction
{
public:
    virtual ~CAction() = default;
    virtual void Do(CProjectDocument& document) = 0;
    virtual void Undo(CProjectDocument& document) = 0;
    // The short text of the menu entries: "Insert Task".
    virtual QString GetDescription() const = 0;
    // After the first Do: the action found that it could not be done (a
    // typed text that is no value of its field), took back what it did, and
    // is not recorded.
    virtual bool WasRefused() const { return false; }
    // The history drops the action (a new action after Undo, or Clear): it
    // lets go of what it keeps outside itself, such as the snapshots a
    // format action stored in its view's style.
    virtual void Discard(CProjectDocument& /*document*/) {}

protected:
    CAction() = default;
    CAction(const CAction&) = default;
    CAction& operator=(const CAction&) = default;
};
