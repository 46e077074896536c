#pragma once

#include <QSet>
#include <QString>

#include <algorithm>

// Names kept unique in a list (views, page layouts): the base itself when
// free, else the base numbered "%1 %2" from 1 until free. A base of blanks
// only takes the fallback ("View", "Page Layout"). With "Plan" and "Plan 1"
// taken, "Plan" becomes "Plan 2".
// Nothing but blanks and line feeds (or nothing at all).
inline bool IsBlankName(const QString& name)
{
    return std::all_of(name.begin(), name.end(), [](QChar c) { return c == u' ' || c == u'\n'; });
}

inline QString MakeUniqueName(const QString& base, const QString& fallback, const QSet<QString>& taken)
{
    const QString name = IsBlankName(base) ? fallback : base;
    if (!taken.contains(name))
        return name;
    for (int number = 1;; ++number) {
        const QString numbered = QStringLiteral("%1 %2").arg(name).arg(number);
        if (!taken.contains(numbered))
            return numbered;
    }
}
