#include "msproject/link/CalendarTransfer.h"
#include "model/calendar/Calendar.h"
#include "msproject/fields/MemberIds.h"
#include "msproject/link/MSProjectApp.h"
#include "msproject/link/MSProjectObject.h"
#include "msproject/server/MSProjectServer.h"
#include "msproject/server/Plan.h"
#include "msproject/server/PlanSchedule.h"
#include "msproject/tests/ServerFixture.h"

#include <optional>

#include <gtest/gtest.h>

namespace {

// A week unlike the standard one: Monday in two shifts of its own, Thursday
// working into midnight, Friday off, Saturday mornings; a Wednesday off, a
// Sunday worked and a Tuesday of two hours.
CCalendar UnusualCalendar()
{
    CCalendar calendar;
    EXPECT_TRUE(calendar.SetDayOfWeekHours(1, {420, 690, 750, 960}));
    EXPECT_TRUE(calendar.SetDayOfWeekHours(4, {480, 720, 960, 1440}));
    EXPECT_TRUE(calendar.SetDayOfWeekHours(5, {}));
    EXPECT_TRUE(calendar.SetDayOfWeekHours(6, {540, 780}));
    EXPECT_TRUE(calendar.SetExceptionRange(COleDateTime(2026, 3, 4, 0, 0, 0), COleDateTime::Null(), {}));
    EXPECT_TRUE(
        calendar.SetExceptionRange(COleDateTime(2026, 3, 8, 0, 0, 0), COleDateTime::Null(), {600, 840}));
    EXPECT_TRUE(
        calendar.SetExceptionRange(COleDateTime(2026, 3, 10, 0, 0, 0), COleDateTime::Null(), {480, 600}));
    return calendar;
}

// Every day of March 2026 works the same hours in both.
void ExpectSameMarch(const CCalendar& actual, const CCalendar& expected)
{
    for (int day = 1; day <= 31; ++day)
        EXPECT_EQ(actual.GetDayHours(2026, 3, day), expected.GetDayHours(2026, 3, day)) << "March " << day;
}

class CalendarTransferTest : public CServerFixture
{
protected:
    void SetUp() override
    {
        CServerFixture::SetUp();
        ASSERT_TRUE(m_plan.AttachProject(m_project, PlanVersion::Project2007));
        m_calendarObject.emplace(m_plan.GetCalendar(), PlanVersion::Project2007);
        ASSERT_TRUE(m_calendarObject->IsAttached());
    }

    const CPlan& Plan() const { return *m_server->ActivePlan(); }
    CMSProjectObject& Calendar() { return *m_calendarObject; }

