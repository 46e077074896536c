#pragma once

#include "model/exchange/ImportSource.h"
#include "model/project/ProjectData.h"

#include <memory>
#include <vector>

class CNumberFormat;
class CPlanLinkTexts;
class CTaskFieldValues;
class CTaskKey;

// Tasks read from the lines of a text file into a project: the open source,
// and the project whose formats of imported text read the values
// (ImportNumberFormat and its kin: a file's or a linked plan's conventions).
// A task made from a line keeps the line's position, so that the columns
// its record does not keep (the dependency texts by ID, the resource names)
// are read again from its own line once every task is there: the ID of
// "Predecessors" means nothing before the task it names was read.
//
// A "Name" column's "Dig, then pour" becomes the record's name; a "Start"
// of "2024-05-06" its start at the default start time; a value that does
// not read leaves the field as a new record has it.
class CTaskTextImport
{
public:
    explicit CTaskTextImport(CProjectData& project) : m_project(project) {}
    CTaskTextImport(const CTaskTextImport&) = delete;
    CTaskTextImport& operator=(const CTaskTextImport&) = delete;

    CImportSource& Source() { return m_source; }
    const CImportSource& Source() const { return m_source; }

    // A record made from the source's current line, with its key (the texts
    // that could not be read as SetTaskFields gives them).
    std::unique_ptr<CTaskFieldValues> LoadTask(CTaskKey key, std::vector<int>* unreadColumns = nullptr) const;
    // Sets an existing record's fields from the current line, as LoadTask
    // does for a new one; a "VOK" code equal to the outline number clears
    // the record's code, and a "Fixed" column gives the task type. The
    // columns whose texts could not be read go into unreadColumns when given
    // (their fields keep what a new record holds: 0 in the default unit for
    // a duration).
    void SetTaskFields(CTaskFieldValues& record, std::vector<int>* unreadColumns = nullptr) const;
    // Reads row i's line again, from the position its task kept. False, with
    // no line read, when the row has no task, the task no line or the
    // source is not open.
    bool ReadLineOf(int i);
    // Turns the "Resource Names" column (with "Resource Initials" when there
    // is one) into each task's assignments, adding the resources the table
    // lacks; the first task is current afterwards. False without a names
    // column.
    bool ImportResourceAssignments();
    // The project's links from the source's link columns (each task's own
    // line read again where its record keeps no text); plan: the open plan
    // that sends texts cut short with "..", or null. The entries that made
    // no link go into faults when given. The number of links.
    int BuildLinks(CPlanLinkTexts* plan, const CNumberFormat* format,
                   std::vector<CProjectData::SImportedLinkFault>* faults = nullptr);

private:
    // A value of the field's kind read in the import formats; false when a
    // text that is not empty could not be read.
    bool StoreValue(CTaskFieldValues& record, int field, const QString& text) const;
    // Actual or remaining cost where the line gives the cost without both.
    void CompleteCost(CTaskFieldValues& record, const std::vector<int>& unreadColumns) const;

    CProjectData& m_project; // not owned
    CImportSource m_source;
};
