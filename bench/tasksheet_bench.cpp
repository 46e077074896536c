// The task sheet on a generated project of 10,000 tasks: the repaint of its
// window at the top and at the bottom (it should cost what the window
// shows), a full rebuild, and one field edit at row 9,000 through the
// document (edit, schedule, repaint), which measures the one row again
// instead of rebuilding every row. And one duration typed in a generated
// chart of 100,000 tasks with two links a row, beside the same chart
// without its links.

#include "bench/GuiBenchmarkMain.h"
#include "bench/QuietEnvironment.h"
#include "charts/sheet/ProjectTaskSheetView.h"
#include "document/ProjectDocument.h"
#include "document/ViewUpdateHint.h"
#include "model/fields/FieldIds.h"
#include "model/project/TaskFieldValues.h"
#include "platform/UiServices.h"
#include "samples/SampleCharts.h"
#include "styles/ViewList.h"
#include "styles/ViewStyle.h"

#include <QImage>
#include <QPainter>
#include <QScrollBar>

#include <benchmark/benchmark.h>

namespace {

constexpr int kSheetTasks = 10000;

// The document's project shown in a task sheet window of its own, painted
// into an image.
struct SSheetWindow : SQuietEnvironment
{
    // After the project is filled: the sheet as the only view, on screen.
    void Show()
    {
        CViewList& views = document.GetViewList();
        views.RemoveAll();
        views.AddDefaultTreeView();
        views.SetCurrentViewName(views.AddDefaultTaskSheetView().GetName());
        view.resize(1024, 768);
        view.setAttribute(Qt::WA_DontShowOnScreen);
        view.show();
        view.AttachDocument(&document);
        view.OnInitialUpdate();
        image = QImage(view.Grid()->ClientRect().size(), QImage::Format_RGB32);
    }
    void Paint()
    {
        QPainter painter(&image);
        CGridDC dc(&painter, view.Grid()->Measurer(), view.Grid()->Palette());
        view.Grid()->OnDraw(dc, image.rect());
    }
    CRecordingUiServices ui;
    CProjectDocument document;
    CProjectTaskSheetView view;
    QImage image;
};

struct SSheet : SSheetWindow
{
    SSheet()
    {
        CProjectData& project = document.GetProject();
        project.RemoveAllTasks();
        project.AddTask(0, CTaskKey(0), 0);
        // A summary every 10 rows over nine tasks.
        for (int row = 1; row < kSheetTasks; ++row) {
            const int i = project.AddTask(row, CTaskKey(std::uint32_t(1000 + row)), row % 10 == 1 ? 1 : 2);
            project.GetTask(i)->SetText(FieldId::Name, QStringLiteral("Task %1").arg(row));
        }
        document.RecalculateSchedule();
        Show();
    }
};

// range(0): 0 the top of the sheet, 1 its bottom.
void BM_SheetRepaint(benchmark::State& state)
{
    SSheet sheet;
    CMyGridCtrl& grid = *sheet.view.Grid();
    if (state.range(0) != 0)
        grid.SetScrollPos32(SB_VERT, grid.verticalScrollBar()->maximum());
    for (auto _ : state) {
        sheet.Paint();
        benchmark::DoNotOptimize(sheet.image.constBits());
    }
}
BENCHMARK(BM_SheetRepaint)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_SheetRebuild(benchmark::State& state)
{
    SSheet sheet;
    for (auto _ : state) {
        sheet.document.UpdateAllViews(nullptr, Hint::BeforeChange);
        sheet.document.UpdateAllViews(nullptr, Hint::Rebuild);
        benchmark::DoNotOptimize(sheet.view.GetRowCount());
    }
}
BENCHMARK(BM_SheetRebuild)->Unit(benchmark::kMillisecond);

// A duration typed at row 9,000: the document's undoable edit, the new
// schedule, the views' hint and the window painted again.
void BM_SheetEditAtRow9000(benchmark::State& state)
{
    SSheet sheet;
    CMyGridCtrl& grid = *sheet.view.Grid();
    const int task = 9000;
    grid.SetFocusCell(task, 1);
    grid.EnsureVisible(task, 1);
    int n = 0;
    for (auto _ : state) {
        sheet.document.EditTaskField(task, FieldId::Duration, QStringLiteral("%1d").arg(1 + (++n % 5)));
        sheet.Paint();
        benchmark::DoNotOptimize(sheet.image.constBits());
    }
}
BENCHMARK(BM_SheetEditAtRow9000)->Unit(benchmark::kMillisecond);

// A chart of tasks rows made by the sample generator, with its links or
// none, shown in a task sheet.
struct SLargeSheet : SSheetWindow
{
    SLargeSheet(int tasks, bool linked, GeneratedLinks links = GeneratedLinks::TwoPerTask)
    {
        CProjectData& project = document.GetProject();
        BuildGeneratedProject(project, tasks, links);
        if (!linked) {
            project.RemoveAllLinks();
            project.CalculateSchedule(false);
        }
        Show();
    }
};

// Durations of 1 to 5 days in turn typed into a task's row, so that every
// edit moves its dates, and the window painted again. The first edit, not
// timed, keeps its schedule for the next (CKeptSchedule).
void TypeDurations(benchmark::State& state, SLargeSheet& sheet, int task)
{
    CMyGridCtrl& grid = *sheet.view.Grid();
    grid.SetFocusCell(task, 1);
    grid.EnsureVisible(task, 1);
    sheet.document.EditTaskField(task, FieldId::Duration, QStringLiteral("7d"));
    int n = 0;
    for (auto _ : state) {
        sheet.document.EditTaskField(task, FieldId::Duration, QStringLiteral("%1d").arg(1 + (++n % 5)));
        sheet.Paint();
        benchmark::DoNotOptimize(sheet.image.constBits());
    }
}

// A duration typed into a task in the middle of a 100,000-task chart, as
// the sheet's editor ends (the document's undoable edit, the new schedule,
// the views' hint) and the window painted again. range(0): 1 for two links
// a row, 0 for none (the anchor). The task's durations take turns so that
// every edit moves its dates.
void BM_SheetDurationEditLarge(benchmark::State& state)
{
    SLargeSheet sheet(100000, state.range(0) != 0);
    TypeDurations(state, sheet, 50005);
}
BENCHMARK(BM_SheetDurationEditLarge)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The same in a 100,000-task chart whose tasks run in two branches under
// each summary, the edited task on the branch with slack, so that the
// project's finish stays: only what the edit reaches is scheduled again.
// range(0): 1 with the links, 0 without (the anchor).
void BM_SheetDurationEditWithinSlack(benchmark::State& state)
{
    SLargeSheet sheet(100000, state.range(0) != 0, GeneratedLinks::Branches);
    TypeDurations(state, sheet, 50005);
}
BENCHMARK(BM_SheetDurationEditWithinSlack)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Select All (Ctrl+A) with the lists of whole rows and columns it fills,
// and the window painted again.
void BM_SheetSelectAllAndPaint(benchmark::State& state)
{
    SSheet sheet;
    CMyGridCtrl& grid = *sheet.view.Grid();
    grid.SetFocusCell(1, 1);
    for (auto _ : state) {
        grid.OnKeyDown('A', GridKeyCtrl);
        sheet.Paint();
        benchmark::DoNotOptimize(grid.FullySelectedRows().size());
    }
}
BENCHMARK(BM_SheetSelectAllAndPaint)->Unit(benchmark::kMillisecond);

// One step of a selection of whole rows dragged down the row headings
// (5,000 rows selected): the selection and both lists follow the mouse.
void BM_SheetRowDragStep(benchmark::State& state)
{
    SSheet sheet;
    CMyGridCtrl& grid = *sheet.view.Grid();
    grid.SetSelectionStart(CellId(1, 0));
    int n = 0;
    for (auto _ : state) {
        grid.SelectRows(CellId(5000 + (++n % 2), 0));
        benchmark::DoNotOptimize(grid.FullySelectedRows().size());
    }
}
BENCHMARK(BM_SheetRowDragStep)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return RunGuiBenchmarks(argc, argv);
}
