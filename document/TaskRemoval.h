#pragma once

// Why tasks leave their place: deleted, moved away (a drag that puts them
// elsewhere) or cut (to be pasted). Undo gives them back alike; the kind
// names the edit in the Undo menu ("Cut Task").
enum class TaskRemoval { Delete, Move, Cut };
