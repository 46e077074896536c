/*
 * Passes the deletion of listed tasks to the document, whose answer goes back unchanged. The calls
 * that write, paste, copy or move return false at once and touch neither document nor device.
 */
#include "charts/ChartTaskTransfer.h"

#include "document/ProjectDocument.h"

#include <QIODevice>

namespace TaskTransfer {

bool WriteOutline(CProjectDocument&, QIODevice&, const std::vector<int>&, bool)
{
    return false;
}

bool WriteTaskData(CProjectDocument&, QIODevice&, const std::vector<int>&)
{
    return false;
}

bool PasteTaskData(CProjectDocument&, const QString&, int, int, bool)
{
    return false;
}

bool CopyOrMoveTasks(CProjectDocument&, int, const std::vector<int>&, int, bool)
{
    return false;
}

bool DeleteTasks(CProjectDocument& document, const std::vector<int>& tasks)
{
    return document.DeleteTasks(tasks, 1, 1);
}

} // namespace TaskTransfer
