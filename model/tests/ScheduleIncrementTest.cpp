// A calculation kept between runs and redone only where a duration edit
// reaches gives what the whole calculation gives: over random small
// projects and random edits, every value the schedule writes on every
// task; and the plans it cannot redo exactly are calculated whole.
#include "RandomProject.h"
#include "ScheduleTestSupport.h"

#include "model/schedule/KeptSchedule.h"

#include <algorithm>
#include <random>

using namespace ScheduleTest;

namespace {

// Every value the schedule writes into a task, printed so that a failure
// shows which.
std::string ResultsOf(const CScheduleNode& node)
{
    std::ostringstream text;
    const auto date = [&text](const char* name, const COleDateTime& value) {
        text << name << " " << value.GetStatus() << ":" << value.m_dt << " ";
    };
    date("ES", node.earlyStart);
    date("EF", node.earlyFinish);
    date("LS", node.lateStart);
    date("LF", node.lateFinish);
    date("S", node.start);
    date("F", node.finish);
    date("AS", node.Extra().actualStart);
    date("AF", node.Extra().actualFinish);
    text << "pc " << node.Extra().percentComplete << " d " << node.duration << " ad "
         << node.Extra().actualDuration << " rd " << node.remainingDuration << " pwc "
         << node.Extra().percentWorkComplete << " w " << node.Extra().work << " aw "
         << node.Extra().actualWork << " rw " << node.Extra().remainingWork << " ts " << node.totalSlack
         << " fs " << node.freeSlack << " rc " << node.Extra().remainingCost.m_cur << " ac "
         << node.Extra().actualCost.m_cur << " c " << node.Cost().m_cur << " crit " << node.critical;
    return text.str();
}

SRandomProject DrawProject(std::mt19937& random)
{
    const auto pick = [&](int count) { return static_cast<int>(random() % static_cast<unsigned>(count)); };
    SRandomProject project;
    project.calendarKind = pick(4);
    // One plan in three has 20 to 50 rows, where an edit reaches part of it.
    if (pick(3) == 0)
        DrawOutline(project, pick, 20 + pick(31));
    else
        DrawOutline(project, pick);
    for (SRandomRow& row : project.rows) {
        if (row.summary)
            continue;
        row.duration = Days(pick(5));
        const int kind = pick(24);
        if (kind == 0) {
            row.constraintType = ConstraintType::StartNoEarlierThan;
            row.constraintDate = At(5 + pick(6), 8 + pick(9));
        } else if (kind == 1) {
            row.constraintType = ConstraintType::FinishNoLaterThan;
            row.constraintDate = At(6 + pick(6), 8 + pick(9));
        } else if (kind == 2) {
            row.constraintType = ConstraintType::AsLateAsPossible;
        }
    }
    const int lags[] = {0,
                        0,
                        Days(1),
                        Days(-1),
                        CPackedDuration(50, DurationUnit::Percent).Packed(),
                        CPackedDuration(1440, DurationUnit::ElapsedDays).Packed()};
    DrawLinks(project, pick, lags, [](int&) {});
    // A link from a summary's start is calculated whole: most become
    // finish-to-start, so that most plans are redone.
    for (CScheduleLink& link : project.links) {
        const bool fromStart = link.type == SS || link.type == SF;
        if (fromStart && project.rows[static_cast<size_t>(link.predecessor - 1)].summary && pick(4) != 0)
            link.type = FS;
    }
    return project;
}

// Progress, costs, work and actual dates on some tasks, which their
// summaries roll up: a summary's percent complete reads its tasks'
// durations too, so an edit changes it though no date moves.
void DrawProgress(std::mt19937& random, CPlan& plan)
{
    for (CScheduleNode& node : plan.nodes) {
        if (node.summary || random() % 3 != 0)
            continue;
        CScheduleNodeExtra& extra = node.EditExtra();
        extra.actualDuration = Days(static_cast<double>(random() % 3));
        extra.percentComplete = static_cast<int>(random() % 3) * 50;
        extra.fixedCost = COleCurrency(static_cast<long long>(random() % 100), 0);
        extra.work = CPackedDuration(static_cast<int>(random() % 16), DurationUnit::Hours).Packed();
        // Started, and some finished: a summary's actual dates follow its dates.
        if (random() % 4 == 0) {
            extra.actualStart = At(4 + static_cast<int>(random() % 3), 8);
            if (random() % 2 == 0)
                extra.actualFinish = At(8 + static_cast<int>(random() % 3), 17);
        }
    }
}

// The durations an edit types: working and elapsed time, and none.
int DrawDuration(std::mt19937& random)
{
    const int durations[] = {Days(0),
                             Days(0.5),
                             Days(1),
                             Days(2),
                             Days(3),
                             Days(7),
                             CPackedDuration(180, DurationUnit::Hours).Packed(),
                             CPackedDuration(1440, DurationUnit::ElapsedDays).Packed(),
                             CPackedDuration(600, DurationUnit::ElapsedHours).Packed()};
    return durations[random() % std::size(durations)];
}

// The kept calculation after each edit, against a whole one: what the
// tasks show (results written only where the redo says) must be the same.
// A caller hands the nodes in either as built anew, or as the kept ones
// (CKeptSchedule::KeepNodes) with the edited tasks and the summaries built
// anew, or those summaries alone that have no tasks.
struct SComparison
{
    int edits = 0, redone = 0;
};

enum class Nodes { BuiltAnew, KeptButSummaries, Kept };

struct SKeptRun
{
    Nodes nodes = Nodes::BuiltAnew;
    CKeptSchedule kept;
    std::vector<CScheduleNode> shown;
};

void CompareAfterEdits(const CPlan& input, std::mt19937& random, int edits, SComparison& count)
{
    const CScheduleEngine engine(input.calendar, input.options, input.taskCalendars);
    SKeptRun runs[3];
    runs[1].nodes = Nodes::KeptButSummaries;
    runs[2].nodes = Nodes::Kept;
    std::vector<CScheduleNode> plan = input.nodes;
    for (int edit = 0; edit <= edits; ++edit) {
        std::vector<int> touched;
        if (edit > 0) {
            ++count.edits;
            // One task or two, as a paste of durations would.
            const int changes = 1 + static_cast<int>(random() % 2);
            for (int c = 0; c < changes; ++c) {
                const int node = 1 + static_cast<int>(random() % (plan.size() - 1));
                if (!plan[static_cast<size_t>(node)].summary) {
                    plan[static_cast<size_t>(node)].duration = DrawDuration(random);
                    touched.push_back(node);
                }
            }
            std::sort(touched.begin(), touched.end());
            touched.erase(std::unique(touched.begin(), touched.end()), touched.end());
        }
        std::vector<CScheduleNode> whole = plan;
        const CScheduleOutcome expected = engine.Calculate(whole, input.links);
        for (SKeptRun& run : runs) {
            SCOPED_TRACE("edit " + std::to_string(edit) + " nodes " +
                         std::to_string(static_cast<int>(run.nodes)));
            const bool keptNodes = run.nodes != Nodes::BuiltAnew;
            std::vector<CScheduleNode> redone = plan;
            // Built anew, the nodes are told no touched rows: the redo must
            // find the edited ones itself.
            std::vector<int> rebuilt;
            const bool fromKept = keptNodes && run.kept.HasNodes();
            if (fromKept) {
                redone = run.kept.TakeNodes();
                for (size_t i = 0; i < plan.size(); ++i) {
                    const bool keptSummary = run.nodes == Nodes::Kept && redone[i].hasChildren;
                    if ((plan[i].summary && !keptSummary) ||
                        std::binary_search(touched.begin(), touched.end(), static_cast<int>(i))) {
                        redone[i] = plan[i];
                        rebuilt.push_back(static_cast<int>(i));
                    }
                }
            }
            const CScheduleOutcome outcome =
                fromKept ? engine.Calculate(redone, input.links, run.kept, touched, &rebuilt)
                         : engine.Calculate(redone, input.links, run.kept);
            ASSERT_EQ(outcome.Succeeded(), expected.Succeeded());
            EXPECT_EQ(outcome.loopNodes, expected.loopNodes);
            if (!expected.Succeeded()) {
                run.shown.clear();
                continue;
            }
            if (outcome.partial) {
                ASSERT_FALSE(run.shown.empty()) << "a redo follows a calculation";
                count.redone += keptNodes ? 0 : 1;
                for (const int node : outcome.changedNodes)
                    run.shown[static_cast<size_t>(node)] = redone[static_cast<size_t>(node)];
            } else {
                run.shown = redone;
            }
            for (size_t i = 0; i < whole.size(); ++i)
                EXPECT_EQ(ResultsOf(run.shown[i]), ResultsOf(whole[i])) << "task " << i;
            if (keptNodes && run.kept.IsKept())
                run.kept.KeepNodes(std::move(redone));
        }
    }
}

TEST(ScheduleIncrement, ARedoAfterDurationEditsWritesWhatTheWholeCalculationWrites)
{
    const SSeedRange range = SeedRangeFromEnvironment();
    SComparison count;
    for (unsigned seed = range.first; seed <= range.last; ++seed) {
        std::mt19937 random(seed);
        const SRandomProject project = DrawProject(random);
        SCOPED_TRACE("seed " + std::to_string(seed) + "\n" + project.Describe());
        CPlan plan;
        project.Build(plan);
        DrawProgress(random, plan);
        CompareAfterEdits(plan, random, 6, count);
        if (HasFailure())
            break;
    }
    // In plans this small an edit often moves the finish; still, many are redone.
    EXPECT_GT(3 * count.redone, count.edits) << count.redone << " of " << count.edits << " edits redone";
}

// A chain with a branch of slack: A -> B -> D, A -> C -> D, where C is
// short; lengthening C within its slack moves C alone.
CPlan Branches()
{
    CPlan plan;
    const int a = plan.Task("A", 2);
    const int b = plan.Task("B", 5);
    const int c = plan.Task("C", 1);
    const int d = plan.Task("D", 1);
    plan.Link(a, b);
    plan.Link(a, c);
    plan.Link(b, d);
    plan.Link(c, d);
    return plan;
}

TEST(ScheduleIncrement, AnEditWithinSlackRedoesTheTaskItsPredecessorsAndSummariesOnly)
{
    CPlan plan = Branches();
    const CScheduleEngine engine(plan.calendar, plan.options);
    CKeptSchedule kept;
    std::vector<CScheduleNode> nodes = plan.nodes;
    EXPECT_FALSE(engine.Calculate(nodes, plan.links, kept).partial);
    EXPECT_TRUE(kept.IsKept());
    nodes = plan.nodes;
    nodes[3].duration = Days(3);
    const CScheduleOutcome outcome = engine.Calculate(nodes, plan.links, kept);
    ASSERT_TRUE(outcome.partial);
    // C itself, A (its free slack), and the top task.
    EXPECT_EQ(outcome.changedNodes, (std::vector<int>{0, 1, 3}));
    // Nothing changed: nothing is redone.
    nodes = plan.nodes;
    nodes[3].duration = Days(3);
    const CScheduleOutcome again = engine.Calculate(nodes, plan.links, kept);
    EXPECT_TRUE(again.partial);
    EXPECT_TRUE(again.changedNodes.empty());
}

// A summary of two chained tasks, then a task after the summary:
// S { A -> B } -> C, every task critical.
CPlan SummaryThenTask()
{
    CPlan plan;
    const int summary = plan.Summary("S");
    const int a = plan.Task("A", 2, 2);
    const int b = plan.Task("B", 3, 2);
    const int c = plan.Task("C", 1);
    plan.Link(a, b);
    plan.Link(summary, c);
    return plan;
}

// A task, then a summary without tasks that it holds, which ends the
// project: A -> S.
CPlan TaskThenSummaryWithoutTasks()
{
    CPlan plan;
    const int a = plan.Task("A", 2);
    const int summary = plan.Summary("S");
    plan.Link(a, summary);
    return plan;
}

// A (5d) alone ends the project; X (1d) is held off it by Y, which must
// start on Tuesday, through a lag of -2d: X may finish as late as Y's start
// plus two days, before the finish until A is shortened.
CPlan HeldOffTheFinish()
{
    CPlan plan;
    plan.Task("A", 5);
    const int x = plan.Task("X", 1);
    const int y = plan.Task("Y", 1);
    plan.Constrain(y, ConstraintType::MustStartOn, At(5, 8));
    plan.Link(x, y, FS, Days(-2));
    return plan;
}

// An edit that moves the project's finish moves every late date the finish
// bounds: the redo goes backward over the whole plan, without the plan's
// graph built again, and lists every row whose results changed.
TEST(ScheduleIncrement, AnEditThatMovesTheFinishIsRedoneWithTheWholeCalculationsResults)
{
    struct SCase
    {
        const char* name;
        CPlan (*plan)();
        int node;
        double days;
    };
    const SCase cases[] = {
        {"the finish later", Branches, 2, 6},
        {"the finish earlier", Branches, 2, 3},
        {"the finish earlier than a branch with slack ends", Branches, 2, 0.5},
        {"a summary's finish later", SummaryThenTask, 3, 5},
        {"a summary's finish earlier", SummaryThenTask, 3, 1},
        {"the finish earlier than a link holds a task", HeldOffTheFinish, 1, 1},
        {"a summary without tasks later", TaskThenSummaryWithoutTasks, 1, 3},
    };
    for (const SCase& test : cases) {
        SCOPED_TRACE(test.name);
        CPlan plan = test.plan();
        const CScheduleEngine engine(plan.calendar, plan.options);
        CKeptSchedule kept;
        std::vector<CScheduleNode> before = plan.nodes;
        engine.Calculate(before, plan.links, kept);
        plan.nodes[static_cast<size_t>(test.node)].duration = Days(test.days);
        std::vector<CScheduleNode> redone = plan.nodes;
        const CScheduleOutcome outcome = engine.Calculate(redone, plan.links, kept);
        ASSERT_TRUE(outcome.partial);
        std::vector<CScheduleNode> whole = plan.nodes;
        engine.Calculate(whole, plan.links);
        ASSERT_FALSE(whole.front().finish == before.front().finish) << "the edit moves the finish";
        for (size_t i = 0; i < whole.size(); ++i) {
            const bool listed = std::binary_search(outcome.changedNodes.begin(), outcome.changedNodes.end(),
                                                   static_cast<int>(i));
            EXPECT_EQ(ResultsOf(listed ? redone[i] : before[i]), ResultsOf(whole[i])) << "task " << i;
        }
    }
}

// What cannot be redone exactly is calculated whole, and the result is
// the whole calculation's.
TEST(ScheduleIncrement, WhatARedoCannotRepeatExactlyIsCalculatedWhole)
{
    struct SCase
    {
        const char* name;
        std::function<void(CPlan&)> before; // the plan as first calculated
        std::function<void(CPlan&)> edit;   // what changes before the second run
    };
    const auto longerC = [](CPlan& plan) { plan.nodes[3].duration = Days(2); };
    CCalendar everyDay;
    everyDay.SetUsesNormalHours(0, true);
    everyDay.SetUsesNormalHours(6, true);
    const SCase cases[] = {
        {"a loop", [](CPlan& plan) { plan.Link(4, 1); }, longerC},
        {"a task as late as possible",
         [](CPlan& plan) { plan.Constrain(3, ConstraintType::AsLateAsPossible); }, longerC},
        {"scheduled from the finish",
         [](CPlan& plan) {
             plan.options.scheduleFromStart = false;
             plan.options.projectFinish = At(20, 17);
         },
         longerC},
        {"several critical paths", [](CPlan& plan) { plan.options.multipleCriticalPaths = true; }, longerC},
        {"a link from a summary's start",
         [](CPlan& plan) {
             const int summary = plan.Summary("S");
             const int task = plan.Task("T", 1, 2);
             const int after = plan.Task("U", 1);
             plan.Link(summary, after, SS);
             (void)task;
         },
         longerC},
        {"a task calendar",
         [&everyDay](CPlan& plan) {
             plan.taskCalendars = {&everyDay};
             plan.nodes[3].calendar = 1;
         },
         longerC},
        {"a link added", nullptr, [](CPlan& plan) { plan.Link(1, 4, FS, Days(1)); }},
        {"a lag changed", nullptr, [](CPlan& plan) { plan.links[1].lag = Days(1); }},
        {"a task added", nullptr, [](CPlan& plan) { plan.Task("E", 1); }},
        {"an outline level changed", nullptr, [](CPlan& plan) { plan.nodes[4].outlineLevel = 2; }},
        {"a constraint", nullptr,
         [](CPlan& plan) { plan.Constrain(3, ConstraintType::StartNoEarlierThan, At(7, 8)); }},
        {"the calendar", nullptr, [](CPlan& plan) { plan.calendar.SetUsesNormalHours(6, true); }},
        {"the project start", nullptr, [](CPlan& plan) { plan.options.projectStart = At(5, 8); }},
        {"the critical slack", nullptr, [](CPlan& plan) { plan.options.criticalSlack = Days(1); }},
        {"a percent complete", nullptr, [](CPlan& plan) { plan.nodes[3].EditExtra().percentComplete = 50; }},
    };
    for (const SCase& test : cases) {
        SCOPED_TRACE(test.name);
        CPlan plan = Branches();
        if (test.before)
            test.before(plan);
        CKeptSchedule kept;
        {
            const CScheduleEngine engine(plan.calendar, plan.options, plan.taskCalendars);
            std::vector<CScheduleNode> nodes = plan.nodes;
            engine.Calculate(nodes, plan.links, kept);
        }
        test.edit(plan);
        const CScheduleEngine engine(plan.calendar, plan.options, plan.taskCalendars);
        std::vector<CScheduleNode> redone = plan.nodes;
        const CScheduleOutcome outcome = engine.Calculate(redone, plan.links, kept);
        EXPECT_FALSE(outcome.partial);
        std::vector<CScheduleNode> whole = plan.nodes;
        engine.Calculate(whole, plan.links);
        for (size_t i = 0; i < whole.size(); ++i)
            EXPECT_EQ(ResultsOf(redone[i]), ResultsOf(whole[i])) << "task " << i;
    }
}

} // namespace
