#pragma once

#include "charts/LumTreeView.h"
#include "model/project/TaskKey.h"
#include "styles/ChartItemMap.h"

#include <memory>
#include <vector>

class IChartDocument;
class IWebChart;
class CViewUpdateHint;
class CVOKViewStyle;
struct LumTreeNotify;

// The work-breakdown chart: the project's tasks as a tree of boxes, one
// item per task (its data the task's display index), filled from the
// project model and the current tree-chart view style. A summary task
// "Design" with subtasks "Sketch" and "Review" becomes a box with two
// boxes below it.
//
// The view answers the document's update hints: a structural change (hint
// 2 before, 4 after) rebuilds the chart and keeps the outline (collapsed
// branches, the focused branch, the current box) across the rebuild; a
// changed field refreshes the one box and lays out again without a
// rebuild. Made by the document template with no arguments, then attached
// to its document and given its initial update.
class CProjectVOKView : public CLumTreeView
{
public:
    static const CRuntimeClass kRuntimeClass;

    CProjectVOKView();
    ~CProjectVOKView() override;
    const CRuntimeClass& GetRuntimeClass() const override { return kRuntimeClass; }

    // The tree-chart view style the chart shows: the document's current
    // view, else its first tree-chart view; a default look while the view
    // has no document or the document no tree-chart view.
    CVOKViewStyle& CurrentStyle() const;

    void OnUpdate(CDocumentView* sender, int hint, CUpdateObject* object) override;

    // The full rebuild; keys: a selection of tasks to select afterwards
    // when it holds two or more.
    void RebuildChart(const std::vector<CTaskKey>& keys = {});
    // Applies the view style again to the boxes there are.
    void ApplyViewSettings(const std::vector<CTaskKey>& keys = {});
    // Recalculation (LTRC codes: 1 positions, 8 box sizes, 9 both; 3 and 5
    // measure the one item `value` again); in Page Layout the chart is
    // paginated instead.
    using CLumTreeView::Recalculate;
    void Recalculate(unsigned code, LumTreeHandle value = 0);
    void RecalculateView(unsigned flags) override { Recalculate(flags); }
    // The outline between rebuilds, kept by task key in the project model.
    void SaveOutline();
    void RestoreOutline();

    LumTreeHandle GetCurrentItem() const { return m_currentItem; }
    LumTreeHandle GetHotItem() const { return m_hotItem; }
    void SetHotItem(LumTreeHandle item, int part) override;
    // The view as the web export sees it (ProjectVOKViewExport.cpp).
    std::unique_ptr<IWebChart> WebChart();

protected:
    bool ShowsHyperlinkSymbols() const override;
    int HyperlinkSymbolPosition() const override;
    void PaintOverChart(QPainter& painter, const QRect& update) override;

private:
    struct SHintAnswer;
    static const SHintAnswer kHintAnswers[];

    // Hint answers (ProjectVOKViewHints.cpp).
    void OnRebuild(CViewUpdateHint* record);
    void OnViewSettings(CViewUpdateHint* record);
    void OnBeforeChange(CViewUpdateHint* record);
    void OnTaskChanged(CViewUpdateHint* record);
    void OnRollupChanged(CViewUpdateHint* record);
    void OnReformat(CViewUpdateHint* record);
    void OnTaskAdded(CViewUpdateHint* record);
    void OnTasksArrived(CViewUpdateHint* record);
    void OnPagesChanged(CViewUpdateHint* record);
    void OnBoxStylesChanged(CViewUpdateHint* record);
    void OnBoxGridChanged(CViewUpdateHint* record);
    void OnLineStyleChanged(CViewUpdateHint* record);
    void OnBoxMoved(CViewUpdateHint* record);
    void OnTitleChanged(CViewUpdateHint* record);
    void OnCountTasks(CViewUpdateHint* record);

    // The hinted task's display index; -1 when there is none.
    int HintedTask(CViewUpdateHint* record) const;
    // Makes the hinted task's box current (or only shows it when it is).
    void SelectHintedTask(CViewUpdateHint* record);
    void ApplyPreservedSettings(IChartDocument& document);
    void SelectTasks(const std::vector<CTaskKey>& keys);
    void RefreshItemOfTask(int index, unsigned code);
    void OnChartNotify(const LumTreeNotify& notify);
    void InvalidateItemSettings() { m_itemSettingsValid = false; }
    bool Paginate();
    void RegisterExportCommands();

    // Painting (ProjectVOKViewPaint.cpp).
    void DrawOutlineSymbols(QPainter& painter, const QRect& update);
    void DrawHotItem(QPainter& painter);
    void DrawCurrentItem(QPainter& painter);

    LumTreeHandle m_currentItem = 0; // the view's copy of the control's current item
    LumTreeHandle m_hotItem = 0;
    int m_hotPart = 0;               // side bits: 1 top, 2 left, 4 bottom, 8 right
    bool m_itemSettingsValid = false;
    bool m_changed = false; // set by layout-changing edits
    // The look without a tree-chart view of the document.
    std::unique_ptr<CVOKViewStyle> m_style; // owned
};

// Registers the chart views (work-breakdown and network) for creation by class name.
void RegisterChartViews();
