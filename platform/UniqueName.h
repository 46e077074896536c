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

// The stem numbered in format (%1 the stem, %2 the number: "%1 %2" gives
// "Plan 2", "%1 (%2)" gives "Night (2)"), the first from number on that
// isTaken says is free; number is left at the one it took.
template <class IsTaken>
QString FirstFreeNumberedName(const QString& format, const QString& stem, int& number, IsTaken isTaken)
{
    for (;; ++number) {
        QString numbered = format.arg(stem).arg(number);
        if (!isTaken(numbered))
            return numbered;
    }
}

inline QString MakeUniqueName(const QString& base, const QString& fallback, const QSet<QString>& taken)
{
    const QString name = IsBlankName(base) ? fallback : base;
    if (!taken.contains(name))
        return name;
    int number = 1;
    return FirstFreeNumberedName(QStringLiteral("%1 %2"), name, number,
                                 [&taken](const QString& numbered) { return taken.contains(numbered); });
}
