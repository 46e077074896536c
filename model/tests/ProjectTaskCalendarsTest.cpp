// A chart whose tasks work in calendars of their own: scheduled in them,
// written and read back, and kept through moves, copies and key changes.
// The project's week works Monday to Friday, 08:00-12:00 and 13:00-17:00,
// from Monday 2024-03-04.
#include "model/tests/ProjectXmlTestSupport.h"

namespace {

// A (3 days) ends on Wednesday; B (5 days of "Seven days") from Thursday
// runs over the weekend to Monday; C (5 days of "Fridays off") skips both
// Fridays to Thursday 14; D (2 days) stays in the project's week.
const char* const kChart = R"(<proj>
<summary ScheduleFromStart="yes" Start="2024-03-04T08:00"/>
<tasks>
<task ID="0" UniqueID="0" OutlineLevel="0" Name="Move"/>
<task ID="1" UniqueID="1" OutlineLevel="1" Name="A" Duration="3d"/>
<task ID="2" UniqueID="2" OutlineLevel="1" Name="B" Duration="5d" UniqueIDPredecessors="1"/>
<task ID="3" UniqueID="3" OutlineLevel="1" Name="C" Duration="5d" UniqueIDPredecessors="1"/>
<task ID="4" UniqueID="4" OutlineLevel="1" Name="D" Duration="2d" UniqueIDPredecessors="1"/>
</tasks>
<taskcalendars>
<taskcalendar name="Seven days"><calendar><normalhours s1="08:00" f1="12:00" s2="13:00" f2="17:00"/>
<dow day="sun" working="yes"/><dow day="mon" working="yes"/><dow day="tue" working="yes"/>
<dow day="wed" working="yes"/><dow day="thu" working="yes"/><dow day="fri" working="yes"/>
<dow day="sat" working="yes"/></calendar><calendartask uid="2"/></taskcalendar>
<taskcalendar name="Fridays off"><calendar><normalhours s1="08:00" f1="12:00" s2="13:00" f2="17:00"/>
<dow day="sun" working="no"/><dow day="mon" working="yes"/><dow day="tue" working="yes"/>
<dow day="wed" working="yes"/><dow day="thu" working="yes"/><dow day="fri" working="no"/>
<dow day="sat" working="no"/></calendar><calendartask uid="3"/></taskcalendar>
</taskcalendars>
</proj>)";

class ProjectTaskCalendarsTest : public ProjectXmlTest
{
protected:
    std::unique_ptr<CProjectData> ReadChart(const QByteArray& text)
    {
        CReadContext context;
        bool parsed = false;
        std::unique_ptr<CProjectData> project = Read(text, context, &parsed);
        EXPECT_TRUE(parsed && context.Messages().empty()) << context.Text().toStdString();
        return project;
    }
    static COleDateTime FinishOf(const CProjectData& project, std::uint32_t key)
    {
        return project.FindTaskByUID(CTaskKey(key))->GetDateRef(FieldId::Finish);
    }
    static COleDateTime StartOf(const CProjectData& project, std::uint32_t key)
    {
        return project.FindTaskByUID(CTaskKey(key))->GetDateRef(FieldId::Start);
    }
};

TEST_F(ProjectTaskCalendarsTest, EachTaskIsScheduledInItsOwnCalendar)
{
    const std::unique_ptr<CProjectData> project = ReadChart(kChart);
    const CProjectData& p = *project;
    EXPECT_EQ(p.TaskCalendars().NameOf(CTaskKey(2)), QStringLiteral("Seven days"));
    EXPECT_EQ(p.TaskCalendars().NameOf(CTaskKey(3)), QStringLiteral("Fridays off"));
    EXPECT_TRUE(p.TaskCalendars().NameOf(CTaskKey(4)).isEmpty());
    EXPECT_EQ(FinishOf(p, 1), At(2024, 3, 6, 17));
    EXPECT_EQ(StartOf(p, 2), At(2024, 3, 7, 8));
    EXPECT_EQ(FinishOf(p, 2), At(2024, 3, 11, 17));
    EXPECT_EQ(FinishOf(p, 3), At(2024, 3, 14, 17));
    EXPECT_EQ(FinishOf(p, 4), At(2024, 3, 8, 17));
    EXPECT_EQ(FinishOf(p, 0), At(2024, 3, 14, 17));
}

TEST_F(ProjectTaskCalendarsTest, ADurationEditIsCountedInTheTasksCalendar)
{
    std::unique_ptr<CProjectData> project = ReadChart(kChart);
    CProjectData& p = *project;
    // One day more each: B to Tuesday, C past Friday 15 to Monday 18.
    for (std::uint32_t key : {2u, 3u})
        p.FindTaskByUID(CTaskKey(key))->SetDuration(FieldId::Duration, static_cast<std::uint32_t>(Days(6)));
    p.CalculateSchedule(false);
    EXPECT_EQ(FinishOf(p, 2), At(2024, 3, 12, 17));
    EXPECT_EQ(FinishOf(p, 3), At(2024, 3, 18, 17));
}

