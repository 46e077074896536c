#pragma once

// Every field id the code names, by its catalogue name ("Unique ID" is
// UniqueId, 86; the project's "Start" is ProjectStart, 245). Name a field
// here and nowhere else.
namespace FieldId {
// Task fields.
constexpr int Work = 0, BaselineWork = 1, ActualWork = 2, RemainingWork = 4, Cost = 5, BaselineCost = 6;
constexpr int ActualCost = 7, FixedCost = 8, RemainingCost = 10, Name = 14, Notes = 15, Vok = 16;
constexpr int ConstraintType = 17, ConstraintDate = 18, Critical = 19, Delay = 20, FreeSlack = 21;
constexpr int TotalSlack = 22, Id = 23, Milestone = 24, Priority = 25, Subproject = 26, BaselineDuration = 27;
constexpr int ActualDuration = 28, Duration = 29, RemainingDuration = 31, PercentComplete = 32;
constexpr int PercentWorkComplete = 33, Fixed = 34, Start = 35, Finish = 36;
constexpr int EarlyStart = 37, EarlyFinish = 38, LateStart = 39, LateFinish = 40;
constexpr int ActualStart = 41, ActualFinish = 42, BaselineStart = 43, BaselineFinish = 44;
constexpr int StartVariance = 45, Predecessors = 47, Successors = 48;
constexpr int ResourceNames = 49, ResourceInitials = 50, Text1 = 51, Start1 = 52, Finish1 = 53, Text2 = 54,
              Marked = 71;
constexpr int Finish2 = 56, Finish3 = 59, Finish4 = 62, Finish5 = 65;
constexpr int Finish6 = 165, Finish7 = 167, Finish8 = 169, Finish9 = 171;
constexpr int Flag1 = 72, Flag2 = 73, Flag3 = 74, Flag10 = 81, Rollup = 82, Cv = 83, Project = 84;
constexpr int OutlineLevel = 85, UniqueId = 86, Number1 = 87, Summary = 92, Created = 93;
constexpr int UniqueIdPredecessors = 95, UniqueIdSuccessors = 96, Objects = 97, Resume = 99, Stop = 100;
constexpr int ResumeNoEarlierThan = 101, OutlineNumber = 102, Duration1 = 103, Duration2 = 104, Cost1 = 106;
constexpr int HideBar = 109;
constexpr int Confirmed = 110, UpdateNeeded = 111, Contact = 112, ResourceGroup = 113, Acwp = 114, Type = 115;
constexpr int Recurring = 116, EffortDriven = 117, OvertimeWork = 118, ActualOvertimeWork = 119;
constexpr int RemainingOvertimeWork = 120, RegularWork = 121, OvertimeCost = 122, ActualOvertimeCost = 123;
constexpr int RemainingOvertimeCost = 124, FixedCostAccrual = 125;
constexpr int Hyperlink = 127, HyperlinkAddress = 128, HyperlinkSubAddress = 129, HyperlinkHref = 130;
constexpr int Overallocated = 132, ExternalTask = 133, SubprojectReadOnly = 134, ResponsePending = 135;
constexpr int TeamStatusPending = 136, LevelingCanSplit = 137, LevelAssignments = 138;
constexpr int Cost10 = 146, Date1 = 147, Date10 = 156, Duration10 = 163, Finish10 = 173, Flag11 = 174;
constexpr int Flag12 = 175;
constexpr int Flag20 = 183, Number20 = 198, Text11 = 199, Text30 = 218, AssignmentDelay = 220,
              CostRateTable = 222;
constexpr int PreleveledStart = 223, PreleveledFinish = 224, VokPredecessors = 225, VokSuccessors = 226;
constexpr int Deadline = 227, Status = 228, PhysicalPercentComplete = 229, SvPercent = 230, CvPercent = 231;
constexpr int Text3 = 57, Text4 = 60, Text5 = 63, Text6 = 66, Text7 = 67, Text8 = 68, Text9 = 69, Text10 = 70;
constexpr int Flag4 = 75, Flag5 = 76, Flag6 = 77, Flag7 = 78, Flag8 = 79, Flag9 = 80;
constexpr int Number2 = 88, Number3 = 89, Number4 = 90, Number5 = 91, Duration3 = 105, Cost2 = 107;
constexpr int Cost3 = 108;
// The numbered custom fields between the ones above, and the task fields that only
// the chart file's order of attributes names.
constexpr int Start2 = 55, Start3 = 58, Start4 = 61, Start5 = 64, Start6 = 164, Start7 = 166, Start8 = 168;
constexpr int Start9 = 170, Start10 = 172;
constexpr int Text12 = 200, Text13 = 201, Text14 = 202, Text15 = 203, Text16 = 204, Text17 = 205,
              Text18 = 206;
constexpr int Text19 = 207, Text20 = 208, Text21 = 209, Text22 = 210, Text23 = 211, Text24 = 212,
              Text25 = 213;
constexpr int Text26 = 214, Text27 = 215, Text28 = 216, Text29 = 217;
constexpr int Number6 = 184, Number7 = 185, Number8 = 186, Number9 = 187, Number10 = 188, Number11 = 189;
constexpr int Number12 = 190, Number13 = 191, Number14 = 192, Number15 = 193, Number16 = 194, Number17 = 195;
constexpr int Number18 = 196, Number19 = 197;
constexpr int Flag13 = 176, Flag14 = 177, Flag15 = 178, Flag16 = 179, Flag17 = 180, Flag18 = 181,
              Flag19 = 182;
constexpr int Date2 = 148, Date3 = 149, Date4 = 150, Date5 = 151, Date6 = 152, Date7 = 153, Date8 = 154;
constexpr int Date9 = 155;
constexpr int Duration4 = 157, Duration5 = 158, Duration6 = 159, Duration7 = 160, Duration8 = 161;
constexpr int Duration9 = 162;
constexpr int Cost4 = 140, Cost5 = 141, Cost6 = 142, Cost7 = 143, Cost8 = 144, Cost9 = 145;
constexpr int LinkedFields = 98, Assignment = 131, WorkContour = 139;
// Variances and earned value.
constexpr int WorkVariance = 3, CostVariance = 9, Bcwp = 11, Bcws = 12, Sv = 13, DurationVariance = 30;
constexpr int FinishVariance = 46;
// Chart pseudo-fields.
constexpr int PageNumber = 234, FileName = 235, DatasourceFileName = 236, Chart = 237, LegendBorders = 238;
constexpr int LegendFields = 239;
// Project fields.
constexpr int ProjectName = 240, ProjectCompany = 241, ProjectManager = 242, ProjectCalendar = 243;
constexpr int ProjectCurrentDate = 244, ProjectStart = 245, ProjectFinish = 246, ProjectBaselineStart = 247;
constexpr int ProjectBaselineFinish = 248, ProjectActualStart = 249, ProjectActualFinish = 250;
constexpr int ProjectSubject = 251, ProjectAuthor = 252, ProjectKeywords = 253, ProjectPercentComplete = 254,
              ProjectPercentWorkComplete = 255;
constexpr int ProjectWork = 256, ProjectBaselineWork = 257, ProjectActualWork = 258, ProjectDuration = 259;
constexpr int ProjectBaselineDuration = 260, ProjectActualDuration = 261, ProjectStartVariance = 262;
constexpr int ProjectFinishVariance = 263;
constexpr int ProjectCost = 264, ProjectBaselineCost = 265, ProjectActualCost = 266, ProjectTitle = 267;
constexpr int ProjectComments = 268;
// The task's resource assignments (resource unique ids), as tasks store them.
constexpr int TaskResourceInfo = 269;
// The column of a header title that names no field.
constexpr int Unknown = 65535;
} // namespace FieldId

// Ranges of field ids: task fields are stored in every task record; " (Page
// Connector)" (232) follows them in lists that run up to 232; chart
// pseudo-fields and project fields belong to the project and the charts.
namespace FieldRange {
constexpr int FirstTask = 0, LastTask = 231;
constexpr int PageConnector = 232;
// " (Blank)": no field chosen, also the answer of a name lookup that finds nothing.
constexpr int Blank = 233;
constexpr int FirstPseudo = 232, LastPseudo = 239;
constexpr int FirstProject = 240, LastProject = 269;
constexpr int Count = 270;
// Task fields 0 to 232 may roll up into summary tasks.
constexpr int RollupCount = PageConnector + 1;
// Flags 1-10 and 11-20 are two blocks of ten ids.
constexpr int FlagsPerBlock = 10;
} // namespace FieldRange
