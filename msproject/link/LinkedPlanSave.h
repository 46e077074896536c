#pragma once

class CProjectData;
class CReadContext;

// Lets Microsoft Project save a linked chart's plan when it has unsaved
// changes, after the values that have not reached it yet. A plan on a
// project server is saved only while the "Options" setting
// "SaveProjectServer" is not 0 (default 1). True when the plan was saved;
// false for an unlinked chart, a plan left alone, one with nothing to save
// or one that could not be reached or saved. A plan Microsoft Project did
// not save is reported in report.
bool SaveLinkedPlanFile(CProjectData& project, CReadContext* report = nullptr);
// Builds a linked chart afresh from its plan, as opening the plan does;
// what the user set for the link (the plan's path, the server text, the
// refresh settings, the version name when the plan gave none) stays. With
// clearSelection the selection is emptied first. False for an unlinked
// chart or when the plan could not be read.
bool ReloadLinkedChart(CProjectData& project, bool clearSelection);
