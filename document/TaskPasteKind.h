#pragma once

// What a paste of task rows is to the user, which names its undo step:
// a paste ("Paste Tasks"), or the drop of a drag that moves ("Move Tasks")
// or copies ("Copy Tasks") the rows.
enum class TaskPasteKind : int { Paste = 0, Move = 1, Copy = 2 };
