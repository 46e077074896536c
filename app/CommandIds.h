#pragma once

// Command, bar, pane and control numbers of the program. Menus, toolbars,
// status panes and handlers refer to commands only by these numbers.
namespace Cmd {

// File
constexpr int FileNew = 57600, FileOpen = 57601, FileClose = 57602, FileSave = 57603, FileSaveAs = 57604,
              FilePageSetup = 57605, FilePrint = 57607, FilePrintDirect = 57608, FilePrintPreview = 57609,
              FileMruFirst = 57616, FileMruLast = 57619, AppExit = 57665, FilePageLayouts = 32829,
              FileProperties = 32884, ProjectInfo = 103;
constexpr int FileSaveAsWebPages = 32939, FileSaveAsPicture = 32940;
// Edit
constexpr int EditCopy = 57634, EditCut = 57635, EditFind = 57636, EditUndo = 57643, EditRedo = 57644,
              EditPasteBefore = 32926, EditPasteAfter = 32927, EditPasteSubtask = 32928, EditDelete = 32890,
              EditFindNext = 32990, EditGoTo = 32962, TaskInformation = 32882, RenumberTasks = 33044;
// Edit, Select
constexpr int SelectAll = 32970, SelectSummaryTasks = 32971, SelectTasks = 32972, SelectBranch = 32973,
              SelectSubtasks = 32974, SelectLevel = 32975;
// Box positions and the drag mode of the work-breakdown chart
constexpr int PositionUp = 32899, PositionDown = 32900, PositionLeft = 32901, PositionRight = 32902,
              SwitchDragMode = 32981;
// View
constexpr int ViewZoom = 32773, ViewZoomIn = 32776, ViewZoomOut = 32777, HideSubtasks = 32868,
              ShowSubtasks = 32867, ShowAllSubtasks = 32869, FocusBranch = 32870, ShowSummaryOnly = 32968,
              ProjectSummaryTask = 32898, NextView = 32778, PreviousView = 32841, ViewsDialog = 32840,
              TaskSheetView = 33120, Indent = 33036, Outdent = 33037, ViewNormal = 32965,
              ViewPageLayout = 32964, ViewOnlineLayout = 32966;
// Insert
constexpr int InsertBefore = 32922, InsertAfter = 32923, InsertSubtask = 32924, InsertSummary = 32925,
              InsertLeft = 32892, InsertRight = 32893, InsertAbove = 32894, InsertBelow = 32895;
// Format: the ten arrangements and the alignments
constexpr int ArrangeFirst = 32904, ArrangeLast = 32913, SummaryLeft = 32784, SummaryCenter = 32785,
              SummaryRight = 32786, SummaryStretch = 32787, AlignConnectors = 32789, AlignBoxes = 32977,
              ResetPosition = 32978, CustomBoxSettings = 32967;
// Format: the view style's dialogs
constexpr int FormatSummaryBoxes = 32843, FormatTaskBoxes = 32844, FormatFields = 33021, FormatLines = 32845,
              FormatBorders = 32838, FormatTextStyles = 33038, FormatChart = 32849;
// Network chart layout
constexpr int LayoutNow = 32997, LayoutSelected = 33000, LockBoxPositions = 32999, Trace = 33007,
              TraceToggle = 33014, InsertRow = 33022, InsertColumn = 33023, DeleteRow = 33025,
              DeleteColumn = 33026, ShowTimescale = 33013, ShowGroups = 33012, FormatTimescale = 32993,
              FormatGroups = 33004, ProgressMarks = 32853, OutlineSymbols = 32963, HyperlinkSymbols = 33045;
// Tools
constexpr int Resources = 32888, ChartSettings = 32969, FieldNames = 32934, BorderNames = 32991,
              Rollup = 32889, ToolsOptions = 32866, MSProjectSetup = 32961, MSProjectSetup2 = 33009,
              MSProjectChart = 32830, MSProjectChart2 = 33008, Resync = 32989, GotoProject = 32930;
// The chart's project and its link to a data source
constexpr int FetchProjectInfo = 32885, RefreshAndReset = 32931, Unlink = 32982, GotoTessival = 33029,
              GotoMorrendt = 33030, CustomizeFields = 33043, WorkingTime = 33130;
// Window
constexpr int WindowArrange = 57649, WindowCascade = 57650, WindowTileHorz = 57651, WindowTileVert = 57652;
// Help
constexpr int HelpFinder = 57667, Help = 57670, AppAbout = 57664, TipOfTheDay = 32988, HelpWebsite = 33032;

// The entry bar's commands (sent or posted to the main frame).
constexpr int EntryOk = 32877, EntryCancel = 32876, EntryCancelReadOnly = 32887, EntrySpin = 32883;
// Toolbar places taken by controls.
constexpr int EntryFieldPlace = 32878, ViewComboPlace = 32842;

// Bars: the toolbars' ids are also the View menu commands that show and
// hide them ("Standard" has the framework's toolbar id).
constexpr int BarStandard = 59392, BarStatus = 59393, BarArrange = 205, BarOutline = 175, BarViews = 154,
              BarEdit = 179, BarMSProject = 250;

// Status panes' indicators.
constexpr int IndicatorZoom = 101, IndicatorTasks = 102, IndicatorLinked = 104, IndicatorLock = 146,
              IndicatorTrace = 148;
// The lock keys' panes, which the frame itself keeps.
constexpr int IndicatorCaps = 59137, IndicatorNum = 59138, IndicatorScroll = 59139;

} // namespace Cmd

// Control ids.
namespace Ctl {
constexpr int ViewCombo = 1052, EntryField = 1067;
}

// Help topics: a message's string id plus this is its topic.
constexpr int kHelpPromptBase = 0x30000;
// The topic of the view's special state (the print-preview bar, 236, plus 0x20000).
constexpr int kHelpSpecialStateTopic = 0x200EC;
