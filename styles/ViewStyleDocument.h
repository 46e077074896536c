#pragma once

#include <QString>

class CProjectData;

// What a view style asks of the document whose view it formats: the
// project model, the lock test of a field and the display text of a task's
// field. The document (a higher library) implements it; tests fill it from
// a small project.
class CViewStyleDocument
{
public:
    virtual ~CViewStyleDocument() = default;

    virtual CProjectData& GetProjectData() = 0;
    virtual const CProjectData& GetProjectData() const = 0;
    // True when the field may not be edited in a task of that kind.
    virtual bool IsFieldLocked(int field, bool summaryTask) const = 0;
    // The display text of a field of the task at a display index, formatted
    // with a column's format code; empty for an index without a task.
    virtual QString GetTaskFieldText(int taskIndex, int field, int format) const = 0;

protected:
    CViewStyleDocument() = default;
    CViewStyleDocument(const CViewStyleDocument&) = default;
    CViewStyleDocument& operator=(const CViewStyleDocument&) = default;
};
