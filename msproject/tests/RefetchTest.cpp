// A linked chart brought up to date after its plan changed in Microsoft
// Project: through the table, task by task, by whole list, and the fields
// a view starts to show.
#include "msproject/link/Refetch.h"
#include "msproject/tests/PlanVersionPrint.h"

#include "model/fields/FieldIds.h"
#include "model/project/ProjectData.h"
#include "msproject/link/ChartRefresh.h"
#include "msproject/link/LinkServices.h"
#include "msproject/link/MSProjectApp.h"
#include "msproject/link/PlanFetch.h"
#include "msproject/tests/PlanFixture.h"
#include "msproject/tests/RunningLinkFixture.h"
#include "msproject/tests/StandInScope.h"
#include "platform/LocaleInfo.h"
#include "platform/Profile.h"
#include "platform/RegistryStore.h"
#include "platform/UiServices.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

// A plan of one phase "Build" (unique id 1) with tasks 11-16 at level 2,
// each following the one before; Bob works on 12.
QByteArray RefetchPlanXml()
{
    // The one assignment ties resource 5 to task 12, so a test can take Bob off a task that had
    // him and put him on one that had none.
    return PhasePlanXml(
        6, {},
        "<Resources><Resource><UID>5</UID><ID>1</ID><Name>Bob</Name></Resource></Resources>\n"
        "<Assignments><Assignment><UID>1</UID><TaskUID>12</TaskUID><ResourceUID>5</ResourceUID>"
        "<Units>1</Units></Assignment></Assignments>\n");
}

