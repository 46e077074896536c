#pragma once

#include <QString>

#include <functional>

class CProjectData;

// What the view styles need of the document that shows a project in its
// charts: its project model, the display text of one field of the current
// task (the document forwards to the model's field texts), and its undo
// history for the format commands. The document implements it; tests fill
// it with a small stand-in.
class IChartDocument
{
public:
    virtual ~IChartDocument() = default;

    virtual CProjectData& GetProjectData() = 0;
    // The text of a field of the project's current task in a format code.
    virtual QString GetTaskFieldText(int field, int format) = 0;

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
