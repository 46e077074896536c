// The scheduling engine through the project model: nodes from the task
// records, results written back, and the notices and status texts it returns
// for its caller to show.
#include "model/fields/FieldIds.h"
#include "model/project/LinkTable.h"
#include "model/project/ProjectData.h"
#include "model/project/ProjectElementText.h"
#include "model/schedule/ScheduleNode.h"
#include "model/tests/ProjectTestSupport.h"
#include "model/xml/ReadContext.h"
#include "platform/StringTable.h"
#include "platform/UiServices.h"

#include "CalendarTestSupport.h"

#include <functional>
#include <iterator>
#include <vector>

using CalendarTest::At;

namespace {

int WholeDays(int days)
{
    return CPackedDuration(days * 480, DurationUnit::Days).Packed();
}

class ProjectScheduleTest : public ProjectTest
{
protected:
    ProjectScheduleTest()
    {
        // Rows 1-3 under the top task: A (3 days) before B (2 days), C (1 day) alone.
        BuildOutline(project, {0, 1, 1, 1});
        project.Summary().SetDate(FieldId::ProjectStart, At(4, 8));
        for (const auto& [row, days] : {std::pair{1, 3}, {2, 2}, {3, 1}})
            project.GetTask(row)->SetDuration(FieldId::Duration, static_cast<std::uint32_t>(WholeDays(days)));
        project.AddLink(Key(101), Key(102), LinkType::FinishToStart, 0);
        report.SetStatusListener([this](const QString& text) { statusTexts.push_back(text); });
    }

    QString LastNotice() const { return report.Notices().empty() ? QString() : report.Notices().back().text; }

    COleDateTime Date(int row, int field) const { return project.GetTask(row)->GetDateRef(field); }
    int Duration(int row, int field) const { return static_cast<int>(project.GetTask(row)->GetDuration(field)); }

    void CheckRecalculationsAfterEdits(bool named);

    // Every task's values a calculation writes, as shown.
    QStringList WrittenTexts() const
    {
        static const int fields[] = {FieldId::Start,          FieldId::Finish,     FieldId::EarlyStart,
                                     FieldId::LateStart,      FieldId::LateFinish, FieldId::TotalSlack,
                                     FieldId::FreeSlack,      FieldId::Critical,   FieldId::Duration,
                                     FieldId::Cost,           FieldId::ActualCost, FieldId::RemainingCost,
                                     FieldId::PercentComplete};
        QStringList texts;
        for (int row = 0; row < project.GetTaskCount(); ++row)
            for (const int field : fields)
                texts << project.FormatTaskFieldAt(row, field, 0);
        return texts;
    }

