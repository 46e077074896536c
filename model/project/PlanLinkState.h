#pragma once

#include "model/project/TaskKey.h"

#include <QHash>
#include <QString>

#include <algorithm>
#include <vector>

// Microsoft Project keeps at most this many characters of a text field.
constexpr int kPlanTextLength = 255;

// What the project model keeps of its exchange with a linked plan besides
// the link path: the fields the chart's views show (fetched with every
// task), how much of the plan the chart holds, and the plan's own name.
struct SPlanLinkState
{
    // Field ids fetched beyond the fixed fields of every fetch, and the
    // values the document hands over with them, kept as given (one a field
    // of the views: how many views show it).
    std::vector<int> fieldsInUse;
    std::vector<int> fieldValues;
    // Set once the fields in use hold a dependency field ("Predecessors",
    // "Successors" or "VOK Predecessors"): their other ends are fetched too.
    bool dependencyFields = false;
    // The field whose texts the cache of link ends outside the chart holds
    // (-1: none); -2 while nothing is cached, so that the next request
    // fetches whatever field it names.
    int linkEndState = -2;
    // Whether the chart holds every task of the plan; otherwise the plan's
    // task count (its summary row counted).
    bool wholePlan = true;
    int planTaskCount = 0;
    // The plan's name as Microsoft Project gives it (the full name is the
    // link path).
    QString planName;
    // Tasks a plan sent as new, whose fields are read once they are fetched
    // with their outline.
    std::vector<CTaskKey> newTasks;
    // Keys a fetch that left the plan gave the tasks of several projects
    // (old and new, in the same order), until the document has renumbered
    // what its views keep per task.
    std::vector<CTaskKey> detachedOldKeys;
    std::vector<CTaskKey> detachedNewKeys;
    // Field values edited while the plan was out of reach, by task, each
    // field once in the order edited; the link sends them later, as the
    // chart shows them then, and takes the task off.
    QHash<CTaskKey, std::vector<int>> pendingFields;

    void KeepPending(CTaskKey key, int field)
    {
        std::vector<int>& fields = pendingFields[key];
        if (std::find(fields.begin(), fields.end(), field) == fields.end())
            fields.push_back(field);
    }
};
