#pragma once

#include "model/fields/FieldIds.h"
#include "styles/ChartDocument.h"
#include "styles/ChartItemMap.h"
#include "styles/ViewStyle.h"

#include "model/project/ProjectData.h"
#include "model/project/TaskFieldValues.h"

#include <QImage>

#include <functional>

#include <utility>
#include <vector>

// One view of a project for the view styles, with the view's own chart
// items and border keys: a field's text is the task's stored text, nothing
// is locked, and the format actions are performed and kept as a history
// would keep them.
class CTestChartView : public IChartDocument
{
public:
    explicit CTestChartView(CProjectData& project) : m_project(&project) {}

    CProjectData& GetProjectData() override { return *m_project; }
    const CProjectData& GetProjectData() const override { return *m_project; }
    QString GetTaskFieldText(int taskIndex, int field, int) const override
    {
        const CTaskFieldValues* task = m_project->GetTask(taskIndex);
        return task != nullptr ? task->GetText(field) : QString();
    }
    bool IsFieldLocked(int, int, bool) const override { return false; }
    CChartItemMap& ChartItems() override { return items; }
    const CChartItemMap& ChartItems() const override { return items; }
    // Performs the change as the history and the views would, and keeps
    // its Undo and Redo for the test to call.
    bool PerformStyleChange(CViewStyle& style, SStyleChange change) override
    {
        change.apply(style, true);
        if (change.update == SStyleChange::Update::WholeView)
            style.FreeBuffer(); // the views put the boxes' formats back and free it
        actions.push_back({change.name, [&style, apply = change.apply] { apply(style, false); },
                           [&style, apply = change.apply] { apply(style, true); }});
        return true;
    }

    struct SKeptChange
    {
        QString name;
        std::function<void()> undo;
        std::function<void()> redo;
    };
    CChartItemMap items;
    std::vector<SKeptChange> actions;

private:
    CProjectData* m_project; // not owned
};

struct STestProject
{
    CProjectData project;
};

// A document over a small project of its own, seen by one view.
class CTestChartDocument : public STestProject, public CTestChartView
{
public:
    CTestChartDocument() : CTestChartView(project) {}
};

// The item and the border key a view keeps for the task at a display index.
inline LumTreeHandle ItemOfRow(const IChartDocument& view, int row)
{
    return view.ChartItems().ItemOf(view.GetProjectData().GetTaskUID(row));
}
inline CBorderKey BorderKeyOfRow(const IChartDocument& view, int row)
{
    return view.ChartItems().BorderKeyOf(view.GetProjectData().GetTaskUID(row));
}

// Top task, summary "A" (level 1) with tasks "B" (critical) and "C" (level
// 2), task "D" (level 1); keys 0 and 101 to 104, names in "Name".
inline void BuildSmallChartProject(CProjectData& project)
{
    project.RemoveAllTasks();
    const char* names[] = {"Top", "A", "B", "C", "D"};
    const int levels[] = {0, 1, 2, 2, 1};
    for (int i = 0; i < 5; ++i) {
        project.AddTask(i, CTaskKey(i == 0 ? 0 : 100 + i), levels[i]);
        project.GetTask(i)->SetText(FieldId::Name, QString::fromLatin1(names[i]));
    }
    project.GetTask(2)->SetFlag(FieldId::Critical, true);
}

// The pixels of an image that are not white.
inline int CountInkedPixels(const QImage& image)
{
    int inked = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            inked += image.pixel(x, y) != qRgb(255, 255, 255) ? 1 : 0;
    return inked;
}
