#pragma once

#include "document/Action.h"
#include "model/project/TaskKey.h"
#include "styles/NetworkViewStyle.h"

#include <QString>

#include <cstddef>
#include <vector>

// A change of the cells of a network chart's boxes: moving boxes by hand
// ("Move Task", "Move Tasks"), laying out the selected tasks, locking or
// unlocking the positions, inserting or deleting a row or column of the
// layout. Each state is the lock and every box's cell; Do gives the view
// the after state, Undo the before state, and the views lay the chart out
// from the saved cells. The view is named, like the format actions name
// theirs: with the view gone the action changes nothing.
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
    struct SFieldChange
    {
        CTaskKey key;
        int field = 0;
        QString before;
        QString after;
    };

    CBoxCellsAction(QString viewName, QString description, std::vector<CTaskKey> keys, SState before,
                    SState after, std::vector<SFieldChange> fields = {});

    void Do(CProjectDocument& document) override { Apply(document, m_after, true); }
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
};
