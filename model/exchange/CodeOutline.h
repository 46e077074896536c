#pragma once

class CProjectData;

// An outline for a flat list of tasks with "VOK" codes: a group task for
// every chain of code parts that occurs (parts sorted without case), each
// task under the group of its whole code, groups named with their full
// code. Codes "1.2" and "2.1" give the groups 1, 1.2, 2 and 2.1 (never 1.1
// or 2.2). A list whose levels were read (levelsRead) and go below level 1
// keeps its outline; so does one whose codes have a single part.
void BuildOutlineFromCodes(CProjectData& project, bool levelsRead);