    CProjectData project;
    CRecordingUiServices ui;
    CReadContext report;
    std::vector<QString> statusTexts; // reported through the report
};

TEST_F(ProjectScheduleTest, WritesTheResultsIntoTheTasks)
{
    project.SetCurrentRow(3);
    // A cost the task's own values do not make is written back to nothing.
    project.GetTask(3)->SetCost(FieldId::Cost, COleCurrency(7, 0));
    // Started on time: its summary has started too.
    project.GetTask(1)->SetDate(FieldId::ActualStart, At(4, 8));
    EXPECT_TRUE(project.CalculateSchedule(false, &report));

    EXPECT_EQ(Date(2, FieldId::Start), At(7, 8));
    EXPECT_EQ(Date(2, FieldId::Finish), At(8, 17));
    EXPECT_EQ(Date(2, FieldId::LateStart), At(7, 8));
    EXPECT_TRUE(project.GetTask(1)->GetFlag(FieldId::Critical));
    EXPECT_TRUE(project.GetTask(2)->GetFlag(FieldId::Critical));
    EXPECT_FALSE(project.GetTask(3)->GetFlag(FieldId::Critical));
    EXPECT_EQ(Date(3, FieldId::LateFinish), At(8, 17));
    EXPECT_EQ(Duration(3, FieldId::TotalSlack), WholeDays(4));
    EXPECT_EQ(Duration(3, FieldId::FreeSlack), WholeDays(4));
    EXPECT_EQ(project.GetTask(3)->GetCostRef(FieldId::Cost), COleCurrency());
    EXPECT_EQ(Duration(0, FieldId::Duration), WholeDays(5)) << "the top task spans the week";
    EXPECT_EQ(Date(0, FieldId::EarlyStart), At(4, 8));
    EXPECT_EQ(Date(0, FieldId::ActualStart), At(4, 8));
    EXPECT_TRUE(project.GetTask(0)->GetDateRef(FieldId::ActualFinish).IsNull()) << "its tasks go on";
    EXPECT_EQ(project.Summary().GetDate(FieldId::ProjectFinish), At(8, 17));

    EXPECT_EQ(statusTexts, (std::vector<QString>{QStringLiteral("Calculating schedule"), QString()}));
    EXPECT_EQ(project.GetCurrentRow(), 3);
    EXPECT_TRUE(report.Notices().empty());
    // The model shows nothing itself: its caller shows the status and the wait cursor.
    EXPECT_TRUE(ui.statusTexts.empty());
    EXPECT_EQ(ui.maxWaitCursorDepth, 0);
    EXPECT_TRUE(ui.messages.empty());
}

// The recalculation after an edit keeps its calculation (and its links)
// for the next: whatever changed in between, the tasks then hold what a
// whole calculation writes, and only a duration edit within slack is redone.
// The edits of cases in turn; named, each recalculation is told the rows
// the edit wrote, and starts from the nodes kept.
void ProjectScheduleTest::CheckRecalculationsAfterEdits(bool named)
{
    struct SCase
    {
        const char* name;
        std::function<void(CProjectData&)> edit;
        std::vector<int> rows; // the records the edit wrote
        bool redone;
    };
    const auto duration = [](int row, int days) {
        return
            [row, days](CProjectData& p) { p.GetTask(row)->SetDuration(FieldId::Duration, WholeDays(days)); };
    };
    const SCase cases[] = {
        {"a duration within slack", duration(3, 2), {3}, true},
        {"a duration that moves the finish", duration(3, 9), {3}, true},
        {"a duration that moves the finish earlier", duration(1, 1), {1}, true},
        {"two durations",
         [duration](CProjectData& p) {
             duration(1, 4)(p);
             duration(2, 1)(p);
         },
         {1, 2},
         true},
        {"a link added", [](CProjectData& p) { p.AddLink(Key(102), Key(103), 1, 0); }, {}, false},
        {"every link removed", [](CProjectData& p) { p.RemoveAllLinks(); }, {}, false},
        {"the links put back as they were",
         [](CProjectData& p) {
             const CLinkTable before = p.Links();
             p.AddLink(Key(101), Key(103), 1, 0);
             p.RestoreLinks(before);
             p.GetTask(2)->SetDuration(FieldId::Duration, WholeDays(1));
         },
         {2},
         true},
        {"the tasks' keys changed",
         [](CProjectData& p) {
             p.SetTaskUID(1, Key(111));
             p.SetTaskUID(2, Key(101));
             p.SetTaskUID(1, Key(102));
         },
         {1, 2},
         false},
        {"a fixed cost",
         [](CProjectData& p) { p.GetTask(2)->SetCost(FieldId::FixedCost, COleCurrency(12, 5000)); },
         {2},
         false},
        {"a percent complete",
         [](CProjectData& p) { p.GetTask(1)->SetPercent(FieldId::PercentComplete, 50); },
         {1},
         false},
    };
    // What a task's look follows among the results.
    const auto looks = [&] {
        std::vector<int> values;
        for (int row = 0; row < project.GetTaskCount(); ++row)
            values.push_back(project.GetTask(row)->GetPercent(FieldId::PercentComplete) * 2 +
                             (project.GetTask(row)->GetFlag(FieldId::Critical) ? 1 : 0));
        return values;
    };
    // Each edit made twice, so that the second runs on what the first kept.
    for (const SCase& test : cases) {
        SCOPED_TRACE(test.name);
        ASSERT_TRUE(project.CalculateSchedule(false));
        ASSERT_TRUE(project.RecalculateSchedule());
        QStringList redone[2];
        for (int time = 0; time < 2; ++time) {
            test.edit(project);
            const std::vector<int> looksBefore = looks();
            ASSERT_TRUE(named ? project.RecalculateSchedule(test.rows) : project.RecalculateSchedule());
            if (time == 0) {
                EXPECT_EQ(project.ScheduleChangedRows() != nullptr, test.redone);
            }
            // A redo names exactly the rows whose look it changed.
            if (const std::vector<int>* restyled = project.ScheduleRestyledRows()) {
                std::vector<int> changedLooks;
                const std::vector<int> looksAfter = looks();
                for (int row = 0; row < project.GetTaskCount(); ++row)
                    if (looksBefore[static_cast<size_t>(row)] != looksAfter[static_cast<size_t>(row)])
                        changedLooks.push_back(row);
                EXPECT_EQ(*restyled, changedLooks) << "time " << time;
            }
            // And names the tasks of the rows it redid, row by row.
            if (const std::vector<int>* changed = project.ScheduleChangedRows()) {
                std::vector<CTaskKey> keys;
                for (const int row : *changed)
                    keys.push_back(project.GetTaskUID(row));
                ASSERT_NE(project.ScheduleChangedKeys(), nullptr);
                EXPECT_EQ(*project.ScheduleChangedKeys(), keys) << "time " << time;
            }
            redone[time] = WrittenTexts();
        }
        project.CalculateSchedule(false);
        EXPECT_EQ(redone[0], WrittenTexts());
        EXPECT_EQ(redone[1], WrittenTexts());
    }
}

TEST_F(ProjectScheduleTest, ARecalculationAfterAnEditWritesWhatAWholeCalculationWrites)
{
    CheckRecalculationsAfterEdits(false);
}

TEST_F(ProjectScheduleTest, ARecalculationToldTheEditedRowsWritesWhatAWholeCalculationWrites)
{
    CheckRecalculationsAfterEdits(true);
}

// A redo takes what the summaries hold themselves (their fixed cost, its
// accrual, a constraint) from the last calculation instead of their tasks:
// durations typed under summaries that hold them are still redone, with
// what a whole calculation writes.
TEST_F(ProjectScheduleTest, ARedoKeepsWhatTheSummariesHoldThemselves)
{
    // 1 and 4 are summaries: 1 over A and B (A before B), 4 over C and D.
    BuildOutline(project, {0, 1, 2, 2, 1, 2, 2});
    project.RemoveAllLinks();
    for (const auto& [row, days] : {std::pair{2, 3}, {3, 2}, {5, 1}, {6, 4}})
        project.GetTask(row)->SetDuration(FieldId::Duration, static_cast<std::uint32_t>(WholeDays(days)));
    project.AddLink(Key(102), Key(103), LinkType::FinishToStart, 0);
    project.AddLink(Key(103), Key(106), LinkType::FinishToStart, 0);
    for (const int row : {1, 4}) {
        project.GetTask(row)->SetCost(FieldId::FixedCost, COleCurrency(100 * row, 0));
        project.GetTask(row)->SetListValue(FieldId::FixedCostAccrual,
                                           row == 1 ? FixedCostAccrual::AtStart : FixedCostAccrual::AtEnd);
    }
    project.GetTask(4)->SetListValue(FieldId::ConstraintType, ConstraintType::StartNoEarlierThan);
    project.GetTask(4)->SetDate(FieldId::ConstraintDate, At(5, 8));
    ASSERT_TRUE(project.CalculateSchedule(false));
    ASSERT_TRUE(project.RecalculateSchedule());
    for (const auto& [row, days] : {std::pair{5, 2}, {2, 5}, {6, 1}, {3, 3}}) {
        SCOPED_TRACE(row);
        project.GetTask(row)->SetDuration(FieldId::Duration, static_cast<std::uint32_t>(WholeDays(days)));
        ASSERT_TRUE(project.RecalculateSchedule({row}));
        EXPECT_NE(project.ScheduleChangedRows(), nullptr) << "redone";
        const QStringList redone = WrittenTexts();
        ASSERT_TRUE(project.CalculateSchedule(false));
        EXPECT_EQ(redone, WrittenTexts());
        ASSERT_TRUE(project.RecalculateSchedule());
    }
}

// A summary without tasks (in a linked plan, one whose tasks are not
// fetched) is scheduled as a task, and its roll-up gives it a finish, costs
// and a duration: a redo starts it from its input again, as the whole
// calculation does, or it would add its fixed cost twice and hold to the
// finish as if done.
TEST_F(ProjectScheduleTest, ARedoStartsASummaryWithoutTasksFromItsInput)
{
    project.SetLinkPath(QStringLiteral("C:\\plans\\a.mpp"));
    for (const int row : {0, 3})
        project.GetTask(row)->SetFlag(FieldId::Summary, true);
    project.GetTask(3)->SetCost(FieldId::FixedCost, COleCurrency(100, 0));
    project.GetTask(3)->SetListValue(FieldId::FixedCostAccrual, FixedCostAccrual::AtEnd);
    // A, then B, then the phase.
    project.AddLink(Key(102), Key(103), LinkType::FinishToStart, 0);
    ASSERT_TRUE(project.CalculateSchedule(false));
    ASSERT_TRUE(project.RecalculateSchedule());
    for (const int days : {1, 4, 2}) {
        SCOPED_TRACE(days);
        project.GetTask(1)->SetDuration(FieldId::Duration, static_cast<std::uint32_t>(WholeDays(days)));
        ASSERT_TRUE(project.RecalculateSchedule({1}));
        EXPECT_NE(project.ScheduleChangedRows(), nullptr) << "redone";
        const QStringList redone = WrittenTexts();
        ASSERT_TRUE(project.CalculateSchedule(false));
        EXPECT_EQ(redone, WrittenTexts());
        ASSERT_TRUE(project.RecalculateSchedule());
    }
}

// A recalculation that finds nothing to redo (an edit undone and redone,
// a move that left the plan as it was) still leaves its nodes with the
// dates the next redo reads of the tasks it does not build again: a
// summary's free slack, and a task's, run to their successor's start.
TEST_F(ProjectScheduleTest, ARedoAfterOneWithNothingToRedoWritesWhatAWholeCalculationWrites)
{
    // S (1) over A, then B, both before C: S finishes two days before C starts.
    BuildOutline(project, {0, 1, 2, 1, 1});
    project.RemoveAllLinks();
    for (const auto& [row, days] : {std::pair{2, 1}, {3, 3}, {4, 1}})
        project.GetTask(row)->SetDuration(FieldId::Duration, static_cast<std::uint32_t>(WholeDays(days)));
    project.AddLink(Key(101), Key(104), LinkType::FinishToStart, 0);
    project.AddLink(Key(103), Key(104), LinkType::FinishToStart, 0);
    const struct
    {
        const char* name;
        int row; // the record the edit writes
    } cases[] = {{"the summary", 1}, {"a task before the same successor", 3}};
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        ASSERT_TRUE(project.CalculateSchedule(false));
        ASSERT_TRUE(project.RecalculateSchedule());
        ASSERT_TRUE(project.RecalculateSchedule());
        ASSERT_NE(project.ScheduleChangedRows(), nullptr);
        EXPECT_TRUE(project.ScheduleChangedRows()->empty()) << "nothing to redo";
        ASSERT_TRUE(project.RecalculateSchedule({test.row}));
        EXPECT_NE(project.ScheduleChangedRows(), nullptr) << "redone";
        const QStringList redone = WrittenTexts();
        ASSERT_TRUE(project.CalculateSchedule(false));
        EXPECT_EQ(Duration(1, FieldId::FreeSlack), WholeDays(2));
        EXPECT_EQ(redone, WrittenTexts());
    }
}

