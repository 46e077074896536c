#pragma once

#include <QByteArray>

// A Microsoft Project XML plan of n tasks in phases of ten, each task linked
// to the one before; with a current date when the plan is to stay linked to
// the chart made from it.
inline QByteArray LargePlanXml(int n, bool withCurrentDate = false)
{
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Project "
                     "xmlns=\"http://schemas.microsoft.com/project\"><Name>Large.xml</Name>";
    if (withCurrentDate)
        xml += "<CurrentDate>2026-03-02T08:00:00</CurrentDate>";
    xml += "<StartDate>2026-03-02T08:00:00</StartDate><MinutesPerDay>480</MinutesPerDay><Tasks>"
           "<Task><UID>0</UID><ID>0</ID><Name>Large</Name><OutlineLevel>0</OutlineLevel></Task>";
    for (int i = 1; i <= n; ++i) {
        xml += "<Task><UID>" + QByteArray::number(i) + "</UID><ID>" + QByteArray::number(i) +
               "</ID><Name>Task " + QByteArray::number(i) + "</Name><OutlineLevel>" +
               (i % 10 == 1 ? "1" : "2") +
               "</OutlineLevel><Duration>PT16H0M0S</Duration><DurationFormat>7</DurationFormat>"
               "<Start>2026-03-02T08:00:00</Start><Finish>2026-03-03T17:00:00</Finish>";
        if (i > 1)
            xml += "<PredecessorLink><PredecessorUID>" + QByteArray::number(i - 1) +
                   "</PredecessorUID><Type>1</Type><LinkLag>0</LinkLag><LagFormat>7</LagFormat></"
                   "PredecessorLink>";
        xml += "</Task>";
    }
    xml += "</Tasks></Project>\n";
    return xml;
}
