#pragma once

// Field ids of the catalogue that the project model treats specially, by
// their catalogue names ("Unique ID" is UniqueId, 86).
namespace FieldId {
constexpr int Work = 0, ActualWork = 2, RemainingWork = 4, Cost = 5, ActualCost = 7, FixedCost = 8;
constexpr int RemainingCost = 10, ConstraintType = 17, ConstraintDate = 18;
constexpr int ActualDuration = 28, RemainingDuration = 31, PercentComplete = 32, PercentWorkComplete = 33;
constexpr int Start = 35, Finish = 36, ActualStart = 41, ActualFinish = 42;
constexpr int EffortDriven = 117, FixedCostAccrual = 125;
constexpr int Hyperlink = 127, HyperlinkAddress = 128, HyperlinkSubAddress = 129, HyperlinkHref = 130;
constexpr int Name = 14, Vok = 16, Id = 23, Subproject = 26, Duration = 29;
constexpr int Predecessors = 47, Successors = 48, ResourceNames = 49, ResourceInitials = 50;
constexpr int Project = 84, OutlineLevel = 85, UniqueId = 86, Summary = 92;
constexpr int UniqueIdPredecessors = 95, UniqueIdSuccessors = 96;
constexpr int OutlineNumber = 102, ResourceGroup = 113, ExternalTask = 133;
constexpr int VokPredecessors = 225, VokSuccessors = 226;
constexpr int ProjectName = 240, ProjectStart = 245, ProjectFinish = 246, ProjectTitle = 267;
// The column of a header title that names no field.
constexpr int Unknown = 65535;
} // namespace FieldId
