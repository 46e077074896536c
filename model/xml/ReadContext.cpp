/*
 * Collects the errors and warnings of one input in a single list, in the order they were added,
 * and turns them into text on request. Only the severity tells the two apart, so the error queries
 * search the list. FirstError and Text both go through Format, so a message reads the same in
 * either.
 */
#include "model/xml/ReadContext.h"

#include <algorithm>

void CReadContext::AddError(qint64 line, qint64 column, const QString& text)
{
    m_messages.push_back({Severity::Error, line, column, text});
}

void CReadContext::AddWarning(qint64 line, qint64 column, const QString& text)
{
    m_messages.push_back({Severity::Warning, line, column, text});
}

bool CReadContext::HasErrors() const
{
    return std::any_of(m_messages.begin(), m_messages.end(),
                       [](const Message& message) { return message.severity == Severity::Error; });
}

QString CReadContext::FirstError() const
{
    for (const Message& message : m_messages) {
        if (message.severity == Severity::Error)
            return Format(message);
    }
    return {};
}

QString CReadContext::Text() const
{
    QString text;
    for (const Message& message : m_messages) {
        if (!text.isEmpty())
            text += QLatin1Char('\n');
        text += Format(message);
    }
    return text;
}

QString CReadContext::Format(const Message& message) const
{
    QString text;
    if (!m_sourceName.isEmpty())
        text = m_sourceName + QLatin1String(": ");
    if (message.line > 0 && message.column > 0)
        text += QStringLiteral("line %1, column %2: ").arg(message.line).arg(message.column);
    else if (message.line > 0)
        text += QStringLiteral("line %1: ").arg(message.line); // the whole line
    if (message.severity == Severity::Warning)
        text += QLatin1String("warning: ");
    return text + message.text;
}
