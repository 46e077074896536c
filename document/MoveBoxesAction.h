#pragma once

#include "document/Action.h"
#include "model/project/TaskKey.h"

#include <QString>

#include <vector>

class CNetworkViewStyle;
struct SSavedPosition;

// Moving boxes of a network chart by hand ("Move Task", "Move Tasks"):
// the chart's boxes keep the cells the move gave them, so the view's
// positions become locked with every box's cell saved. Undo puts back the
// cells, and the lock, the view had before. The view is named, like the
// format actions name theirs: with the view gone the action changes nothing.
class CMoveBoxesAction : public CAction
{
public:
    struct SState
    {
        bool locked = false;
        std::vector<SSavedPosition> cells;
    };

    CMoveBoxesAction(QString viewName, std::vector<CTaskKey> moved, SState before, SState after);

    void Do(CProjectDocument& document) override { Apply(document, m_after); }
    void Undo(CProjectDocument& document) override { Apply(document, m_before); }
    // "Move Task" for one box, "Move Tasks" for more.
    QString GetDescription() const override;

private:
    void Apply(CProjectDocument& document, const SState& state) const;

    QString m_viewName;
    std::vector<CTaskKey> m_moved;
    SState m_before;
    SState m_after;
};
