#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// The file choosers of the program: one to pick an existing file, one to
// name a file to write. The program shows Qt's dialogs over its main
// window; tests install their own answers.
class CFileDialogs
{
public:
    struct SRequest
    {
        QString title;
        QString folder;      // where the dialog starts
        QString fileName;    // proposed name (save); may be empty
        QStringList filters; // "VOK Chart (*.vok)", ...
        int filterIndex = 0; // chosen at first, 0-based
        QString defaultSuffix; // given to a typed name without one ("txt")
        // A line or two about the file the user points at, shown beside
        // the list (open dialogs); none: no description pane.
        std::function<QString(const QString& path)> describe;
        // With a description pane: the box "&Link to another datasource",
        // enabled while a described file is selected; after OK the value
        // pointed at is 1 when it was ticked, else 0. Null: no box.
        int* linkAnotherSource = nullptr;
        // The extension a typed name gets, one per filter in filter order;
        // choosing another filter switches to its entry. Empty: none.
        QStringList defaultSuffixes;
    };

    virtual ~CFileDialogs() = default;
    // False on Cancel; else path holds the chosen file and filterIndex the
    // filter chosen last.
    virtual bool GetOpenFileName(const SRequest& request, QString& path, int& filterIndex) = 0;
    // One or more existing files.
    virtual bool GetOpenFileNames(const SRequest& request, QStringList& paths, int& filterIndex) = 0;
    virtual bool GetSaveFileName(const SRequest& request, QString& path, int& filterIndex) = 0;

protected:
    CFileDialogs() = default;
    CFileDialogs(const CFileDialogs&) = default;
    CFileDialogs& operator=(const CFileDialogs&) = default;
};

// The choosers in force; never null.
CFileDialogs& FileDialogs();
// Installs choosers (not owned), or Qt's with nullptr.
void SetFileDialogs(CFileDialogs* dialogs);

class QFileDialog;
// Puts the description pane ("&Description:" over a read-only text) below a
// Qt file dialog's own controls, and the link box under it when asked
// (request.linkAnotherSource). Selecting a file shows what describe says of
// it; selecting or entering a folder empties the pane and disables the box.
void AddFileDescriptionPane(QFileDialog& dialog, const CFileDialogs::SRequest& request);
