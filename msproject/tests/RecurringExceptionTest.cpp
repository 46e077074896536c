#include "model/calendar/Calendar.h"
#include "model/fields/FieldIds.h"
#include "msproject/fields/MemberIds.h"
#include "msproject/server/CalendarObjects.h"
#include "msproject/server/MSProjectServer.h"
#include "msproject/server/Plan.h"
#include "msproject/server/PlanSchedule.h"
#include "msproject/server/TaskFields.h"

#include <QByteArray>

#include <gtest/gtest.h>

namespace {

// A plan of the standard week (Monday to Friday, 08:00-12:00 and
// 13:00-17:00) with the exception given in the calendar's list, and one
// task "Lay" of the given hours starting with the project. Its dates in
// the file are wrong on purpose: only a calculation puts them right.
QByteArray RecurringPlanXml(const QByteArray& exception, const char* start, int hours)
{
    QByteArray week;
    for (int day = 1; day <= 7; ++day) {
        const bool working = day >= 2 && day <= 6;
        week +=
            "<WeekDay><DayType>" + QByteArray::number(day) + "</DayType><DayWorking>" +
            (working ? "1" : "0") + "</DayWorking>" +
            (working ? QByteArray("<WorkingTimes><WorkingTime><FromTime>08:00:00</FromTime><ToTime>12:00:00"
                                  "</ToTime></WorkingTime><WorkingTime><FromTime>13:00:00</FromTime><ToTime>"
                                  "17:00:00</ToTime></WorkingTime></WorkingTimes>")
                     : QByteArray()) +
            "</WeekDay>";
    }
    return QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<Project xmlns=\"http://schemas.microsoft.com/project\">\n"
                      "<Name>Floor.xml</Name><ScheduleFromStart>1</ScheduleFromStart><StartDate>") +
           start +
           "</StartDate><CalendarUID>1</CalendarUID><MinutesPerDay>480</MinutesPerDay>\n"
           "<Calendars><Calendar><UID>1</UID><Name>Standard</Name><IsBaseCalendar>1</IsBaseCalendar>"
           "<WeekDays>" +
           week + "</WeekDays><Exceptions>" + exception +
           "</Exceptions></Calendar></Calendars>\n<Tasks>\n"
           "<Task><UID>0</UID><ID>0</ID><Name>Floor</Name><OutlineLevel>0</OutlineLevel></Task>\n"
           "<Task><UID>1</UID><ID>1</ID><Name>Lay</Name><OutlineLevel>1</"
           "OutlineLevel><Start>2026-12-28T08:00:00"
           "</Start><Finish>2026-12-31T17:00:00</Finish><Duration>PT" +
           QByteArray::number(hours) +
           "H0M0S</Duration><DurationFormat>7</DurationFormat></Task>\n</Tasks>\n</Project>\n";
}

QByteArray FloorException(const QByteArray& from, const QByteArray& to, const QByteArray& rule,
                          const QByteArray& day = "<DayWorking>0</DayWorking>")
{
    return "<Exception><TimePeriod><FromDate>" + from + "T00:00:00</FromDate><ToDate>" + to +
           "T23:59:00</ToDate></TimePeriod>" + rule + day + "</Exception>";
}

CPlan ReadFloorPlan(const QByteArray& xml)
{
    CPlan plan;
    QString error;
    EXPECT_TRUE(plan.Read(xml, QStringLiteral("Floor.xml"), error)) << error.toStdString();
    return plan;
}

// Renames the task as a user does through the link: the plan calculates.
void RenameFloorTask(CPlan& plan)
{
    CPlanElement& task = *plan.TaskByUniqueId(1);
    ASSERT_TRUE(PutTaskField(plan, task, *TaskFieldOfMember(TaskFieldMember(FieldId::Name)),
                             CVariant::FromText(QStringLiteral("Lay the floor")))
                    .Ok());
}

} // namespace

