#pragma once

#include <QByteArray>

// A small plan written by hand from the public schema: a summary row, a
// phase with two tasks linked finish-to-start with a one-day lag, a
// resource with an extended attribute, an assignment with timephased data
// and a task baseline, none of which the server changes.
inline QByteArray SmallPlanXml()
{
    return QByteArrayLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
        "<Project xmlns=\"http://schemas.microsoft.com/project\">\n"
        "  <Name>Small.xml</Name>\n"
        "  <Title>Garden</Title>\n"
        "  <Company>Green &amp; Co</Company>\n"
        "  <Manager>Ann</Manager>\n"
        "  <ScheduleFromStart>1</ScheduleFromStart>\n"
        "  <StartDate>2026-03-02T08:00:00</StartDate>\n"
        "  <FinishDate>2026-03-06T17:00:00</FinishDate>\n"
        "  <MinutesPerDay>480</MinutesPerDay>\n"
        "  <MinutesPerWeek>2400</MinutesPerWeek>\n"
        "  <CurrencySymbol>$</CurrencySymbol>\n"
        "  <Tasks>\n"
        "    <Task><UID>0</UID><ID>0</ID><Name>Garden</Name><OutlineLevel>0</OutlineLevel>"
        "<Duration>PT40H0M0S</Duration></Task>\n"
        "    <Task><UID>10</UID><ID>1</ID><Name>Dig</Name><OutlineLevel>1</OutlineLevel>\n"
        "      <Duration>PT40H0M0S</Duration><DurationFormat>7</DurationFormat>\n"
        "      <Start>2026-03-02T08:00:00</Start><Finish>2026-03-06T17:00:00</Finish></Task>\n"
        "    <Task><UID>11</UID><ID>2</ID><Name>Beds</Name><OutlineLevel>2</OutlineLevel>\n"
        "      <Duration>PT16H0M0S</Duration><DurationFormat>7</DurationFormat>\n"
        "      <Start>2026-03-02T08:00:00</Start><Finish>2026-03-03T17:00:00</Finish>\n"
        "      <Cost>12550</Cost><ConstraintType>4</ConstraintType>\n"
        "      <Baseline><Number>0</Number><Duration>PT8H0M0S</Duration></Baseline></Task>\n"
        "    <Task><UID>12</UID><ID>3</ID><Name>Sow</Name><OutlineLevel>2</OutlineLevel>\n"
        "      <Duration>PT8H0M0S</Duration><DurationFormat>7</DurationFormat>\n"
        "      <Start>2026-03-05T08:00:00</Start><Finish>2026-03-05T17:00:00</Finish>\n"
        "      <PredecessorLink><PredecessorUID>11</PredecessorUID><Type>1</Type>"
        "<LinkLag>4800</LinkLag><LagFormat>7</LagFormat></PredecessorLink></Task>\n"
        "  </Tasks>\n"
        "  <Resources>\n"
        "    <Resource><UID>0</UID><ID>0</ID></Resource>\n"
        "    <Resource><UID>5</UID><ID>1</ID><Name>Bob</Name><Initials>B</Initials><Group>Crew</Group>\n"
        "      "
        "<ExtendedAttribute><FieldID>205520904</FieldID><Value>x</Value></ExtendedAttribute></Resource>\n"
        "  </Resources>\n"
        "  <Assignments>\n"
        "    <Assignment><UID>1</UID><TaskUID>11</TaskUID><ResourceUID>5</ResourceUID><Units>1</Units>\n"
        "      <TimephasedData><Type>1</Type><UID>1</UID><Start>2026-03-02T08:00:00</Start>"
        "<Value>PT8H0M0S</Value></TimephasedData></Assignment>\n"
        "  </Assignments>\n"
        "</Project>\n");
}

