/*
 * Checks how a plan's working time and dates are worked out, first on plans read from XML and then
 * through the server's properties and methods. The XML is the small plan with pieces of text
 * replaced, for calendars, a further task or other dates. Calculating writes its results into the
 * plan's own elements, so the tests read child texts afterwards, and a plan that cannot be
 * calculated has to stay as it was. In the small plan Beds (unique id 11) takes Monday and
 * Tuesday, and Sow (12) follows after a day's lag. Both lie in phase 10.
 */
#include "msproject/server/PlanSchedule.h"
#include "model/calendar/Calendar.h"
#include "model/fields/FieldIds.h"
#include "msproject/fields/MemberIds.h"
#include "msproject/server/MSProjectServer.h"
#include "msproject/server/Plan.h"
#include "msproject/server/TaskFields.h"
#include "msproject/tests/PlanFixture.h"
#include "msproject/tests/PlanReading.h"
#include "msproject/tests/ServerFixture.h"
#include "platform/StringTable.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

// A plan of the small plan's kind with the calendar given.
QByteArray PlanWithCalendar(const QByteArray& calendars, const QByteArray& projectCalendar = "1")
{
    // The replacement below looks for the exact line that opens the tasks, with its two spaces.
    // Should the small plan's layout change, nothing would be replaced and the plan would have no
    // calendars.
    QByteArray xml = SmallPlanXml();
    xml.replace("  <Tasks>\n", "  <CalendarUID>" + projectCalendar + "</CalendarUID>\n  <Calendars>" +
                                   calendars + "</Calendars>\n  <Tasks>\n");
    return xml;
}

// Day types count from Sunday as 1 to Saturday as 7, so 6 is Friday. Type 0 marks a dated
// exception and is written out by hand below.
QByteArray WeekDay(int type, bool working, const QByteArray& shifts = {})
{
    QByteArray day = "<WeekDay><DayType>" + QByteArray::number(type) + "</DayType><DayWorking>" +
                     (working ? "1" : "0") + "</DayWorking>";
    // Without shifts the element is left out altogether. The last test counts on such a working
    // day having usual hours, as its Saturday ends at 17:00.
    if (!shifts.isEmpty())
        day += "<WorkingTimes>" + shifts + "</WorkingTimes>";
    return day + "</WeekDay>";
}

// Times are written as hh:mm:ss. An end of 00:00:00 stands for the midnight that closes the day,
// minute 1440, not for its beginning.
QByteArray Shift(const char* from, const char* to)
{
    return QByteArray("<WorkingTime><FromTime>") + from + "</FromTime><ToTime>" + to +
           "</ToTime></WorkingTime>";
}

} // namespace

