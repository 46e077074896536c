#pragma once

#include <QChar>
#include <QString>
#include <QStringList>

// Helpers for lists of resource names as users type them: "Ann[50%], Bob".

// "Ann[50%]" gives the name "Ann" (trimmed) and the units "50%"; an entry
// that does not end in "]" or has no "[" is all name.
void SplitBracketToken(const QString& entry, QString& name, QString& units);

// The index of the entry whose name part (without a trailing bracketed part)
// equals the trimmed name; -1 when none.
int FindNameInList(const QString& name, const QStringList& list);

// Puts newName at the front of a list text: moved there when the list holds
// it, else inserted (when not empty) with oldName (when given and found)
// removed. Nothing happens when both names are given and equal.
void SetLeadingListEntry(QString& list, const QString& newName, const QString& oldName, QChar separator);

// Initials made from a name: the first letter of each word in upper case
// and every digit ("john smith 2" gives "JS2").
QString ParseResourceName(const QString& name);
