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
