/*
 * Keeps the program's commands in one constant table and answers questions about it. Each row ties
 * a command number to a menu path, a label, a shortcut, a two-part prompt, an icon and a flag.
 * CommandTable hands out all the rows in menu order, FindCommand goes from a number to its row,
 * and the two text functions cut a row's prompt into the status bar's sentence and the tool tip.
 * Nothing here changes the rows, so the functions share no mutable state, can be called in any
 * order, and give out views and pointers that stay valid while the program runs.
 */
#include "app/CommandTable.h"

#include "app/CommandIds.h"

#include <QString>

namespace {

// Marks a row without a standard icon. The value has to be negative because CommandIcon takes
// anything from zero up as a QStyle::StandardPixmap, and zero is itself one of those. It doesn't
// always mean that the command has no picture: Cmd::SummaryLeft carries this value and still gets
// a drawn glyph, since CommandIcon goes on to look at the command number, while Cmd::FileClose
// carries it and ends with an empty icon. Cmd::FileNew names SP_FileIcon and so never reaches that
// second step. Separator rows carry it too, as they have nothing to show.
constexpr int kNoIcon = -1;

// clang-format off
const CommandEntry kCommands[] = {
    {Cmd::FileNew, "&File", "&New", "Ctrl+N", "Create a new chart\nNew", QStyle::SP_FileIcon, false},
    {Cmd::FileOpen, "&File", "&Open...", "Ctrl+O", "Open a chart, view, page layout or plan\nOpen", QStyle::SP_DialogOpenButton, false},
    {Cmd::FileClose, "&File", "&Close", nullptr, "Close the active chart\nClose", kNoIcon, false},
    {0, "&File", nullptr, nullptr, nullptr, kNoIcon, false},
    {Cmd::FileSave, "&File", "&Save", "Ctrl+S", "Save the active chart\nSave", QStyle::SP_DialogSaveButton, false},
    {Cmd::FileSaveAs, "&File", "Save &As...", nullptr, "Save the active chart under a new name\nSave As", kNoIcon, false},
    {Cmd::FileSaveAsWebPages, "&File", "Save As &Web Pages...", nullptr, "Save the chart as web pages\nSave As Web Pages", kNoIcon, false},
    {Cmd::FileSaveAsPicture, "&File", "Save As Pic&ture...", nullptr, "Save the chart as a picture\nSave As Picture", kNoIcon, false},
    {0, "&File", nullptr, nullptr, nullptr, kNoIcon, false},
    {Cmd::FilePageSetup, "&File", "Page Set&up...", nullptr, "Change the page margins and layout\nPage Setup", kNoIcon, false},
    {Cmd::FilePageLayouts, "&File", "Page &Layouts...", nullptr, "Manage the chart's page layouts\nPage Layouts", kNoIcon, false},
    {Cmd::FilePrintPreview, "&File", "Print Pre&view", nullptr, "Show the chart as it will be printed\nPrint Preview", kNoIcon, false},
    {Cmd::FilePrint, "&File", "&Print...", "Ctrl+P", "Print the active chart\nPrint", kNoIcon, false},
    {0, "&File", nullptr, nullptr, nullptr, kNoIcon, false},
    {Cmd::FileProperties, "&File", "Propert&ies", nullptr, "Show and change the chart's summary and schedule settings\nProperties", kNoIcon, false},
    {0, "&File", nullptr, nullptr, nullptr, kNoIcon, false},
    {Cmd::FileMruFirst, "&File", "Recent File", nullptr, "Open this chart\nRecent File", kNoIcon, false},
    {Cmd::FileMruFirst + 1, "&File", "Recent File", nullptr, "Open this chart\nRecent File", kNoIcon, false},
    {Cmd::FileMruFirst + 2, "&File", "Recent File", nullptr, "Open this chart\nRecent File", kNoIcon, false},
    {Cmd::FileMruLast, "&File", "Recent File", nullptr, "Open this chart\nRecent File", kNoIcon, false},
    {0, "&File", nullptr, nullptr, nullptr, kNoIcon, false},
    {Cmd::AppExit, "&File", "E&xit", nullptr, "Quit the program, asking to save charts\nExit", kNoIcon, false},

    {Cmd::EditUndo, "&Edit", "&Undo", "Ctrl+Z", "Undo the last change\nUndo", QStyle::SP_ArrowBack, false},
    {Cmd::EditRedo, "&Edit", "R&edo", "Ctrl+Y", "Redo the change undone last\nRedo", QStyle::SP_ArrowForward, false},
    {0, "&Edit", nullptr, nullptr, nullptr, kNoIcon, false},
    {Cmd::EditCut, "&Edit", "Cu&t", "Ctrl+X", "Cut the selection to the clipboard\nCut", kNoIcon, false},
    {Cmd::EditCopy, "&Edit", "&Copy", "Ctrl+C", "Copy the selection to the clipboard\nCopy", kNoIcon, false},
    {Cmd::EditPasteBefore, "&Edit", "&Paste Before", "Ctrl+V", "Paste tasks before the current task\nPaste Before", kNoIcon, false},
    {Cmd::EditPasteAfter, "&Edit", "Paste A&fter", nullptr, "Paste tasks after the current task\nPaste After", kNoIcon, false},
    {Cmd::EditPasteSubtask, "&Edit", "Paste Subtas&k", nullptr, "Paste tasks as subtasks of the current task\nPaste Subtask", kNoIcon, false},
    {Cmd::EditDelete, "&Edit", "&Delete", nullptr, "Delete the selected tasks\nDelete", kNoIcon, false},
    {0, "&Edit", nullptr, nullptr, nullptr, kNoIcon, false},
    {Cmd::EditFind, "&Edit", "&Find...", "Ctrl+F", "Find a task by its text\nFind", QStyle::SP_FileDialogContentsView, false},
    {Cmd::EditFindNext, "&Edit", "Find &Next", "F3", "Find the next task with the same text\nFind Next", kNoIcon, false},
    {Cmd::EditGoTo, "&Edit", "&Go To...", "Ctrl+G", "Go to a task by its ID or VOK code\nGo To", kNoIcon, false},
    {Cmd::SelectAll, "&Edit/&Select", "&All", nullptr, "Select every box\nSelect All", kNoIcon, false},
    {Cmd::SelectSummaryTasks, "&Edit/&Select", "&Summary Tasks", nullptr, "Select the summary tasks\nSelect Summary Tasks", kNoIcon, false},
    {Cmd::SelectTasks, "&Edit/&Select", "&Tasks", nullptr, "Select the tasks without subtasks\nSelect Tasks", kNoIcon, false},
    {Cmd::SelectBranch, "&Edit/&Select", "&Branch", nullptr, "Select the current task's branch\nSelect Branch", kNoIcon, false},
    {Cmd::SelectSubtasks, "&Edit/&Select", "S&ubtasks", nullptr, "Select the current task's subtasks\nSelect Subtasks", kNoIcon, false},
    {Cmd::SelectLevel, "&Edit/&Select", "&Level", nullptr, "Select the tasks of the current task's level\nSelect Level", kNoIcon, false},
    {0, "&Edit", nullptr, nullptr, nullptr, kNoIcon, false},
    {Cmd::TaskInformation, "&Edit", "Task &Information...", nullptr, "Show and edit the current task's fields\nTask Information", kNoIcon, false},

    {Cmd::ViewNormal, "&View", "&Normal", nullptr, "Show the chart without pages\nNormal", kNoIcon, true},
    {Cmd::ViewPageLayout, "&View", "&Page Layout", nullptr, "Show the chart on its printed pages\nPage Layout", kNoIcon, true},
    {Cmd::ViewOnlineLayout, "&View", "&Online Layout", nullptr, "Show the chart on the pages of its web template\nOnline Layout", kNoIcon, true},
    {0, "&View", nullptr, nullptr, nullptr, kNoIcon, false},
    {Cmd::ViewZoom, "&View", "&Zoom...", nullptr, "Choose the zoom of the chart\nZoom", kNoIcon, false},
    {Cmd::ViewZoomIn, "&View", "Zoom &In", nullptr, "Show the chart larger\nZoom In", kNoIcon, false},
    {Cmd::ViewZoomOut, "&View", "Zoom &Out", nullptr, "Show the chart smaller\nZoom Out", kNoIcon, false},
    {0, "&View", nullptr, nullptr, nullptr, kNoIcon, false},
    {Cmd::HideSubtasks, "&View", "&Hide Subtasks", nullptr, "Collapse the selected branches\nHide Subtasks", kNoIcon, false},
    {Cmd::ShowSubtasks, "&View", "Show S&ubtasks", nullptr, "Expand the selected branches\nShow Subtasks", kNoIcon, false},
    {Cmd::ShowAllSubtasks, "&View", "Show &All Subtasks", nullptr, "Expand every branch\nShow All Subtasks", kNoIcon, false},
    {Cmd::FocusBranch, "&View", "&Focus", nullptr, "Show only the current task's branch\nFocus", kNoIcon, true},
    {Cmd::ShowSummaryOnly, "&View", "Sho&w only Summary Tasks", nullptr, "Show the summary tasks only\nShow only Summary Tasks", kNoIcon, false},
    {Cmd::Outdent, "&View", "Out&dent", "Alt+Shift+Left", "Move the selected tasks one level up\nOutdent", QStyle::SP_ArrowLeft, false},
    {Cmd::Indent, "&View", "Ind&ent", "Alt+Shift+Right", "Move the selected tasks one level down\nIndent", QStyle::SP_ArrowRight, false},
    {Cmd::ProgressMarks, "&View", "Pro&gress Marks", nullptr, "Show or hide the progress marks of the boxes\nProgress Marks", kNoIcon, true},
    {Cmd::OutlineSymbols, "&View", "O&utline Symbols", nullptr, "Show or hide the outline symbols beside summary boxes\nOutline Symbols", kNoIcon, true},
    {Cmd::HyperlinkSymbols, "&View", "H&yperlink Symbols", nullptr, "Show or hide the hyperlink symbols beside boxes\nHyperlink Symbols", kNoIcon, true},
    {Cmd::ProjectSummaryTask, "&View", "P&roject Summary Task", nullptr, "Show or hide the project summary task\nProject Summary Task", kNoIcon, true},
    {0, "&View", nullptr, nullptr, nullptr, kNoIcon, false},
    {Cmd::PreviousView, "&View", "Pre&vious View", nullptr, "Switch to the previous named view\nPrevious View", QStyle::SP_ArrowUp, false},
    {Cmd::NextView, "&View", "Ne&xt View", nullptr, "Switch to the next named view\nNext View", QStyle::SP_ArrowDown, false},
    {Cmd::ViewsDialog, "&View", "&Views...", nullptr, "Manage the chart's named views\nViews", kNoIcon, false},
    {Cmd::TaskSheetView, "&View", "&Task Sheet", nullptr, "Show the chart's tasks as rows of a sheet\nTask Sheet", kNoIcon, true},
    {0, "&View", nullptr, nullptr, nullptr, kNoIcon, false},
    {Cmd::BarStandard, "&View/&Toolbars", "&Standard", nullptr, "Show or hide the Standard toolbar\nToggle Standard", kNoIcon, true},
    {Cmd::BarMSProject, "&View/&Toolbars", "&Microsoft Project", nullptr, "Show or hide the Microsoft Project toolbar\nToggle Microsoft Project", kNoIcon, true},
    {Cmd::BarArrange, "&View/&Toolbars", "&Arrange", nullptr, "Show or hide the Arrange toolbar\nToggle Arrange", kNoIcon, true},
    {Cmd::BarEdit, "&View/&Toolbars", "&Edit", nullptr, "Show or hide the Edit toolbar with the entry field\nToggle Edit", kNoIcon, true},
    {Cmd::BarOutline, "&View/&Toolbars", "&Outline", nullptr, "Show or hide the Outline toolbar\nToggle Outline", kNoIcon, true},
    {Cmd::BarViews, "&View/&Toolbars", "&Views", nullptr, "Show or hide the Views toolbar\nToggle Views", kNoIcon, true},
    {Cmd::BarStatus, "&View", "&Status Bar", nullptr, "Show or hide the status bar\nToggle Status Bar", kNoIcon, true},

    {Cmd::InsertBefore, "&Insert", "Task &Before", nullptr, "Insert a task before the current task\nInsert Before", kNoIcon, false},
    {Cmd::InsertAfter, "&Insert", "Task &After", "Ins", "Insert a task after the current task\nInsert After", kNoIcon, false},
    {Cmd::InsertSubtask, "&Insert", "&Subtask", nullptr, "Insert a subtask of the current task\nInsert Subtask", kNoIcon, false},
    {Cmd::InsertSummary, "&Insert", "Su&mmary Task", nullptr, "Insert a summary task above the current task\nInsert Summary", kNoIcon, false},
    {0, "&Insert", nullptr, nullptr, nullptr, kNoIcon, false},
    {Cmd::InsertLeft, "&Insert", "Insert Task &Left", nullptr, "Insert a task to the left of the current box\nInsert Task Left", kNoIcon, false},
    {Cmd::InsertRight, "&Insert", "Insert Task &Right", nullptr, "Insert a task to the right of the current box\nInsert Task Right", kNoIcon, false},
    {Cmd::InsertAbove, "&Insert", "Insert Task A&bove", nullptr, "Insert a task above the current box\nInsert Task Above", kNoIcon, false},
    {Cmd::InsertBelow, "&Insert", "Insert Task Belo&w", "Alt+Down", "Insert a task below the current box\nInsert Task Below", kNoIcon, false},

    {Cmd::ArrangeFirst, "F&ormat/&Arrangement", "Org Chart Style", nullptr, "Arrange the selected branches as an org chart\nOrg Chart Style", kNoIcon, false},
    {Cmd::ArrangeFirst + 1, "F&ormat/&Arrangement", "VOK Chart Style", nullptr, "Arrange the selected branches as a VOK chart\nVOK Chart Style", kNoIcon, false},
    {Cmd::ArrangeFirst + 2, "F&ormat/&Arrangement", "Collate and List tasks (stem left)", nullptr, "Collate and list the tasks, stem on the left\nCollate and List (stem left)", kNoIcon, false},
    {Cmd::ArrangeFirst + 3, "F&ormat/&Arrangement", "List All", nullptr, "List every task below its summary\nList All", kNoIcon, false},
    {Cmd::ArrangeFirst + 4, "F&ormat/&Arrangement", "List tasks (stem right)", nullptr, "List the tasks, stem on the right\nList (stem right)", kNoIcon, false},
    {Cmd::ArrangeFirst + 5, "F&ormat/&Arrangement", "Collate and List tasks (stem right)", nullptr, "Collate and list the tasks, stem on the right\nCollate and List (stem right)", kNoIcon, false},
    {Cmd::ArrangeFirst + 6, "F&ormat/&Arrangement", "List (stem right)", nullptr, "List every task, stem on the right\nList All (stem right)", kNoIcon, false},
    {Cmd::ArrangeFirst + 7, "F&ormat/&Arrangement", "VOK Chart Style (2 columns)", nullptr, "Arrange as a VOK chart in two columns\nVOK Chart Style (2 columns)", kNoIcon, false},
    {Cmd::ArrangeFirst + 8, "F&ormat/&Arrangement", "Collate and List tasks (two columns)", nullptr, "Collate and list the tasks in two columns\nCollate and List (two columns)", kNoIcon, false},
    {Cmd::ArrangeLast, "F&ormat/&Arrangement", "List All (2 columns)", nullptr, "List every task in two columns\nList All (2 columns)", kNoIcon, false},
    {Cmd::FormatSummaryBoxes, "F&ormat", "&Summary Boxes...", nullptr, "Choose the fields and look of the summary boxes\nSummary Boxes", kNoIcon, false},
    {Cmd::FormatTaskBoxes, "F&ormat", "&Task Boxes...", nullptr, "Choose the fields and look of the task boxes\nTask Boxes", kNoIcon, false},
    {Cmd::FormatFields, "F&ormat", "&Fields...", nullptr, "Choose the fields the boxes show\nFields", kNoIcon, false},
    {Cmd::FormatLines, "F&ormat", "Li&nes...", nullptr, "Choose the look of the lines between boxes\nLines", kNoIcon, false},
    {Cmd::FormatBorders, "F&ormat", "&Borders...", nullptr, "Choose the borders of the boxes by their kind\nBorders", kNoIcon, false},
    {Cmd::FormatTextStyles, "F&ormat", "Te&xt Styles...", nullptr, "Choose the text styles of the rows by their kind\nText Styles", kNoIcon, false},
    {Cmd::FormatChart, "F&ormat", "C&hart...", nullptr, "Set the chart's layout, spacing and background\nFormat Chart", kNoIcon, false},
    {0, "F&ormat", nullptr, nullptr, nullptr, kNoIcon, false},
    {Cmd::SummaryLeft, "F&ormat", "Summary Task &Left", nullptr, "Align summary boxes left over their subtasks\nSummary Task Left", kNoIcon, true},
    {Cmd::SummaryCenter, "F&ormat", "Summary Task &Center", nullptr, "Centre summary boxes over their subtasks\nSummary Task Center", kNoIcon, true},
    {Cmd::SummaryRight, "F&ormat", "Summary Task &Right", nullptr, "Align summary boxes right over their subtasks\nSummary Task Right", kNoIcon, true},
    {Cmd::SummaryStretch, nullptr, "Stretch", nullptr, "Stretch summary boxes over their subtasks\nStretch", kNoIcon, true},
    {Cmd::AlignConnectors, "F&ormat", "C&onnectors", nullptr, "Align the connectors of the selected boxes\nConnectors", kNoIcon, true},
    {0, "F&ormat", nullptr, nullptr, nullptr, kNoIcon, false},
    {Cmd::AlignBoxes, "F&ormat", "&Align Boxes", nullptr, "Align the selected boxes with the current box\nAlign Boxes", kNoIcon, false},
    {Cmd::ResetPosition, "F&ormat", "R&eset Position", nullptr, "Put the selected boxes back in place\nReset Position", kNoIcon, false},
    {Cmd::CustomBoxSettings, "F&ormat", "C&ustom Box Settings...", nullptr, "Give the selected boxes their own size and border\nCustom Box Settings", kNoIcon, false},
    {Cmd::SwitchDragMode, "F&ormat", "&Insert by Dragging", nullptr, "Drag from a box to insert a task instead of moving tasks\nSwitch Drag Mode", kNoIcon, true},
    {Cmd::PositionUp, nullptr, "Position Box Up", "Ctrl+Alt+Up", "Move the current box up\nPosition Box Up", kNoIcon, false},
    {Cmd::PositionDown, nullptr, "Position Box Down", "Ctrl+Alt+Down", "Move the current box down\nPosition Box Down", kNoIcon, false},
    {Cmd::PositionLeft, nullptr, "Position Box Left", "Ctrl+Alt+Left", "Move the current box left\nPosition Box Left", kNoIcon, false},
    {Cmd::PositionRight, nullptr, "Position Box Right", "Ctrl+Alt+Right", "Move the current box right\nPosition Box Right", kNoIcon, false},

    {Cmd::LayoutNow, "F&ormat/&Network Layout", "Layout &Now", nullptr, "Lay every box of the network chart out again\nLayout Now", kNoIcon, false},
    {Cmd::LayoutSelected, "F&ormat/&Network Layout", "Layout &Selected", nullptr, "Lay the selected boxes out again\nLayout Selected", kNoIcon, false},
    {Cmd::LockBoxPositions, "F&ormat/&Network Layout", "&Lock Box Positions", nullptr, "Keep every box where it stands\nLock Box Positions", kNoIcon, true},
    {0, "F&ormat/&Network Layout", nullptr, nullptr, nullptr, kNoIcon, false},
    {Cmd::Trace, "F&ormat/&Network Layout", "Trace...", nullptr, "Choose the tasks to trace from the current box\nTrace", kNoIcon, false},
    {Cmd::TraceToggle, "F&ormat/&Network Layout", "&Trace tasks dependent on selected tasks", nullptr, "Show only the tasks linked to the selected ones\nTrace", kNoIcon, true},
    {0, "F&ormat/&Network Layout", nullptr, nullptr, nullptr, kNoIcon, false},
    {Cmd::ShowTimescale, "F&ormat/&Network Layout", "Show T&imescale", nullptr, "Show or hide the time bands\nShow Timescale", kNoIcon, true},
    {Cmd::FormatTimescale, "F&ormat/&Network Layout", "Ti&mescale...", nullptr, "Choose the time bands\nTimescale", kNoIcon, false},
    {Cmd::ShowGroups, "F&ormat/&Network Layout", "Show &Groups", nullptr, "Show or hide the group bands\nShow Groups", kNoIcon, true},
    {Cmd::FormatGroups, "F&ormat/&Network Layout", "Gro&up...", nullptr, "Choose how the boxes are grouped\nGroup", kNoIcon, false},
    {0, "F&ormat/&Network Layout", nullptr, nullptr, nullptr, kNoIcon, false},
    {Cmd::InsertRow, "F&ormat/&Network Layout", "Insert &Row", nullptr, "Insert a row at the current box\nInsert Row", kNoIcon, false},
    {Cmd::InsertColumn, "F&ormat/&Network Layout", "Insert &Column", nullptr, "Insert a column at the current box\nInsert Column", kNoIcon, false},
    {Cmd::DeleteRow, "F&ormat/&Network Layout", "&Delete Row", nullptr, "Delete the empty row at the current box\nDelete Row", kNoIcon, false},
    {Cmd::DeleteColumn, "F&ormat/&Network Layout", "D&elete Column", nullptr, "Delete the empty column at the current box\nDelete Column", kNoIcon, false},

    {Cmd::Resources, "&Tools", "&Resources...", nullptr, "Edit the project's resources\nResources", kNoIcon, false},
    {Cmd::ChartSettings, "&Tools", "Chart &Settings...", nullptr, "Change the chart's schedule and display settings\nChart Settings", kNoIcon, false},
    {Cmd::FieldNames, "&Tools", "&Field Names...", nullptr, "Give fields titles of this project\nField Names", kNoIcon, false},
    {Cmd::BorderNames, "&Tools", "&Border Names...", nullptr, "Give box borders titles of this project\nBorder Names", kNoIcon, false},
    {Cmd::Rollup, "&Tools", "Roll&up...", nullptr, "Choose how fields roll up into summary tasks\nRollup", kNoIcon, false},
    {Cmd::CustomizeFields, "&Tools", "Customize Fields...", nullptr, "Customize the task fields\nCustomize Fields", kNoIcon, false},
    {Cmd::WorkingTime, "&Tools", "&Calendar...", nullptr, "Change the project's working days, hours and days off\nCalendar", kNoIcon, false},
    {Cmd::RenumberTasks, "&Tools", "Re&number Tasks", nullptr, "Order the subtasks of every summary by their start, so that IDs follow the dates\nRenumber Tasks", kNoIcon, false},
    {Cmd::GotoMorrendt, "&Tools", "&Goto Morrendt", nullptr, "Show this chart in Morrendt\nGoto Morrendt", kNoIcon, false},
    {Cmd::GotoTessival, nullptr, "&Goto Tessival", nullptr, "Show this chart in the other edition\nGoto Tessival", kNoIcon, false},
    {0, "&Tools", nullptr, nullptr, nullptr, kNoIcon, false},
    {Cmd::MSProjectChart, "&Tools/&Microsoft Project", "&Display VOK Chart of Active Project", nullptr, "Build a chart of Microsoft Project's active plan\nChart of Active Project", kNoIcon, false},
    {Cmd::Resync, "&Tools/&Microsoft Project", "&Resync", nullptr, "Connect the chart to its plan again\nResync", QStyle::SP_BrowserReload, false},
    {Cmd::GotoProject, "&Tools/&Microsoft Project", "&Goto Project", nullptr, "Switch to the chart's plan in Microsoft Project\nGoto Project", kNoIcon, false},
    {Cmd::FetchProjectInfo, "&Tools/&Microsoft Project", "&Fetch Project Information", nullptr, "Fetch the project's information from its plan again\nFetch Project Information", kNoIcon, false},
    {Cmd::RefreshAndReset, "&Tools/&Microsoft Project", "Refresh and Rese&t", nullptr, "Fetch the whole chart from its plan again\nRefresh and Reset", kNoIcon, false},
    {Cmd::ProjectInfo, "&Tools/&Microsoft Project", "Project &Information...", nullptr, "Show and edit the project's summary\nProject Information", kNoIcon, false},
    {Cmd::Unlink, "&Tools/&Microsoft Project", "Unlink from &Datasource", nullptr, "Keep the chart and give up its link to the data source\nUnlink", kNoIcon, false},
    {Cmd::MSProjectSetup, "&Tools/&Microsoft Project", "&Setup...", nullptr, "Set up the link components inside Microsoft Project\nSetup", kNoIcon, false},
    {0, "&Tools", nullptr, nullptr, nullptr, kNoIcon, false},
    {Cmd::ToolsOptions, "&Tools", "&Options...", nullptr, "Change the program's options\nOptions", kNoIcon, false},

    {Cmd::WindowCascade, "&Window", "&Cascade", nullptr, "Arrange the chart windows so they overlap\nCascade", kNoIcon, false},
    {Cmd::WindowTileHorz, "&Window", "&Tile", nullptr, "Arrange the chart windows side by side\nTile", kNoIcon, false},

    {Cmd::HelpFinder, "&Help", "&Contents and Index", nullptr, "Show the help's contents and index\nHelp Topics", kNoIcon, false},
    {0, "&Help", nullptr, nullptr, nullptr, kNoIcon, false},
    {Cmd::TipOfTheDay, "&Help", "&Tip of the Day...", nullptr, "Show a tip about the program\nTip of the Day", kNoIcon, false},
    {Cmd::HelpWebsite, "&Help", "Quorvane on the &Web", nullptr, "Visit the maker's web site\nQuorvane on the Web", kNoIcon, false},
    {0, "&Help", nullptr, nullptr, nullptr, kNoIcon, false},
    {Cmd::AppAbout, "&Help", "&About Tessival...", nullptr, "Show the program's name and version\nAbout", kNoIcon, false},
    {Cmd::Help, nullptr, "Help", "F1", "Help on what is shown\nHelp", QStyle::SP_MessageBoxQuestion, false},

    {Cmd::EntryCancel, nullptr, "Cancel", nullptr, "Discard the entry\nCancel", QStyle::SP_DialogCancelButton, false},
    {Cmd::EntryOk, nullptr, "OK", nullptr, "Enter the text into the chart\nOK", QStyle::SP_DialogOkButton, false},
};
// clang-format on

} // namespace

