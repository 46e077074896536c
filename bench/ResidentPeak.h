#pragma once

#include <QByteArray>
#include <QFile>

// The program's resident memory, now and at its peak, in bytes, from
// Linux's /proc/self/status ("VmRSS:" and "VmHWM:"); 0 where the system
// does not tell. The peak covers what the heap's totals miss: the buffers
// a piece of work takes and gives back before it ends.
inline double ResidentBytes(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(qstrlen(field)).trimmed().split(' ').value(0).toDouble() * 1024;
    return 0;
}

// Starts the peak again from the resident memory now (Linux 4.0 and later).
inline void ResetResidentPeak()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}
