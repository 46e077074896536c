#pragma once

#include "model/project/InsertRelation.h"
#include "msproject/link/MSProjectLink.h"

#include <cstdint>
#include <memory>

class CProjectData;

// CProjectData::GetInsertPosition of a linked chart: a place after a
// subtree or as a first child needs the plan's whole outline, which a chart
// holding part of its plan fetches first, finding index and movedStart
// again by their keys when it did.
int FindLinkedPlace(CProjectData& project, int& index, InsertRelation relation, int& subproject,
                    bool& makeChild, int movedStart = -1, int movedLength = 0);

// The plan that holds the place of the relation to row index
// (CProjectData::GetInsertPosition, the moved block of movedLength rows
// from movedStart skipped; -1 for none) and the place in it: the plan of an
// inserted project for a place among its rows, named there by its own keys
// (keyBase is what the chart's keys add to them), else the chart's own
// plan. Null when the plan cannot be reached or has no row for the place.
std::unique_ptr<CMSProjectLink::CPlan> OpenPlanAtPlace(CProjectData& project, int& index,
                                                       InsertRelation relation, int movedStart,
                                                       int movedLength, SPlanPlace& place,
                                                       std::uint32_t& keyBase);