    CMSProjectApp m_plan;
    std::optional<CMSProjectObject> m_calendarObject;
};

TEST_F(CalendarTransferTest, TheChartsCalendarBecomesThePlansWorkingTimeAndComesBackTheSame)
{
    const CCalendar chart = UnusualCalendar();
    ASSERT_TRUE(WriteCalendarToProject(chart, Calendar()));
    ExpectSameMarch(PlanWorkingCalendar(Plan()), chart);

    // Read back over the month into a calendar that had other exceptions.
    CCalendar read;
    ASSERT_TRUE(read.SetExceptionRange(COleDateTime(2026, 3, 20, 0, 0, 0), COleDateTime::Null(), {}));
    ReadCalendarFromProject(read, Calendar(), COleDateTime(2026, 3, 1, 0, 0, 0),
                            COleDateTime(2026, 3, 31, 17, 0, 0));
    ExpectSameMarch(read, chart);
    EXPECT_TRUE(read == chart);
    EXPECT_FALSE(Calendar().Failed()) << Calendar().Failure().Text().toStdString();

    // Written again, the standard week leaves no exception behind.
    ASSERT_TRUE(WriteCalendarToProject(CCalendar(), Calendar()));
    ExpectSameMarch(PlanWorkingCalendar(Plan()), CCalendar());
}

TEST_F(CalendarTransferTest, OneSetOfHoursForTheWholeWeekBecomesTheNormalHours)
{
    CCalendar early;
    ASSERT_TRUE(early.SetNormalHours({420, 660, 720, 960}));
    ASSERT_TRUE(WriteCalendarToProject(early, Calendar()));
    CCalendar read;
    ReadCalendarFromProject(read, Calendar(), COleDateTime::Null(), COleDateTime::Null());
    EXPECT_EQ(read.GetNormalHours(), (WorkingHours{420, 660, 720, 960}));
    EXPECT_EQ(read.CountNormalHourDays(), 5);
    EXPECT_TRUE(read == early);
}

TEST_F(CalendarTransferTest, ShiftsThatMakeNoDayLeaveThatDayAsItWas)
{
    // The plan's Tuesday runs backwards; the other days still arrive.
    CMSProjectObject tuesday(Calendar().GetWeekday(3), PlanVersion::Project2007);
    const COleDateTime backwards[] = {COleDateTime(1899, 12, 30, 15, 0, 0),
                                      COleDateTime(1899, 12, 30, 14, 0, 0)};
    WriteDay(tuesday, true, backwards, 2, true);
    CMSProjectObject saturday(Calendar().GetWeekday(7), PlanVersion::Project2007);
    const COleDateTime morning[] = {COleDateTime(1899, 12, 30, 9, 0, 0),
                                    COleDateTime(1899, 12, 30, 12, 0, 0)};
    WriteDay(saturday, true, morning, 2, true);

    CCalendar read;
    ASSERT_TRUE(read.SetDayOfWeekHours(2, {600, 900}));
    ReadCalendarFromProject(read, Calendar(), COleDateTime::Null(), COleDateTime::Null());
    EXPECT_EQ(read.GetDayOfWeekHours(2), (WorkingHours{600, 900})) << "the chart's own Tuesday stays";
    EXPECT_EQ(read.GetDayOfWeekHours(6), (WorkingHours{540, 720}));
}

TEST_F(CalendarTransferTest, AnEditReachesThePlanAsItsChangesOnly)
{
    // The plan has a holiday the chart never read (New Year 2027).
    CCalendar planOwn;
    ASSERT_TRUE(planOwn.SetExceptionRange(COleDateTime(2027, 1, 1, 0, 0, 0), COleDateTime::Null(), {}));
    ASSERT_TRUE(planOwn.SetExceptionRange(COleDateTime(2026, 3, 4, 0, 0, 0), COleDateTime::Null(), {}));
    ASSERT_TRUE(WriteCalendarToProject(planOwn, Calendar()));

    // The chart held 4 March off; the user works Saturdays, gives 4 March
    // back and takes 10 March off.
    CCalendar previous;
    ASSERT_TRUE(previous.SetExceptionRange(COleDateTime(2026, 3, 4, 0, 0, 0), COleDateTime::Null(), {}));
    CCalendar edited;
    edited.SetUsesNormalHours(6, true);
    ASSERT_TRUE(edited.SetExceptionRange(COleDateTime(2026, 3, 10, 0, 0, 0), COleDateTime::Null(), {}));
    ASSERT_TRUE(WriteCalendarChangesToPlan(previous, edited, m_plan));

    const CCalendar plan = PlanWorkingCalendar(Plan());
    ExpectSameMarch(plan, edited);
    EXPECT_EQ(plan.GetDayHours(2027, 1, 1), WorkingHours()) << "the plan's own holiday stays";
}

// Microsoft Project 4 (before 98) numbers its calendar members its own way
// and takes the date of a period only as text.
class CalendarTransferBefore98Test : public CalendarTransferTest
{
protected:
    void SetUp() override
    {
        m_server = CMSProjectServer::Create({}, QStringLiteral("4.1"));
        CServerFixture::SetUp();
        ASSERT_TRUE(m_plan.AttachProject(m_project, PlanVersion::Project95));
        m_calendarObject.emplace(m_plan.GetCalendar(), PlanVersion::Project95);
        ASSERT_TRUE(m_calendarObject->IsAttached());
    }
};

TEST_F(CalendarTransferBefore98Test, TheCalendarTravelsBothWaysWithDatesAsText)
{
    const CCalendar chart = UnusualCalendar();
    ASSERT_TRUE(WriteCalendarToProject(chart, Calendar()));
    ExpectSameMarch(PlanWorkingCalendar(Plan()), chart);

    CCalendar read;
    ReadCalendarFromProject(read, Calendar(), COleDateTime(2026, 3, 1, 0, 0, 0),
                            COleDateTime(2026, 3, 31, 17, 0, 0));
    EXPECT_TRUE(read == chart);
    EXPECT_FALSE(Calendar().Failed()) << Calendar().Failure().Text().toStdString();

    // An edit goes as its changes only.
    CCalendar edited = chart;
    ASSERT_TRUE(edited.SetExceptionRange(COleDateTime(2026, 3, 12, 0, 0, 0), COleDateTime::Null(), {}));
    ASSERT_TRUE(WriteCalendarChangesToPlan(chart, edited, m_plan));
    ExpectSameMarch(PlanWorkingCalendar(Plan()), edited);

    // A date that is not text names no period for Microsoft Project 4.
    CVariant period;
    EXPECT_FALSE(CallMethod(m_plan.GetCalendar().get(), CalendarMember::Period.legacy, period,
                            {CVariant::FromDate(COleDateTime(2026, 3, 12, 0, 0, 0))})
                     .Ok());
}

} // namespace
