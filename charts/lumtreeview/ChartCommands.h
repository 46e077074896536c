#pragma once

// Command and status-pane numbers the chart views handle. The shell's
// menus and bars use the same numbers.
namespace ChartCmd {

// Zoom (View menu and the chart's context menu).
constexpr int Zoom = 32773, ZoomIn = 32776, ZoomOut = 32777;
constexpr int Zoom200 = 32947, Zoom100 = 32948, Zoom75 = 32949, Zoom50 = 32950, Zoom25 = 32951;
constexpr int FitHeight = 32952, FitWidth = 32953, FitChart = 32954;

// The outline (View menu).
constexpr int ShowSubtasks = 32867, HideSubtasks = 32868, ShowAllSubtasks = 32869, FocusBranch = 32870,
              ShowSummaryOnly = 32968, ProjectSummaryTask = 32898;
// The view modes (View menu), a radio group.
constexpr int ViewNormal = 32965, ViewPageLayout = 32964, ViewOnlineLayout = 32966;
// Edit, Select.
constexpr int SelectAll = 32970, SelectSummaryTasks = 32971, SelectTasks = 32972, SelectBranch = 32973,
              SelectSubtasks = 32974, SelectLevel = 32975;
// Inserting and deleting tasks.
constexpr int InsertLeft = 32892, InsertRight = 32893, InsertAbove = 32894, InsertBelow = 32895;
constexpr int InsertBefore = 32922, InsertAfter = 32923, InsertSubtask = 32924, InsertSummary = 32925;
constexpr int Delete = 32890, TaskInformation = 32882, Indent = 33036, Outdent = 33037;
// Box placement (Format menu) and Position Box (Ctrl+Alt+arrows).
constexpr int SummaryLeft = 32784, SummaryCenter = 32785, SummaryRight = 32786, SummaryStretch = 32787,
              AlignConnectors = 32789, ArrangeFirst = 32904, ArrangeLast = 32913, AlignBoxes = 32977,
              ResetPosition = 32978, CustomBoxSettings = 32967;
constexpr int PositionUp = 32899, PositionDown = 32900, PositionLeft = 32901, PositionRight = 32902;
// Finding, the insert-drag mode.
constexpr int FindNext = 32990, SwitchDragMode = 32981, GoTo = 32962;
// The entry field's commands.
constexpr int EntryOk = 32877, EntryCancel = 32876, EntryCancelReadOnly = 32887, EntrySpin = 32883;
// The clipboard.
constexpr int Copy = 57634, Cut = 57635, PasteBefore = 32926, PasteAfter = 32927, PasteSubtask = 32928;
// The Drop menu of a right-button drag: move before, after, as subtask,
// copy before, after, as subtask, copy the box format, cancel.
constexpr int DropFirst = 32914, DropCopyFormat = 32920, DropCancel = 32921;
// The marks a chart shows (View menu).
constexpr int ProgressMarks = 32853, OutlineSymbols = 32963, HyperlinkSymbols = 33045;
// The network chart's layout commands (View menu).
constexpr int LayoutNow = 32997, LayoutSelected = 33000, LockBoxPositions = 32999;
constexpr int Trace = 33007, TraceToggle = 33014;
constexpr int InsertRow = 33022, InsertColumn = 33023, DeleteRow = 33025, DeleteColumn = 33026;
constexpr int FormatChart = 32849;
// The view style's format dialogs: "Borders..." in both charts; "Lines..."
// in the tree chart is "Dependency Lines..." in the network chart; the
// tree chart's two box kinds, the network chart's "Fields...".
constexpr int FormatBorders = 32838, FormatLines = 32845, FormatFields = 33021, FormatSummaryBoxes = 32843,
              FormatTaskBoxes = 32844;
constexpr int ShowTimescale = 33013, ShowGroups = 33012, FormatTimescale = 32993, FormatGroups = 33004;
// Printing (File menu) and the print preview's own commands.
constexpr int FilePageSetup = 57605, FilePrint = 57607, FilePrintDirect = 57608, FilePrintPreview = 57609;
constexpr int PreviewPrint = 58116, PreviewNext = 58114, PreviewPrev = 58115, PreviewUp = 58119,
              PreviewDown = 58120, PreviewNumPage = 58113, PreviewZoomIn = 58117, PreviewZoomOut = 58118;
// The preview's "Summary Info..." button, and the main window's command it sends: the project's
// summary information (the Project Properties sheet).
constexpr int PreviewSummaryInfo = 1127, ProjectInformation = 103;

// Export (File menu).
constexpr int SaveAsWebPages = 32939, SaveAsPicture = 32940;

// The status panes that show the scale, the locked positions and a trace.
constexpr int IndicatorZoom = 101, IndicatorLock = 146, IndicatorTrace = 148;

// Posted to the main window when a chart linked to a plan comes forward.
constexpr int Resync = 32989;

} // namespace ChartCmd

// The task sheet's commands (Edit, View and Format menus, the entry field).
namespace SheetCmd {

constexpr int Indent = 33036, Outdent = 33037, HideSubtasks = 32868, ShowSubtasks = 32867,
              ShowAllSubtasks = 32869, FocusBranch = 32870, ShowSummaryTasksOnly = 32968,
              ProjectSummaryTask = 32898, ToggleOutline = 33040;
constexpr int TaskInformation = 32882, EditDelete = 32890, InsertBefore = 32922, InsertTask = 32923,
              FormatTextStyles = 33038, GroupHeaderFormat = 33004;
constexpr int EntryOk = 32877, EntryCancel = 32876, EntryCancelReadOnly = 32887, EntrySpin = 32883;
constexpr int EditCopy = 57634, EditCut = 57635, EditPasteBefore = 32926, EditSelectAll = 57642,
              SelectAll = 32970;
constexpr int FilePrint = 57607, FilePrintDirect = 57608, FilePrintPreview = 57609;
constexpr int InsertColumn = 33033, ColumnDefinition = 33034, HideColumn = 33035;
constexpr int Resync = ChartCmd::Resync;

} // namespace SheetCmd