// The rows an edit wrote get their results again whichever row is current,
// though their schedule did not change; the others keep what they hold.
TEST_F(ProjectScheduleTest, ARecalculationWritesTheResultsOfTheEditedRows)
{
    ASSERT_TRUE(project.CalculateSchedule(false));
    ASSERT_TRUE(project.RecalculateSchedule());
    const std::uint32_t slack = project.GetTask(1)->GetDuration(FieldId::TotalSlack);
    for (const int row : {1, 2})
        project.GetTask(row)->SetDuration(FieldId::TotalSlack, WholeDays(7));
    project.SetCurrentRow(3);
    ASSERT_TRUE(project.RecalculateSchedule({1}));
    ASSERT_NE(project.ScheduleChangedRows(), nullptr);
    EXPECT_EQ(*project.ScheduleChangedRows(), (std::vector<int>{1}));
    EXPECT_EQ(project.GetTask(1)->GetDuration(FieldId::TotalSlack), slack);
    EXPECT_EQ(Duration(2, FieldId::TotalSlack), WholeDays(7)) << "no edit wrote it";
}

TEST_F(ProjectScheduleTest, ReportsALoopOnceAndSchedulesTheRest)
{
    project.AddLink(Key(102), Key(101), LinkType::FinishToStart, 0);
    project.AddLink(Key(102), Key(103), LinkType::FinishToStart, 0);
    EXPECT_TRUE(project.CalculateSchedule(false, &report));
    ASSERT_EQ(report.Notices().size(), 1u);
    EXPECT_TRUE(LastNotice().contains(QStringLiteral("loop: 1, 2."))) << LastNotice().toStdString();
    EXPECT_EQ(report.Notices().back().helpId, 0);
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(project.GetScheduleLoop(), (std::vector<CTaskKey>{Key(101), Key(102)}));
    EXPECT_EQ(Date(1, FieldId::Start), At(4, 8));
    EXPECT_EQ(Date(2, FieldId::Start), At(4, 8));
    EXPECT_EQ(Date(3, FieldId::Start), At(6, 8)) << "after B";

    EXPECT_TRUE(project.CalculateSchedule(false, &report));
    EXPECT_EQ(report.Notices().size(), 1u) << "the same loop is not reported again";
}

