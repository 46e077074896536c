#pragma once

// Command and status-pane numbers the chart views handle. The shell's
// menus and bars use the same numbers.
namespace ChartCmd {

// Zoom (View menu and the chart's context menu).
constexpr int Zoom = 32773, ZoomIn = 32776, ZoomOut = 32777;
constexpr int Zoom200 = 32947, Zoom100 = 32948, Zoom75 = 32949, Zoom50 = 32950, Zoom25 = 32951;
constexpr int FitHeight = 32952, FitWidth = 32953, FitChart = 32954;

// The marks a chart shows (View menu).
constexpr int ProgressMarks = 32853, OutlineSymbols = 32963, HyperlinkSymbols = 33045;

// Inserting a task (Insert menu).
constexpr int InsertAfter = 32923;

// The clipboard and deleting tasks (Edit menu).
constexpr int Copy = 57634, Cut = 57635, PasteBefore = 32926, Delete = 32890;

// The outline (View menu); a network chart folds its groups.
constexpr int ShowSubtasks = 32867, HideSubtasks = 32868, ShowAllSubtasks = 32869, FocusBranch = 32870,
              ShowSummaryOnly = 32968;

// The network chart's layout commands (View menu).
constexpr int LayoutNow = 32997, LayoutSelected = 33000, LockBoxPositions = 32999;
constexpr int Trace = 33007, TraceToggle = 33014;
constexpr int InsertRow = 33022, InsertColumn = 33023, DeleteRow = 33025, DeleteColumn = 33026;
constexpr int ShowTimescale = 33013, ShowGroups = 33012, FormatTimescale = 32993, FormatGroups = 33004;

// Printing (File menu) and the print preview's own commands.
constexpr int FilePageSetup = 57605, FilePrint = 57607, FilePrintDirect = 57608, FilePrintPreview = 57609;
constexpr int PreviewPrint = 58116, PreviewNext = 58114, PreviewPrev = 58115, PreviewUp = 58119,
              PreviewDown = 58120, PreviewNumPage = 58113, PreviewZoomIn = 58117, PreviewZoomOut = 58118;

// Export (File menu).
constexpr int SaveAsWebPages = 32939, SaveAsPicture = 32940;

// The status panes that show the scale, the locked positions and a trace.
constexpr int IndicatorZoom = 101, IndicatorLock = 146, IndicatorTrace = 148;

} // namespace ChartCmd
