#pragma once

#include "model/exchange/TaskTextImport.h"

#include <QSet>
#include <QString>

#include <cstdint>

class CMpxMessages;
class CProjectData;
class CReadContext;

// Reads an MPX exchange file (versions 3.0 and 4.0) into a project. The
// first line says how the file is written: "MPX,Planner,4.0,ANSI" separates
// fields with commas and holds Windows code page text of its language. The
// records before the first task (70) hold settings, the calendar and the
// task model (61, the MPX field number of each task column); each task
// record is read by that model, its links from its predecessor texts, then
// the resources (50) and their assignments (75) in a pass of their own.
class CMpxReader
{
public:
    explicit CMpxReader(CProjectData& project) : m_project(project), m_lines(project) {}

    // Resets the project and reads the file into it: settings, currency and
    // date conventions, calendar, header values, tasks with their outline
    // and links, resources and assignments. Lines it does not read are
    // passed over; values it cannot use leave a warning naming their line
    // in report. False, with an error naming the line, when the file is no
    // MPX file or holds no task; the project is then reset.
    bool Read(const QString& path, CReadContext& report);
    // Whether the file read was written by the KickStart planner.
    bool IsFromKickstart() const { return m_fromKickstart; }

private:
    // The header line: separator, character set, writer; the language of
    // the words. False when the file begins with no MPX header.
    bool ReadFirstLine(const CMpxMessages& messages);
    // The records before the first task; false when the file ends before a
    // task or the first task comes before the task model.
    bool ReadHeaderPart(const CMpxMessages& messages);
    // Every task record of the task model's columns with a level or a
    // duration becomes a task.
    void ReadTasks(CReadContext& report);
    // The writer's project summary task (ID 0 first) is the project's own
    // top task: its line gives the top task's assignments, and its name the
    // title the header left out.
    void ReadTopTask();
    // The record's unique ID as the task's key, or a new one when it has
    // none of its own.
    CTaskKey KeyOfRecord(QSet<std::uint32_t>& usedKeys, CReadContext& report);
    void ReadLinksAndResources(CReadContext& report);

    CProjectData& m_project; // not owned
    CTaskTextImport m_lines;
    QString m_characterSet;
    bool m_fromKickstart = false;
};

// CMpxReader(project).Read(path, report).
bool ImportMpxFile(CProjectData& project, const QString& path, CReadContext& report);
