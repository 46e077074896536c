#pragma once

#include <QString>

#include <vector>

// What went wrong, and where, while reading one input (a file, a stream, a
// clipboard text). Readers add errors and warnings with the position they
// were found at; the caller decides what to show. An input whose context
// holds an error was not read whole, whatever the handlers made of it.
//
// A message reads "plan.vok: line 3, column 7: mismatched tag"; without a
// position (a file that cannot be opened) "plan.vok: Permission denied".
class CReadContext
{
public:
    enum class Severity { Warning, Error };

    struct Message
    {
        Severity severity = Severity::Error;
        qint64 line = 0;   // 1-based; 0 when the message has no position
        qint64 column = 0; // 1-based
        QString text;
    };

    // The name that messages begin with, usually the file name without folder.
    void SetSourceName(const QString& name) { m_sourceName = name; }
    const QString& SourceName() const { return m_sourceName; }

    void AddError(qint64 line, qint64 column, const QString& text);
    void AddWarning(qint64 line, qint64 column, const QString& text);
    void Clear() { m_messages.clear(); }

    bool HasErrors() const;
    const std::vector<Message>& Messages() const { return m_messages; }

    // The first error as a full message; empty when there is none.
    QString FirstError() const;
    // Every message, one a line, in the order they were found.
    QString Text() const;
    QString Format(const Message& message) const;

private:
    QString m_sourceName;
    std::vector<Message> m_messages;
};
