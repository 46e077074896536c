#pragma once

#include "charts/tree/ProjectVOKView.h"
#include "document/ClipboardSource.h"

#include <QCoreApplication>
#include <QMimeData>
#include <QMouseEvent>
#include <QPoint>

#include <memory>

// A drag in a tree chart view that drops on the middle of a box of the same
// view, as the mouse would.
class CBoxDropRunner : public CDragRunner
{
public:
    explicit CBoxDropRunner(CProjectVOKView& view) : m_view(view) { SetDragRunner(this); }
    ~CBoxDropRunner() override { SetDragRunner(nullptr); }
    CBoxDropRunner(const CBoxDropRunner&) = delete;
    CBoxDropRunner& operator=(const CBoxDropRunner&) = delete;

    Qt::DropAction Run(std::unique_ptr<QMimeData> data, Qt::DropActions, QObject*) override
    {
        LumTreeRect box;
        if (!m_view.Chart().GetPartRect(target, LTPART::BOX, box))
            return Qt::IgnoreAction;
        const QPoint at((box.left + box.right) / 2, (box.top + box.bottom) / 2);
        if (m_view.DragOver(data.get(), at, Qt::NoModifier, Qt::LeftButton) == Qt::IgnoreAction)
            return Qt::IgnoreAction;
        return m_view.Drop(data.get(), at, Qt::MoveAction);
    }

    // Presses the mouse on the middle of a box of the view, moves it a
    // little and lets go: the drag starts and the runner drops.
    static void DragBox(CProjectVOKView& view, LumTreeHandle item)
    {
        LumTreeRect box;
        if (!view.Chart().GetPartRect(item, LTPART::BOX, box))
            return;
        const QPoint press((box.left + box.right) / 2, (box.top + box.bottom) / 2);
        SendMouse(view, QEvent::MouseButtonPress, press, Qt::LeftButton);
        SendMouse(view, QEvent::MouseMove, press + QPoint(20, 20), Qt::LeftButton);
        SendMouse(view, QEvent::MouseButtonRelease, press + QPoint(20, 20), Qt::NoButton);
    }

    static void SendMouse(CProjectVOKView& view, QEvent::Type type, const QPoint& at,
                          Qt::MouseButtons buttons)
    {
        QWidget* viewport = view.ChartWindow()->viewport();
        QMouseEvent event(type, QPointF(at), viewport->mapToGlobal(QPointF(at)), Qt::LeftButton, buttons,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(viewport, &event);
    }

    LumTreeHandle target = 0;

private:
    CProjectVOKView& m_view;
};
