#pragma once

#include "platform/CmdTarget.h"

#include <QString>

#include <memory>
#include <vector>

class CCommandLineInfo;
class CDocument;
class CMDIFrameWnd;
class CMultiDocTemplate;
class CRecentFileList;

// The application object: document templates, the main frame, the recent
// files, the shell's requests (command line and DDE texts) and the message
// boxes. One exists while the program runs (AfxGetApp); the program derives
// its own and overrides InitInstance.
//
// Owns its templates (and through them the documents) and its main frame.
class CWinApp : public CCmdTarget
{
public:
    explicit CWinApp(QString appName);
    ~CWinApp() override;

    const QString& AppName() const { return m_appName; }

    // Start-up: true to run the event loop, false to end at once.
    virtual bool InitInstance() { return true; }
    // Shut-down; answers the program's exit code.
    virtual int ExitInstance() { return m_exitCode; }
    int ExitCode() const { return m_exitCode; }
    void SetExitCode(int code) { m_exitCode = code; }

    // Settings live under "Software\<company>\<application name>".
    void SetRegistryKey(const QString& company);
    // Reads the recent-file list of mruCount entries.
    void LoadStdProfileSettings(int mruCount);
    // Writes it back.
    void SaveStdProfileSettings();
    CRecentFileList* GetRecentFileList() const { return m_recentFiles.get(); }
    virtual void AddToRecentFileList(const QString& path);

    void AddDocTemplate(std::unique_ptr<CMultiDocTemplate> docTemplate);
    CMultiDocTemplate* GetFirstDocTemplate() const;
    std::vector<CDocument*> GetAllDocuments() const;
    void CloseAllDocuments();
    // Opens a file through the first template (or activates it when open).
    virtual CDocument* OpenDocumentFile(const QString& path);
    // A new document of the first template.
    virtual CDocument* OnFileNew();

    CMDIFrameWnd* GetMainWnd() const { return m_mainWnd.get(); }
    void SetMainWnd(std::unique_ptr<CMDIFrameWnd> frame);
    // Destroys the main frame (with the documents' frames).
    void DestroyMainWnd();

    // Carries out what the command line asks: a new document, open files,
    // print them, or wait for requests. False when the program should end
    // now: nothing could be opened, or the start was only to print.
    virtual bool ProcessShellCommand(const CCommandLineInfo& info);
    // One of the shell's request texts; false when it is not one of them.
    virtual bool OnDDECommand(const QString& command);
    // Prints a document at once on the default printer, or on the printer
    // of a print-to request; false when it was not printed.
    virtual bool PrintDocumentDirect(CDocument* document, const QString& printer, const QString& driver,
                                     const QString& port);

    // Shows a message box owned by the active window; returns the button
    // chosen (ID values). Programs add their Help button here.
    virtual int DoMessageBox(const QString& prompt, unsigned type, int helpId);

private:
    bool PrintFile(const QString& path, const QString& printer, const QString& driver, const QString& port);

    QString m_appName;
    CWinApp* m_previousApp; // not owned: current again when this one ends (tests make several)
    int m_exitCode = 0;
    std::vector<std::unique_ptr<CMultiDocTemplate>> m_templates;
    std::unique_ptr<CRecentFileList> m_recentFiles;
    // Declared last so that it goes first: frames leave their documents
    // while the templates still hold them.
    std::unique_ptr<CMDIFrameWnd> m_mainWnd;
};

// The running application object, or nullptr.
CWinApp* AfxGetApp();
