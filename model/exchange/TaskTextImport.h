#pragma once

#include "model/exchange/ImportSource.h"
#include "model/project/MSProjectLink.h"

#include <memory>

class CNumberFormat;
class CProjectData;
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

    // A record made from the source's current line, with its key.
    std::unique_ptr<CTaskFieldValues> LoadTask(CTaskKey key) const;
    // Sets an existing record's fields from the current line, as LoadTask
    // does for a new one; a "VOK" code equal to the outline number clears
    // the record's code.
    void SetTaskFields(CTaskFieldValues& record) const;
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
    // that sends texts cut short with "..", or null. The number of links.
    int BuildLinks(CMSProjectLink::CPlan* plan, const CNumberFormat* format);

private:
    CProjectData& m_project; // not owned
    CImportSource m_source;
};
