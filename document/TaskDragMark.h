#pragma once

#include <vector>

class CProjectDocument;

// A drag of boxes out of a chart view carries tasks of its document. The
// mark stands while the drag runs and says where it came from, so that a
// drop can tell the view's own boxes and its document's tasks from another
// chart's (which are pasted), and the drag's start can tell whether a drop
// took the tasks: a drop into the same document takes the mark, and the
// start then deletes nothing, since the tasks were moved there already.
class CTaskDragMark
{
public:
    // Marks a drag of the tasks (display indexes) from a view of the
    // document, until the mark goes; a mark standing before comes back then.
    CTaskDragMark(const CProjectDocument& document, const void* view, std::vector<int> tasks);
    ~CTaskDragMark();
    CTaskDragMark(const CTaskDragMark&) = delete;
    CTaskDragMark& operator=(const CTaskDragMark&) = delete;

    // Whether no drop into the same document took the mark.
    bool IsKept() const;

    // The document of the drag running; null when none runs or a drop took it.
    static const CProjectDocument* Document();
    // Whether the drag running came from this view (from a view of this document).
    static bool IsFromView(const void* view);
    static bool IsFrom(const CProjectDocument* document);
    // The tasks the drag running carries; empty when none runs.
    static const std::vector<int>& Tasks();
    // A drop into the drag's own document takes the mark.
    static void Take();

private:
    struct SMark
    {
        const CProjectDocument* document = nullptr; // compared and read while the drag runs; not owned
        const void* view = nullptr;                 // compared only
        std::vector<int> tasks;
        bool taken = false;
    };
    static SMark& Current();

    SMark m_previous;
};