// A test opens a chart with OpenLinkedChart, edits the plan through m_running behind the chart's
// back, runs the refetch under test, and then compares the chart's Describe text with PlanAsChart,
// which builds a second chart from the same plan.
class RefetchTest : public CRunningLinkFixture
{
protected:
    // A chart linked to a fresh copy of the plan, showing Text1 and the
    // dates; the plan is the active one in Microsoft Project.
    void OpenLinkedChart(CProjectData& model, const QString& name)
    {
        // The path is kept because PlanAsChart opens the same plan again later. Tests that loop
        // pass a new name each round, so that edits made in one round do not show up in the next.
        m_path = m_files.filePath(name);
        QFile file(m_path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(RefetchPlanXml());
        file.close();
        // The shown fields are set before the plan is opened, so the first read already works with
        // them and a later difference comes from the refetch.
        SetChangedFields(model, kShownFields);
        ASSERT_TRUE(OpenDataSource(model, m_path, QString(), QString()));
        ASSERT_TRUE(model.IsLinked());
        // Opening may say status texts of its own. They are dropped here so that Said finds only
        // what comes after the opening.
        m_ui.statusTexts.clear();
    }

    // What the chart shows of each task, with its links.
    static std::string Describe(const CProjectData& model)
    {
        // The text of a chart is one line per task and one per link. The loop starts at 1 and so
        // leaves out the top task at index 0.
        QStringList rows;
        for (int i = 1; i < model.GetTaskCount(); ++i) {
            const CTaskFieldValues& task = *model.GetTask(i);
            // A missing start prints as -1, so it cannot pass for a real date. The shift drops the
            // low five bits of the duration, so two durations that differ only there compare as
            // equal.
            rows << QStringLiteral("%1 L%2 %3 d%4 [%5] %6 start %7 res %8")
                        .arg(model.GetTaskUID(i).Value())
                        .arg(model.GetOutlineLevel(i))
                        .arg(task.GetText(FieldId::Name))
                        .arg(task.GetDuration(FieldId::Duration) >> 5)
                        .arg(task.GetText(FieldId::Text1), task.GetText(FieldId::Vok))
                        .arg(task.GetDateRef(FieldId::Start).IsValid() ? task.GetDateRef(FieldId::Start).m_dt
                                                                       : -1.0)
                        .arg(task.GetText(FieldId::TaskResourceInfo));
        }
        // Link rows begin with "link", as in "link 11-12 ...", which keeps them apart from task
        // rows, which begin with the task's unique id.
        for (const CTaskLink& link : model.Links().Links())
            rows << QStringLiteral("link %1-%2 type %3 lag %4")
                        .arg(link.predecessor.Value())
                        .arg(link.successor.Value())
                        .arg(link.type)
                        .arg(link.lag);
        // Sorting makes the comparison blind to the order in which tasks and links are stored; a
        // test that cares about that order has to check it separately.
        rows.sort();
        return rows.join(u'\n').toStdString();
    }

    // The plan as a chart made from it now shows it, without the tasks
    // the given chart does not hold.
    std::string PlanAsChart(const CProjectData& holding)
    {
        // The second chart gets the same shown fields as the first; with others, the two
        // descriptions could differ although the refetch was right.
        CProjectData fresh;
        SetChangedFields(fresh, kShownFields);
        EXPECT_TRUE(OpenFromProject(fresh, m_path, QString(), false));
        std::vector<CTaskKey> extra;
        // Keys are gathered first and removed in one go afterwards, so no index shifts during the
        // loop. After the table route, for example, the added "Roof" is in the fresh chart but not
        // in the given one, and its key lands here.
        for (int i = fresh.GetTaskCount() - 1; i >= 1; --i)
            if (holding.FindTaskByUID(fresh.GetTaskUID(i)) == nullptr)
                extra.push_back(fresh.GetTaskUID(i));
        // Links of the removed tasks go too; otherwise Describe would list links that the given
        // chart has no task for.
        fresh.RemoveTasksWithLinks(extra);
        return Describe(fresh);
    }

    // Values go in as text, the way a user would type them: "3d" for a duration, "11,15SS" for
    // predecessors, and an empty text to clear a field.
    bool SetInPlan(int uid, int field, const QString& text)
    {
        return m_running.SetTaskField(uid, field, CVariant::FromText(text));
    }

    bool Said(const char* text) const
    {
        // The whole text must match, at any place in the list of texts said since the chart was
        // opened.
        return std::find(m_ui.statusTexts.begin(), m_ui.statusTexts.end(), QLatin1String(text)) !=
               m_ui.statusTexts.end();
    }

    inline static const std::vector<int> kShownFields = {FieldId::Text1, FieldId::Start, FieldId::Finish};

    QString m_path;
};

// Both routes get the same edits on a plan of their own and must end with the same chart, except
// for the hidden task, which the table route reads and the other leaves alone.
TEST_F(RefetchTest, EditsInThePlanReachTheChartThroughTheTableAndTaskByTask)
{
    struct SRoute
    {
        const char* name;
        std::function<bool(CProjectData&)> refetch;
        const char* statusText; // said by this route only
        bool readsHidden;       // whether a task the chart hides is read too
    };
    const SRoute routes[] = {{"table", FetchTaskData, "Preparing to fetch task data", true},
                             {"task by task", FetchTasksById, nullptr, false}};
    int plan = 0;
    for (const SRoute& route : routes) {
        SCOPED_TRACE(route.name);
        CProjectData model;
        // The counter gives House1.xml and House2.xml, so the second route starts from an unedited
        // plan.
        OpenLinkedChart(model, QStringLiteral("House%1.xml").arg(++plan));
        const int tasks = model.GetTaskCount();

        ASSERT_TRUE(SetInPlan(12, FieldId::Name, QStringLiteral("Walls")));
        ASSERT_TRUE(SetInPlan(13, FieldId::Text1, QStringLiteral("late")));
        ASSERT_TRUE(SetInPlan(14, FieldId::Duration, QStringLiteral("3d")));
        // The plan starts with the links 11-12, 12-13, 13-14, 14-15 and 15-16. This edit takes
        // away 14-15, and the next one adds 11-16 and turns 15-16 into a start-to-start link. That
        // leaves five links again, so a count would not show the change but the link rows do.
        ASSERT_TRUE(SetInPlan(15, FieldId::UniqueIdPredecessors, QString()));
        ASSERT_TRUE(SetInPlan(16, FieldId::UniqueIdPredecessors, QStringLiteral("11,15SS")));
        // Bob moves from 12 to 11, which covers a resource text that empties and one that appears.
        // Task 11 is hidden below, so its new resource is compared on the table route alone.
        ASSERT_TRUE(SetInPlan(12, FieldId::ResourceNames, QString()));
        ASSERT_TRUE(SetInPlan(11, FieldId::ResourceNames, QStringLiteral("Bob")));
        ASSERT_TRUE(m_running.AddTask(QStringLiteral("Roof"), 0)) << "a task the chart does not hold";
        // The chart hides T11; its name changes in the plan too.
        model.HiddenKeys().Append(CTaskKey(11));
        ASSERT_TRUE(SetInPlan(11, FieldId::Name, QStringLiteral("Ground")));
        // Taken after the edits in the plan, so the inequality below shows that the refetch, and
        // not the edits themselves, changed the chart.
        const std::string before = Describe(model);

        ASSERT_TRUE(route.refetch(model));
        EXPECT_NE(Describe(model), before);
        EXPECT_EQ(model.FindTaskByUID(CTaskKey(11))->GetText(FieldId::Name),
                  route.readsHidden ? QStringLiteral("Ground") : QStringLiteral("T11"));
        // Apart from that, the chart is the plan.
        const auto withoutHidden = [&route](const std::string& rows) {
            QStringList lines = QString::fromStdString(rows).split(u'\n');
            if (!route.readsHidden)
                lines.removeIf([](const QString& line) { return line.startsWith(QLatin1String("11 ")); });
            return lines.join(u'\n').toStdString();
        };
        EXPECT_EQ(withoutHidden(Describe(model)), withoutHidden(PlanAsChart(model)));
        EXPECT_EQ(model.GetTaskCount(), tasks) << "a refetch adds no task";
        if (route.statusText != nullptr) {
            EXPECT_TRUE(Said(route.statusText));
        }
        // A route that said something must end with an empty text, which clears the status line;
        // one that said nothing passes as well.
        EXPECT_TRUE(m_ui.statusTexts.empty() || m_ui.statusTexts.back().isEmpty());
        EXPECT_EQ(m_ui.waitCursorDepth, 0);
        EXPECT_TRUE(m_ui.messages.empty()) << m_ui.LastMessage().toStdString();
    }
}

// A VOK code that only repeats the task's outline number is not kept,
// whichever way the chart reads the plan again; read again through the
// table or task by task, the chart is no longer out of date.
TEST_F(RefetchTest, AReadAgainLeavesNoCodeThatRepeatsTheOutlineNumberAndNothingOutOfDate)
{
    const struct
    {
        const char* name;
        std::function<bool(CProjectData&)> refetch;
    } routes[] = {{"table", FetchTaskData},
                  {"task by task", FetchTasksById},
                  {"whole list", [](CProjectData& model) {
                       // RefreshLinkedRange returns a number, and 1 is the result expected here;
                       // the comparison fits it to the bool the other two routes return.
                       return RefreshLinkedRange(model, false, CProjectData::kAllKeys) == 1;
                   }}};
    int plan = 0;
    for (const auto& route : routes) {
        SCOPED_TRACE(route.name);
        CProjectData model;
        OpenLinkedChart(model, QStringLiteral("Codes%1.xml").arg(++plan));
        // Task 12 is the second child of phase 1, so "1.2" says nothing new and must read back
        // empty. Task 13 gets "B-3", which differs from its number 1.3 and must stay.
        ASSERT_TRUE(SetInPlan(12, FieldId::Vok, QStringLiteral("1.2"))) << "T12's outline number";
        ASSERT_TRUE(SetInPlan(13, FieldId::Vok, QStringLiteral("B-3")));
        model.SetOutOfDate(true); // as after an edit the plan worked on
        ASSERT_TRUE(route.refetch(model));
        // The counter is 1 for the table, 2 for task by task and 3 for the whole list, so the mark
        // is checked for the first two routes only.
        if (plan < 3) {
            EXPECT_FALSE(model.IsOutOfDate()) << "every task was read again";
        }
        EXPECT_EQ(model.FindTaskByUID(CTaskKey(12))->GetText(FieldId::Vok), QString());
        EXPECT_EQ(model.FindTaskByUID(CTaskKey(13))->GetText(FieldId::Vok), QStringLiteral("B-3"));
    }
}

// The table is taken once the number of tasks reaches the threshold: with 8 tasks, a threshold of
// 8 goes through the table, while 9 and 100 go task by task.
TEST_F(RefetchTest, TheRegistrysTaskCountChoosesTheRoute)
{
    // The chart holds 8 tasks, its top task counted.
    const struct
    {
        int threshold;
        bool throughTable;
    } cases[] = {{9, false}, {8, true}, {100, false}};
    int plan = 0;
    for (const auto& test : cases) {
        SCOPED_TRACE(test.threshold);
        CProjectData model;
        OpenLinkedChart(model, QStringLiteral("Count%1.xml").arg(++plan));
        // The cases depend on this count. Without the top task it would be 7, and the case at the
        // exact limit would test nothing.
        ASSERT_EQ(model.GetTaskCount(), 8);
        // Each round overwrites the value of the round before, and it has to be written before
        // RefetchAllTasks chooses its route.
        WriteProfileInt(QStringLiteral("Options"), QStringLiteral("RefetchTaskCount2000"), test.threshold);
        ASSERT_TRUE(RefetchAllTasks(model));
        // The route is told by its status text, which the table route alone says.
        EXPECT_EQ(Said("Preparing to fetch task data"), test.throughTable);
    }
}

TEST_F(RefetchTest, TheChartIsUpToDateOnlyOnceARefetchReadItsTasks)
{
    const std::pair<const char*, std::function<bool(CProjectData&)>> routes[] = {
        {"table", FetchTaskData}, {"task by task", FetchTasksById}};
    int plan = 0;
    for (const auto& [name, refetch] : routes) {
        SCOPED_TRACE(name);
        CProjectData model;
        OpenLinkedChart(model, QStringLiteral("Mark%1.xml").arg(++plan));
        ASSERT_TRUE(SetInPlan(13, FieldId::Text1, QStringLiteral("late")));
        model.SetOutOfDate(true);
        ASSERT_TRUE(refetch(model));
        EXPECT_FALSE(model.IsOutOfDate());
        EXPECT_EQ(model.FindTaskByUID(CTaskKey(13))->GetText(FieldId::Text1), QStringLiteral("late"));
    }

    // Microsoft Project is gone: nothing is read and the chart stays marked.
    CProjectData model;
    OpenLinkedChart(model, QStringLiteral("Mark%1.xml").arg(++plan));
    model.SetOutOfDate(true);
    m_running.Release();
    CStandInScope::Uninstall();
    m_ui.messages.clear();
    EXPECT_FALSE(RefetchAllTasks(model));
    EXPECT_TRUE(model.IsOutOfDate()) << "its values are as stale as before";
    EXPECT_EQ(m_ui.messages.size(), 1u) << "the user is told Microsoft Project cannot be started";
}

TEST_F(RefetchTest, AWholeListRefreshBringsTasksAddedAndDeletedInThePlan)
{
    CProjectData model;
    OpenLinkedChart(model, QStringLiteral("House.xml"));
    m_running.DeleteTask(13, false);
    const DispatchPtr added = m_running.AddTask(QStringLiteral("Roof"), 0);
    ASSERT_TRUE(added);
    EXPECT_EQ(RefreshLinkedRange(model, true, CProjectData::kAllKeys), 1);
    EXPECT_EQ(Describe(model), PlanAsChart(model));
    EXPECT_EQ(model.FindTaskByUID(CTaskKey(13)), nullptr);
    ASSERT_EQ(model.MarkedKeys().Count(), 1) << "only the new task is still to read";
    // The plan gives the new task its unique id, so the test takes the key from the marks instead
    // of assuming a number.
    const CTaskKey roof = model.MarkedKeys().Keys().front();
    EXPECT_EQ(model.FindTaskByUID(roof)->GetText(FieldId::Name), QStringLiteral("Roof"));
    EXPECT_TRUE(model.IsComplete());

    // Read by key, it leaves the marks.
    std::vector<CTaskKey> keys = {roof, CTaskKey(12)};
    // The key list is changed by the call: 12, which carries no mark, is gone from it afterwards
    // and the new task's key remains.
    EXPECT_EQ(RefetchLinkedTasks(model, keys), 1);
    EXPECT_EQ(keys, std::vector<CTaskKey>{roof});
    EXPECT_TRUE(model.MarkedKeys().IsEmpty());
}

TEST_F(RefetchTest, TheChildrenOfATaskArriveOutlineFirstThenByKey)
{
    CProjectData model;
    OpenLinkedChart(model, QStringLiteral("House.xml"));
    // As a chart that was given the phase alone.
    std::vector<CTaskKey> children;
    // Index 0 is the top task and 1 the phase, so the loop collects 11 to 16. Keys are collected
    // before anything is removed, because removal would shift the indices.
    for (int i = 2; i < model.GetTaskCount(); ++i)
        children.push_back(model.GetTaskUID(i));
    model.RemoveTasksWithLinks(children);
    model.SetComplete(false);
    // Edited before the outline is fetched, so the empty Text1 after the first step and "north"
    // after the second tell the two reads apart.
    ASSERT_TRUE(SetInPlan(12, FieldId::Text1, QStringLiteral("north")));

    // The first call brings the six children, from 2 tasks to 8, and returns 1. Asked again, it
    // finds them there and returns 0.
    EXPECT_EQ(RefetchLinkedSubtree(model, 1, true), 1);
    ASSERT_EQ(model.GetTaskCount(), 8);
    EXPECT_EQ(model.GetTask(1)->GetSpareNumber(), 6);
    EXPECT_EQ(model.MarkedKeys().Count(), 6);
    EXPECT_TRUE(model.FindTaskByUID(CTaskKey(12))->GetText(FieldId::Text1).isEmpty()) << "only the outline";
    EXPECT_EQ(RefetchLinkedSubtree(model, 1, true), 0) << "the children are there";

    // A copy, since RefetchLinkedTasks changes the list it is given and clears the marks.
    std::vector<CTaskKey> keys = model.MarkedKeys().Keys();
    EXPECT_EQ(RefetchLinkedTasks(model, keys), 1);
    EXPECT_TRUE(model.MarkedKeys().IsEmpty());
    EXPECT_EQ(model.FindTaskByUID(CTaskKey(12))->GetText(FieldId::Text1), QStringLiteral("north"));
    // The five links of the chain went with the children and must be back once the tasks are read
    // by key.
    EXPECT_EQ(model.GetLinkCount(), 5);
}

TEST_F(RefetchTest, FieldsAViewStartsToShowAreFetchedOnce)
{
    CProjectData model;
    OpenLinkedChart(model, QStringLiteral("House.xml"));
    ASSERT_TRUE(SetInPlan(12, FieldId::Text30, QStringLiteral("brick")));
    // Text1 is edited in the plan but never refetched for the whole chart, so its staying empty
    // shows that no needless fetch took place.
    ASSERT_TRUE(SetInPlan(12, FieldId::Text1, QStringLiteral("changed")));

    // The same fields again: nothing to fetch.
    EXPECT_FALSE(UpdateChangedFields(model, kShownFields, false));
    EXPECT_TRUE(model.FindTaskByUID(CTaskKey(12))->GetText(FieldId::Text1).isEmpty());

    // Text30 is new; Text1 leaves the fields in use, Start stays.
    EXPECT_TRUE(UpdateChangedFields(model, {FieldId::Text30, FieldId::Start, FieldId::Name}, false));
    // Name was asked for too but is not kept in the list of fields in use, and Finish has dropped
    // out along with Text1.
    EXPECT_EQ(model.PlanLink().fieldsInUse, (std::vector<int>{FieldId::Start, FieldId::Text30}));
    EXPECT_EQ(model.FindTaskByUID(CTaskKey(12))->GetText(FieldId::Text30), QStringLiteral("brick"));
    EXPECT_TRUE(model.FindTaskByUID(CTaskKey(12))->GetText(FieldId::Text1).isEmpty());

    // The current task alone, for a field not in use; a hidden one is
    // refetched first.
    ASSERT_TRUE(SetInPlan(12, FieldId::Name, QStringLiteral("Walls")));
    model.HiddenKeys().Append(CTaskKey(12));
    ASSERT_TRUE(model.SetCurrentRow(model.FindTaskIndex(CTaskKey(12))));
    EXPECT_FALSE(FetchFieldsOfTask(model, model.GetCurrentRow(), {FieldId::Text30})) << "in use already";
    // Text1 left the fields in use above, so it is fetched for this one task. The new name "Walls"
    // arrives too, which shows that the hidden task was itself read again. The list of fields in
    // use stays as it was.
    EXPECT_TRUE(FetchFieldsOfTask(model, model.GetCurrentRow(), {FieldId::Text1}));
    EXPECT_EQ(model.GetTask(model.GetCurrentRow())->GetText(FieldId::Text1), QStringLiteral("changed"));
    EXPECT_EQ(model.GetTask(model.GetCurrentRow())->GetText(FieldId::Name), QStringLiteral("Walls"));
    EXPECT_TRUE(model.HiddenKeys().Contains(CTaskKey(12))) << "and stays hidden";
    EXPECT_EQ(model.PlanLink().fieldsInUse, (std::vector<int>{FieldId::Start, FieldId::Text30}));
}

TEST_F(RefetchTest, ADependencyFieldFetchesTheOutsideLinkEndsOnce)
{
    CProjectData model;
    OpenLinkedChart(model, QStringLiteral("House.xml"));
    // A chart of part of the plan that hides T13, an end of two links.
    model.SetComplete(false);
    model.HiddenKeys().Append(CTaskKey(13));
    ASSERT_TRUE(SetInPlan(13, FieldId::Name, QStringLiteral("Roof")));

    // The return value tells only whether fields were fetched. It is false here even though the
    // name of the hidden task 13 was read because of the links 12-13 and 13-14.
    EXPECT_FALSE(UpdateChangedFields(model, {FieldId::Successors}, true)) << "no field of its own to fetch";
    EXPECT_TRUE(model.PlanLink().dependencyFields);
    EXPECT_EQ(model.FindTaskByUID(CTaskKey(13))->GetText(FieldId::Name), QStringLiteral("Roof"));

    // A second dependency field asks the plan nothing more.
    ASSERT_TRUE(SetInPlan(13, FieldId::Name, QStringLiteral("Loft")));
    // The name stays "Roof" although the plan now says "Loft": with dependencyFields set by the
    // first call, the outside ends are not read again.
    UpdateChangedFields(model, {FieldId::Successors, FieldId::Predecessors}, true);
    EXPECT_EQ(model.FindTaskByUID(CTaskKey(13))->GetText(FieldId::Name), QStringLiteral("Roof"));
}

// The bar of a task-by-task fetch moves in tenths of the count, in
// twentieths above 1000 tasks, and not at all for fewer than ten.
TEST(FetchProgressTest, MovesInTenthsOrInTwentiethsAboveAThousandTasks)
{
    // The steps follow from whole-number division: 5000 / 20 = 250, 1000 / 10 = 100 since 1000 is
    // not above the limit, and 9 / 10 = 0.
    const struct
    {
        int count, step;
    } cases[] = {{5000, 250}, {1000, 100}, {9, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        CRecordingUiServices ui;
        std::vector<int> positions;
        {
            // The inner block ends the progress object before the check that the bar is gone, as
            // its destructor is what clears it.
            CFetchProgress progress(c.count);
            EXPECT_EQ(ui.progressLow, 0);
            EXPECT_EQ(ui.progressHigh, c.count - c.step);
            EXPECT_EQ(ui.progressText, QStringLiteral("Fetching task data"));
            EXPECT_EQ(ui.progressPos, 0);
            for (int task = 1; task <= c.count; ++task) {
                progress.Reached(task);
                // Only changes of position are recorded, beginning from 0, so calls that leave the
                // bar where it is add nothing.
                if (ui.progressPos != (positions.empty() ? 0 : positions.back()))
                    positions.push_back(ui.progressPos);
            }
        }
        EXPECT_FALSE(ui.progressVisible) << "cleared at the end";
        if (c.step == 0) {
            EXPECT_TRUE(positions.empty()) << "the bar stays at its start";
            // Leaving here also keeps the division by the step below from dividing by zero.
            continue;
        }
        // One position per step: 5000 / 250 = 20 and 1000 / 100 = 10, the first at one step and
        // the last at the full count.
        ASSERT_EQ(positions.size(), static_cast<size_t>(c.count / c.step));
        EXPECT_EQ(positions.front(), c.step);
        EXPECT_EQ(positions.back(), c.count);
    }
}

TEST(ExchangeFieldListTest, GrowsWithTheVersionWithoutTheFieldsEveryFetchReads)
{
    const struct
    {
        PlanVersion version;
        bool newFields, deadline, variances;
    } cases[] = {{PlanVersion::Project95, false, false, false},
                 {PlanVersion::Project98, true, false, false},
                 {PlanVersion::Project2000, true, true, false},
                 {PlanVersion::Project2002, true, true, true}};
    for (const auto& test : cases) {
        SCOPED_TRACE(test.version);
        const std::vector<int> fields = ExchangeFieldList(test.version);
        const auto holds = [&fields](int field) {
            // Exactly one occurrence is asked for, so a field listed twice fails as well as one
            // left out.
            return std::count(fields.begin(), fields.end(), field) == 1;
        };
        EXPECT_TRUE(holds(115));
        // Each newer version keeps what the older ones had: 114 comes in with Project98, 227 with
        // Project2000 and 231 with Project2002, while 115 is there from Project95 on.
        EXPECT_EQ(holds(114), test.newFields);
        EXPECT_EQ(holds(227), test.deadline);
        EXPECT_EQ(holds(231), test.variances);
        EXPECT_TRUE(holds(FieldId::Text1));
        // These fields must be absent in all four versions; listing them would ask for them a
        // second time.
        for (const int fixed :
             {FieldId::Name, FieldId::UniqueId, FieldId::Duration, FieldId::OutlineLevel, 72})
            EXPECT_FALSE(holds(fixed)) << fixed;
    }
}

} // namespace
