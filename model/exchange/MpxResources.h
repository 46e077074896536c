#pragma once

#include <QHash>
#include <QStringList>

class CMpxMessages;
class CProjectData;
class CTaskTextImport;

// The resource pass over an MPX file whose tasks were read: the resource
// model (41) says which field of a resource record (50) is its ID, unique
// ID, name, initials and group; each assignment (75) gives the task before
// it a resource, named by its unique ID (field 13) or its ID (field 1), at
// units read as a fraction or a percentage: "75,1,0.5,8h" gives resource 1
// to the task at half its time. A file without assignment records takes
// the assignments from its tasks' "Resource Names" column.
class CMpxResources
{
public:
    CMpxResources(CProjectData& project, CTaskTextImport& lines, const CMpxMessages& messages)
        : m_project(project), m_lines(lines), m_messages(messages)
    {
    }

    // Reads the file from its start into the resource table and each task's
    // assignments.
    void Read();

private:
    void ReadModel(const QStringList& fields);
    void ReadResource(const QStringList& fields, qint64 line);
    void ReadAssignment(const QStringList& fields, qint64 line);

    CProjectData& m_project;        // not owned
    CTaskTextImport& m_lines;       // not owned
    const CMpxMessages& m_messages; // not owned
    // Positions of ID, unique ID, name, initials and group in a resource
    // record; -1 when the model has none.
    int m_idPos = -1, m_uidPos = -1, m_namePos = -1, m_initialsPos = -1, m_groupPos = -1;
    QHash<qint64, int> m_taskAtPosition; // a task record's position: its row
    bool m_taskSeen = false;
    int m_current = -1;                    // the row of the task record read last
    QHash<int, QStringList> m_assignments; // by row
};