TEST_F(ProjectScheduleTest, ACalendarWithoutWorkingTimeChangesNothing)
{
    for (int weekday = 0; weekday < 7; ++weekday)
        project.GetCalendar().SetDayOfWeekHours(weekday, {});
    EXPECT_TRUE(project.CalculateSchedule(false, &report));
    ASSERT_EQ(report.Notices().size(), 1u);
    EXPECT_TRUE(LastNotice().contains(QStringLiteral("no working time")));
    EXPECT_EQ(report.Notices().back().helpId, StringId::NoWorkingTime);
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_TRUE(Date(2, FieldId::Start).IsNull());
    EXPECT_TRUE(project.Summary().GetDate(FieldId::ProjectFinish).IsNull());
    EXPECT_EQ(ui.waitCursorDepth, 0);
}

TEST_F(ProjectScheduleTest, ALinkWhoseDateCannotBeComputedChangesNothing)
{
    const int longest = CPackedDuration(CPackedDuration::kMaxAmount, DurationUnit::ElapsedDays).Packed();
    const struct
    {
        const char* name;
        bool oneWeek; // no weekday works; Monday 4 to Friday 8 March by exception
        bool fromFinish;
        COleDateTime projectDate; // the start, or the finish when scheduled from the finish
        int lag;
        const char* says;
    } cases[] = {
        {"pastTheYear9999", false, false, COleDateTime(9950, 1, 3, 8, 0, 0), longest, "after the year 9999"},
        {"beforeTheYear100", false, true, COleDateTime(150, 1, 3, 17, 0, 0), longest, "before the year 100"},
        {"pastTheWorkingTime", true, false, At(4, 8), WholeDays(10), "no more working time"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CReadContext report;
        project.GetCalendar().Reset();
        if (c.oneWeek) {
            for (int weekday = 0; weekday < 7; ++weekday)
                project.GetCalendar().SetDayOfWeekHours(weekday, {});
            project.GetCalendar().SetExceptionRange(At(4, 0), At(8, 0), {480, 720, 780, 1020});
        }
        // The project's other end is the calculation's: none is written.
        const int given = c.fromFinish ? FieldId::ProjectFinish : FieldId::ProjectStart;
        const int calculated = c.fromFinish ? FieldId::ProjectStart : FieldId::ProjectFinish;
        project.SetScheduleFromStart(!c.fromFinish);
        project.Summary().SetDate(given, c.projectDate);
        project.Summary().SetDate(calculated, COleDateTime());
        project.RemoveAllLinks();
        project.AddLink(Key(101), Key(102), LinkType::FinishToStart, c.lag);
        EXPECT_TRUE(project.CalculateSchedule(false, &report));
        ASSERT_EQ(report.Notices().size(), 1u);
        const QString notice = report.Notices().back().text;
        EXPECT_TRUE(notice.contains(QString::fromLatin1(c.says))) << notice.toStdString();
        EXPECT_TRUE(ui.messages.empty());
        EXPECT_TRUE(Date(2, FieldId::Start).IsNull()) << "B is not scheduled beside A";
        EXPECT_TRUE(project.Summary().GetDate(calculated).IsNull());
    }
}

TEST_F(ProjectScheduleTest, TheTopTaskAloneEndsWhereItStarts)
{
    project.RemoveAllTasks();
    project.AddTask(0, Key(0), 0);
    EXPECT_TRUE(project.CalculateSchedule(false));
    EXPECT_EQ(Date(0, FieldId::LateFinish), At(4, 8));
    EXPECT_EQ(Duration(0, FieldId::TotalSlack), WholeDays(0));
    EXPECT_FALSE(project.GetTask(0)->GetFlag(FieldId::Critical));
    EXPECT_EQ(project.Summary().GetDate(FieldId::ProjectFinish), At(4, 8));

    project.RemoveAllTasks();
    EXPECT_FALSE(project.CalculateSchedule(false)) << "no task, nothing to calculate";
}

TEST_F(ProjectScheduleTest, TheTopTaskAloneWithAConstraintIsScheduledInOneCalculation)
{
    // A calculation of the top task alone leaves it finished at the project
    // start; a constraint then moves it, and one calculation gives what two give.
    const COleDateTime due = At(14, 8, 0, 11, 2030);
    const struct
    {
        const char* name;
        int type;
        COleDateTime start;
    } cases[] = {
        {"must start on", ConstraintType::MustStartOn, due},
        {"must finish on", ConstraintType::MustFinishOn, due},
        {"start no earlier than", ConstraintType::StartNoEarlierThan, due},
        {"finish no earlier than", ConstraintType::FinishNoEarlierThan, due},
        {"start no later than", ConstraintType::StartNoLaterThan, At(4, 8)},
        {"finish no later than", ConstraintType::FinishNoLaterThan, At(4, 8)},
        {"as late as possible", ConstraintType::AsLateAsPossible, At(4, 8)},
    };
    const int dateFields[] = {FieldId::EarlyStart,  FieldId::EarlyFinish, FieldId::LateStart,
                              FieldId::LateFinish,  FieldId::Start,       FieldId::Finish,
                              FieldId::ActualStart, FieldId::ActualFinish};
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        project.RemoveAllTasks();
        project.AddTask(0, Key(0), 0);
        ASSERT_TRUE(project.CalculateSchedule(false));
        project.GetTask(0)->SetListValue(FieldId::ConstraintType, test.type);
        project.GetTask(0)->SetDate(FieldId::ConstraintDate, due);

        ASSERT_TRUE(project.CalculateSchedule(false));
        EXPECT_EQ(Date(0, FieldId::EarlyStart), test.start);
        EXPECT_EQ(Date(0, FieldId::LateStart), test.start);
        EXPECT_EQ(Date(0, FieldId::LateFinish), test.start);
        EXPECT_EQ(Duration(0, FieldId::TotalSlack), WholeDays(0));
        EXPECT_EQ(project.Summary().GetDate(FieldId::ProjectFinish), test.start);
        std::vector<COleDateTime> once;
        for (const int field : dateFields)
            once.push_back(Date(0, field));

        ASSERT_TRUE(project.CalculateSchedule(false));
        for (size_t n = 0; n < std::size(dateFields); ++n)
            EXPECT_EQ(Date(0, dateFields[n]), once[n]) << "field " << dateFields[n];
        EXPECT_EQ(Duration(0, FieldId::TotalSlack), WholeDays(0));
    }
}

