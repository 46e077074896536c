#pragma once

#include "model/project/TaskKey.h"

#include <QString>

#include <vector>

// One field of one task as an action sets it and takes it back: a box
// moved into the group "North" under field grouping takes "North" into the
// grouping field, and Undo gives the field its old text.
struct STaskFieldChange
{
    CTaskKey key;
    int field = 0;
    QString before;
    QString after;
};

// The tasks the changes change, in their order.
inline std::vector<CTaskKey> ChangedKeys(const std::vector<STaskFieldChange>& changes)
{
    std::vector<CTaskKey> keys;
    keys.reserve(changes.size());
    for (const STaskFieldChange& change : changes)
        keys.push_back(change.key);
    return keys;
}