// Each form of recurrence makes only its own days different; the dates
// were worked out by hand on a calendar of 2026 (2 March is a Monday).
TEST(RecurringExceptions, ATaskAfterAnEditKeepsTheDatesWorkedOutByHand)
{
    struct Case
    {
        const char* name;
        QByteArray exception;
        const char* projectStart;
        int hours;
        const char* start;
        const char* finish;
    };
    const Case cases[] = {
        // Fridays 6 and 13 March off: 4 + 4 + 2 days.
        {"weekly, Fridays of 2026",
         FloorException(
             "2026-01-02", "2026-12-25",
             "<Occurrences>52</Occurrences><Type>6</Type><Period>1</Period><DaysOfWeek>32</DaysOfWeek>"),
         "2026-03-02T08:00:00", 80, "2026-03-02T08:00:00", "2026-03-17T17:00:00"},
        // 3, 6, 9 and 12 March off; the count ends it before its period does.
        {"daily, every 3rd day 4 times",
         FloorException("2026-03-03", "2026-03-31",
                        "<Occurrences>4</Occurrences><Type>1</Type><Period>3</Period>"),
         "2026-03-02T08:00:00", 80, "2026-03-02T08:00:00", "2026-03-19T17:00:00"},
        // Wednesdays of every second week from the week of 4 March: the 4th
        // and the 18th, not the 11th.
        {"weekly, every second Wednesday",
         FloorException("2026-03-04", "2026-04-29",
                        "<Type>6</Type><Period>2</Period><DaysOfWeek>8</DaysOfWeek>"),
         "2026-03-02T08:00:00", 80, "2026-03-02T08:00:00", "2026-03-16T17:00:00"},
        {"monthly, on the 5th",
         FloorException("2026-01-05", "2026-12-05", "<Type>4</Type><Period>1</Period><MonthDay>5</MonthDay>"),
         "2026-03-02T08:00:00", 40, "2026-03-02T08:00:00", "2026-03-09T17:00:00"},
        // The first Monday of March is the project's first day.
        {"monthly, the first Monday",
         FloorException(
             "2026-01-05", "2026-12-07",
             "<Type>5</Type><Period>1</Period><MonthItem>4</MonthItem><MonthPosition>0</MonthPosition>"),
         "2026-03-02T08:00:00", 24, "2026-03-03T08:00:00", "2026-03-05T17:00:00"},
        {"monthly, the last weekday",
         FloorException(
             "2026-01-30", "2026-12-31",
             "<Type>5</Type><Period>1</Period><MonthItem>1</MonthItem><MonthPosition>4</MonthPosition>"),
         "2026-03-30T08:00:00", 24, "2026-03-30T08:00:00", "2026-04-02T17:00:00"},
        {"yearly, 4 March",
         FloorException("2025-03-04", "2030-03-04",
                        "<Occurrences>6</Occurrences><Type>2</Type><Month>2</Month><MonthDay>4</MonthDay>"),
         "2026-03-02T08:00:00", 24, "2026-03-02T08:00:00", "2026-03-05T17:00:00"},
        {"yearly, the second Friday of March",
         FloorException(
             "2025-03-14", "2030-03-08",
             "<Type>3</Type><Month>2</Month><MonthItem>8</MonthItem><MonthPosition>1</MonthPosition>"),
         "2026-03-02T08:00:00", 80, "2026-03-02T08:00:00", "2026-03-16T17:00:00"},
        // Saturday mornings are worked: the week's 40 hours, then 4 more.
        {"weekly, Saturday mornings at work",
         FloorException("2026-03-07", "2026-03-28",
                        "<Type>6</Type><Period>1</Period><DaysOfWeek>64</DaysOfWeek>",
                        "<DayWorking>1</DayWorking><WorkingTimes><WorkingTime><FromTime>08:00:00</FromTime>"
                        "<ToTime>12:00:00</ToTime></WorkingTime></WorkingTimes>"),
         "2026-03-02T08:00:00", 44, "2026-03-02T08:00:00", "2026-03-07T12:00:00"},
        // Without a recurrence the whole period is off.
        {"a plain range", FloorException("2026-03-04", "2026-03-05", ""), "2026-03-02T08:00:00", 24,
         "2026-03-02T08:00:00", "2026-03-06T17:00:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CPlan plan = ReadFloorPlan(RecurringPlanXml(c.exception, c.projectStart, c.hours));
        RenameFloorTask(plan);
        const CPlanElement& task = *plan.TaskByUniqueId(1);
        EXPECT_EQ(task.ChildText(u"Start"), QLatin1String(c.start));
        EXPECT_EQ(task.ChildText(u"Finish"), QLatin1String(c.finish));
    }
}

// The link reads a plan's days through the calendar's period objects: an
// occurrence is off, a day between occurrences works. Changing one
// occurrence changes that day alone.
TEST(RecurringExceptions, ThePeriodOfADayAnswersAndChangesThatDayAlone)
{
    const auto plan = std::make_shared<CPlan>(ReadFloorPlan(RecurringPlanXml(
        FloorException("2026-01-02", "2026-12-25",
                       "<Name>Fridays</Name><Type>6</Type><Period>1</Period><DaysOfWeek>32</DaysOfWeek>"),
        "2026-03-02T08:00:00", 80)));
    const DispatchPtr calendar = MakeCalendarObject(plan);
    const auto working = [&](int day) {
        CVariant period;
        EXPECT_TRUE(CallMethod(calendar.get(), CalendarMember::Period.newer, period,
                               {CVariant::FromDate(COleDateTime(2026, 3, day, 0, 0, 0))})
                        .Ok());
        CVariant flag;
        EXPECT_TRUE(GetProperty(period.Dispatch().get(), DayMember::Newer[0], flag).Ok());
        return flag.Bool();
    };
    EXPECT_FALSE(working(6)) << "a Friday";
    EXPECT_TRUE(working(5)) << "the Thursday before it";
    EXPECT_TRUE(working(11)) << "a Wednesday within the period";

    // Writing what a day has already leaves the rule as it is.
    CVariant period;
    ASSERT_TRUE(CallMethod(calendar.get(), CalendarMember::Period.newer, period,
                           {CVariant::FromDate(COleDateTime(2026, 3, 20, 0, 0, 0))})
                    .Ok());
    ASSERT_TRUE(PutProperty(period.Dispatch().get(), DayMember::Newer[0], CVariant::FromBool(false)).Ok());
    EXPECT_EQ(plan->Root().Child(u"Calendars")->Child(u"Calendar")->Child(u"Exceptions")->Children().size(),
              1u);

    // Friday 13 March becomes a working day; the other Fridays stay off.
    ASSERT_TRUE(CallMethod(calendar.get(), CalendarMember::Period.newer, period,
                           {CVariant::FromDate(COleDateTime(2026, 3, 13, 0, 0, 0))})
                    .Ok());
    ASSERT_TRUE(PutProperty(period.Dispatch().get(), DayMember::Newer[0], CVariant::FromBool(true)).Ok());
    EXPECT_TRUE(working(13));
    EXPECT_FALSE(working(6));
    EXPECT_FALSE(working(20));
    const CCalendar after = PlanWorkingCalendar(*plan);
    EXPECT_TRUE(after.GetDayHours(2026, 12, 25).empty()) << "the last Friday of the rule";
    EXPECT_EQ(after.GetDayHours(2026, 3, 13), after.GetDayHours(2026, 3, 12)) << "the standard hours";
    const CPlanElement& exceptions =
        *plan->Root().Child(u"Calendars")->Child(u"Calendar")->Child(u"Exceptions");
    EXPECT_EQ(exceptions.Children().size(), 52u) << "one entry per Friday, each keeping the rule's name";
    EXPECT_EQ(exceptions.Children().front()->ChildText(u"Name"), QStringLiteral("Fridays"));
}
