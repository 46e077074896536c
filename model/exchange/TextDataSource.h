#pragma once

#include "model/exchange/TaskTextImport.h"

#include <QString>

class CProjectData;
class CReadContext;

// A delimited text file or an MPX file opened as a new chart. Delimited
// text names its columns in its first line ("ID<TAB>Name<TAB>Duration");
// every later line that holds a level or a duration is a task. Derived
// fields the file lacks are filled (Critical from "Total Slack", Milestone
// from "Duration"), a flat list with "VOK" codes gets an outline of group
// tasks built from the chains of code parts that occur, and the project is
// scheduled. A unique ID used twice is given anew to the later task, with a
// warning.
class CTextDataSource
{
public:
    // project: a project that holds only its top task.
    explicit CTextDataSource(CProjectData& project) : m_project(project), m_lines(project) {}

    // Reads the file: an MPX file, else delimited text whose first line
    // names the columns (separated by TABs, the list separator or commas).
    // False, with the reason as an error in report, when the file cannot be
    // opened, is an old chart file, or holds no field names or no task; and
    // when one of its values is longer than a chart file may hold one (no
    // task list has such a value, and every later step would copy it): the
    // project then holds only its top task again.
    bool Open(const QString& path, CReadContext& report);
    // The source's separator for a header line: TAB when it holds one, else
    // the project's list separator when it holds that, else ',' (which then
    // becomes the list separator).
    void DetectSeparator(const QString& line);
    const CImportSource& Source() const { return m_lines.Source(); }

private:
    bool ReadHeaderLine(const QString& path, CReadContext& report);
    // An error naming the line and the column when the source stopped at a
    // value over the limit; false when it did not.
    bool ReportOverlongValue(CReadContext& report) const;
    // The language of the current record's words (its "Constraint Type",
    // else its "Critical" yes/no word); 0 when undecided.
    int DetectLanguage() const;
    // Every record becomes a task appended in file order (an ID or unique ID
    // of 0 is the project's own row); levels are taken relative to the first
    // record's, never more than one deeper than the row before. False when
    // there is no record.
    bool ImportRecords(CReadContext& report);
    // A record's task with its key, ID and level; each value given that does
    // not read is named in the report.
    std::unique_ptr<CTaskFieldValues> LoadRecord(CTaskKey key, int id, int level, CReadContext& report) const;
    // Critical from "Total Slack", Milestone from "Duration", Actual Duration
    // from "Duration" and "Remaining Duration" when the file lacks them;
    // codes equal to the outline number cleared; empty dates from the early
    // (or late) dates; empty project dates from the tasks.
    void CompleteImportedFields();

    CProjectData& m_project; // not owned
    CTaskTextImport m_lines;
};

// CTextDataSource(project).Open(path, report).
bool OpenTextDataSource(CProjectData& project, const QString& path, CReadContext& report);
