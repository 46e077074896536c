#pragma once

#include <QString>

#include <functional>

class CChartItemMap;
class CProjectData;

// What a view style needs of the document whose chart or sheet it fills or
// formats, as one view sees it: the project model, the display texts of task
// fields by display index (the document forwards to the model's field texts;
// a style never moves the project's current task to read one), the lock test
// of a field, the undo history for the format commands, and the view's own
// chart items and border keys. The view makes one over its document and its
// item map (a higher library); tests fill it with a small stand-in.
class IChartDocument
{
public:
    virtual ~IChartDocument() = default;

    virtual CProjectData& GetProjectData() = 0;
    virtual const CProjectData& GetProjectData() const = 0;
    // The display text of a field of the task at a display index, formatted
    // with a column's format code; empty for an index without a task.
    virtual QString GetTaskFieldText(int taskIndex, int field, int format) const = 0;
    // True when the field may not be edited in a task of that kind.
    virtual bool IsFieldLocked(int field, bool summaryTask) const = 0;
    // The chart items and border keys of the view the style works for.
    virtual CChartItemMap& ChartItems() = 0;
    virtual const CChartItemMap& ChartItems() const = 0;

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
