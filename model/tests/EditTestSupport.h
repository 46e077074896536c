#pragma once

#include "model/project/ProjectData.h"

#include <gtest/gtest.h>

#include <QHash>
#include <QSet>

// What every edit of the model must leave true, checked after the schedule
// is calculated again: row 0 is the top task and levels step down at most
// one at a time; every row's key finds its row; keys are unique; IDs rise
// by one per project part in display order; every link joins two records
// and names no task twice; the current task is a row or none.
inline void ExpectConsistentModel(CProjectData& project)
{
    SCOPED_TRACE("model invariants");
    project.CalculateSchedule(false);
    ASSERT_GT(project.GetTaskCount(), 0);
    EXPECT_TRUE(project.CheckOutlineLevels());
    EXPECT_EQ(project.GetTaskUID(0), CTaskKey(0));
    QSet<CTaskKey> keys;
    QHash<std::uint32_t, int> lastIdOfPart;
    for (int i = 0; i < project.GetTaskCount(); ++i) {
        const CTaskKey key = project.GetTaskUID(i);
        EXPECT_FALSE(keys.contains(key)) << "row " << i << " repeats key " << key.Value();
        keys.insert(key);
        EXPECT_EQ(project.FindTaskIndex(key), i);
        EXPECT_LT(key.Id(), project.GetNextTaskId() + (i == 0 ? 1u : 0u)) << "row " << i;
        const auto last = lastIdOfPart.constFind(key.ProjectPart());
        if (last != lastIdOfPart.constEnd())
            EXPECT_EQ(project.GetTaskID(i), *last + 1) << "row " << i;
        else
            EXPECT_GE(project.GetTaskID(i), 0) << "row " << i;
        lastIdOfPart.insert(key.ProjectPart(), project.GetTaskID(i));
    }
    QSet<quint64> pairs;
    for (const CTaskLink& link : project.Links().Links()) {
        EXPECT_NE(project.FindTaskByUID(link.predecessor), nullptr);
        EXPECT_NE(project.FindTaskByUID(link.successor), nullptr);
        EXPECT_NE(link.predecessor, link.successor);
        const quint64 pair = (quint64(link.predecessor.Value()) << 32) | link.successor.Value();
        EXPECT_FALSE(pairs.contains(pair));
        pairs.insert(pair);
    }
    const int current = project.GetCurrentRow();
    EXPECT_TRUE(current == -1 || (current >= 0 && current < project.GetTaskCount()));
}
