#pragma once

#include "charts/networklayout/NetworkLayoutGrid.h"
#include "model/project/TaskLink.h"

#include <QString>

#include <vector>

// The automatic layout of the network chart on plain data: which group,
// time band, row and column each task's box takes. A finish-to-start
// successor that starts after its predecessor finishes stands in a later
// column; one that overlaps and finishes no later stands below it.
//
// Chains: boxes joined by their links are gathered into chains, each box
// after its predecessor; when a box joins several chains they are taken in
// the order of their first box's start, then of its task order.
namespace netlayout {

// One task as the layout sees it, in task (display) order.
struct SLayoutTask
{
    int uid = 0;
    double start = kNoDate;
    double finish = kNoDate;
    double bandDate = kNoDate; // the date that picks the task's time band
    int group = -1;            // its group under the chart's grouping; -1 none
    bool milestone = false;
    bool critical = false;
    bool summary = false;
    bool excluded = false; // never shown in this chart
    bool unloaded = false; // of a linked plan whose data was not fetched
};

struct SLayoutLink
{
    int predecessor = 0; // uid
    int successor = 0;   // uid
    int type = LinkType::FinishToStart;
};

struct SSavedCell
{
    int uid = 0;
    int row = 0;
    int column = 0;
};

// How the chart's boxes are arranged, as the style stores it.
enum class NetworkArrangement {
    TopDownFromLeft = 0,
    CriticalFirst = 1,
};

struct SLayoutSettings
{
    NetworkArrangement arrangement = NetworkArrangement::TopDownFromLeft;
    bool locked = false;
    bool groupsShown = false;
    bool milestonesGroup = false; // milestones gather in kMilestonesGroup
    bool hideEmpty = false;
    bool groupByOutline = true;
    bool bandsShown = false;
    bool emptyBands = false;
    double bandRangeStart = 0; // the first band starts here (days)
    double bandUnit = 1;       // length of one unit in days
    int bandMonths = 0;        // calendar months in one unit (1, 3, 6, 12); 0: bandUnit days
    int bandCount = 1;         // units per band
    int maxBands = 5000;       // bands beyond this are not made
    bool projectFlag = false;
};

struct SLayoutInput
{
    std::vector<SLayoutTask> tasks;
    std::vector<SLayoutLink> links;
    std::vector<SLayoutGroup> groups; // rebuilt by the caller; flags are the user's
    std::vector<SSavedCell> saved;    // consumed by the pass
    SLayoutSettings settings;
};

struct SLayoutResult
{
    std::vector<int> hiddenUids; // tasks without a shown box
    QString message;             // for the caller to show; empty when none
};

// The whole pass: the grid's boxes, groups and bands are rebuilt from the
// input (locked: existing boxes keep their cells, new ones are placed).
SLayoutResult PositionBoxes(CNetworkLayoutGrid& grid, SLayoutInput& input);

// Layout Selected: the boxes of the listed tasks are placed again; all
// other boxes keep their cells. Only the listed boxes move.
void LayoutTasks(CNetworkLayoutGrid& grid, const SLayoutInput& input, const std::vector<int>& uids);

// The band ids of a band count: 1, 1 + count, 1 + 2 count forward of the
// range start, -count, -2 count backward.
int BandIdForward(int index, int count);
int BandIdBackward(int index, int count);

// A day number (OLE date) moved by whole calendar months, the time of day
// kept: 31 January 2024 plus one month is 29 February.
double AddCalendarMonths(double day, int months);
// The first day of the calendar period of that many months (1 month, 3 a
// quarter, 6 a half year, 12 a year) that holds the day.
double CalendarPeriodStart(double day, int months);

} // namespace netlayout
