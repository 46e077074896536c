#pragma once

#include "charts/sheet/ProjectTaskSheetView.h"
#include "document/ClipboardSource.h"
#include "platform/InstalledService.h"

#include <QMimeData>
#include <QPoint>

#include <memory>

// Drops a sheet's drag on a point of the same sheet, as the mouse would.
class CSheetDropRunner : public CDragRunner
{
public:
    CSheetDropRunner(CProjectTaskSheetView& view, QPoint point) : m_view(view), m_point(point) {}
    Qt::DropAction Run(std::unique_ptr<QMimeData> data, Qt::DropActions, QObject*) override
    {
        return m_view.DropAt(data.get(), m_point, false);
    }

private:
    CProjectTaskSheetView& m_view;
    QPoint m_point;
    CServiceScope<CDragRunner> m_installed{SetDragRunner, this}; // in force while this lives
};