// Gives the rows in the order they are written, which is the order of the menus and must be kept
// when rows are added. Readers have to expect two special kinds of row. One with id 0 is a
// separator: it has a menu path, but its label, shortcut and prompt are null. One with a null menu
// path, such as Cmd::PositionUp or Cmd::EntryOk, is a command without a place in the menus. A
// slash in the path leads into a submenu, so "&Edit/&Select" is Select inside Edit. The shortcut
// is null wherever a command has none.
std::span<const CommandEntry> CommandTable()
{
    // The array converts to a span that takes its length from the array type, so a row added to
    // the table is counted without a second number to maintain. No rows are copied: the span
    // points straight at the table, which has static storage, and callers may therefore keep it,
    // or the address of any row in it, beyond this call. The elements are const, so state that
    // changes while the program runs, such as whether a command is enabled or checked, has to be
    // held elsewhere.
    return kCommands;
}

// Returns a pointer into the table, which the caller must not delete, or null when the number has
// no row. Null is an ordinary answer, so test it before use: Cmd::FilePrintDirect and
// Cmd::WindowTileVert are defined command numbers without a row here. A command can also have a
// handler and no row, as Cmd::MSProjectSetup2 does, so null doesn't mean that the command can't be
// carried out. Toolbar numbers work as well, because a bar's id is also the command that shows or
// hides it: 59392 finds the "&Standard" row.
const CommandEntry* FindCommand(int id)
{
    // Zero is shared by all the separators and so identifies no command. Without this test the
    // loop would stop at the first of them, the fourth row, between Close and Save, and return it
    // as if it were a command. The caller would then hold a row whose label and prompt are null.
    // The test also lets code that walks the table or a list of toolbar places pass a separator's
    // id straight in and get null, the same answer as for a number that isn't in the table.
    if (id == 0)
        return nullptr;
    // Searches from the top and stops at the first match, so a second row with the same number
    // would never be found; keep the numbers unique. The rows follow the menus, not the numbers:
    // Cmd::FileSaveAsPicture, 32940, stands before Cmd::FilePageSetup, 57605, so a binary search
    // would not work here. Looking for 57603, Cmd::FileSave, passes New, Open, Close and a
    // separator and ends at the fifth row. The recent files have a row for each number from 57616
    // to 57619, so 57618 is found under Cmd::FileMruFirst + 2 without any range test.
    for (const CommandEntry& entry : kCommands)
        if (entry.id == id)
            return &entry;
    // Reached only after every row has been compared, so an unknown number costs a full pass over
    // the table. That is small for a table of this size, but it is the dearest case, and code that
    // asks often about the same number can keep the pointer it got, since rows neither move nor
    // change. A negative number ends here too, as no row has one.
    return nullptr;
}

