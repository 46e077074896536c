#pragma once

#include "model/project/ProjectData.h"

#include <QHash>
#include <QSet>
#include <QString>

#include <cstdint>
#include <vector>

class CMpxMessages;
class CTaskTextImport;

// The task pass over an MPX file whose header part was read: every task
// record (70) of the task model's columns becomes a task, placed by its ID.
// What a task cannot hold is named with the record's line and what became
// of it: "line 5: warning: Task "B": the Duration "-3d" is negative; it is
// read as 0d." A level more than one below the task before is raised to one
// below it, a record whose level is empty is placed at level 1 (a file
// without a level column is a list of tasks at level 1); a record the file
// ends inside is passed over.
class CMpxTasks
{
public:
    CMpxTasks(CProjectData& project, CTaskTextImport& lines, const CMpxMessages& messages)
        : m_project(project), m_lines(lines), m_messages(messages)
    {
    }

    // Reads the task records from the file's start.
    void Read();
    // Names the dependency entries that made no link, each with its task's
    // line.
    void ReportLinkFaults(const std::vector<CProjectData::SImportedLinkFault>& faults) const;

private:
    // The writer's project summary task (ID 0 first) is the project's own
    // top task: its line gives the top task's assignments, and its name the
    // title the header left out.
    void ReadTopTask();
    void ReadTask(qint64 line);
    // The record's unique ID as the task's key, or a new one when it has
    // none of its own.
    CTaskKey KeyOfRecord(qint64 line);
    // ID 0 and below belong to the project's own top task: a task holding
    // one would be placed before it. A repeated ID would make the order of
    // its tasks and the links by ID ambiguous.
    void AssignId(CTaskFieldValues& record, qint64 line);
    void PlaceLevel(CTaskFieldValues& record, qint64 line);
    void ReportUnread(const CTaskFieldValues& record, const std::vector<int>& columns, qint64 line) const;
    void ClearNegativeAmounts(CTaskFieldValues& record, qint64 line) const;
    // A value as the file's own formats write it.
    QString ValueText(const CTaskFieldValues& record, int field) const;
    QString TaskName() const;

    CProjectData& m_project;        // not owned
    CTaskTextImport& m_lines;       // not owned
    const CMpxMessages& m_messages; // not owned
    QSet<std::uint32_t> m_usedKeys;
    QSet<int> m_usedIds;
    int m_nextId = 1;
    int m_previousLevel = 0;
    QHash<qint64, qint64> m_lineOfPosition; // a task record's file position: its line
};
