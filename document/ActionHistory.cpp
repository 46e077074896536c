/*
 * Performs a document's edits and keeps them in one vector, which m_doneCount divides into done
 * actions and the redo tail. Undo and Redo move that border by one and leave the vector as it is;
 * only AddAction, Clear and the destructor remove actions. With A, B and C done, one Undo lowers
 * the count to 2, and a new action then drops C.
 */
#include "document/ActionHistory.h"

#include "document/EntryField.h"
#include "document/ProjectDocument.h"

CActionHistory::CActionHistory(CProjectDocument& document) : m_document(&document) {}

CActionHistory::~CActionHistory()
{
    // The document has cleared the history while its parts were whole; what
    // is left goes without Discard.
    m_actions.clear();
}

bool CActionHistory::IsEntryFieldTyping()
{
    return EntryField().IsBeingTypedInto();
}

bool CActionHistory::AddAction(std::unique_ptr<CAction> action)
{
    if (!action)
        return false;
    // The redo tail goes from the end backwards.
    while (GetCount() > m_doneCount)
        DropLast();
    // Stored and counted before Do runs; a refusal takes both steps back.
    m_actions.push_back(std::move(action));
    ++m_doneCount;
    m_actions.back()->Do(*m_document);
    if (m_actions.back()->WasRefused()) {
        --m_doneCount;
        DropLast();
        return false;
    }
    m_document->SetModifiedFlag(true);
    return true;
}

void CActionHistory::Undo()
{
    if (IsEntryFieldTyping()) {
        EntryField().Undo();
        return;
    }
    if (!CanUndo())
        return;
    // Lowered first, so the count is the index of the action to undo: from 3 done, index 2.
    --m_doneCount;
    m_actions[static_cast<size_t>(m_doneCount)]->Undo(*m_document);
}

void CActionHistory::Redo()
{
    if (!CanRedo())
        return;
    ++m_doneCount;
    m_actions[static_cast<size_t>(m_doneCount - 1)]->Do(*m_document);
}

bool CActionHistory::CanUndo() const
{
    if (IsEntryFieldTyping())
        return EntryField().CanUndo();
    return m_doneCount > 0;
}

bool CActionHistory::CanRedo() const
{
    return !IsEntryFieldTyping() && m_doneCount < GetCount();
}

void CActionHistory::GetUndoText(QString& text) const
{
    if (!CanUndo())
        text = QStringLiteral("Can't Undo");
    else if (IsEntryFieldTyping())
        text = QStringLiteral("Undo Typing");
    else
        text = QStringLiteral("Undo ") + m_actions[static_cast<size_t>(m_doneCount - 1)]->GetDescription();
}

void CActionHistory::GetRedoText(QString& text) const
{
    if (!CanRedo())
        text = QStringLiteral("Can't Redo");
    else
        text = QStringLiteral("Redo ") + m_actions[static_cast<size_t>(m_doneCount)]->GetDescription();
}

// Discard must come before pop_back, which deletes the action. The done count is left to the
// caller.
void CActionHistory::DropLast()
{
    m_actions.back()->Discard(*m_document);
    m_actions.pop_back();
}

void CActionHistory::Clear()
{
    while (!m_actions.empty())
        DropLast();
    m_doneCount = 0;
}