// Gives the long half of the prompt, the sentence that says what the command does. It works on any
// row, including a separator, for which the text is empty, so callers needn't check the id first.
// The caller does need a real entry, though: FindCommand may return null, and that has to be dealt
// with before the pointer is dereferenced for this call. The string is built anew each time and
// belongs to the caller, so changing it doesn't touch the table.
QString CommandStatusPrompt(const CommandEntry& entry)
{
    // The prompt holds two parts split by a line feed, and section counts them from zero, so 0, 0
    // takes just the first. "Create a new chart\nNew" gives "Create a new chart". A prompt without
    // a line feed is a single part and comes back whole, which makes it usable as a status text
    // even when no tip was written. A null prompt is replaced by an empty string first and gives
    // an empty result. The bytes are read as UTF-8, so text outside ASCII must be stored that way
    // in the table.
    return QString::fromUtf8(entry.prompt ? entry.prompt : "").section(QLatin1Char('\n'), 0, 0);
}

// Gives the short half of the prompt, the command's name as a tip. It is kept apart from the label
// because the label carries menu marks, an & before the mnemonic and often three dots at the end,
// which the tip leaves out: "Page Set&up..." has the tip "Page Setup". The two may also differ in
// wording, and a tip need not be unique: Cmd::Trace and Cmd::TraceToggle both have "Trace". Use
// the number, not this text, to tell commands apart. The shortcut isn't included either; it stays
// in its own column.
QString CommandToolTip(const CommandEntry& entry)
{
    // Part 1 is what follows the first line feed, up to a second one if there is any. "Show or
    // hide the status bar\nToggle Status Bar" gives "Toggle Status Bar". Here a prompt without a
    // line feed gives an empty string, whereas CommandStatusPrompt would return the whole of it,
    // so a forgotten separator in a new row shows up as an empty tip. A third part would appear in
    // neither function. As there, a null prompt counts as empty text, so separators give an empty
    // tip.
    return QString::fromUtf8(entry.prompt ? entry.prompt : "").section(QLatin1Char('\n'), 1, 1);
}
