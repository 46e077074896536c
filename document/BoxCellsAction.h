#pragma once

#include "document/Action.h"
#include "document/KeptTaskValues.h"
#include "document/LinkedConsequences.h"
#include "document/TaskFieldChange.h"
#include "model/project/TaskKey.h"
#include "styles/NetworkViewStyle.h"

#include <QString>

#include <cstddef>
#include <vector>

// Boxes of a network chart moved by hand ("Move Task", "Move Tasks"): the
// boxes keep the cells the move gave them, so the view's positions become
// locked with every box's cell saved, and the fields the move changes (the
// grouping fields of a new group, the milestone flag, a time band's date)
// change in the same step. Undo gives the fields, the cells and the lock
// back. The view is named, like the format actions name theirs: with the
// view gone the action changes nothing.
class CBoxCellsAction : public CAction
{
public:
    struct SState
    {
        bool locked = false;
        std::vector<SSavedPosition> cells;
    };

    // A move's description: "Move Task" for one box, "Move Tasks" for more.
    static QString MoveDescription(std::size_t boxes);

    // A field a move changes with the cells: a box moved into the group
    // "North" under field grouping takes "North" into the grouping field.
    using SFieldChange = STaskFieldChange;

    CBoxCellsAction(QString viewName, QString description, std::vector<CTaskKey> keys, SState before,
                    SState after, std::vector<SFieldChange> fields = {});

    void Do(CProjectDocument& document) override;
    void Undo(CProjectDocument& document) override { Apply(document, m_before, false); }
    QString GetDescription() const override { return m_description; }

private:
    void Apply(CProjectDocument& document, const SState& state, bool after) const;

    QString m_viewName;
    QString m_description;
    std::vector<CTaskKey> m_moved;
    SState m_before;
    SState m_after;
    std::vector<SFieldChange> m_fields;
    // The changed tasks' stored values, which Undo gives back (a date's
    // time and century, not the text the box showed).
    CKeptTaskValues m_fieldsBefore;
    // Linked: what giving the fields back needs besides their exact texts.
    CLinkedChangesUndo m_linked;
};
