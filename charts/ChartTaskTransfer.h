#pragma once

#include <QString>

#include <vector>

class CProjectDocument;
class QIODevice;

// The chart views' calls into the document's task operations for the
// clipboard and drag and drop: writing tasks out and bringing them in, each
// an undoable action of the document.
namespace TaskTransfer {

// The listed tasks (display indexes) with their branches as text: outline
// level and name, with the task IDs first when withIds.
bool WriteOutline(CProjectDocument& document, QIODevice& file, const std::vector<int>& tasks, bool withIds);
// The listed tasks with every field, as "Task Data".
bool WriteTaskData(CProjectDocument& document, QIODevice& file, const std::vector<int>& tasks);
// Pastes "Task Data" at a position (1 before, 2 after, 4 as subtask) of a
// target task; copy or move as the drop says. False when nothing was pasted.
bool PasteTaskData(CProjectDocument& document, const QString& data, int position, int target, bool move);
// Moves or copies tasks of the document to a position of a target task.
bool CopyOrMoveTasks(CProjectDocument& document, int position, const std::vector<int>& tasks, int target,
                     bool copy);
// Deletes tasks with their subtasks.
bool DeleteTasks(CProjectDocument& document, const std::vector<int>& tasks);

} // namespace TaskTransfer
