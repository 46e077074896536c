/*
 * Words the warning about a task value that an import could not read.
 */
#include "model/exchange/UnreadValue.h"

QString UnreadValueMessage(const QString& task, const QString& field, const QString& value,
                           const QString& outcome)
{
    // One arg() call fills all four places together, so a "%2" inside a task name stays literal.
    return QStringLiteral("Task \"%1\": the %2 \"%3\" cannot be read; %4.").arg(task, field, value, outcome);
}

QString LeftAtOutcome(const QString& shown)
{
    return shown.isEmpty() ? QStringLiteral("it is left empty") : QStringLiteral("it is left at ") + shown;
}