TEST_F(ProjectScheduleTest, SummaryScheduleRollsUpFinalDates)
{
    BuildOutline(project, {0, 1, 2});
    CTaskFieldValues& task = *project.GetTask(2);
    for (const int field : {FieldId::EarlyStart, FieldId::LateStart})
        task.SetDate(field, At(5, 8));
    for (const int field : {FieldId::EarlyFinish, FieldId::LateFinish})
        task.SetDate(field, At(6, 17));
    EXPECT_TRUE(project.CalculateSummarySchedule(false, &report));
    EXPECT_EQ(Date(1, FieldId::Start), At(5, 8));
    EXPECT_EQ(Date(1, FieldId::Finish), At(6, 17));
    EXPECT_EQ(Duration(1, FieldId::Duration), WholeDays(2));
    EXPECT_EQ(statusTexts.front(), QStringLiteral("Calculating summary schedule"));
}

TEST_F(ProjectScheduleTest, ASummaryWhoseChildrenAreNotFetchedKeepsThePlansValues)
{
    // A linked plan fetched in part: phase 2 (row 3) is a summary in the
    // plan whose children the chart has not fetched yet.
    BuildOutline(project, {0, 1, 2, 1});
    project.SetLinkPath(QStringLiteral("C:\\plans\\a.mpp"));
    for (const int row : {0, 1, 3})
        project.GetTask(row)->SetFlag(FieldId::Summary, true);
    CTaskFieldValues& leaf = *project.GetTask(2);
    for (const int field : {FieldId::EarlyStart, FieldId::LateStart})
        leaf.SetDate(field, At(5, 8));
    for (const int field : {FieldId::EarlyFinish, FieldId::LateFinish})
        leaf.SetDate(field, At(6, 17));
    leaf.SetDuration(FieldId::Duration, static_cast<std::uint32_t>(WholeDays(2)));
    CTaskFieldValues& phase = *project.GetTask(3);
    phase.SetDate(FieldId::Start, At(11, 8));
    phase.SetDate(FieldId::Finish, At(15, 17));
    phase.SetDuration(FieldId::Duration, static_cast<std::uint32_t>(WholeDays(5)));
    phase.SetPercent(FieldId::PercentComplete, 40);

    EXPECT_TRUE(project.CalculateSummarySchedule(false, &report));
    EXPECT_EQ(Date(3, FieldId::Start), At(11, 8));
    EXPECT_EQ(Date(3, FieldId::Finish), At(15, 17));
    EXPECT_EQ(Duration(3, FieldId::Duration), WholeDays(5));
    EXPECT_EQ(project.GetTask(3)->GetPercent(FieldId::PercentComplete), 40);
    // The summaries above still roll up what the chart holds, the phase's
    // plan dates included.
    EXPECT_EQ(Date(1, FieldId::Start), At(5, 8));
    EXPECT_EQ(Date(0, FieldId::Finish), At(15, 17));
}

