#pragma once

#include "model/exchange/MpxFields.h"

#include <QString>
#include <QStringList>

class CMpxMessages;
class CProjectData;
class COleDateTime;

// The records before an MPX file's tasks that hold the project's settings:
// currency (10), defaults (11), dates and times (12), the base calendar with
// its hours and exceptions (20, 25, 26) and the project header (30). Their
// values go into the project and into the formats its imported text is read
// in: "10,$,1,2,\",\",." makes "$" the currency symbol, placed before the
// amount with two digits, and the file's numbers read with "," grouping
// and "." as decimal point. A value that cannot be used leaves the setting
// as it was, with a warning naming its line.
//
// Calendar records apply only to the project's calendar: the one the
// header names, or "Standard" when it names none.
class CMpxSettingsRecords
{
public:
    CMpxSettingsRecords(CProjectData& project, const CMpxMessages& messages)
        : m_project(project), m_messages(messages)
    {
    }

    // Reads a record of one of those numbers; false for any other.
    bool Read(MpxRecord record, const QStringList& fields, qint64 line);

private:
    void ReadCurrency(const QStringList& fields, qint64 line);
    void ReadSeparators(const QStringList& fields, qint64 line);
    void ReadDefaults(const QStringList& fields, qint64 line);
    void ReadDateTime(const QStringList& fields, qint64 line);
    void ReadBaseCalendar(const QStringList& fields);
    void ReadCalendarHours(const QStringList& fields, qint64 line);
    void ReadCalendarException(const QStringList& fields, qint64 line);
    void ReadProjectHeader(const QStringList& fields, qint64 line);
    void ReadProjectAmounts(const QStringList& fields, qint64 line);
    // Names field n of the project header when it holds a text that did
    // not read, as the task records name theirs.
    void ReportUnreadProjectValue(const QStringList& fields, int n, int field, qint64 line) const;
    // A date of the file's date format, with the field's default time; an
    // empty text or the file's word for no date ("NA", a German file's
    // "NV") is read as a null date.
    bool ReadDate(const QString& text, int field, COleDateTime& result) const;

    CProjectData& m_project;        // not owned
    const CMpxMessages& m_messages; // not owned
    QString m_calendarName;         // the header's
    bool m_calendarCurrent = false; // the calendar records apply
};
