#pragma once

#include <QString>
#include <QStringList>

class QWidget;

// Copies, moves, deletes or renames lists of files in one operation, as the
// desktop's file manager would: the sources, one destination for all or one
// each, and flags for what to ask and what to do on a name that is taken.
//
// Example: copying "a.png" and "b.png" into "/srv/site" is AddSource twice,
// AddDestination("/srv/site"), SetOperation(Copy, ...) and Execute.
class CFileOperation
{
public:
    enum Code { None = 0, Move = 1, Copy = 2, Delete = 3, Rename = 4 };

    CFileOperation() { Reset(); }

    bool AddSource(const QString& path);
    void AddDestination(const QString& path) { m_destinations.append(path); }
    // allowUndo: deleted files go to the desktop's trash; noConfirmation: a
    // taken name is replaced without asking; noConfirmMkdir: missing
    // destination folders are made without asking; renameOnCollision: a
    // taken name gets "Copy of " in front instead. Unless silent, the
    // program's progress bar shows the progress title (a default one for
    // the operation when none is set) and, unless simpleProgress, the file
    // at hand. filesOnly is kept for callers that set it: sources are named
    // one by one, never by wildcards.
    void SetOperation(Code code, QWidget* owner, bool silent, bool allowUndo, bool filesOnly,
                      bool noConfirmation, bool noConfirmMkdir, bool renameOnCollision, bool simpleProgress);
    void SetProgressTitle(const QString& title) { m_title = title; }

    // Runs the operation. Nothing runs (false, started false) unless it was
    // set up with a code from Move to Rename and at least one source, and,
    // for all but Delete, one destination or one per source. result: 0 when
    // every file was done, else the QFileDevice error of the first failure;
    // aborted: the user cancelled at a question. True only when it ran and
    // the result is 0.
    bool Execute(bool& started, int& result, bool& aborted);
    // Empties the lists and the title and clears the settings.
    void Reset();

private:
    bool m_configured = false;
    bool m_executed = false;
    QStringList m_sources;
    QStringList m_destinations;
    Code m_code = None;
    QWidget* m_owner = nullptr;
    unsigned m_flags = 0;
    QString m_title;
};
