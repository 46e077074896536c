// The scheduling engine through the project model: nodes from the task
// records, results written back, messages and status texts.
#include "model/fields/FieldIds.h"
#include "model/project/ProjectData.h"
#include "model/tests/ProjectTestSupport.h"
#include "platform/UiServices.h"

#include "CalendarTestSupport.h"

using CalendarTest::At;

namespace {

constexpr int kCritical = 19, kFreeSlack = 21, kTotalSlack = 22, kDuration = 29, kStartField = 35, kFinish = 36,
              kEarlyStart = 37, kLateStart = 39, kLateFinish = 40;

int Days(int days)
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
            project.GetTask(row)->SetDuration(kDuration, static_cast<std::uint32_t>(Days(days)));
        project.AddLink(Key(101), Key(102), 1, 0);
    }

    COleDateTime Date(int row, int field) const { return project.GetTask(row)->GetDateRef(field); }
    int Duration(int row, int field) const { return static_cast<int>(project.GetTask(row)->GetDuration(field)); }

    CProjectData project;
    CRecordingUiServices ui;
};

TEST_F(ProjectScheduleTest, WritesTheResultsIntoTheTasks)
{
    project.SetCurrentTask(3);
    EXPECT_TRUE(project.CalculateSchedule(false));

    EXPECT_EQ(Date(2, kStartField), At(7, 8));
    EXPECT_EQ(Date(2, kFinish), At(8, 17));
    EXPECT_EQ(Date(2, kLateStart), At(7, 8));
    EXPECT_TRUE(project.GetTask(1)->GetFlag(kCritical));
    EXPECT_TRUE(project.GetTask(2)->GetFlag(kCritical));
    EXPECT_FALSE(project.GetTask(3)->GetFlag(kCritical));
    EXPECT_EQ(Date(3, kLateFinish), At(8, 17));
    EXPECT_EQ(Duration(3, kTotalSlack), Days(4));
    EXPECT_EQ(Duration(3, kFreeSlack), Days(4));
    EXPECT_EQ(Duration(0, kDuration), Days(5)) << "the top task spans the week";
    EXPECT_EQ(Date(0, kEarlyStart), At(4, 8));
    EXPECT_EQ(project.Summary().GetDate(FieldId::ProjectFinish), At(8, 17));

    EXPECT_EQ(ui.statusTexts, (std::vector<QString>{QStringLiteral("Calculating schedule"), QString()}));
    EXPECT_EQ(ui.maxWaitCursorDepth, 1);
    EXPECT_EQ(ui.waitCursorDepth, 0);
    EXPECT_EQ(project.GetCurrentTaskIndex(), 3);
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(ProjectScheduleTest, ReportsALoopOnceAndSchedulesTheRest)
{
    project.AddLink(Key(102), Key(101), 1, 0);
    project.AddLink(Key(102), Key(103), 1, 0);
    EXPECT_TRUE(project.CalculateSchedule(false));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_TRUE(ui.LastMessage().contains(QStringLiteral("loop: 1, 2."))) << ui.LastMessage().toStdString();
    EXPECT_EQ(project.GetScheduleLoop(), (std::vector<CTaskKey>{Key(101), Key(102)}));
    EXPECT_EQ(Date(1, kStartField), At(4, 8));
    EXPECT_EQ(Date(2, kStartField), At(4, 8));
    EXPECT_EQ(Date(3, kStartField), At(6, 8)) << "after B";

    EXPECT_TRUE(project.CalculateSchedule(false));
    EXPECT_EQ(ui.messages.size(), 1u) << "the same loop is not reported again";
}

TEST_F(ProjectScheduleTest, ACalendarWithoutWorkingTimeChangesNothing)
{
    for (int weekday = 0; weekday < 7; ++weekday)
        project.GetCalendar().SetDayOfWeekHours(weekday, {});
    EXPECT_TRUE(project.CalculateSchedule(false));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_TRUE(ui.LastMessage().contains(QStringLiteral("no working time")));
    EXPECT_TRUE(Date(2, kStartField).IsNull());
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
        COleDateTime projectStart;
        int lag;
        const char* says;
    } cases[] = {
        {"pastTheYear9999", false, COleDateTime(9950, 1, 3, 8, 0, 0), longest, "after the year 9999"},
        {"pastTheWorkingTime", true, At(4, 8), Days(10), "no more working time"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ui.messages.clear();
        project.GetCalendar().Reset();
        if (c.oneWeek) {
            for (int weekday = 0; weekday < 7; ++weekday)
                project.GetCalendar().SetDayOfWeekHours(weekday, {});
            project.GetCalendar().SetExceptionRange(At(4, 0), At(8, 0), {480, 720, 780, 1020});
        }
        project.Summary().SetDate(FieldId::ProjectStart, c.projectStart);
        project.RemoveAllLinks();
        project.AddLink(Key(101), Key(102), 1, c.lag);
        EXPECT_TRUE(project.CalculateSchedule(false));
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_TRUE(ui.LastMessage().contains(QString::fromLatin1(c.says))) << ui.LastMessage().toStdString();
        EXPECT_TRUE(Date(2, kStartField).IsNull()) << "B is not scheduled beside A";
        EXPECT_TRUE(project.Summary().GetDate(FieldId::ProjectFinish).IsNull());
    }
}

TEST_F(ProjectScheduleTest, TheTopTaskAloneEndsWhereItStarts)
{
    project.RemoveAllTasks();
    project.AddTask(0, Key(0), 0);
    EXPECT_TRUE(project.CalculateSchedule(false));
    EXPECT_EQ(Date(0, kLateFinish), At(4, 8));
    EXPECT_EQ(Duration(0, kTotalSlack), Days(0));
    EXPECT_FALSE(project.GetTask(0)->GetFlag(kCritical));
    EXPECT_EQ(project.Summary().GetDate(FieldId::ProjectFinish), At(4, 8));

    project.RemoveAllTasks();
    EXPECT_FALSE(project.CalculateSchedule(false)) << "no task, nothing to calculate";
}

TEST_F(ProjectScheduleTest, SummaryScheduleRollsUpFinalDates)
{
    BuildOutline(project, {0, 1, 2});
    CTaskFieldValues& task = *project.GetTask(2);
    for (const int field : {kEarlyStart, kLateStart})
        task.SetDate(field, At(5, 8));
    for (const int field : {38, kLateFinish})
        task.SetDate(field, At(6, 17));
    EXPECT_TRUE(project.CalculateSummarySchedule(false));
    EXPECT_EQ(Date(1, kStartField), At(5, 8));
    EXPECT_EQ(Date(1, kFinish), At(6, 17));
    EXPECT_EQ(Duration(1, kDuration), Days(2));
    EXPECT_EQ(ui.statusTexts.front(), QStringLiteral("Calculating summary schedule"));
}

} // namespace
