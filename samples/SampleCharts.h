#pragma once

#include <QString>

#include <functional>

class CProjectData;
class CViewList;

// Charts written by our own document code: the repository's sample chart
// and generated charts of any size for benchmarks.

// "Office Move": three phases of four, four and three tasks with links
// between them, resources assigned, and the milestone "Office open" at the
// end; scheduled from 2 September 2024.
void BuildSampleProject(CProjectData& project);

// How many links a generated chart has.
enum class GeneratedLinks {
    NextAndSeventh, // each task to the next task and to the one 7 rows on (some 1.6 a task)
    TwoPerTask,     // as many links as twice the rows, as other planners' comparisons use
    Branches,       // two branches under each summary, one with slack (some 1.5 a task; see below)
};

// tasks rows (the top task included): a summary every 10 rows with nine
// tasks of 1 to 5 days under it, each linked to the next task and to the
// one 7 rows on (with two links a task, to the ones 3 and 13 rows on as
// well, as often as keeps the count at two a row), a name and a text on
// every task; scheduled. With GeneratedLinks::Branches the nine tasks of a
// summary run in two branches instead: the 1st, 3rd, 5th, 7th and 9th of 5
// days each linked to the next of them, the 2nd, 4th, 6th and 8th of 1 day
// likewise, each of the first four also to the task 5 rows on, and the
// last of each branch to the first two tasks of the next summary. The
// short branch has slack: its tasks move without moving the finish.
void BuildGeneratedProject(CProjectData& project, int tasks,
                           GeneratedLinks links = GeneratedLinks::NextAndSeventh);

// The sample's views, the first current:
// "Overview": the project box on top of the phases and their tasks, top to
//   bottom; every box shows ID and name over duration, start and finish;
//   critical boxes have a thick red border, milestones a double border on
//   a yellow ground, summaries a blue-grey ground;
// "Phase lists": each phase lists its tasks below it, ID, name and
//   duration in each box, the same borders.
// "Task network": the tasks laid out in the order of their links, ID and name
//   over start and finish, the same borders.
// They replace the views the list had.
void SetSampleViews(CViewList& views);

// The generated chart's view: each summary lists its tasks below it, so
// that a large chart is a row of short columns rather than one row of
// every box.
void SetGeneratedViews(CViewList& views);

// A new chart whose project build fills, saved to path as a chart file.
// views, when given, sets the chart's views. False, after the document has
// said why, when nothing was written.
bool WriteNewChart(const QString& path, const std::function<void(CProjectData&)>& build,
                   const std::function<void(CViewList&)>& views = {});
