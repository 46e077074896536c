#pragma once

#include "charts/tree/ProjectVOKView.h"
#include "document/ProjectDocument.h"
#include "document/ViewUpdateHint.h"
#include "document/tests/DocumentTestSupport.h"
#include "model/fields/FieldIds.h"
#include "model/project/TaskFieldValues.h"
#include "styles/VOKViewStyle.h"

#include <memory>
#include <utility>
#include <vector>

// One box of a chart as the tests compare charts: what it shows and where
// it stands in the tree.
struct SChartBox
{
    QString text;
    int task = -1;
    int depth = 0;
    int kind = 0;
    bool expanded = false;
    bool marked = false;
    bool operator==(const SChartBox&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const SChartBox& box)
{
    return out << box.text.toStdString() << " (task " << box.task << ", depth " << box.depth << ", kind "
               << box.kind << (box.expanded ? "" : ", collapsed") << (box.marked ? ", marked" : "") << ")";
}

// Every item in pre-order.
inline std::vector<LumTreeHandle> Items(const CLumTreeCtrl& chart)
{
    std::vector<LumTreeHandle> items;
    for (LumTreeHandle item = chart.GetNextItem(LTGN::ROOT, 0); item != 0; item = chart.GetNextItem(item))
        items.push_back(item);
    return items;
}

inline std::vector<SChartBox> Boxes(const CLumTreeCtrl& chart)
{
    std::vector<SChartBox> boxes;
    for (const LumTreeHandle item : Items(chart)) {
        int depth = 0;
        for (LumTreeHandle at = chart.GetNextItem(LTGN::PARENT, item); at != 0; at = chart.GetNextItem(LTGN::PARENT, at))
            ++depth;
        boxes.push_back({chart.GetItemText(item), chart.GetItemData(item), depth, chart.GetItemAttr512(item),
                         chart.IsItemExpanded(item), chart.IsItemMarked(item)});
    }
    return boxes;
}

// The outline as the tests write it: each box's text behind as many dots as
// it stands deep.
inline std::vector<QString> OutlineLines(const CLumTreeCtrl& chart)
{
    std::vector<QString> lines;
    for (const SChartBox& box : Boxes(chart))
        lines.push_back(QString(box.depth, QLatin1Char('.')) + box.text);
    return lines;
}

// The key of the task with an id in the tests' projects: 100 + id, the top task's 0.
inline CTaskKey TestKey(int id)
{
    return CTaskKey(id == 0 ? 0u : 100u + static_cast<std::uint32_t>(id));
}

// A document whose project the tests build, and views on it. The
// document's views are one tree-chart view, "Default", as in a new chart.
class ChartViewTest : public DocumentTest
{
protected:
    ChartViewTest() { ResetViews(); }

    void ResetViews()
    {
        document.GetViewList().RemoveAll();
        document.GetViewList().AddDefaultTreeView();
    }

    // The top task, named after the project "Plan", and rows of the given levels named "T1", "T2", ...;
    // row i has ID i and key 100 + i (the top task key 0).
    void BuildProject(const std::vector<int>& levels)
    {
        CProjectData& project = document.GetProject();
        project.RemoveAllTasks();
        project.AddTask(0, CTaskKey(0), 0);
        project.Summary().SetText(FieldId::ProjectTitle, QStringLiteral("Plan")); // the top task's name
        for (std::size_t i = 0; i < levels.size(); ++i)
            AddTask(static_cast<int>(i) + 1, levels[i]);
    }

    int AddTask(int id, int level)
    {
        CProjectData& project = document.GetProject();
        const int row = project.AddTask(id, TestKey(id), level);
        project.GetTask(row)->SetText(FieldId::Name, QStringLiteral("T%1").arg(id));
        return row;
    }

    // A view made as the document template makes it.
    std::unique_ptr<CProjectVOKView> OpenView(int width = 800, int height = 600)
    {
        auto view = std::make_unique<CProjectVOKView>();
        view->resize(width, height);
        view->AttachDocument(&document);
        view->OnInitialUpdate();
        return view;
    }

    void Send(int hint, int first = -1, int second = -1, int count = 0)
    {
        CViewUpdateHint record(hint, first, second);
        record.m_count = count;
        document.UpdateAllViews(nullptr, hint, &record);
    }

    // A hint as the task actions send it: the first new task's key and the new keys.
    void SendKeys(int hint, CTaskKey first, std::vector<CTaskKey> keys = {})
    {
        CViewUpdateHint record(hint, static_cast<int>(first.Value()));
        record.m_keys = std::move(keys);
        document.UpdateAllViews(nullptr, hint, &record);
    }

    LumTreeHandle ItemOf(const CProjectVOKView& view, int id) const
    {
        return view.ItemOfTask(document.GetProject().FindTaskIndex(TestKey(id)));
    }

    CProjectDocument document;
};
