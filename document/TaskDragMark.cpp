/*
 * Keeps the mark of the running drag in one static slot, which the constructor fills and the
 * destructor gives back to the mark before, so nested marks must end in reverse order.
 */
#include "document/TaskDragMark.h"

#include <utility>

CTaskDragMark::SMark& CTaskDragMark::Current()
{
    static SMark mark;
    return mark;
}

CTaskDragMark::CTaskDragMark(const CProjectDocument& document, const void* view, std::vector<int> tasks)
    : m_previous(std::exchange(Current(), SMark{&document, view, std::move(tasks), false}))
{
}

CTaskDragMark::~CTaskDragMark()
{
    Current() = std::move(m_previous);
}

bool CTaskDragMark::IsKept() const
{
    return !Current().taken;
}

// A taken mark reads as no drag here, and through this in IsFromView and IsFrom, while Tasks still
// returns its list.
const CProjectDocument* CTaskDragMark::Document()
{
    return Current().taken ? nullptr : Current().document;
}

bool CTaskDragMark::IsFromView(const void* view)
{
    return view != nullptr && Document() != nullptr && Current().view == view;
}

bool CTaskDragMark::IsFrom(const CProjectDocument* document)
{
    return document != nullptr && Document() == document;
}

const std::vector<int>& CTaskDragMark::Tasks()
{
    return Current().tasks;
}

void CTaskDragMark::Take()
{
    Current().taken = true;
}
