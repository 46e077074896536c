#pragma once

#include "app/MainFrame.h"
#include "charts/tree/ProjectVOKView.h"

#include <QCoreApplication>
#include <QImage>
#include <QScreen>

#include <gtest/gtest.h>

#include <vector>

// The task boxes of a tree chart as the user sees them: the frame is
// grabbed (and saved under the given name beside the tests, under build/,
// to look at), each task's box must lie on it with its top border drawn.
// The boxes in frame coordinates, tasks 1 to count; fewer when one is not
// there (the test has failed then).
inline std::vector<QRect> DrawnTaskBoxes(CMainFrame& frame, CProjectVOKView& view, int count,
                                         const QString& shotName)
{
    QCoreApplication::processEvents();
    const QImage shot = frame.screen()->grabWindow(frame.winId()).toImage();
    shot.save(shotName);
    const QPoint origin = view.ChartWindow()->viewport()->mapTo(&frame, QPoint(0, 0));
    std::vector<QRect> boxes;
    for (int task = 1; task <= count; ++task) {
        LumTreeRect box;
        if (!view.Chart().GetPartRect(view.ItemOfTask(task), LTPART::BOX, box)) {
            ADD_FAILURE() << "task " << task << " has no box";
            break;
        }
        const QRect rect(origin + QPoint(box.left, box.top), origin + QPoint(box.right - 1, box.bottom - 1));
        if (!shot.rect().contains(rect)) {
            ADD_FAILURE() << "the box of task " << task << " lies off the window";
            break;
        }
        int ink = 0;
        for (int x = rect.left(); x <= rect.right(); ++x)
            ink += qGray(shot.pixel(x, rect.top())) < 128 ? 1 : 0;
        EXPECT_GT(ink, rect.width() / 2) << "the box's top border of task " << task;
        boxes.push_back(rect);
    }
    return boxes;
}
