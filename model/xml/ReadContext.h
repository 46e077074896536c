#pragma once

#include <QString>

#include <functional>
#include <utility>
#include <vector>

// What went wrong, and where, while reading one input (a file, a stream, a
// clipboard text). Readers add errors and warnings with the position they
// were found at; the caller decides what to show. An input whose context
// holds an error was not read whole, whatever the handlers made of it.
//
// A message reads "plan.vok: line 3, column 7: mismatched tag" (without a
// column, one about a whole line: "plan.mpx: line 3: ..."); without a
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
    void Clear()
    {
        m_messages.clear();
        m_notices.clear();
    }

    bool HasErrors() const;
    const std::vector<Message>& Messages() const { return m_messages; }

    // The first error as a full message; empty when there is none.
    QString FirstError() const;
    // Every message, one a line, in the order they were found.
    QString Text() const;
    QString Format(const Message& message) const;

    // Messages for the user that stand apart from the read errors and
    // warnings: the caller shows each in a warning box of its own, in the
    // order they came (a schedule that could not be calculated, a calendar
    // file that could not be read). helpId is the box's help topic (0: none).
    struct Notice
    {
        QString text;
        int helpId = 0;
    };
    void AddNotice(const QString& text, int helpId = 0) { m_notices.push_back({text, helpId}); }
    const std::vector<Notice>& Notices() const { return m_notices; }

    // What long work is doing now ("Calculating schedule"; empty once it is
    // done), for a caller that shows it. Without a listener it goes nowhere.
    void SetStatusListener(std::function<void(const QString&)> listener)
    {
        m_statusListener = std::move(listener);
    }
    void ReportStatus(const QString& text) const
    {
        if (m_statusListener)
            m_statusListener(text);
    }

private:
    QString m_sourceName;
    std::vector<Message> m_messages;
    std::vector<Notice> m_notices;
    std::function<void(const QString&)> m_statusListener;
};