TEST_F(ProjectTaskCalendarsTest, ATypedActualDurationEndsInTheTasksCalendar)
{
    // Six days of "Seven days" from Thursday 7 end on Tuesday 12, where the
    // project's week would end on Thursday 14.
    std::unique_ptr<CProjectData> project = ReadChart(kChart);
    CProjectData& p = *project;
    // The edit as the document makes it: each field it comes to, in order.
    const int row = p.FindTaskIndex(CTaskKey(2));
    std::vector<int> fields;
    QStringList texts;
    ASSERT_EQ(p.TestFieldEdit(row, FieldId::ActualDuration, QStringLiteral("6d"), fields, texts),
              CProjectData::EFieldEdit::Several);
    for (size_t n = 0; n < fields.size(); ++n)
        p.SetFieldFromText(row, fields[n], texts[static_cast<qsizetype>(n)], true);
    EXPECT_EQ(p.FindTaskByUID(CTaskKey(2))->GetDateRef(FieldId::ActualFinish), At(2024, 3, 12, 17));
}

TEST_F(ProjectTaskCalendarsTest, TheChartKeepsThemWrittenAndReadBack)
{
    std::unique_ptr<CProjectData> project = ReadChart(kChart);
    const QByteArray written = WriteProjectElementText(*project);
    EXPECT_TRUE(written.contains("<taskcalendar name=\"Fridays off\">")) << written.toStdString();
    const std::unique_ptr<CProjectData> reread = ReadChart(written);
    EXPECT_EQ(WriteProjectElementText(*reread), written);
    EXPECT_EQ(FinishOf(*reread, 2), At(2024, 3, 11, 17));
    EXPECT_EQ(FinishOf(*reread, 3), At(2024, 3, 14, 17));

    // Once no task of the chart uses one, the element is no longer written.
    for (std::uint32_t key : {2u, 3u})
        project->TaskCalendars().Assign(CTaskKey(key), 0);
    EXPECT_FALSE(WriteProjectElementText(*project).contains("taskcalendar"));
}

TEST_F(ProjectTaskCalendarsTest, MovesCopiesAndNewKeysKeepEachTasksCalendar)
{
    std::unique_ptr<CProjectData> project = ReadChart(kChart);
    CProjectData& p = *project;
    const CTaskCalendars& calendars = p.TaskCalendars();
    std::vector<CTaskKey> oldKeys, newKeys;
    // C moved before B keeps its calendar.
    p.MoveOrCopySubtree(p.FindTaskIndex(CTaskKey(3)), p.FindTaskIndex(CTaskKey(2)), InsertRelation::Before,
                        false, oldKeys, newKeys);
    EXPECT_EQ(calendars.NameOf(CTaskKey(3)), QStringLiteral("Fridays off"));
    // A copy of C works in C's calendar: without C's link it starts on
    // Monday 4 and skips Friday 8 to end on Monday 11.
    const CTaskKey copy = p.MoveOrCopySubtree(p.FindTaskIndex(CTaskKey(3)), p.FindTaskIndex(CTaskKey(4)),
                                              InsertRelation::AfterSubtree, true, oldKeys, newKeys);
    ASSERT_FALSE(copy.IsNone());
    EXPECT_EQ(calendars.NameOf(copy), QStringLiteral("Fridays off"));
    p.CalculateSchedule(false);
    EXPECT_EQ(FinishOf(p, copy.Value()).m_dt, At(2024, 3, 11, 17).m_dt);
    // Taken out again (the copy's Undo), its key starts a new task afresh.
    p.RemoveTasksWithLinks({copy});
    EXPECT_EQ(calendars.NumberOf(copy), 0);
    // A task whose key changes keeps its calendar under the new key.
    p.ReplaceTaskKeys({CTaskKey(2)}, {CTaskKey(20)});
    EXPECT_EQ(calendars.NameOf(CTaskKey(20)), QStringLiteral("Seven days"));
    EXPECT_EQ(calendars.NumberOf(CTaskKey(2)), 0);
}

// A hostile file of thousands of namesakes: each is kept under the next free
// number, and reading stays linear in their count.
TEST_F(ProjectTaskCalendarsTest, ManyNamesakesAreKeptUnderNumbersOfTheirOwn)
{
    constexpr int kNamesakes = 20000;
    QByteArray text = "<proj><tasks><task ID=\"0\" UniqueID=\"0\" OutlineLevel=\"0\" Name=\"P\"/></tasks>"
                      "<taskcalendars>";
    for (int n = 0; n < kNamesakes; ++n)
        text += "<taskcalendar name=\"Night\"><calendar/></taskcalendar>";
    text += "</taskcalendars></proj>";
    CReadContext context;
    bool parsed = false;
    const std::unique_ptr<CProjectData> project = Read(text, context, &parsed);
    ASSERT_TRUE(parsed);
    const CTaskCalendars& calendars = project->TaskCalendars();
    ASSERT_EQ(calendars.Count(), kNamesakes);
    EXPECT_EQ(calendars.Name(1), QStringLiteral("Night"));
    EXPECT_EQ(calendars.Name(2), QStringLiteral("Night (2)"));
    EXPECT_EQ(calendars.Name(kNamesakes), QStringLiteral("Night (%1)").arg(kNamesakes));
    EXPECT_EQ(calendars.Find(QStringLiteral("Night (777)")), 777);
}

} // namespace