// A plan without a current date (it is read once into a chart of its own)
// from Monday 2026-03-02: A (3 days, UID 1) ends on Wednesday; after it B
// (5 days on "Seven days", UID 2), C (5 days on "Fridays off", UID 3) and D
// (2 days on the project's calendar, UID 4). A derived calendar "Night
// shift" that no task names stands beside them.
inline QByteArray TwoTaskCalendarsPlanXml()
{
    QByteArray tasks = "<Task><UID>0</UID><ID>0</ID><Name>Week</Name><OutlineLevel>0</OutlineLevel></Task>\n";
    const struct
    {
        const char* uid;
        const char* name;
        const char* hours;
        const char* calendar;
    } rows[] = {{"1", "A", "24", "-1"}, {"2", "B", "40", "2"}, {"3", "C", "40", "3"}, {"4", "D", "16", "1"}};
    for (const auto& row : rows) {
        tasks += QByteArray("<Task><UID>") + row.uid + "</UID><ID>" + row.uid + "</ID><Name>" + row.name +
                 "</Name><OutlineLevel>1</OutlineLevel><Duration>PT" + row.hours +
                 "H0M0S</Duration><DurationFormat>7</DurationFormat><CalendarUID>" + row.calendar +
                 "</CalendarUID>";
        if (QByteArray(row.uid) != "1")
            tasks += "<PredecessorLink><PredecessorUID>1</PredecessorUID><Type>1</Type></PredecessorLink>";
        tasks += "</Task>\n";
    }
    const QByteArray day = "<WeekDay><DayType>%1</DayType><DayWorking>%2</DayWorking></WeekDay>";
    return "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
           "<Project xmlns=\"http://schemas.microsoft.com/project\">\n<Name>Week.xml</Name>\n"
           "<ScheduleFromStart>1</ScheduleFromStart><StartDate>2026-03-02T08:00:00</StartDate>\n"
           "<MinutesPerDay>480</MinutesPerDay><MinutesPerWeek>2400</MinutesPerWeek>\n"
           "<CalendarUID>1</CalendarUID>\n<Calendars>"
           "<Calendar><UID>1</UID><Name>Standard</Name><IsBaseCalendar>1</IsBaseCalendar></Calendar>"
           "<Calendar><UID>2</UID><Name>Seven days</Name><IsBaseCalendar>1</IsBaseCalendar><WeekDays>" +
           QByteArray(day).replace("%1", "1").replace("%2", "1") +
           QByteArray(day).replace("%1", "7").replace("%2", "1") +
           "</WeekDays></Calendar>"
           "<Calendar><UID>3</UID><Name>Fridays off</Name><IsBaseCalendar>1</IsBaseCalendar><WeekDays>" +
           QByteArray(day).replace("%1", "6").replace("%2", "0") +
           "</WeekDays></Calendar>"
           "<Calendar><UID>4</UID><Name>Night shift</Name><IsBaseCalendar>0</IsBaseCalendar>"
           "<BaseCalendarUID>1</BaseCalendarUID></Calendar>"
           "</Calendars>\n<Tasks>\n" +
           tasks + "</Tasks>\n</Project>\n";
}

// A plan "House" of one phase "Build" (unique id 1) with count tasks T11,
// T12, ... at level 2 (unique ids from 11), each following the one before,
// then the further task elements and the rest of the plan given (resources,
// assignments). The plan keeps a current date, so a chart made from it
// stays linked.
inline QByteArray PhasePlanXml(int count, const QByteArray& moreTasks, const QByteArray& rest)
{
    QByteArray tasks =
        "<Task><UID>0</UID><ID>0</ID><Name>House</Name><OutlineLevel>0</OutlineLevel></Task>\n"
        "<Task><UID>1</UID><ID>1</ID><Name>Build</Name><OutlineLevel>1</OutlineLevel></Task>\n";
    for (int n = 1; n <= count; ++n) {
        const QByteArray uid = QByteArray::number(10 + n);
        tasks += "<Task><UID>" + uid + "</UID><ID>" + QByteArray::number(n + 1) + "</ID><Name>T" + uid +
                 "</Name><OutlineLevel>2</OutlineLevel><Duration>PT8H0M0S</Duration>"
                 "<DurationFormat>7</DurationFormat><Start>2026-03-02T08:00:00</Start>";
        if (n > 1)
            tasks += "<PredecessorLink><PredecessorUID>" + QByteArray::number(9 + n) +
                     "</PredecessorUID><Type>1</Type></PredecessorLink>";
        tasks += "</Task>\n";
    }
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Project "
           "xmlns=\"http://schemas.microsoft.com/project\">\n<Name>House.xml</Name><Title>House</Title>\n"
           "<CurrentDate>2026-03-02T08:00:00</CurrentDate><StartDate>2026-03-02T08:00:00</StartDate>\n"
           "<MinutesPerDay>480</MinutesPerDay>\n<Tasks>\n" +
           tasks + moreTasks + "</Tasks>\n" + rest + "</Project>\n";
}
