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