TEST(PlanSchedule, CalendarsReadWeekdaysExceptionsAndBaseCalendars)
{
    // Friday is off, Saturday has a morning, and Monday has two shifts of its own. Weekdays not
    // listed keep the standard hours, as the case of the Tuesday shows.
    const QByteArray base =
        "<Calendar><UID>1</UID><Name>Standard</Name><IsBaseCalendar>1</IsBaseCalendar><WeekDays>" +
        WeekDay(6, false) + WeekDay(7, true, Shift("08:00:00", "12:00:00")) +
        WeekDay(2, true, Shift("07:00:00", "11:00:00") + Shift("12:00:00", "00:00:00")) +
        // A holiday in the older form and one in the newer.
        "<WeekDay><DayType>0</DayType><DayWorking>0</DayWorking><TimePeriod>"
        "<FromDate>2026-03-04T00:00:00</FromDate><ToDate>2026-03-05T23:59:00</ToDate>"
        "</TimePeriod></WeekDay></WeekDays><Exceptions><Exception><TimePeriod>"
        "<FromDate>2026-03-10T00:00:00</FromDate><ToDate>2026-03-10T23:59:00</ToDate>"
        "</TimePeriod><DayWorking>1</DayWorking><WorkingTimes>" +
        Shift("10:00:00", "14:00:00") + "</WorkingTimes></Exception></Exceptions></Calendar>";
    // A derived calendar changes one weekday of its base.
    const QByteArray derived = "<Calendar><UID>2</UID><Name>Crew</Name><IsBaseCalendar>0</IsBaseCalendar>"
                               "<BaseCalendarUID>1</BaseCalendarUID><WeekDays>" +
                               WeekDay(4, false) + "</WeekDays></Calendar>";
    struct Case
    {
        const char* name;
        // The unique id written as the project's CalendarUID, which decides between the base and
        // the derived calendar.
        QByteArray projectCalendar;
        int day; // in March 2026
        // Pairs of minutes from midnight, the start and end of each shift; empty means no work
        // that day.
        WorkingHours hours;
    };
    // 8:00 to 12:00 and 13:00 to 17:00, for example 13 * 60 = 780.
    const WorkingHours standard{480, 720, 780, 1020};
    // 1 March 2026 is a Sunday, so day 2 is a Monday and day 6 a Friday. Monday's shifts from 7:00
    // to 11:00 and from 12:00 to midnight give 420, 660, 720, 1440. The derived calendar is asked
    // about Wednesday the 11th because the base's holiday already covers Wednesday the 4th.
    // Calendar 9 does not exist, and Friday off shows that the first base calendar answers, not
    // the standard week.
    const Case cases[] = {
        {"friday off", "1", 6, {}},
        {"saturday mornings", "1", 7, {480, 720}},
        {"monday's own shifts, the second to midnight", "1", 2, {420, 660, 720, 1440}},
        {"tuesday normal", "1", 3, standard},
        {"holiday range, first day", "1", 4, {}},
        {"holiday range, last day", "1", 5, {}},
        {"exception with hours", "1", 10, {600, 840}},
        {"derived: its own wednesday off", "2", 11, {}},
        {"derived: the base's saturday", "2", 7, {480, 720}},
        {"no such calendar: the first base", "9", 6, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CPlan plan = ReadPlan(PlanWithCalendar(base + derived, c.projectCalendar));
        EXPECT_EQ(PlanWorkingCalendar(plan).GetDayHours(2026, 3, c.day), c.hours);
    }
    // Asks about a Friday, the day the calendars above have off, so here the hours must come from
    // the standard week.
    EXPECT_EQ(PlanWorkingCalendar(ReadPlan(SmallPlanXml())).GetDayHours(2026, 3, 6), standard)
        << "a plan without calendars works the standard week";
}

TEST(PlanSchedule, OpeningKeepsTheFilesDatesAndCalculatingWritesTheSchedule)
{
    CPlan plan = ReadPlan(SmallPlanXml());
    EXPECT_EQ(plan.Write(), ReadPlan(SmallPlanXml()).Write()) << "opening changes no date";
    ASSERT_TRUE(plan.Calculate());

    // Beds: 2 days from Monday; Sow follows it with a day's lag; the phase and
    // the project summary roll them up.
    struct Case
    {
        int uid;
        const char* element;
        const char* text;
    };
    // The lag takes Wednesday, so Sow falls on Thursday the 5th. The phase spans Monday to
    // Thursday, four days of 8 hours, hence PT32H0M0S. Beds has no slack, as any delay of it would
    // move Sow and the end of the plan.
    const Case cases[] = {
        {11, "Start", "2026-03-02T08:00:00"},
        {11, "Finish", "2026-03-03T17:00:00"},
        {11, "TotalSlack", "0"},
        {11, "Critical", "1"},
        {12, "Start", "2026-03-05T08:00:00"},
        {12, "Finish", "2026-03-05T17:00:00"},
        {12, "EarlyStart", "2026-03-05T08:00:00"},
        {12, "LateFinish", "2026-03-05T17:00:00"},
        {10, "Start", "2026-03-02T08:00:00"},
        {10, "Finish", "2026-03-05T17:00:00"},
        {10, "Duration", "PT32H0M0S"},
        {10, "Cost", "12550"},
        {0, "Finish", "2026-03-05T17:00:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.uid).arg(QLatin1String(c.element)).toStdString());
        EXPECT_EQ(plan.TaskByUniqueId(c.uid)->ChildText(QString::fromLatin1(c.element)),
                  QLatin1String(c.text));
    }
    // The project's own finish must agree with the finish of its summary task, unique id 0.
    EXPECT_EQ(plan.ProjectText(u"FinishDate"), QStringLiteral("2026-03-05T17:00:00"));
    EXPECT_TRUE(plan.CalculationProblem().isEmpty());

    // A second calculation changes nothing.
    const QByteArray once = plan.Write();
    // The first result is now the input. Values added twice, or dates that move on from their own
    // result, would show as a difference in the written plan.
    ASSERT_TRUE(plan.Calculate());
    EXPECT_EQ(plan.Write(), once);
}

TEST(PlanSchedule, SlackAndValuesAddedGoWhereTheSchemaPutsThem)
{
    // Fence follows Beds without a lag and so falls on Wednesday the 4th, a day before Sow.
    QByteArray xml = SmallPlanXml();
    // A third task in the phase, parallel to Sow: a day of slack.
    xml.replace("  </Tasks>\n",
                "    <Task><UID>13</UID><ID>4</ID><Name>Fence</Name><OutlineLevel>2</OutlineLevel>"
                "<Duration>PT8H0M0S</Duration><DurationFormat>7</DurationFormat>"
                "<PredecessorLink><PredecessorUID>11</PredecessorUID><Type>1</Type>"
                "</PredecessorLink></Task>\n  </Tasks>\n");
    CPlan plan = ReadPlan(xml);
    ASSERT_TRUE(plan.Calculate());
    const CPlanElement& fence = *plan.TaskByUniqueId(13);
    EXPECT_EQ(fence.ChildText(u"Start"), QStringLiteral("2026-03-04T08:00:00"));
    // The plan ends on Thursday and Fence on Wednesday, which leaves 480 minutes, written as 4800.
    EXPECT_EQ(fence.ChildText(u"TotalSlack"), QStringLiteral("4800")) << "one day, in tenths of a minute";
    // Nothing follows Fence, so its free slack reaches to the end of the plan like its total
    // slack.
    EXPECT_EQ(fence.ChildText(u"FreeSlack"), QStringLiteral("4800"));
    EXPECT_EQ(fence.ChildText(u"Critical"), QStringLiteral("0"));

    // Fence came with few values and the calculation added others. They must stand at their places
    // among the given ones, so Start comes before Duration and the link from the file stays last.
    QStringList names;
    for (const auto& child : fence.Children())
        names << child->Name();
    EXPECT_EQ(
        names.join(QLatin1Char(',')),
        QStringLiteral("UID,ID,Name,OutlineNumber,OutlineLevel,Start,Finish,Duration,DurationFormat,Summary,"
                       "Critical,EarlyStart,EarlyFinish,LateStart,LateFinish,FreeSlack,TotalSlack,"
                       "PredecessorLink"));
}

TEST(PlanSchedule, APlanThatCannotBeScheduledKeepsItsDatesAndSaysWhy)
{
    // With each of the seven weekdays off, no date can ever be found for a task.
    const QByteArray idle =
        "<Calendar><UID>1</UID><Name>Idle</Name><IsBaseCalendar>1</IsBaseCalendar><WeekDays>" +
        WeekDay(1, false) + WeekDay(2, false) + WeekDay(3, false) + WeekDay(4, false) + WeekDay(5, false) +
        WeekDay(6, false) + WeekDay(7, false) + "</WeekDays></Calendar>";
    CPlan plan = ReadPlan(PlanWithCalendar(idle));
    // Kept to prove that a failed calculation leaves nothing half written.
    const QByteArray before = plan.Write();
    QString problem;
    // The reason comes back through the pointer, while the return value tells only that the
    // calculation failed.
    EXPECT_FALSE(plan.Calculate(&problem));
    EXPECT_EQ(problem, LoadResourceString(StringId::NoWorkingTime));
    EXPECT_EQ(plan.Write(), before);
}

class CServerCalculation : public CServerFixture
{
protected:
    // Looks Sow up anew at each call, so it reads what the active plan holds at that moment.
    QString SowStart() { return m_server->ActivePlan()->TaskByUniqueId(12)->ChildText(u"Start"); }
};

TEST_F(CServerCalculation, ChangesRescheduleUnlessCalculationIsOff)
{
    // The number given to Task is not the unique id: 2 is Beds, whose unique id is 11, and 3 is
    // Sow, whose unique id is 12.
    const DispatchPtr beds = Task(2);
    // Three days for Beds push Sow (a day's lag after it) to Friday.
    ASSERT_TRUE(
        PutProperty(beds.get(), TaskFieldMember(FieldId::Duration), CVariant::FromText(QStringLiteral("3d")))
            .Ok());
    // Beds now runs from Monday to Wednesday and the lag takes Thursday.
    EXPECT_EQ(SowStart(), QStringLiteral("2026-03-06T08:00:00"));

    // With calculation off a change waits for the client's calculate call.
    ASSERT_TRUE(PutProperty(m_server.get(), AppMember::Calculation, CVariant::FromI2(0)).Ok());
    ASSERT_TRUE(
        PutProperty(beds.get(), TaskFieldMember(FieldId::Duration), CVariant::FromText(QStringLiteral("1d")))
            .Ok());
    // Beds is down to one day, but Sow must still show the date of the last calculation.
    EXPECT_EQ(SowStart(), QStringLiteral("2026-03-06T08:00:00"));
    CVariant ignored;
    ASSERT_TRUE(CallMethod(m_server.get(), AppMember::Calculate, ignored).Ok());
    // One day for Beds on Monday and the lag on Tuesday bring Sow to Wednesday.
    EXPECT_EQ(SowStart(), QStringLiteral("2026-03-04T08:00:00"));

    // A start typed into a task holds it through the next calculation.
    ASSERT_TRUE(PutProperty(m_server.get(), AppMember::Calculation, CVariant::FromI2(-1)).Ok());
    ASSERT_TRUE(PutProperty(Task(3).get(), TaskFieldMember(FieldId::Start),
                            CVariant::FromDate(COleDateTime(2026, 3, 9, 8, 0, 0)))
                    .Ok());
    // By its link alone Sow would start on Wednesday the 4th, so Monday the 9th shows that the
    // typed start holds.
    EXPECT_EQ(SowStart(), QStringLiteral("2026-03-09T08:00:00"));
    const CPlanElement& sow = *m_server->ActivePlan()->TaskByUniqueId(12);
    // A calculation overwrites Start, so the typed date has to be kept apart from it, as a
    // constraint with its date.
    EXPECT_EQ(sow.ChildText(u"ConstraintType"), QStringLiteral("4"));
    EXPECT_EQ(sow.ChildText(u"ConstraintDate"), QStringLiteral("2026-03-09T08:00:00"));
}

TEST_F(CServerCalculation, CalculatingAPlanWithoutWorkingTimeAnswersTheReason)
{
    CPlan& plan = *m_server->ActivePlan();
    // The plan's own calendars go first, so that the idle one is the only one left to choose.
    for (CPlanElement* calendar : plan.Root().EnsureChild(u"Calendars").ChildrenNamed(u"Calendar"))
        plan.Root().EnsureChild(u"Calendars").RemoveChild(calendar);
    CPlanElement& idle = plan.Root().EnsureChild(u"Calendars").AppendChild(QStringLiteral("Calendar"));
    idle.SetChildText(u"UID", QStringLiteral("1"));
    // As the only base calendar it is used even if the project names one the plan lacks, as the
    // first test shows for calendar 9.
    idle.SetChildText(u"IsBaseCalendar", QStringLiteral("1"));
    CPlanElement& weekDays = idle.AppendChild(QStringLiteral("WeekDays"));
    // One weekday left out would keep its standard hours, and the plan could then be scheduled.
    for (int type = 1; type <= 7; ++type) {
        CPlanElement& day = weekDays.AppendChild(QStringLiteral("WeekDay"));
        day.SetChildText(u"DayType", QString::number(type));
        day.SetChildText(u"DayWorking", QStringLiteral("0"));
    }
    CVariant ignored;
    // Through the server the failure arrives as an exception whose description is the reason that
    // Calculate gives.
    const SDispResult r = CallMethod(m_server.get(), AppMember::Calculate, ignored);
    EXPECT_EQ(r.status, DispStatus::Exception);
    EXPECT_EQ(r.description, LoadResourceString(StringId::NoWorkingTime));
}

TEST(PlanSchedule, ATaskOnACalendarOfItsOwnIsScheduledInIt)
{
    // Sow works every day for three days from Thursday: it ends on Saturday,
    // as the plan says; in the project's week it would end on Monday.
    const QByteArray calendars =
        "<Calendar><UID>1</UID><Name>Standard</Name><IsBaseCalendar>1</IsBaseCalendar></Calendar>"
        "<Calendar><UID>3</UID><Name>Every day</Name><IsBaseCalendar>1</IsBaseCalendar><WeekDays>" +
        WeekDay(1, true) + WeekDay(7, true) + "</WeekDays></Calendar>";
    struct Case
    {
        const char* name;
        QByteArray calendarUid;
        const char* finish;            // Sow's, as read and calculated
        const char* finishAfterAnEdit; // once Beds takes three days
    };
    // Three days from Thursday the 5th end on Saturday the 7th in the calendar that works every
    // day, and on Monday the 9th in the project's. Once Sow starts on Friday the 6th, they end on
    // Sunday the 8th or Tuesday the 10th. An id of -1 or of a calendar the plan lacks gives the
    // project's dates.
    const Case cases[] = {
        {"its own calendar", "3", "2026-03-07T17:00:00", "2026-03-08T17:00:00"},
        {"the project's calendar named", "1", "2026-03-09T17:00:00", "2026-03-10T17:00:00"},
        {"none (-1)", "-1", "2026-03-09T17:00:00", "2026-03-10T17:00:00"},
        {"a calendar the plan lacks", "9", "2026-03-09T17:00:00", "2026-03-10T17:00:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray xml = PlanWithCalendar(calendars);
        // Finds Sow by its exact duration and date lines, and gives it 24 hours, which is three
        // days, and a calendar.
        xml.replace("      <Duration>PT8H0M0S</Duration><DurationFormat>7</DurationFormat>\n"
                    "      <Start>2026-03-05T08:00:00</Start><Finish>2026-03-05T17:00:00</Finish>\n",
                    "      <Duration>PT24H0M0S</Duration><DurationFormat>7</DurationFormat>\n"
                    "      <Start>2026-03-05T08:00:00</Start><Finish>" +
                        QByteArray(c.finish) + "</Finish>\n      <CalendarUID>" + c.calendarUid +
                        "</CalendarUID>\n");
        CPlan plan = ReadPlan(xml);
        // The reference is kept through both calculations, which write into this same element.
        const CPlanElement& sow = *plan.TaskByUniqueId(12);
        // Fails at once if the replacement above found nothing, as the dates checked below would
        // then belong to another plan.
        ASSERT_EQ(sow.ChildText(u"CalendarUID"), QString::fromLatin1(c.calendarUid));
        ASSERT_TRUE(plan.Calculate());
        EXPECT_EQ(sow.ChildText(u"Start"), QStringLiteral("2026-03-05T08:00:00"));
        EXPECT_EQ(sow.ChildText(u"Finish"), QLatin1String(c.finish));

        // Written into the element, so the test calculates by itself afterwards.
        plan.TaskByUniqueId(11)->SetChildText(u"Duration", QStringLiteral("PT24H0M0S"));
        ASSERT_TRUE(plan.Calculate());
        // Beds ends on Wednesday; a day's lag later Sow starts on Friday.
        EXPECT_EQ(sow.ChildText(u"Start"), QStringLiteral("2026-03-06T08:00:00"));
        EXPECT_EQ(sow.ChildText(u"Finish"), QLatin1String(c.finishAfterAnEdit));
        // The phase ends with Sow, even on a weekend day that the project's own calendar has off.
        EXPECT_EQ(plan.TaskByUniqueId(10)->ChildText(u"Finish"), QLatin1String(c.finishAfterAnEdit));
        // Calculating leaves the calendar's id as the file gave it, also where it names none or
        // one the plan lacks.
        EXPECT_EQ(sow.ChildText(u"CalendarUID"), QString::fromLatin1(c.calendarUid));
    }
}
