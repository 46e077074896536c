#pragma once

#include "model/xml/ReadContext.h"

#include <QString>
#include <QStringList>

// The MPX reader's warnings and errors, each naming the line it was found
// on ("plan.mpx: line 4: warning: A resource assignment comes before the
// first task").
class CMpxMessages
{
public:
    explicit CMpxMessages(CReadContext& report) : m_report(report) {}
    void Warn(qint64 line, const QString& text) const { m_report.AddWarning(line, 0, text); }
    void Fail(qint64 line, const QString& text) const { m_report.AddError(line, 0, text); }

private:
    CReadContext& m_report; // not owned
};

// Field n of a record (field 0 is the record number); empty when the record
// has fewer fields.
inline QString MpxFieldAt(const QStringList& fields, int n)
{
    return n >= 0 && n < fields.size() ? fields[n] : QString();
}

// The physical lines a record took (a quoted field may hold line ends).
inline qint64 MpxLinesOf(const QString& record)
{
    return 1 + record.count(QLatin1Char('\n'));
}