// Read from a file, the project returns the schedule's notice beside the
// reader's warnings, in the context its caller shows, and shows nothing itself.
TEST_F(ProjectScheduleTest, ReadingReturnsTheScheduleNoticeAndTheWarningsAndShowsNothing)
{
    QByteArray calendar = "<calendar>";
    for (const char* day : {"sun", "mon", "tue", "wed", "thu", "fri", "sat"})
        calendar += QByteArray("<dow day=\"") + day + "\" working=\"no\"/>";
    calendar += "</calendar>";
    const QByteArray text = "<proj HoursPerDay=\"0\">" + calendar +
                            "<summary Start=\"2024-03-04T08:00\"/><tasks>"
                            "<task ID=\"0\" UniqueID=\"0\" OutlineLevel=\"0\"/>"
                            "<task ID=\"1\" UniqueID=\"1\" OutlineLevel=\"1\" Duration=\"3d\"/>"
                            "</tasks></proj>";
    CProjectData read;
    ASSERT_TRUE(ReadProjectElementText(read, text, report, QStringLiteral("plan.vok")));

    ASSERT_EQ(report.Messages().size(), 1u) << report.Text().toStdString();
    EXPECT_TRUE(report.Text().contains(QStringLiteral("HoursPerDay"))) << report.Text().toStdString();
    ASSERT_EQ(report.Notices().size(), 1u);
    EXPECT_EQ(report.Notices()[0].text, LoadResourceString(StringId::NoWorkingTime));
    EXPECT_EQ(report.Notices()[0].helpId, StringId::NoWorkingTime);
    EXPECT_EQ(statusTexts, (std::vector<QString>{QStringLiteral("Calculating schedule"), QString()}));

    EXPECT_TRUE(ui.messages.empty());
    EXPECT_TRUE(ui.statusTexts.empty());
    EXPECT_EQ(ui.maxWaitCursorDepth, 0);
}

} // namespace
