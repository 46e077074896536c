#pragma once

#include <QString>

// The program's numbered texts (the string table): messages, prompts and
// names that the code refers to by number. Unknown numbers give an empty text.
QString LoadResourceString(int id);

// The numbers of the string-table texts the code names, each named once here.
namespace StringId {
// Values typed into a field or a dialog that cannot be taken.
constexpr int InvalidCurrencyValue = 105, InvalidDateOrTime = 106, InvalidTime = 107, InvalidNumber = 108;
constexpr int InvalidPercentage = 109, InvalidMeasurement = 110, InvalidMeasurementOrPercentage = 111;
constexpr int InvalidDuration = 112, InvalidResourceName = 120, InvalidResourceInitials = 121;
// The picture and web-page export.
constexpr int InvalidBaseFilename = 122, TemplateMissing = 123, UnableToSaveImage = 137;
constexpr int InvalidFlagValue = 127, InvalidFieldValue = 130, InvalidDependency = 131;
// The Microsoft Project link.
constexpr int MSProjectNotInstalled = 114, UnableToStartMSProject = 115, OldChartFormat = 117;
constexpr int MSProjectNotRunning = 125, ActivePlanNotSaved = 140;
// Page layouts.
constexpr int PageLayoutNamesUnique = 113, AskDeletePageLayout = 132;
// Opening documents and their linked data.
constexpr int LinkedFileInUse = 135, LinkedFileMissing = 136, NoChartForView = 141,
              NoChartForPageLayout = 142;
constexpr int DocTemplate = 149, OldVersionFile = 151, ConvertOtherEdition = 156,
              CannotRenameOtherEdition = 158;
// Views and the link to a data source.
constexpr int ViewNamesUnique = 126, AskDeleteView = 139, AskUnlink = 143, UnableToOpenInOtherEdition = 153;
// Editing tasks.
constexpr int ProjectSummaryTaskLocked = 160;
// Scheduling and the calendar file.
constexpr int CalculatingSchedule = 4860, CalculatingSummarySchedule = 4861, BadCalendarFile = 4862;
constexpr int LinkLoop = 4863, NoWorkingTime = 4864, DatesOutOfRange = 4865, NoProjectDate = 4866;
constexpr int WorkingTimeRunsOut = 4867, DatesBeforeRange = 4868;
// The chart document and the view files.
constexpr int HeldByAnotherUser = 5100, UnableToOpen = 5101, ReadOnlySaveAs = 5102, RefreshNeeded = 5103;
constexpr int Opening = 5104, Saving = 5105, TaskCount = 5106, HiddenCount = 5107, ReadWarnings = 5108;
constexpr int LinkedFileUnusable = 5109, ViewFileUnreadable = 5120, ViewFileEmpty = 5121;
constexpr int PageLayoutFileUnreadable = 5122, PageLayoutFileEmpty = 5123, PaginatingChart = 5124;
constexpr int SummaryInfoNotAvailable = 5125, BlockCellsNotAvailable = 5126;
// The program title and the status bar's idle text ("Ready").
constexpr int ProgramTitle = 57344, Idle = 57345;
// The framework's texts: file dialogs' titles, saving, and file errors.
constexpr int SaveAsTitle = 0xF001, Untitled = 0xF003, SaveCopyAsTitle = 0xF004;
constexpr int CannotCreateFile = 0xF100, FailedToSave = 0xF102, AskToSave = 0xF103;
constexpr int FileNotFound = 0xF120, BadPath = 0xF121, AccessDenied = 0xF122, SharingViolation = 0xF123;
constexpr int DiskFull = 0xF124, HardIO = 0xF125, NotAFile = 0xF126;
// The framework's refusals of typed numbers and texts in dialogs.
constexpr int ParseInt = 0xF110, ParseIntRange = 0xF112, ParseStringSize = 0xF114;
} // namespace StringId

// Replaces "%1" ... "%9" in a string-table text with the arguments, as the
// framework's message formatting does (each placeholder may occur more than once).
QString FormatResourceString(int id, const QString& arg1, const QString& arg2 = {});
