#pragma once

#include <QString>

#include <functional>

class CProjectData;

// What the view styles need of the document whose charts and sheets they
// format: its project model, the display texts of task fields (the document
// forwards to the model's field texts), the lock test of a field, and its
// undo history for the format commands. The document implements it (a higher
// library); tests fill it with a small stand-in.
class IChartDocument
{
public:
    virtual ~IChartDocument() = default;

    virtual CProjectData& GetProjectData() = 0;
    virtual const CProjectData& GetProjectData() const = 0;
    // The text of a field of the project's current task in a format code.
    virtual QString GetTaskFieldText(int field, int format) = 0;
    // The display text of a field of the task at a display index, formatted
    // with a column's format code; empty for an index without a task.
    virtual QString GetTaskFieldText(int taskIndex, int field, int format) const = 0;
    // True when the field may not be edited in a task of that kind.
    virtual bool IsFieldLocked(int field, bool summaryTask) const = 0;

    // An undoable formatting action ("Format Lines"): Do has been done
    // already when it is added; the history calls undo and redo later.
    struct SFormatAction
    {
        QString name;
        std::function<void()> undo;
        std::function<void()> redo;
    };
    // False when the document keeps no history (the change stays made).
    virtual bool AddFormatAction(SFormatAction action) = 0;
};
